/*
 * Stands in for the reward system, the popup and the reward art during a hand-out, and records
 * what the code under test asks of each. Rewards given in list form are stored first, then an
 * optional hook runs, and the returned task stays open only while a `pending` source is set and
 * not yet completed. Containers are real scene objects, so the code under test can find and change
 * them, and the popup destroys its `owner` when it closes. The locator guard installs a service
 * for the length of a scope.
 */
#pragma once
// Shared by the tests of the costume chest's hand-out and its duplicate visualizations: a reward
// system that records hand-outs and serves a queue, a popup side that records its showing and
// closing, and a reward art that builds named containers (with a star row for hats).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "rewards/core/IReward.h"
#include "rewards/core/IRewardSystem.h"
#include "platform/widgets/CostumeStars.h"
#include "rewards/screens/HandoutServices.h"
#include "runtime/Enum.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/IPopupView.h"

namespace Brask::Tezra::CostumeChest::Tests {

// The co_return is what makes this a coroutine, so it yields a real Routine that ends without
// waiting. The routine-returning overrides below need such an object to return.
inline Engine::Routine CostumeChestHandoutTestsNothing() { co_return; }

// Records each hand-out; a hand-out ends when the test completes `pending` (or at once).
class CostumeChestHandoutTestsRewardSystem final : public Rewards::IRewardSystem {
public:
    using Source = Rewards::RewardModels::RewardSource;
    using Type = Rewards::RewardModels::RewardType;

    // One call as it was received. Of the source info only its presence is kept, which is enough
    // to check that the caller passed one.
    struct Handout {
        Rewards::RewardList rewards;
        Source source;
        int32_t renderQueue;
        bool hasSourceInfo;
        bool registers;
    };

    std::vector<Handout> handouts;
    // Null means a hand-out ends at once. While it is set, each hand-out returns the task of this
    // same source, so completing it ends all those still waiting on it.
    std::shared_ptr<Runtime::TaskCompletionSource<void>> pending;
    // Filled by the test; hand-outs neither add to it nor take from it.
    Rewards::RewardList queue;
    std::function<void()> onHandout;

    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardList rewards, Source source, Rewards::RewardCallbackData,
                                         int32_t renderQueue, Rewards::RewardSourceInfoPtr info,
                                         bool registers) override {
        handouts.push_back({std::move(rewards), source, renderQueue, info != nullptr, registers});
        // Runs after the call is recorded and before `pending` is read, so the hook can inspect
        // handouts.back() and can still decide whether this very hand-out stays open.
        if (onHandout) onHandout();
        if (pending) return pending->Task();
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardsWithSources, Rewards::RewardCallbackData, int32_t) override {
        // Marks the test as failed without stopping it, then returns a finished task so that the
        // awaiting code can run on to its end.
        ADD_FAILURE() << "the costume chest hands out through the list form";
        return Runtime::CompletedTask();
    }
    void RegisterReward(Rewards::RewardPtr, Rewards::RewardSourceInfoPtr, bool) override {}
    void RegisterRewards(const Rewards::RewardList&, Rewards::RewardSourceInfoPtr) override {}
    void BeginHandoutFlow(int32_t, Source) override {}
    Engine::Routine EndHandoutFlow(Source) override { return CostumeChestHandoutTestsNothing(); }
    Engine::Routine HandoutRegisteredRewards(Rewards::RewardCallbackData) override {
        return CostumeChestHandoutTestsNothing();
    }
    Engine::Routine GiveRewards(Rewards::RewardList, Source, Rewards::RewardCallbackData, int32_t,
                                Rewards::RewardSourceInfoPtr, bool) override {
        return CostumeChestHandoutTestsNothing();
    }
    Engine::Routine ClaimUnclaimedRewards() override { return CostumeChestHandoutTestsNothing(); }
    Engine::Routine HandoutFirstRegisteredRewardInQueue(Rewards::RewardCallbackData) override {
        return CostumeChestHandoutTestsNothing();
    }
    bool IsHandoutFlowInProgress() const override { return false; }
    void RegisterEndHandoutTaskDelegate(std::function<Runtime::Task<void>()>) override {}
    Engine::Routine CreateRepeatableFreeGachaReward() override { return CostumeChestHandoutTestsNothing(); }
    Engine::Routine CreateFreeGatchaReward() override { return CostumeChestHandoutTestsNothing(); }
    // Filters by type in queue order and leaves the queue untouched, so asking twice gives the
    // same rewards. With no match the list is empty.
    Rewards::RewardList GetQueuedRewards(Type type) override {
        Rewards::RewardList matching;
        for (const auto& reward : queue)
            if (reward->RewardType() == type) matching.push_back(reward);
        return matching;
    }
};

// The popup side of an overlay: records "shown" and "closed"; the close destroys the object at
// the end of the frame, as a closed popup is.
class CostumeChestHandoutTestsPopupView final : public UI::IPopupView {
public:
    std::vector<std::string> calls;
    // The object to destroy on close. Left null, a close is only recorded.
    Engine::GameObject* owner = nullptr;

    Runtime::Task<bool> ShowAsync() override {
        calls.push_back("shown");
        co_return true;
    }
    Runtime::Task<void> BackAfterTweenAsync() override {
        calls.push_back("closed");
        if (owner != nullptr) Engine::Object::Destroy(owner);
        co_return;
    }
    // Recorded under its own word and without destroying the owner, so a test can tell a plain
    // back from the awaited close.
    void Back() override { calls.push_back("back"); }
    void SetBackClickAsyncDelegate(UI::ClickAsyncDelegate) override {}
    void SetBackButtonActive(bool) override {}
    void SetBackButtonEnabled(bool) override {}
    int32_t GetRenderQueue() const override { return 0; }
    std::shared_ptr<UI::UICoordinator> GetUICoordinator() const override { return nullptr; }
    std::shared_ptr<UI::UIInteractionLayer> GetInteractionLayer() const override { return nullptr; }
};

// Builds "container <reward type> <container type> <size>" objects; a hat's container holds a
// star row in a hidden child.
class CostumeChestHandoutTestsRewardArt final : public Rewards::Screens::IRewardArt {
public:
    // The container pointer is a plain reference to a scene object; keeping it here does not keep
    // the object alive once it is destroyed.
    struct Made {
        Engine::GameObject* container;
        Rewards::RewardContainerType type;
        Rewards::Size size;
        int32_t renderQueue;
    };
    std::vector<Made> made;

    // Forwards to the long form with neutral values, so both forms build the container in one
    // place and add exactly one entry to `made`.
    Engine::GameObject* CreateContainerWithAmountLabel(Rewards::RewardPtr reward, Rewards::Size size,
                                                       Rewards::RewardContainerType type, int32_t renderQueue,
                                                       const std::string& locale) override {
        return CreateContainerWithAmountLabel(
            std::move(reward), size, type, false, renderQueue, locale,
            Rewards::RewardDisplayContext(std::nullopt, false, false, "", Rewards::RewardModels::RewardSource::Empty),
            "", std::nullopt, "");
    }
    // The flag, the locale, the display context and the trailing arguments do not affect the
    // result; the reward's type alone decides the name and the children.
    Engine::GameObject* CreateContainerWithAmountLabel(Rewards::RewardPtr reward, Rewards::Size size,
                                                       Rewards::RewardContainerType type, bool, int32_t renderQueue,
                                                       const std::string&, const Rewards::RewardDisplayContext&,
                                                       const std::string&, std::optional<int32_t>,
                                                       const std::string&) override {
        // The name carries the reward type only. Container type, size and render queue are to be
        // read from `made`.
        auto* container = Engine::GameObject::Create("container " + Runtime::EnumToString(reward->RewardType()));
        const auto rewardType = reward->RewardType();
        if (rewardType == Rewards::RewardModels::RewardType::Costume ||
            rewardType == Rewards::RewardModels::RewardType::CostumeEvolution) {
            auto* starsObject = Engine::GameObject::Create("stars");
            starsObject->Transform()->SetParent(container->Transform(), false);
            starsObject->AddComponent<Platform::Widgets::CostumeStars>();
            // The star row starts inactive, so a test can see whether the code under test switched
            // it on. Rewards other than Costume and CostumeEvolution get no such child.
            starsObject->SetActive(false);
        }
        made.push_back({container, type, size, renderQueue});
        return container;
    }
};

// Restores a service locator slot when it goes.
template <class T>
class CostumeChestHandoutTestsSlot {
public:
    explicit CostumeChestHandoutTestsSlot(std::shared_ptr<T> service) {
        ::ServiceLocator<T>::SetService(std::move(service));
    }
    // Leaves the slot empty, whatever it held before the guard. Two guards for the same T should
    // therefore not be nested: the end of the inner one would take the service away from the outer
    // scope.
    ~CostumeChestHandoutTestsSlot() { ::ServiceLocator<T>::SetService(nullptr); }
    // A copy's destructor would clear the slot while the first guard is still in scope, hence no
    // copying.
    CostumeChestHandoutTestsSlot(const CostumeChestHandoutTestsSlot&) = delete;
    CostumeChestHandoutTestsSlot& operator=(const CostumeChestHandoutTestsSlot&) = delete;
};

}  // namespace Brask::Tezra::CostumeChest::Tests

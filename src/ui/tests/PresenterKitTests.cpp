/*
 * Checks that a bar is shown, counted up and hidden in the right order, with a fake view that
 * leaves the timing to the test. UpdateWithAnimationAsync makes the presenter an owner of the
 * view, sets the old amount, waits until the bar is fully visible, emits particles for an
 * increase, awaits the count and gives up its ownership two seconds later. The owner list is the
 * shared state: the bar counts as shown while it has an entry, whoever added it. The last test
 * covers the list that switches objects by id.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "engine/scene/GameObject.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/components/InventoryBarPresenter.h"
#include "ui/components/MappedItemList.h"
#include "ui/tests/UITestSupport.h"

namespace Brask::Tezra::UI::Tests {

// A bar that slides fully in three frames after it is first shown and counts
// up when the test completes the count.
class FakeBarView final : public Engine::Behaviour, public Components::IAnimatedInventoryBarView {
public:
    void AddDependency(Tezra::UI::DependencyOwner obj, bool) override {
        if (!HasDependency(obj)) owners.push_back(obj);
    }
    void RemoveDependency(Tezra::UI::DependencyOwner obj, bool) override { std::erase(owners, obj); }
    bool HasDependency(const Tezra::UI::DependencyOwner& obj) const override {
        return std::ranges::find(owners, obj) != owners.end();
    }
    void ToggleAllDependencies(bool, bool) override {}
    void SetAmount(int32_t amount) override { amounts.push_back(amount); }
    // Hands out the task of the one completion source, so the count ends when the test sets a
    // result or exception, even if it did so before this call.
    Runtime::Task<> SetAmountWithAnimation(int32_t amount) override {
        countedTo = amount;
        return count.Task();
    }
    void EmitParticles(Engine::Vector3, int32_t amount) override {
        particles.push_back(amount);
        // Sampled at emission, as the bar may be hidden by the time the test looks.
        particlesWhileFullyVisible = IsFullyVisible();
    }
    bool IsFullyVisible() const override { return !owners.empty() && framesShown >= 3; }

    std::vector<Tezra::UI::DependencyOwner> owners;
    std::vector<int32_t> amounts;
    std::vector<int32_t> particles;
    bool particlesWhileFullyVisible = false;
    std::optional<int32_t> countedTo;
    Runtime::TaskCompletionSource<void> count;
    int framesShown = 0;

protected:
    // Starts over when the last owner leaves, so a bar shown again needs another three frames to
    // slide in.
    void Update() override { framesShown = owners.empty() ? 0 : framesShown + 1; }
};

namespace {

class InventoryBarTests : public ClientCommonsTests::FrameTest {
protected:
    // The aliasing constructor with an empty owner yields a pointer to the view that deletes
    // nothing when released.
    InventoryBarTests() {
        view = Engine::GameObject::Create("Bar")->AddComponent<FakeBarView>();
        // The view is a scene component: the presenter shares no ownership of it.
        presenter = Components::InventoryBarPresenterFactory().Create(
            std::shared_ptr<Components::IAnimatedInventoryBarView>(std::shared_ptr<void>(), view));
    }

    FakeBarView* view = nullptr;
    std::shared_ptr<Components::IAnimatedInventoryBarPresenter> presenter;
};

// Going from 10 to 25 emits 25 - 10 = 15 particles. A frame is 0.1 s here, so the 19 and then 2
// frames after the count bracket the two-second hold: still shown at 1.9 s, gone at 2.1 s.
TEST_F(InventoryBarTests, AHiddenBarSlidesInCountsUpAndHidesTwoSecondsAfterTheCount) {
    auto sequence = presenter->UpdateWithAnimationAsync(10, 25, Engine::Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_TRUE(presenter->IsShown());
    EXPECT_EQ(view->amounts, (std::vector<int32_t>{10}));
    Frames(2);
    EXPECT_TRUE(view->particles.empty());  // still sliding in
    Frames(3);
    EXPECT_EQ(view->particles, (std::vector<int32_t>{15}));
    EXPECT_TRUE(view->particlesWhileFullyVisible);
    EXPECT_EQ(view->countedTo, 25);
    Frames(10);
    EXPECT_TRUE(presenter->IsShown());  // the count-up has not ended
    view->count.SetResult();
    Frames(19);  // 1.9 s
    EXPECT_TRUE(presenter->IsShown());
    Frames(2);
    EXPECT_FALSE(presenter->IsShown());
    EXPECT_TRUE(view->owners.empty());
    EXPECT_TRUE(sequence.IsCompletedSuccessfully());
}

TEST_F(InventoryBarTests, ABarShownByAnotherOwnerStaysShownAndADecreaseEmitsNoParticles) {
    int otherOwner = 0;
    presenter->Show(false, &otherOwner);
    EXPECT_FALSE(presenter->IsShown());  // shown, but not for the presenter itself
    // Completed in advance, so awaiting the count does not hold the sequence; 30 frames cover the
    // three-frame slide and the 20-frame hold.
    view->count.SetResult();
    auto sequence = presenter->UpdateWithAnimationAsync(30, 12);
    Frames(30);
    ASSERT_TRUE(sequence.IsCompletedSuccessfully());
    EXPECT_TRUE(view->particles.empty());
    EXPECT_EQ(view->countedTo, 12);
    EXPECT_EQ(view->owners, (std::vector<Tezra::UI::DependencyOwner>{&otherOwner}));
}

TEST_F(InventoryBarTests, ARequesterIsListedByIdentitySoALaterObjectCannotHideForIt) {
    Engine::GameObject* popup = Engine::GameObject::Create("popup");
    presenter->Show(false, popup);
    // Kept for comparison only; the object behind it is gone after the next line.
    const void* oldAddress = popup;
    Engine::Object::DestroyImmediate(popup);
    // Fresh objects of the same kind, so that one is likely to reuse the address.
    for (int i = 0; i < 8; ++i) {
        Engine::GameObject* later = Engine::GameObject::Create("later");
        presenter->Hide(false, later);
        if (later == oldAddress) break;
    }
    // The destroyed popup's entry stays listed, whether or not a later object got its address.
    EXPECT_EQ(view->owners.size(), 1u);
}

TEST_F(InventoryBarTests, AFailingCountUpStillHidesTheBarTheSequenceShowed) {
    auto sequence = presenter->UpdateWithAnimationAsync(0, 5);
    // Lets the slide-in finish, so the sequence is already waiting for the count when it fails.
    Frames(5);
    view->count.SetException(std::make_exception_ptr(Runtime::InvalidOperationException("count failed")));
    EXPECT_TRUE(FaultedWith<Runtime::InvalidOperationException>(sequence, "count failed"));
    EXPECT_FALSE(presenter->IsShown());
    EXPECT_TRUE(view->owners.empty());
}

TEST_F(InventoryBarTests, TheFactoryRefusesAViewThatIsNoSceneComponent) {
    // Implements the view interface but, unlike FakeBarView, is not an Engine::Behaviour, which is
    // what Create rejects.
    class Detached final : public Components::IAnimatedInventoryBarView {
        void AddDependency(Tezra::UI::DependencyOwner, bool) override {}
        void RemoveDependency(Tezra::UI::DependencyOwner, bool) override {}
        bool HasDependency(const Tezra::UI::DependencyOwner&) const override { return false; }
        void ToggleAllDependencies(bool, bool) override {}
        void SetAmount(int32_t) override {}
        Runtime::Task<> SetAmountWithAnimation(int32_t) override { return Runtime::CompletedTask(); }
        void EmitParticles(Engine::Vector3, int32_t) override {}
        bool IsFullyVisible() const override { return true; }
    };
    EXPECT_THROW(Components::InventoryBarPresenterFactory().Create(std::make_shared<Detached>()),
                 Runtime::ArgumentException);
}

TEST_F(InventoryBarTests, MappedItemsSwitchEveryEntryOfAnIdAndRefuseAnUnknownId) {
    auto* coins = Engine::GameObject::Create("Coins");
    auto* coinsIcon = Engine::GameObject::Create("CoinsIcon");
    auto* gems = Engine::GameObject::Create("Gems");
    auto list = Components::MappedItemListFactory().Create({{"coins", coins}, {"gems", gems}, {"coins", coinsIcon}});
    list->SetVisibility("coins", false);
    EXPECT_FALSE(coins->ActiveSelf());
    EXPECT_FALSE(coinsIcon->ActiveSelf());
    EXPECT_TRUE(gems->ActiveSelf());
    try {
        list->SetVisibility("hats", true);
        // Reached only if SetVisibility returned; the try block is there because the message is
        // checked below as well as the type.
        ADD_FAILURE() << "an unknown id was accepted";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_EQ(error.Message(), "No entries associated with ID hats");
    }
}

}  // namespace
}  // namespace Brask::Tezra::UI::Tests

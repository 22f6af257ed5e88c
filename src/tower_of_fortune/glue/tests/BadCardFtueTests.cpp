// The bad-card tutorials: each is handed out once (its flag set on hand-out), the free-gem one
// gives a gift worth the continue price, the watch-ad one points at its button for three seconds.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "engine/tests/EngineTestSupport.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "tower_of_fortune/glue/ftue/BadCardFtue.h"
#include "ui/core/Button.h"
#include "ui/tutorial/TutorialToolkit.h"

namespace Brask::Tezra::RezidEdUrereru::Ftue {
namespace {

using GameServer::Common::Models::Rewards::RewardSource;
using GameServer::Common::Models::Rewards::RewardType;
using Side = Tezra::UI::Tutorial::Side;

// A key that was never set reads as false, because the map's index operator inserts a default
// value. The tests read `values` the same way, so an untouched flag needs no setup.
class BadCardFtueTestsFlags final : public Tezra::Commons::Repositories::IRepository<bool> {
public:
    void SetValue(const std::string& key, bool value) override { values[key] = value; }
    bool GetValue(const std::string& key) override { return values[key]; }
    std::map<std::string, bool> values;
};

// Writes the calls the tests care about as text into one ordered list, so a single comparison
// checks both what was called and in which order. Highlighting, focusing and the pointer form with
// an offset leave no entry. The awaitable calls finish at once, which leaves a tutorial's own
// delays as the only thing that takes frames.
class Toolkit final : public Tezra::UI::Tutorial::ITutorialToolkit {
public:
    void UnlockInteraction() override { calls.push_back("unlock"); }
    void LockInteraction() override { calls.push_back("lock"); }
    // Writes the target's object name, so a test can tell which button is pointed at; a null
    // target is written as "none".
    void ShowPointer(Engine::Transform* target, float) override {
        calls.push_back(std::string("pointer ") + (target ? target->GameObject()->Name() : "none"));
    }
    void HidePointer() override { calls.push_back("hide pointer"); }
    void ShowMessage(const std::string& text, Side side, float) override {
        // Any side other than Left is written as "right ".
        calls.push_back((side == Side::Left ? "left " : "right ") + text);
    }
    void HideMessage() override { calls.push_back("hide message"); }
    // Fails loudly, as the tutorials under test are expected to use the awaitable form below.
    Engine::Routine WaitForScreenTap(float) override { throw Runtime::NotSupportedException("routine"); }
    Runtime::Task<bool> WaitForInputAsync(std::vector<Tezra::UI::GUI::Button*> buttons) override {
        // Only the number of buttons is kept; which button it is shows in the pointer entry before
        // it.
        calls.push_back("wait for " + std::to_string(buttons.size()) + " button");
        return Done();
    }
    Runtime::Task<bool> WaitForScreenTapAsync(float) override {
        calls.push_back("tap");
        return Done();
    }
    Runtime::Task<bool> HighlightAndDimLightsAroundAsync(Engine::Widgets::Panel*, float, float, float, float) override {
        return Done();
    }
    Runtime::Task<bool> HighlightAndDimLightsAroundAsync(Engine::Widgets::Widget*, float, float, float,
                                                         float) override {
        return Done();
    }
    Runtime::Task<bool> StopHighlightAndDimmingAsync() override { return Done(); }
    Runtime::Task<bool> FocusOnTransformAsync(Engine::Transform*, float) override { return Done(); }
    void ResetFocusedTransform() override {}
    Runtime::Task<bool> FadeInDarkenatorAsync(float end) override {
        // Cuts the six decimals to_string writes: 0.8 becomes "0.800000" and then "0.8".
        calls.push_back("fade in " + std::to_string(end).substr(0, 3));
        return Done();
    }
    Runtime::Task<bool> FadeOutDarkenatorAsync() override {
        calls.push_back("fade out");
        return Done();
    }
    Runtime::Task<bool> ShowMessageAndWait(const std::string&, Side) override { return Done(); }
    void ShowPointer(Engine::Transform*, float, Engine::Vector3) override {}
    Runtime::Task<bool> HighlightAndDimLightsAroundWorldSpaceAsync(Engine::Widgets::Panel*) override { return Done(); }

    // A task that is already completed with true, so a caller awaiting it carries on without a
    // frame passing.
    static Runtime::Task<bool> Done() { return Runtime::FromResult(true); }
    std::vector<std::string> calls;
};

// Get puts the key in angle brackets, so a bracketed message in the call list proves that the text
// went through the adapter and was not the raw key. Format returns the key bare and would look
// different.
class Localization final : public Frameworks::Localization::ILocalizationAdapter {
public:
    std::string Language() override { return "English"; }
    void SetLanguage(std::string) override {}
    bool LocalizationHasBeenSet() override { return true; }
    void SetLocalizationHasBeenSet(bool) override {}
    Frameworks::Localization::LocalizationDictionary& Dictionary() override { return dictionary; }
    void SetDictionary(Frameworks::Localization::LocalizationDictionary) override {}
    std::string Get(const std::string& key) override { return "<" + key + ">"; }
    void Set(const std::string&, std::span<const uint8_t>) override {}
    std::string Format(const std::string& key, const std::vector<Runtime::FormatArg>&) override { return key; }
    bool LoadCsv(std::span<const uint8_t>, bool) override { return true; }
    Frameworks::Localization::LocalizationDictionary dictionary;
};

// Gems of each description's amount; the typed forms are not used.
std::shared_ptr<Rewards::Testing::FakeRewardFactory> GiftFactory() {
    using Fake = Rewards::Testing::FakeRewardFactory;
    auto factory = std::make_shared<Fake>();
    factory->build = [](const Fake::Call& call) -> Rewards::RewardPtr {
        // Only the entry that builds from data is supported: TryCreate answers null and every
        // other entry throws. An "Amount" of 35 gives a gem reward of 35, and data without that
        // key throws from `at`.
        if (call.entry == Fake::Entry::TryCreate) return nullptr;
        if (call.entry != Fake::Entry::Data) throw Runtime::NotSupportedException();
        return std::make_shared<Rewards::BaseReward>(RewardType::HardCurrency,
                                                     Rewards::Unbox<int32_t>(call.data.at("Amount")), "gems", "", "");
    };
    factory->buildList = [](const std::vector<Rewards::RewardData>&, RewardSource) { return Rewards::RewardList(); };
    // Merging and subtracting hand back the first reward unchanged, so no amount is ever
    // recalculated.
    factory->merge = [](const Rewards::RewardPtr& left, const Rewards::RewardPtr&) { return left; };
    factory->subtract = [](const Rewards::RewardPtr& reward, int32_t) { return reward; };
    return factory;
}

// An empty routine for the reward system's methods that must return one; the co_return is what
// makes it a coroutine.
Engine::Routine BadCardFtueTestsNothing() { co_return; }

// Writes its gifts into the toolkit's list instead of one of its own, so the tests can see where
// the gift falls among the messages and locks. It keeps a reference, so the toolkit has to outlive
// it.
class GiftSystem final : public Rewards::IRewardSystem {
public:
    explicit GiftSystem(Toolkit& toolkit) : m_toolkit(toolkit) {}
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardList rewards, RewardSource source, Rewards::RewardCallbackData,
                                         int32_t renderQueue, Rewards::RewardSourceInfoPtr, bool registers) override {
        // One entry per reward: 35 gems from source number 1 at render queue -1 with registration
        // read "give 35 from 1 queue -1 registered".
        for (const auto& reward : rewards) {
            m_toolkit.calls.push_back("give " + std::to_string(reward->Amount()) + " from " +
                                      std::to_string(static_cast<int>(source)) + " queue " +
                                      std::to_string(renderQueue) + (registers ? " registered" : ""));
        }
        // Already completed, so the tutorial moves on as if the handout had ended.
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardsWithSources, Rewards::RewardCallbackData, int32_t) override {
        return Runtime::CompletedTask();
    }
    void RegisterReward(Rewards::RewardPtr, Rewards::RewardSourceInfoPtr, bool) override {}
    void RegisterRewards(const Rewards::RewardList&, Rewards::RewardSourceInfoPtr) override {}
    void BeginHandoutFlow(int32_t, RewardSource) override {}
    Engine::Routine EndHandoutFlow(RewardSource) override { return BadCardFtueTestsNothing(); }
    Engine::Routine HandoutRegisteredRewards(Rewards::RewardCallbackData) override { return BadCardFtueTestsNothing(); }
    Engine::Routine GiveRewards(Rewards::RewardList, RewardSource, Rewards::RewardCallbackData, int32_t,
                                Rewards::RewardSourceInfoPtr, bool) override {
        return BadCardFtueTestsNothing();
    }
    Engine::Routine ClaimUnclaimedRewards() override { return BadCardFtueTestsNothing(); }
    Engine::Routine HandoutFirstRegisteredRewardInQueue(Rewards::RewardCallbackData) override {
        return BadCardFtueTestsNothing();
    }
    bool IsHandoutFlowInProgress() const override { return false; }
    void RegisterEndHandoutTaskDelegate(std::function<Runtime::Task<void>()>) override {}
    Engine::Routine CreateRepeatableFreeGachaReward() override { return BadCardFtueTestsNothing(); }
    Engine::Routine CreateFreeGatchaReward() override { return BadCardFtueTestsNothing(); }
    Rewards::RewardList GetQueuedRewards(RewardType) override { return {}; }

private:
    Toolkit& m_toolkit;
};

class BadCardFtueTest : public EngineTests::EngineTest {
protected:
    BadCardFtueTest() {
        // The object's name is what the toolkit writes for a pointer, hence "pointer continue" in
        // the expected lists.
        continueButton = MakeWith<Tezra::UI::GUI::Button>("continue");
        services.Localization = std::make_shared<Localization>();
        // The default member initialisers have run before this body, so the factory already
        // exists.
        services.RewardFactory = factory;
        services.RewardSystem = std::make_shared<GiftSystem>(toolkit);
    }
    BadCardFtueProvider Provider() {
        // The first items carry the price 35 that the gift is expected to match; the second carry
        // 0. Whether a tutorial was seen lives in `flags`, which each provider built here shares.
        return BadCardFtueProvider(flags, &toolkit, std::make_shared<BadCardViewItemsProvider>(continueButton, 35),
                                   std::make_shared<BadCardViewItemsProvider>(continueButton, 0), services);
    }

    Tezra::UI::GUI::Button* continueButton = nullptr;
    std::shared_ptr<BadCardFtueTestsFlags> flags = std::make_shared<BadCardFtueTestsFlags>();
    // Declared before `services`, so it is destroyed after the fixture's own hold on the reward
    // system that refers to it.
    Toolkit toolkit;
    std::shared_ptr<Rewards::Testing::FakeRewardFactory> factory = GiftFactory();
    BadCardFtueServices services;
};

// Goes through one provider's whole life: each request hands out the next unseen tutorial, and
// both are run to the end to check their full call lists.
TEST_F(BadCardFtueTest, FirstPigGetsTheGiftSecondThePointerThirdNothing) {
    BadCardFtueProvider provider = Provider();
    ASSERT_TRUE(provider.IsThereFtuePending());

    std::shared_ptr<IBadCardFtue> first = provider.GetNextFtue();
    // The cast gives null for any other kind, so this checks which tutorial was handed out.
    ASSERT_TRUE(dynamic_cast<BadCardFreeGemFtue*>(first.get()));
    // Set on hand-out, before the tutorial runs.
    EXPECT_TRUE(flags->values["hasSeenTofFreeGemsTutorial"]);
    // Handing out the first tutorial must leave the second one's flag alone, or the second would
    // be skipped.
    EXPECT_FALSE(flags->values["hasSeenTofWatchAdTutorial"]);
    Runtime::Task<void> run = first->Execute();
    // Two frames are enough because every wait in the fakes is already over.
    loop.RunFrames(2, kFrame);
    ASSERT_TRUE(run.IsCompleted());
    // Interaction is locked during the message, released before the gift is given and locked again
    // for the pointer. The final unlock matters most: without it the player would be left unable
    // to press anything.
    EXPECT_EQ(toolkit.calls,
              (std::vector<std::string>{"lock", "fade in 0.8", "right <TOF-FTUE-Advisory-Bird>", "tap", "fade out",
                                        "unlock", "give 35 from 1 queue -1 registered", "hide message", "lock",
                                        "pointer continue", "wait for 1 button", "hide pointer", "unlock"}));
    EXPECT_EQ(factory->Sources(), (std::vector<RewardSource>{RewardSource::GiftReward}));
    // Calling back() on an empty vector is undefined, so the test stops here if the factory was
    // never asked.
    ASSERT_FALSE(factory->calls.empty());
    EXPECT_EQ(Rewards::Unbox<std::string>(factory->calls.back().data.at("RewardType")), "HardCurrency");

    // Starts the second tutorial with an empty list, so its entries can be compared on their own.
    toolkit.calls.clear();
    std::shared_ptr<IBadCardFtue> second = provider.GetNextFtue();
    ASSERT_TRUE(dynamic_cast<BadCardWatchAdFtue*>(second.get()));
    EXPECT_TRUE(flags->values["hasSeenTofWatchAdTutorial"]);
    // Nothing is pending even though the second tutorial has not run yet: handing it out is what
    // counts.
    EXPECT_FALSE(provider.IsThereFtuePending());
    run = second->Execute();
    // 145 frames of 0.02 s end just short of the three seconds, so the pointer and the message
    // must still be up.
    loop.RunFrames(145, kFrame);  // 2.9 s
    EXPECT_EQ(toolkit.calls, (std::vector<std::string>{"lock", "left <TOF-FTUE-Advisory-Bird>", "pointer continue"}));
    // Ten more frames reach 3.1 s, past the delay, and the clean-up calls must now follow.
    loop.RunFrames(10, kFrame);
    ASSERT_TRUE(run.IsCompleted());
    EXPECT_EQ(toolkit.calls, (std::vector<std::string>{"lock", "left <TOF-FTUE-Advisory-Bird>", "pointer continue",
                                                       "hide pointer", "hide message", "unlock"}));

    // With both flags set there is nothing left to hand out, and the answer is null.
    EXPECT_EQ(provider.GetNextFtue(), nullptr);
}

TEST_F(BadCardFtueTest, WatchAdWithoutAButtonShowsNoPointer) {
    // Marks the free-gem tutorial as seen, so the first request already gives the watch-ad one.
    flags->values["hasSeenTofFreeGemsTutorial"] = true;
    // Items built without arguments have no button to point at.
    BadCardFtueProvider provider(flags, &toolkit, std::make_shared<BadCardViewItemsProvider>(),
                                 std::make_shared<BadCardViewItemsProvider>(), services);
    std::shared_ptr<IBadCardFtue> ftue = provider.GetNextFtue();  // held while it runs
    Runtime::Task<void> run = ftue->Execute();
    // 160 frames are 3.2 s, enough to pass the whole delay in one go.
    loop.RunFrames(160, kFrame);
    ASSERT_TRUE(run.IsCompleted());
    // Only the "pointer" entry is absent. The message, the wait and the clean-up stay the same,
    // and hiding the pointer is still called although none was shown.
    EXPECT_EQ(toolkit.calls, (std::vector<std::string>{"lock", "left <TOF-FTUE-Advisory-Bird>", "hide pointer",
                                                       "hide message", "unlock"}));
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru::Ftue

/*
 * Checks the loyalty rules at two levels. The controller is tested on its own for thresholds,
 * claims, reset and the switch that disables points; LoyaltySystem is then tested on top of it,
 * where giving points adds them, announces the change, shows the popup and waits for it. Fakes
 * stand in for stored data, configuration, log and popup, and the test itself decides when and how
 * the popup's task ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/tests/EventBusTestSupport.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/testing/FakeDebugLogger.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/document/SmallSections.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "store/billing/LoyaltyEvents.h"
#include "store/billing/LoyaltyProgramController.h"
#include "store/billing/LoyaltySystem.h"

namespace Brask::Tezra::LoyaltyProgram {
namespace {

// The controller reads both its points and its tiers from this object, so a test can change either
// one after the controller was built and see the answers change.
class LoyaltyTestsData final
    : public Commons::Persistence::IPersistentDataProvider<Player::PersistentLoyaltyData>,
      public Commons::Configuration::Testing::FakeConfigurationDataProvider<Configuration::TweakDataConfiguration> {
public:
    std::shared_ptr<Player::PersistentLoyaltyData> Value() const override { return loyalty; }

    std::shared_ptr<Player::PersistentLoyaltyData> loyalty = std::make_shared<Player::PersistentLoyaltyData>();
};

using Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger;

class LoyaltyTestsPopup final : public ILoyaltyInfoPopupLauncher {
public:
    Runtime::Task<void> Show(int32_t pointsGained) override {
        shown.push_back(pointsGained);
        // Each Show makes a new source and replaces the last, so closing belongs to the latest
        // popup and is null until the first Show. The test settles it by hand to close or cancel
        // the popup.
        closing = std::make_shared<Runtime::TaskCompletionSource<void>>();
        return closing->Task();
    }
    std::vector<int32_t> shown;
    std::shared_ptr<Runtime::TaskCompletionSource<void>> closing;
};

class LoyaltyProgramTest : public ::testing::Test {
protected:
    std::shared_ptr<LoyaltyTestsData> data = std::make_shared<LoyaltyTestsData>();
    std::shared_ptr<BackendTests::TestEventManager> events = std::make_shared<BackendTests::TestEventManager>();
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    std::shared_ptr<LoyaltyProgramController> controller =
        std::make_shared<LoyaltyProgramController>(data, data, events, logger);
    // Recording starts with the fixture, before any test body runs, so even the first claim is
    // seen.
    std::shared_ptr<std::vector<Billing::LoyaltyRewardClaimedEventArgs>> claims =
        events->Record<Billing::LoyaltyRewardClaimedEventArgs>();
};

TEST_F(LoyaltyProgramTest, TheDefaultTiersAnswerForThePointsReached) {
    // This test sets no tiers and relies on the configuration's own defaults; the indexes and
    // goals below depend on them.
    ASSERT_EQ(controller->Rewards().size(), 24u);
    controller->AddLoyaltyPoints(200);
    controller->AddLoyaltyPoints(50);
    // 250 is the sum of both additions. It passes the thresholds of tiers 0 to 2 and stays below
    // 500, the threshold of tier 3, which is therefore the next goal.
    EXPECT_EQ(controller->CurrentLoyaltyPoints(), 250);
    for (int32_t tier = 0; tier < 24; ++tier) EXPECT_EQ(controller->RewardAvailable(tier), tier <= 2) << tier;
    // Indexes just outside the 24 tiers, on both sides, answer false instead of failing.
    EXPECT_FALSE(controller->RewardAvailable(24));
    EXPECT_FALSE(controller->RewardAvailable(-1));
    EXPECT_EQ(controller->NextLoyaltyProgramRewardIndex(), 3);
    EXPECT_EQ(controller->NextLoyaltyProgramPointGoal(), 500);
    EXPECT_EQ(controller->NextLoyaltyProgramRewardIndex(4), 0);
    EXPECT_EQ(controller->NextLoyaltyProgramRewardIndex(5), 1);  // a threshold reached is passed
    EXPECT_FALSE(controller->ReachedMaxGoal());

    controller->ClaimReward(0);
    EXPECT_TRUE(controller->IsClaimed(0));
    // A claimed tier is no longer available although its points are still reached;
    // AnyRewardAvailable turns false only once tiers 0, 1 and 2 are all claimed.
    EXPECT_FALSE(controller->RewardAvailable(0));
    EXPECT_TRUE(controller->AnyRewardAvailable());
    controller->ClaimReward(1);
    controller->ClaimReward(2);
    EXPECT_FALSE(controller->AnyRewardAvailable());
    ASSERT_EQ(claims->size(), 3u);
    EXPECT_EQ((*claims)[2].RewardTier, 2);

    // A second claim of a tier is recorded again.
    controller->ClaimReward(2);
    EXPECT_EQ(data->loyalty->ClaimedLoyaltyRewards, (std::vector<int32_t>{0, 1, 2, 2}));
    EXPECT_TRUE(controller->IsClaimed(2));

    // The reset drops claims together with points; a claim left behind would keep its tier
    // unavailable after the points were earned again.
    controller->ResetLoyaltyProgram();
    EXPECT_EQ(controller->CurrentLoyaltyPoints(), 0);
    EXPECT_FALSE(controller->IsClaimed(0));
}

TEST_F(LoyaltyProgramTest, PastTheLastThresholdThereIsNoNextGoal) {
    // Enough for the last default threshold. As a threshold reached counts as passed, no tier is
    // left, and both index and goal answer -1.
    controller->AddLoyaltyPoints(9'600'000);
    EXPECT_EQ(controller->NextLoyaltyProgramRewardIndex(), -1);
    EXPECT_EQ(controller->NextLoyaltyProgramPointGoal(), -1);
    EXPECT_TRUE(controller->ReachedMaxGoal());
    controller->AddLoyaltyPoints(1);
    EXPECT_TRUE(controller->ReachedMaxGoal());

    // Without tiers every goal counts as reached and nothing can be claimed.
    data->value.LoyaltyProgramRewards.clear();
    EXPECT_TRUE(controller->ReachedMaxGoal());
    EXPECT_FALSE(controller->RewardAvailable(0));
    EXPECT_FALSE(controller->AnyRewardAvailable());
    EXPECT_EQ(controller->NextLoyaltyProgramPointGoal(), -1);
}

TEST_F(LoyaltyProgramTest, DisabledPointsAreNeitherAddedNorClaimed) {
    // Set after the controller was built and still obeyed, so the switch is read at the time of
    // the call.
    data->value.ABGroupDisableLoyaltyPoints = true;
    controller->AddLoyaltyPoints(100);
    controller->ClaimReward(0);
    EXPECT_EQ(controller->CurrentLoyaltyPoints(), 0);
    EXPECT_TRUE(data->loyalty->ClaimedLoyaltyRewards.empty());
    EXPECT_TRUE(claims->empty());
    // Two equal warnings, one from the refused addition and one from the refused claim.
    EXPECT_EQ(logger->Lines(), (std::vector<std::string>(2, "warning Loyalty points disabled in this AB group")));
}

TEST_F(LoyaltyProgramTest, GivingPointsShowsThePopupAndEndsWhenItStartsToClose) {
    auto popup = std::make_shared<LoyaltyTestsPopup>();
    LoyaltySystem system(popup, events, controller, logger);
    auto changes = events->Record<Billing::LoyaltyPointsChangedEventArgs>();
    auto bars = events->Record<Billing::ShopLoyaltyProgressBarArgs>();

    // Everything up to the wait happens inside the call: the points are added, the change is
    // announced with its source, the popup is shown and the progress bar event is sent with state
    // false. Only the returned task stays open.
    Runtime::Task<bool> given = system.GiveLoyaltyPoints(50, "gems.size.1", false);
    EXPECT_EQ(controller->CurrentLoyaltyPoints(), 50);
    ASSERT_EQ(changes->size(), 1u);
    EXPECT_EQ((*changes)[0].PointsDelta, 50);
    EXPECT_EQ((*changes)[0].Source, "gems.size.1");
    EXPECT_EQ(popup->shown, std::vector<int32_t>{50});
    ASSERT_EQ(bars->size(), 1u);
    EXPECT_FALSE((*bars)[0].ProgressBarState);
    EXPECT_FALSE(given.IsCompleted());
    // Closing the popup completes the outer task on the spot, with true because a popup was shown.
    popup->closing->SetResult();
    ASSERT_TRUE(given.IsCompleted());
    EXPECT_TRUE(given.Result());

    // Only shown: nothing added or announced; a popup destroyed before closing cancels the wait.
    Runtime::Task<bool> shown = system.GiveLoyaltyPoints(30, "gems.size.1", true);
    EXPECT_EQ(controller->CurrentLoyaltyPoints(), 50);
    EXPECT_EQ(changes->size(), 1u);
    EXPECT_EQ(popup->shown, (std::vector<int32_t>{50, 30}));
    // The cancellation passes through to the caller's task, so a destroyed popup does not look
    // like a normal close.
    popup->closing->SetCanceled();
    EXPECT_TRUE(shown.IsCanceled());

    // Disabled points still announce the change, as the analytics expects.
    data->value.ABGroupDisableLoyaltyPoints = true;
    Runtime::Task<bool> disabled = system.GiveLoyaltyPoints(20, "gems.size.1", false);
    // The balance stays at 50 while the count of changes rises from 1 to 2, so a listener must not
    // take the announced delta as points actually added.
    EXPECT_EQ(controller->CurrentLoyaltyPoints(), 50);
    EXPECT_EQ(changes->size(), 2u);
    popup->closing->SetResult();
    EXPECT_TRUE(disabled.IsCompleted()) << "nothing is left waiting on the popup";
}

TEST_F(LoyaltyProgramTest, WithoutAPopupThePointsAreGivenAndTheTaskAnswersFalse) {
    // With a null launcher there is nothing to wait for: the task is complete on return, and its
    // false tells the caller that no popup appeared, not that the points were lost.
    LoyaltySystem system(nullptr, events, controller, logger);
    Runtime::Task<bool> given = system.GiveLoyaltyPoints(40, "p", false);
    ASSERT_TRUE(given.IsCompleted());
    EXPECT_FALSE(given.Result());
    EXPECT_EQ(controller->CurrentLoyaltyPoints(), 40);
    // The error names the amount and the source, so a gain that was never shown can still be
    // traced in the log.
    EXPECT_EQ(logger->Lines().back(), "error [LoyaltySystem] No loyalty info popup to show 40 points gained for p");
}

}  // namespace
}  // namespace Brask::Tezra::LoyaltyProgram

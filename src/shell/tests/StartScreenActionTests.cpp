#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bootstrap/deeplinks/DeepLinkService.h"
#include "events/content/power_grind/PowerGrindDeeplinkLauncher.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "shell/start_screen/StartScreenActions.h"
#include "tower_of_fortune/standins/JackpotEggShardsEventOver.h"

namespace Brask::Tezra::StartScreen {
namespace {

class FakeLauncher final : public IDeeplinkFeatureLauncher {
public:
    FakeLauncher(std::string key, std::string value) : key(std::move(key)), value(std::move(value)) {}
    std::string DeeplinkKey() const override { return key; }
    std::string DeeplinkValue() const override { return value; }
    bool CanLaunch() override { return canLaunch; }
    Runtime::Task<void> Launch() override {
        ++launches;
        return done.Task();
    }
    std::string key, value;
    bool canLaunch = true;
    int launches = 0;
    Runtime::TaskCompletionSource<void> done;
};

class DeeplinkLauncherTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeLauncher> Add(std::string key, std::string value) {
        auto launcher = std::make_shared<FakeLauncher>(std::move(key), std::move(value));
        launchers->Launchers.push_back(launcher);
        return launcher;
    }
    void Open(const std::string& query) { links->OnDeepLinkActivated("tezra://liveopscard?" + query); }

    std::shared_ptr<Bootstrap::DeepLinkService> links = std::make_shared<Bootstrap::DeepLinkService>();
    std::shared_ptr<DeeplinkFeatureLaunchers> launchers = std::make_shared<DeeplinkFeatureLaunchers>();
    ActionDeeplinkFeatureLauncher action{links, launchers};
};

TEST_F(DeeplinkLauncherTest, OnlyTheFirstLauncherWhoseKeyIsPresentCountsAndItsValueMustMatchExactly) {
    auto pass = Add("feature", "SeasonPass");
    auto grind = Add("event", "PowerGrind");
    Open("feature=seasonpass&event=PowerGrind");
    EXPECT_FALSE(action.ConditionPassed()) << "a value matches ordinally";
    EXPECT_FALSE(links->IsUsed()) << "the link stays unused";

    Open("event=PowerGrind&feature=SeasonPass");
    EXPECT_TRUE(action.ConditionPassed()) << "the first launcher of the list, not the first key of the link";
    EXPECT_TRUE(links->IsUsed());
    Engine::Routine routine = action.Execute(std::make_shared<StartupActionContext>());
    EXPECT_TRUE(routine.MoveNext()) << "the action waits for the launch";
    pass->done.SetResult();
    EXPECT_FALSE(routine.MoveNext());
    EXPECT_EQ(pass->launches, 1);
    EXPECT_EQ(grind->launches, 0);

    ActionDeeplinkFeatureLauncher again(links, launchers);
    EXPECT_FALSE(again.ConditionPassed()) << "a used link launches nothing again";
}

TEST_F(DeeplinkLauncherTest, ALauncherThatCannotLaunchOrAMissingKeyLeavesTheLinkUnused) {
    auto grind = Add("event", "PowerGrind");
    Open("other=PowerGrind");
    EXPECT_FALSE(action.ConditionPassed());
    grind->canLaunch = false;
    Open("event=PowerGrind");
    EXPECT_FALSE(action.ConditionPassed());
    EXPECT_FALSE(links->IsUsed());
}

TEST_F(DeeplinkLauncherTest, TheTowerClimbsLinkWithoutARunningEventStaysUnhandled) {
    launchers->Launchers.push_back(std::make_shared<Events::PowerGrind::PowerGrindDeeplinkLauncher>(nullptr, nullptr));
    Open("featherQuest=launch");
    EXPECT_FALSE(action.ConditionPassed());
    EXPECT_FALSE(links->IsUsed());
}

class JackpotPopup final : public RezidEdUrereru::IJackpotEggShardsEventOverPopup {
public:
    bool ShouldShow() override { return !seen; }
    void SetSeen() override { seen = true; }
    Runtime::Task<void> ShowAndWaitUntilClosedAsync() override {
        seenWhenShown = seen;
        return closed.Task();
    }
    bool seen = false;
    bool seenWhenShown = false;
    Runtime::TaskCompletionSource<void> closed;
};

TEST(JackpotEggShardsEventOverTest, ThePopupIsMarkedSeenBeforeItOpensAndTheActionWaitsForItToClose) {
    auto popup = std::make_shared<JackpotPopup>();
    ActionCompletedJackpotEggShardsEvent action(popup);
    ASSERT_TRUE(action.ConditionPassed());
    Engine::Routine routine = action.Execute(std::make_shared<StartupActionContext>());
    EXPECT_TRUE(routine.MoveNext());
    EXPECT_TRUE(popup->seenWhenShown) << "closing the game while it shows does not bring it back";
    EXPECT_FALSE(action.ConditionPassed());
    popup->closed.SetResult();
    EXPECT_FALSE(routine.MoveNext());
}

TEST(ClansLeagueAnnouncementTest, NeverApplies) {
    ActionClansLeagueAnnouncement action(nullptr, nullptr);
    EXPECT_FALSE(action.ConditionPassed());
}

}  // namespace
}  // namespace Brask::Tezra::StartScreen

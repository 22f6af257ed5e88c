/*
 * Runs start-up actions by hand, without an engine loop. An action is first asked
 * ConditionPassed(), which for a deep link also marks the link as used when a launcher takes it.
 * Execute() then returns a routine whose MoveNext() stays true while the action waits for a task.
 * The fakes hand out tasks that the test completes itself, so the waiting and the ending can be
 * checked separately.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bootstrap/deeplinks/DeepLinkService.h"
#include "events/content/power_grind/PowerGrindDeeplinkLauncher.h"
#include "events/content/tests/ContentTestSupport.h"
#include "events/core/controller/EventDataComponents.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/PlayerProgress.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "shell/start_screen/StartScreenActions.h"
#include "tower_of_fortune/live_events/jackpot_egg_shards/JackpotEggShardsEventOver.h"

namespace Brask::Tezra::StartScreen {
namespace {

// Launch() counts the call and returns a task that stays open until the test sets `done`.
class FakeLauncher final : public IDeeplinkFeatureLauncher {
public:
    // Inside the parentheses the names mean the parameters, outside them the members, so each
    // argument is moved into the field of the same name.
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
    // The order of the Add calls is the order in which the action looks through the launchers.
    std::shared_ptr<FakeLauncher> Add(std::string key, std::string value) {
        auto launcher = std::make_shared<FakeLauncher>(std::move(key), std::move(value));
        launchers->Launchers.push_back(launcher);
        return launcher;
    }
    void Open(const std::string& query) { links->OnDeepLinkActivated("tezra://liveopscard?" + query); }

    std::shared_ptr<Bootstrap::DeepLinkService> links = std::make_shared<Bootstrap::DeepLinkService>();
    std::shared_ptr<DeeplinkFeatureLaunchers> launchers = std::make_shared<DeeplinkFeatureLaunchers>();
    // Declared after the two objects it is built from, because members are initialised in the
    // order of their declaration.
    ActionDeeplinkFeatureLauncher action{links, launchers};
};

TEST_F(DeeplinkLauncherTest, OnlyTheFirstLauncherWhoseKeyIsPresentCountsAndItsValueMustMatchExactly) {
    auto pass = Add("feature", "SeasonPass");
    auto grind = Add("event", "PowerGrind");
    // The second launcher would match exactly, but the key of the first is present with a value
    // that differs in case, and that settles the answer.
    Open("feature=seasonpass&event=PowerGrind");
    EXPECT_FALSE(action.ConditionPassed()) << "a value matches ordinally";
    EXPECT_FALSE(links->IsUsed()) << "the link stays unused";

    Open("event=PowerGrind&feature=SeasonPass");
    EXPECT_TRUE(action.ConditionPassed()) << "the first launcher of the list, not the first key of the link";
    EXPECT_TRUE(links->IsUsed());
    Engine::Routine routine = action.Execute(std::make_shared<StartupActionContext>());
    // The first MoveNext() starts the launch and stops at its open task. Once the result is set,
    // the next one finds nothing left to wait for.
    EXPECT_TRUE(routine.MoveNext()) << "the action waits for the launch";
    pass->done.SetResult();
    EXPECT_FALSE(routine.MoveNext());
    EXPECT_EQ(pass->launches, 1);
    EXPECT_EQ(grind->launches, 0);

    // A new action over the same link, so the refusal comes from the link's used mark and not from
    // something the first action remembers.
    ActionDeeplinkFeatureLauncher again(links, launchers);
    EXPECT_FALSE(again.ConditionPassed()) << "a used link launches nothing again";
}

TEST_F(DeeplinkLauncherTest, ALauncherThatCannotLaunchOrAMissingKeyLeavesTheLinkUnused) {
    auto grind = Add("event", "PowerGrind");
    Open("other=PowerGrind");
    EXPECT_FALSE(action.ConditionPassed());
    grind->canLaunch = false;
    // Key and value both match now, which leaves CanLaunch() as the reason for the refusal.
    Open("event=PowerGrind");
    EXPECT_FALSE(action.ConditionPassed());
    EXPECT_FALSE(links->IsUsed());
}

TEST_F(DeeplinkLauncherTest, TheTowerClimbsLinkWithoutARunningEventStaysUnhandled) {
    // Built without an event controller and without a player, so there is no event it could find.
    launchers->Launchers.push_back(std::make_shared<Events::PowerGrind::PowerGrindDeeplinkLauncher>(nullptr, nullptr));
    Open("featherQuest=launch");
    EXPECT_FALSE(action.ConditionPassed());
    EXPECT_FALSE(links->IsUsed());
}

class DeeplinkTestPlayer final : public Player::IPlayerDocumentProvider {
public:
    std::shared_ptr<::PlayerData> GetDocument() override { return nullptr; }
    std::shared_ptr<Player::PlayerProgress> GetProgress() override { return progress; }
    std::shared_ptr<Player::PlayerProgress> progress = std::make_shared<Player::PlayerProgress>();
};

// With a running tower-climb event the player's level reaches, the link is taken up and the
// action opens that event's screen (here one that cannot be made, which the action reports).
TEST_F(DeeplinkLauncherTest, TheTowerClimbsLinkWithARunningEventOpensItsScreen) {
    Events::RegisterEventDataComponents();
    Events::Testing::ContentEvents events;
    // The event asks for level 3 and the player below has unlocked exactly 3, so an equal level
    // counts as reached.
    auto climb = events.Add(GameServer::Common::Models::Events::EventType::PowerGrind, R"({"MinimumSagaLevel":3})");
    events.Update();
    auto player = std::make_shared<DeeplinkTestPlayer>();
    player->progress->SetLastLevelUnlocked(3);
    std::vector<Runtime::Guid> opened;
    // The callback notes which event it was asked to open and then throws, which shows the choice
    // of event without building a screen.
    launchers->Launchers.push_back(std::make_shared<Events::PowerGrind::PowerGrindDeeplinkLauncher>(
        events.controller, player,
        [&opened](PowerGrind::PowerGrindViewContext, std::shared_ptr<const Events::PowerGrind::PowerGrindEvent> event)
            -> std::shared_ptr<Events::PowerGrind::UI::PowerGrindEventPresenter> {
            opened.push_back(event->Id());
            throw Runtime::InvalidOperationException("no screen in this test");
        }));
    Open("featherQuest=launch");
    ASSERT_TRUE(action.ConditionPassed());
    EXPECT_TRUE(links->IsUsed());
    // Both expectations must be in place before the action runs: one for its report that the
    // screen did not open, counted below, and one for the text of the thrown exception.
    TestSupport::ExpectLoggedErrors logged("did not open");
    TestSupport::ExpectLoggedErrors unobserved("no screen in this test");
    Engine::Routine routine = action.Execute(std::make_shared<StartupActionContext>());
    while (routine.MoveNext()) {
    }
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], climb->Id());
    EXPECT_EQ(logged.Count(), 1u);
}

class JackpotPopup final : public RezidEdUrereru::IJackpotEggShardsEventOverPopup {
public:
    bool ShouldShow() override { return !seen; }
    void SetSeen() override { seen = true; }
    Runtime::Task<void> ShowAndWaitUntilClosedAsync() override {
        // Copies the flag at the moment of showing, because a look at `seen` afterwards could not
        // tell which of the two calls came first.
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
    // Asked again while the popup is still open: being marked seen is enough to stop it.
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

/*
 * Drives two startup actions with fakes in place of the services they call. The notification tests
 * run an action's routine frame by frame: it shows a popup, waits until the popup is left, then
 * answers the go-to that was chosen, finishing an operation once the opened thing is done. The
 * maintenance test moves a fake clock around a planned start time and checks when the warning is
 * due and what it says. Both kinds of test keep their fakes reachable, so switches can be changed
 * after the action has been built.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/ports/startscreen/StartupAction.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "platform/screens/GameMaintenanceInfo.h"
#include "player/tests/AccountFakes.h"
#include "runtime/time/TimeSpan.h"
#include "server/client/config/ApiGatewayConfiguration.h"
#include "shell/startup/ServerNotificationActions.h"
#include "shell/tests/EventStartupActionFakes.h"
#include "shell/tests/ShellFakes.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/SystemPopups.h"

namespace Brask::Tezra::StartScreen {
namespace {

using ShellTests::FakeTowerOfFortune;

// Holds the services, the popup and the engine loop for one test. The record in `active` is
// present by default, so a fresh fixture counts as having a viewable notification.
class NotificationActionTest : public ::testing::Test {
protected:
    NotificationActionTest() {
        auto held = std::make_shared<ServerNotificationServices>();
        // The lambdas read the fixture's fields when they are called, so a test may change
        // `enabled` or `active` after the services were handed over.
        held->NotificationsEnabled = [this] { return enabled; };
        held->HasViewableServerNotification = [this] { return active.has_value(); };
        held->GetActiveNotification = [this] { return active; };
        // Creates a real popup component and keeps a reference to it, because Leave needs that
        // same popup to raise its exit.
        held->ShowPopup = [this](std::shared_ptr<const NotificationRecord> notification) {
            shownNotifications.push_back(notification);
            popup = Engine::GameObject::Create("Notification")->AddComponent<UI::GUIServerNotificationPopup>();
            return popup.Get();
        };
        // One fake object fills both tower roles, so `playable` and `launches` describe the same
        // tower.
        held->TowerOfFortune = tower;
        held->TowerOfFortuneLauncher = tower;
        held->UrlOpener = urls;
        services = held;
    }
    // Resumes the routine before stepping the loop, and returns true as soon as a resume reports
    // the end. With one frame, only a routine that ends on its first resume passes; with two, it
    // gets one resume, one step of 0.02 and a second resume.
    bool RunToEnd(Engine::Routine& routine, int frames = 20) {
        for (int i = 0; i < frames; ++i) {
            if (!routine.MoveNext()) return true;
            loop.Step(0.02);
        }
        return false;
    }
    // The player leaves the popup with the go-to, or without it for None.
    void Leave(NotificationAction action) {
        // The choice is stored before the exit is raised, so a handler that runs during the raise
        // already finds it.
        popup->PerformGoToAction = action;
        popup->Exited.Raise();
    }
    NotificationRecord WithUrl(std::string url) {
        NotificationRecord record;
        record.GoToAction = NotificationAction::OpenUrl;
        record.ActionData = std::move(url);
        return record;
    }

    Engine::EngineLoop loop;
    bool enabled = true;
    std::optional<NotificationRecord> active = NotificationRecord{};
    std::vector<std::shared_ptr<const NotificationRecord>> shownNotifications;
    Engine::Ref<UI::GUIServerNotificationPopup> popup;
    std::shared_ptr<FakeTowerOfFortune> tower = std::make_shared<FakeTowerOfFortune>();
    std::shared_ptr<AccountTests::FakeUrlOpener> urls = std::make_shared<AccountTests::FakeUrlOpener>();
    std::shared_ptr<const ServerNotificationServices> services;
};

TEST_F(NotificationActionTest, ANotificationIsShownOnlyWhenSwitchedOnAndViewableAndClosingItWithoutGoEndsAtOnce) {
    ActionServerNotifications action(services);
    EXPECT_TRUE(action.ConditionPassed());
    // The same action object is asked again after the switch changes, so the condition has to be
    // evaluated on each call and not kept from the first.
    enabled = false;
    EXPECT_FALSE(action.ConditionPassed());
    enabled = true;

    Engine::Routine routine = action.Execute(std::make_shared<StartupActionContext>());
    EXPECT_FALSE(RunToEnd(routine, 3)) << "the popup is open";
    ASSERT_EQ(shownNotifications.size(), 1u);
    Leave(NotificationAction::None);
    EXPECT_TRUE(RunToEnd(routine, 2));

    active.reset();
    EXPECT_FALSE(action.ConditionPassed());
    Engine::Routine expired = action.Execute(std::make_shared<StartupActionContext>());
    EXPECT_TRUE(RunToEnd(expired, 1)) << "a notification that expired meanwhile ends the action at once";
    // The count is still the one from the first run, which proves that the expired run showed no
    // popup.
    EXPECT_EQ(shownNotifications.size(), 1u);
}

TEST_F(NotificationActionTest, AnAddressIsOpenedOnlyWhenItIsOpenableAndTheFlowGoesOnEitherWay) {
    struct Case {
        const char* url;
        bool opened;
        bool refused;
    };
    const Case cases[] = {{"", false, false},
                          {"https://example.org/news", true, false},
                          {"javascript:alert(1)", false, true},
                          {"file:///etc/passwd", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // The opener is shared by the loop's cases, so addresses from an earlier case must be
        // dropped before the count below is taken.
        urls->Opened.clear();
        active = WithUrl(c.url);
        ActionServerNotifications action(services);
        // Error expectation exists only in the refused cases. Being declared inside the loop body,
        // it ends with its own case and cannot cover the next one.
        std::optional<TestSupport::ExpectLoggedErrors> refused;
        if (c.refused) refused.emplace();
        Engine::Routine routine = action.Execute(std::make_shared<StartupActionContext>());
        // One resume is enough to bring up the popup, which must exist before Leave dereferences
        // it.
        routine.MoveNext();
        Leave(NotificationAction::OpenUrl);
        EXPECT_TRUE(RunToEnd(routine, 2));
        EXPECT_EQ(urls->Opened.size(), c.opened ? 1u : 0u);
        if (refused) {
            EXPECT_GE(refused->Count(), 1) << "a refused address is logged";
        }
    }
}

TEST_F(NotificationActionTest, GoToActionsFinishWhenWhatTheyOpenedIsDoneOrAtOnceWhenNothingOpens) {
    // Calls the response directly, without a popup or routine, and gives each call a new operation
    // so that one go-to's finish cannot be mistaken for another's.
    const auto respond = [&](NotificationAction action) {
        auto operation = std::make_shared<UI::AsyncOperation>();
        ActionServerNotifications::RespondToServerNotification(services, operation, action, nullptr,
                                                               std::make_shared<const NotificationRecord>());
        return operation;
    };
    for (NotificationAction action : {NotificationAction::OpenClanEvent, NotificationAction::OpenJoinClan,
                                      NotificationAction::OpenArena, NotificationAction::OpenDailyChallenge}) {
        SCOPED_TRACE(Runtime::EnumToString(action));
        EXPECT_TRUE(respond(action)->HasFinished());
    }

    auto launched = respond(NotificationAction::OpenToF);
    EXPECT_EQ(tower->launches, 1);
    EXPECT_FALSE(launched->HasFinished()) << "the tower's entry view is open";
    // Finishing the launcher's operation must carry over to the caller's operation, with no loop
    // step in between.
    tower->lastOperation->MarkAsFinished();
    EXPECT_TRUE(launched->HasFinished());

    tower->playable = false;
    EXPECT_TRUE(respond(NotificationAction::OpenToF)->HasFinished());
    // The count stays at 1, so an unplayable tower is not launched at all and the operation
    // finishes by itself.
    EXPECT_EQ(tower->launches, 1);

    tower->playable = true;
    tower->failLaunch = true;
    TestSupport::ExpectLoggedErrors failed("launch failed");
    EXPECT_TRUE(respond(NotificationAction::OpenToF)->HasFinished()) << "a failed launch must not hold the flow";
}

TEST_F(NotificationActionTest, TheBootcampGoToGoesThroughTheDailyScoreLauncherAndEndsOnceItHasGone) {
    // Without a profile login on the locator the bootcamp launcher stops before the login (and
    // says so); the go-to still ends.
    ::TestSupport::ExpectLoggedErrors expected("No profile login");
    auto bound =
        std::make_shared<const ServerNotificationServices>(ServerNotificationServices::FromServiceLocator(nullptr));
    ASSERT_TRUE(bound->OpenDailyScoreChallenge);
    auto operation = std::make_shared<UI::AsyncOperation>();
    ActionServerNotifications::RespondToServerNotification(bound, operation, NotificationAction::OpenAquilorBootcamp,
                                                           nullptr, std::make_shared<const NotificationRecord>());
    // The finish is checked after one loop step, so it need not happen inside the call itself.
    loop.Step(0.02);
    EXPECT_TRUE(operation->HasFinished());
}

TEST(MaintenanceActionTest, TheWarningShowsInsideTheStrictWindowOnTheFirstVisitOnly) {
    auto configuration = std::make_shared<Online::ApiGatewayConfiguration>();
    configuration->ExpectedMaintenanceTime = Runtime::DateTime(2026, 5, 4, 13, 30, 0, Runtime::DateTimeKind::Utc);
    // With maintenance at 13:30 and 3600 seconds of notice, the window runs from 12:30 to 13:30,
    // both ends excluded.
    configuration->MaintenanceNotificationDurationSeconds = 3600.0f;
    configuration->MaintenanceDurationSeconds = 7200.0f;
    auto clock = std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(Runtime::DateTime());
    auto localization = std::make_shared<AccountTests::FakeLocalization>();
    std::vector<std::string> shown;
    ActionShowUpcomingMaintenancePopup action(configuration, clock, localization,
                                              [&](std::string header, std::string message) -> Engine::Routine {
                                                  shown.push_back(header + "/" + message);
                                                  co_return;
                                              });
    action.StartupParams = std::make_shared<StartupParams>();
    action.StartupParams->IsFirstTimeInitializingStartScreenState = true;

    struct Case {
        Runtime::TimeSpan beforeMaintenance;
        bool shows;
    };
    // The cases sit on both edges: exactly 3600 seconds before is still too early, 3599 is inside,
    // and zero is too late. The negative span puts the clock at 13:35, after the start.
    const Case cases[] = {{Runtime::TimeSpan::FromMinutes(30), true},
                          {Runtime::TimeSpan::FromSeconds(3600), false},
                          {Runtime::TimeSpan::FromSeconds(3599), true},
                          {Runtime::TimeSpan::Zero(), false},
                          {Runtime::TimeSpan::FromMinutes(-5), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beforeMaintenance.ToString());
        clock->now = configuration->ExpectedMaintenanceTime - c.beforeMaintenance;
        EXPECT_EQ(action.ConditionPassed(), c.shows);
    }

    // The last case left the clock past the start, so it is put back to 13:00, inside the window.
    clock->now = configuration->ExpectedMaintenanceTime - Runtime::TimeSpan::FromMinutes(30);
    Engine::Routine routine = action.Execute(std::make_shared<StartupActionContext>());
    while (routine.MoveNext()) {
    }
    ASSERT_EQ(shown.size(), 1u);
    // The 7200 seconds of maintenance appear as 2 hours, followed by the start as month/day and
    // time.
    EXPECT_EQ(shown[0], "Maintenance-Popup-Title/Maintenance-Popup-Message|2 Time-Duration-Hours|05/04 13:30");

    action.StartupParams->IsFirstTimeInitializingStartScreenState = false;
    EXPECT_FALSE(action.ConditionPassed()) << "a second visit";
    action.StartupParams = nullptr;
    EXPECT_FALSE(action.ConditionPassed()) << "the map's run has no parameters";
    // Asked of the helper directly, because the action now has no parameters and would refuse
    // anyway. The clock is still at 13:00, so only the zero notice length can turn the answer to
    // false.
    configuration->MaintenanceNotificationDurationSeconds = 0.0f;
    EXPECT_FALSE(Platform::GameMaintenanceInfo::HasUpcomingMaintenance(*configuration, *clock));
}

}  // namespace
}  // namespace Brask::Tezra::StartScreen

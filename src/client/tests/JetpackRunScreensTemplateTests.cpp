// The jetpack run's score screen and leaderboard lobby from their shipped templates on a real UI
// core: the score screen's labels and buttons are bound and it is made hidden; the lobby's factory
// builds it from the service locator, shows the fetched boards, switches tabs by its buttons and
// closes by its back button.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/context/IAnalyticsContextService.h"
#include "analytics/core/FeatureType.h"
#include "analytics/core/PopupAnalytics.h"
#include "bootstrap/commons/tick/TimerService.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "events/content/jetpack_run/JetpackRunEventPopupFactory.h"
#include "events/content/jetpack_run/JetpackRunPopupHandles.h"
#include "events/content/jetpack_run/JetpackRunScoreScreenPopupFactory.h"
#include "events/content/jetpack_run/JetpackRunScoreScreenView.h"
#include "events/content/leaderboards/LeaderboardBase.h"
#include "events/content/tests/ContentTestSupport.h"
#include "events/core/controller/EventDataComponents.h"
#include "flock/ports/pet/HatchlingScoreMultiplier.h"
#include "game/orchestration/events/EventManager.h"
#include "player/slingshot/SlingshotController.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/json/JsonRecord.h"
#include "server/client/rest/PetServices.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra {
namespace {

namespace JetpackScreensModels = ::Brask::Tezra::GameServer::Common::Models;
namespace JetpackScreensHttp = ::Brask::Tezra::GameServer::Common::Http::Events::JetpackRun;

class JetpackScreensTemplateService final : public Online::IJetpackRunEventService {
public:
    // Answers with an already finished task, whatever the event id, so the lobby needs no network
    // and gets its boards within a few frames.
    Online::RestTask<JetpackScreensHttp::JetpackRunProgressResponse> GetProgress(Runtime::Guid) override {
        Online::HttpResponse<JetpackScreensHttp::JetpackRunProgressResponse> answer;
        // Progress holds nothing until emplaced, and the two resizes below dereference it. They
        // add 2 and 7 default entries, so the two boards differ in length.
        answer.Response.Progress.emplace();
        answer.Response.Progress->LocalLeaderboard.resize(2);
        answer.Response.Progress->GlobalLeaderboard.resize(7);
        return BraskTask<Online::HttpResponse<JetpackScreensHttp::JetpackRunProgressResponse>>::FromResult(answer);
    }
    // This and the calls below return a default-constructed task with no answer put in it. The
    // tests here press no button that starts a run, so a test that does needs an answer built the
    // way GetProgress builds one.
    Online::RestTask<JetpackScreensHttp::JetpackRunStartResponse> Start(Runtime::Guid) override { return {}; }
    Online::RestTask<JetpackScreensHttp::JetpackRunCompleteResponse> Complete(
        Runtime::Guid, const JetpackScreensHttp::JetpackRunCompleteRequest&) override {
        return {};
    }
    Online::RestTask<std::string> Claim(Runtime::Guid) override { return {}; }
    Online::RestTask<std::string> Clear(Runtime::Guid, Runtime::Guid) override { return {}; }
    Online::RestTask<JetpackScreensHttp::JetpackRunRespawnResponse> Respawn(
        Runtime::Guid, const JetpackScreensHttp::JetpackRunRespawnRequest&) override {
        return {};
    }
    Online::RestTask<JetpackScreensHttp::JetpackRunResetRetriesResponse> ResetRetries(Runtime::Guid) override {
        return {};
    }
};

class JetpackScreensTemplateAdvisor final : public StartScreen::IAdvisoryBirdPresenterFactory {
public:
    // The lobby's slot is filled, but the factory hands out null, so the lobby under test has to
    // work without an advisory bird.
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> Create() override { return nullptr; }
};

class JetpackScreensTemplatePet final : public Hatchlings::IHatchlingScoreMultiplierProvider {
public:
    // Fixed values for the lobby to read; no expectation in these tests depends on them.
    int32_t HatchlingScoreMultiplier() override { return 2; }
    bool IsGettingFeverMultiplier() override { return false; }
    int32_t GetBonusScoreMultiplier() override { return 1; }
};

class JetpackScreensTemplateSlingshot final : public Player::ISlingshotController {
public:
    int32_t SlingshotLevel() override { return 3; }
};

// The analytics the score screen's logger needs; they only count the popup's shown and closed lines.
class JetpackScreensTemplateAnalytics final : public Analytics::IPopupAnalytics,
                                              public Analytics::IAnalyticsLogger,
                                              public Analytics::IFeatureAccessTrackingService,
                                              public Analytics::IPlayerStateAnalytics,
                                              public Events::ILiveEventAnalytics {
public:
    // Both overloads raise the same counter, so an expected count of 1 holds whichever one the
    // logger uses, and fails if it uses both.
    void LogPopupShown(const Analytics::PopupShownContext&) override { ++shown; }
    void LogPopupShown(const std::string&, int32_t) override { ++shown; }
    void LogPopupClosed(const Analytics::PopupClosedContext&) override { ++closed; }
    void LogPopupClosed(const std::string&, int32_t, const std::string&) override { ++closed; }
    void LogEvent(const std::string&, const Analytics::AnalyticsFields&) override {}
    void LogPostInstall(const std::string&) override {}
    void SubFeatureAccessed(const Analytics::FeatureType&) override {}
    void FeatureAccessed(const Analytics::FeatureType&) override {}
    void FeatureExited() override {}
    void SetPlayerState(Analytics::AnalyticsFields&) override {}
    void ReportLiveEventStarted(JetpackScreensModels::Events::EventType, std::optional<Runtime::DateTime>) override {}
    void TrySendEvent(Events::LiveEventAction, JetpackScreensModels::Events::EventType, Runtime::DateTime) override {}
    void SendEvent(Events::LiveEventAction, const std::string&, const std::string&, Runtime::DateTime) override {}
    int shown = 0;
    int closed = 0;
};

// Gives each test its own bus and UI core, so the popup stack counts from zero whatever an earlier
// test left open. The service locator's slots outlive a test, which is why whatever is set in the
// constructor or in a test has to be undone in the destructor.
class JetpackRunScreensTemplateTest : public ClientCommonsTests::FrameTest {
protected:
    JetpackRunScreensTemplateTest() {
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<GameStates::IEventManager>::SetService(bus);
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        // The bus and the coordinator are already in the locator while the core initialises; the
        // core itself is published only afterwards, once ready. It goes in under two types, since
        // a lookup by UICore and one by IUICore read different slots.
        core->Initialize();
        ::ServiceLocator<UI::UICore>::SetService(core);
        ::ServiceLocator<UI::IUICore>::SetService(core);
    }
    // Runs even when a failed ASSERT has left a test early, and for tests that set no lobby
    // services, where it writes null over empty slots. The body runs before the members are
    // destroyed, so the locator lets go of the bus and core first.
    ~JetpackRunScreensTemplateTest() override {
        ResetLobbyServices();
        ::ServiceLocator<UI::IUICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }

    // The path is relative to the root's own transform: "TryAgain/Tickets" is the Tickets child of
    // the TryAgain child. Null means either that no object is there or that it carries no Label.
    // Callers that read Text() straight away rely on the template having that path.
    static Engine::Widgets::Label* LabelAt(Engine::Component* root, const std::string& path) {
        Engine::Transform* found = root->Transform()->Find(path);
        return found != nullptr ? found->GameObject()->GetComponent<Engine::Widgets::Label>() : nullptr;
    }

    // The lobby factory's services, from the content events' controller and clock.
    static void SetLobbyServices(Events::Testing::ContentEvents& events);
    static void ResetLobbyServices();

    // Member initialisers run before the constructor's body, so the bus and the core exist by the
    // time they are registered there.
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
};

TEST_F(JetpackRunScreensTemplateTest, TheScoreScreenIsMadeHiddenWithItsLabelsBound) {
    auto* view =
        core->GetFullScreenPopupStack()->CreateAndInitButDontShow<Events::JetpackRun::JetpackRunScoreScreenView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(core->GetFullScreenPopupStack()->Count(), 0) << "made, not shown";
    // The setters are called before Show and before any frame, so the labels must have been bound
    // while the screen was made, not when it is shown.
    view->SetTitle("Run over", "Try again?");
    view->SetTicketAmount("1", true);
    view->SetHighScore("Best: 720");
    ASSERT_NE(LabelAt(view, "Header"), nullptr);
    EXPECT_EQ(LabelAt(view, "Header")->Text(), "Run over");
    EXPECT_EQ(LabelAt(view, "SubHeader")->Text(), "Try again?");
    EXPECT_EQ(LabelAt(view, "TryAgain/Tickets")->Text(), "1");
    EXPECT_EQ(LabelAt(view, "HighScore")->Text(), "Best: 720");
    // No frame runs after this, so the button state checked next is the one Show itself leaves,
    // before the start animation has moved on.
    view->Show(false, 120, 240, 720);
    EXPECT_FALSE(view->Transform()->Find("TryAgain")->GameObject()->GetComponent<UI::GUI::Button>()->IsEnabled())
        << "try-again starts disabled";
}

// Runs once without and once with a high score, as the start animation must reach its end both
// ways. Each round makes a new view and closes it before the next begins.
TEST_F(JetpackRunScreensTemplateTest, TheScoreScreenShowsItselfAndItsStartAnimationCountsTheScoreToTheEnd) {
    for (const bool isHighScore : {false, true}) {
        auto* view =
            core->GetFullScreenPopupStack()->CreateAndInitButDontShow<Events::JetpackRun::JetpackRunScoreScreenView>();
        ASSERT_NE(view, nullptr);
        auto* popup = view->GameObject()->GetComponent<UI::GUIPopup>();
        ASSERT_NE(popup, nullptr);
        // No factory is involved here, so the test gives the view its popup handle itself. Show
        // then has to open the popup without any call on the stack from the test.
        view->Init(Events::JetpackRun::MakeJetpackRunPopupHandle(popup));
        int finished = 0;
        // Set before Show so that the end of the sequence cannot be missed. The lambda refers to a
        // local of this round, so the view must be done with it before the round ends.
        view->SetOnSequenceFinished([&finished] { ++finished; });

        view->Show(isHighScore, 120, 240, 720);
        Frame();
        EXPECT_TRUE(popup->IsOpen()) << "shown by Show, high score " << isHighScore;
        EXPECT_EQ(finished, 0) << "the sequence is still running";
        // Stops at the first finish, at most 30 frames on; the check after the loop tells a finish
        // from a timeout.
        for (int i = 0; i < 30 && finished == 0; ++i) Frame();
        EXPECT_EQ(finished, 1) << "the start animation ends the sequence, high score " << isHighScore;
        // Five further frames show that the callback does not come a second time and that the
        // label rests on 720, the last number given to Show.
        Frames(5);
        EXPECT_EQ(LabelAt(view, "Score")->Text(), "720");
        EXPECT_EQ(finished, 1);

        int closed = 0;
        view->SetOnClose([&closed] { ++closed; });
        // Closing may destroy the popup, after which the raw pointer must not be used. The Ref
        // turns false for a destroyed object, so the check below accepts a popup that is gone as
        // well as one that is merely closed.
        Engine::Ref<UI::GUIPopup> held(popup);
        view->Transform()->Find("Exit")->GameObject()->GetComponent<UI::GUI::Button>()->PerformClick();
        for (int i = 0; i < 30 && closed == 0; ++i) Frame();
        EXPECT_EQ(closed, 1) << "the exit button runs the close after the closing tween";
        EXPECT_TRUE(!held || !held->IsOpen()) << "closed";
    }
}

TEST_F(JetpackRunScreensTemplateTest, TheScoreScreenFactoryShowsTheScreenAndItsExitEndsTheRunOnce) {
    // The event data types are registered before the controller is asked for a
    // JetpackRunEventData.
    Events::RegisterEventDataComponents();
    Events::Testing::ContentEvents events;
    // RunConfiguration is JSON text inside JSON: its value is the string "{}", not a nested
    // object.
    auto event = std::make_shared<const Pet::Jetpack::JetpackRunEventPtr::element_type>(
        events.Add(JetpackScreensModels::Events::EventType::JetpackRun, R"({"RunConfiguration": "{}"})")
            ->ToEvent<JetpackScreensModels::Events::JetpackRunEventConfiguration>());
    // This is the controller's own record, not a copy made for the test: the score written while
    // the screen is shown is read back through this same pointer.
    auto record = events.controller->GetEventDataComponent<Events::JetpackRunEventData>(*event);
    // 100 lies below the run's score of 720, so showing the screen has to raise the record to 720.
    // A start value above 720 would not show that anything was written.
    record->HighScore = 100;
    SetLobbyServices(events);
    // One object fills all five analytics slots, and the test keeps a pointer to it to read the
    // counters later. These slots and the timer service are set only in this test;
    // ResetLobbyServices empties them with the rest.
    auto analytics = std::make_shared<JetpackScreensTemplateAnalytics>();
    ::ServiceLocator<Commons::Tick::ITimerService>::SetService(std::make_shared<Commons::Tick::TimerService>());
    ::ServiceLocator<Analytics::IPopupAnalytics>::SetService(analytics);
    ::ServiceLocator<Analytics::IAnalyticsLogger>::SetService(analytics);
    ::ServiceLocator<Analytics::IFeatureAccessTrackingService>::SetService(analytics);
    ::ServiceLocator<Analytics::IPlayerStateAnalytics>::SetService(analytics);
    ::ServiceLocator<Events::ILiveEventAnalytics>::SetService(analytics);
    ::ServiceLocator<Analytics::IAnalyticsContextService>::SetService(
        std::make_shared<Analytics::AnalyticsContextService>());

    int endRuns = 0;
    Events::JetpackRun::JetpackRunScoreScreenViewContext context;
    context.Score = 720;
    context.Distance = 120;
    context.EndRun = [&endRuns] { ++endRuns; };
    auto presenter = Events::JetpackRun::JetpackRunScoreScreenPopupFactory::Create(event, context);
    EXPECT_EQ(core->GetFullScreenPopupStack()->Count(), 0) << "made hidden";
    // Opens the popup and returns a task that stays open until the screen has closed, which is
    // what the exit is measured by below.
    auto result = presenter->ShowAsync();
    Frame();
    EXPECT_EQ(core->GetFullScreenPopupStack()->Count(), 1) << "shown by ShowAsync";
    EXPECT_EQ(record->HighScore, 720);
    EXPECT_EQ(analytics->shown, 1);
    // Create hands back only the presenter, so the view is looked up in the scene.
    auto* view = Engine::Object::FindObjectOfType<Events::JetpackRun::JetpackRunScoreScreenView>(true);
    ASSERT_NE(view, nullptr);
    // The test has no sequence callback of its own on this route, so it runs a fixed 30 frames, as
    // many as the directly built screen is allowed for its animation.
    Frames(30);
    EXPECT_EQ(LabelAt(view, "Score")->Text(), "720");
    // The event record was given no tickets, unlike the lobby test's, which sets 3.
    EXPECT_FALSE(view->Transform()->Find("TryAgain")->GameObject()->GetComponent<UI::GUI::Button>()->IsEnabled())
        << "no ticket";

    view->Transform()->Find("Exit")->GameObject()->GetComponent<UI::GUI::Button>()->PerformClick();
    // The close is animated, so the task completes some frames after the click. By then the run
    // must have been ended once, one closing line logged and the stack emptied.
    for (int i = 0; i < 30 && !result.IsCompleted(); ++i) Frame();
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_TRUE(result.Result());
    EXPECT_EQ(endRuns, 1);
    EXPECT_EQ(analytics->closed, 1);
    EXPECT_EQ(core->GetFullScreenPopupStack()->Count(), 0);
}

TEST_F(JetpackRunScreensTemplateTest, TheLobbyFactoryShowsTheBoardsSwitchesTabsAndClosesByItsBackButton) {
    Events::RegisterEventDataComponents();
    Events::Testing::ContentEvents events;
    auto event = std::make_shared<const Pet::Jetpack::JetpackRunEventPtr::element_type>(
        events.Add(JetpackScreensModels::Events::EventType::JetpackRun, R"({"RunConfiguration": "{}"})")
            ->ToEvent<JetpackScreensModels::Events::JetpackRunEventConfiguration>());
    // Set before Create, on the record the lobby finds through the same controller; the start
    // button's label must then read "3".
    events.controller->GetEventDataComponent<Events::JetpackRunEventData>(*event)->SetTickets(3);
    SetLobbyServices(events);

    auto presenter = Events::JetpackRun::JetpackRunEventPopupFactory::Create(event, {});
    auto* view = Engine::Object::FindObjectOfType<Events::JetpackRun::JetpackRunEventView>(true);
    ASSERT_NE(view, nullptr);
    Engine::Ref<Events::JetpackRun::JetpackRunEventView> held(view);
    auto result = presenter->ShowAsync();
    // Leaves time for the popup to open and for the fetched progress to reach the boards.
    for (int i = 0; i < 10; ++i) Frame();

    EXPECT_EQ(core->GetFullScreenPopupStack()->Count(), 1) << "shown";
    EXPECT_EQ(LabelAt(view, "Start/Tickets")->Text(), "3");
    // Both boards sit in the template from the start, and Find reaches the global one although it
    // is inactive. Switching tabs changes which of them is active.
    auto* local = view->Transform()->Find("Boards/Local")->GameObject();
    auto* global = view->Transform()->Find("Boards/Global")->GameObject();
    EXPECT_TRUE(local->ActiveSelf());
    EXPECT_TRUE(local->GetComponent<Events::Content::Leaderboards::LeaderboardBase>()->IsInitialized());
    EXPECT_FALSE(global->ActiveSelf());

    view->Transform()->Find("Tabs/Global")->GameObject()->GetComponent<UI::GUI::Button>()->PerformClick();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(global->ActiveSelf());
    EXPECT_FALSE(local->ActiveSelf());
    // Checked only now that the tab is open: a shown board must also have been initialised, not
    // just made active.
    EXPECT_TRUE(global->GetComponent<Events::Content::Leaderboards::LeaderboardBase>()->IsInitialized());

    auto* popup = view->GameObject()->GetComponent<UI::GUIPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->BackButton(), nullptr);
    popup->BackButton()->PerformClick();
    // The task completes with true once the lobby has closed. The cap of 100 frames only bounds
    // the wait.
    for (int i = 0; i < 100 && !result.IsCompleted(); ++i) Frame();
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_TRUE(result.Result());
}

TEST_F(JetpackRunScreensTemplateTest, TheLobbyClosesByItselfWhenItsTimeLabelRunsOut) {
    Events::RegisterEventDataComponents();
    Events::Testing::ContentEvents events;
    auto event = std::make_shared<const Pet::Jetpack::JetpackRunEventPtr::element_type>(
        events.Add(JetpackScreensModels::Events::EventType::JetpackRun, R"({"RunConfiguration": "{}"})")
            ->ToEvent<JetpackScreensModels::Events::JetpackRunEventConfiguration>());
    SetLobbyServices(events);
    auto presenter = Events::JetpackRun::JetpackRunEventPopupFactory::Create(event, {});
    auto result = presenter->ShowAsync();
    // After ten frames the lobby must be open with its task still pending; otherwise the close
    // awaited below could have come from something other than the clock.
    Frames(10);
    ASSERT_EQ(core->GetFullScreenPopupStack()->Count(), 1);
    EXPECT_FALSE(result.IsCompleted());

    // The lobby's time runs to the end date less the grace period, not to the end date itself.
    // With an end at 12:00 and a grace period of two hours, the clock is set to 10:00:01, one
    // second past it. The lobby reads this same clock object through the locator, so moving it
    // here is enough.
    events.time->now = event->EndDate - event->GracePeriod + Runtime::TimeSpan::FromSeconds(1);
    // Nothing is pressed: the frames alone must let the lobby notice the time and close, with the
    // same true result as the back button gives.
    for (int i = 0; i < 30 && !result.IsCompleted(); ++i) Frame();
    ASSERT_TRUE(result.IsCompleted()) << "the time left ran out";
    EXPECT_TRUE(result.Result());
}

// Must run before a factory's Create. The controller and the clock are the very objects the test
// holds, so later changes to a record or to the time reach the screens; the other services are
// made anew on each call.
void JetpackRunScreensTemplateTest::SetLobbyServices(Events::Testing::ContentEvents& events) {
    ::ServiceLocator<Events::EventController>::SetService(events.controller);
    ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(events.time);
    ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::SetService(
        std::make_shared<Frameworks::Localization::LocalizationAdapter>());
    ::ServiceLocator<StartScreen::IAdvisoryBirdPresenterFactory>::SetService(
        std::make_shared<JetpackScreensTemplateAdvisor>());
    ::ServiceLocator<Online::IJetpackRunEventService>::SetService(std::make_shared<JetpackScreensTemplateService>());
    ::ServiceLocator<Hatchlings::IHatchlingScoreMultiplierProvider>::SetService(
        std::make_shared<JetpackScreensTemplatePet>());
    ::ServiceLocator<Player::ISlingshotController>::SetService(std::make_shared<JetpackScreensTemplateSlingshot>());
}

// Empties more than SetLobbyServices fills: the analytics and timer slots of the score screen
// factory test are included. A service added to either place needs its line here, or it stays in
// the locator for the next test.
void JetpackRunScreensTemplateTest::ResetLobbyServices() {
    ::ServiceLocator<Analytics::IAnalyticsContextService>::SetService(nullptr);
    ::ServiceLocator<Events::ILiveEventAnalytics>::SetService(nullptr);
    ::ServiceLocator<Analytics::IPlayerStateAnalytics>::SetService(nullptr);
    ::ServiceLocator<Analytics::IFeatureAccessTrackingService>::SetService(nullptr);
    ::ServiceLocator<Analytics::IAnalyticsLogger>::SetService(nullptr);
    ::ServiceLocator<Analytics::IPopupAnalytics>::SetService(nullptr);
    ::ServiceLocator<Commons::Tick::ITimerService>::SetService(nullptr);
    ::ServiceLocator<Player::ISlingshotController>::SetService(nullptr);
    ::ServiceLocator<Hatchlings::IHatchlingScoreMultiplierProvider>::SetService(nullptr);
    ::ServiceLocator<Online::IJetpackRunEventService>::SetService(nullptr);
    ::ServiceLocator<StartScreen::IAdvisoryBirdPresenterFactory>::SetService(nullptr);
    ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::SetService(nullptr);
    ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(nullptr);
    ::ServiceLocator<Events::EventController>::SetService(nullptr);
}

}  // namespace
}  // namespace Brask::Tezra

// The Grunthar event popup from its shipped template on a real UI core: its countdown and buttons
// are bound, each flow shows its own buttons, and pressing OK or the go-to closes the popup and ends
// its show, the go-to running its action after the close.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/localization/LocalizationAdapter.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "events/content/grunthar_event/GruntharEventPopupPresenter.h"
#include "events/core/analytics/LiveEventPopupDataProvider.h"
#include "events/core/daily_challenge/GruntharEventPopupView.h"
#include "events/core/sources/tests/SourcesTestSupport.h"
#include "game/orchestration/events/EventManager.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/PopupStackAdapter.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra {
namespace {

using ::Brask::Tezra::DailyChallenge::LiveEvents::GruntharEvent::UI::GruntharEventPopupView;

// Unlike a test with a presenter, the popup's callbacks are set directly on the view, so each test
// decides what a press records.
class GruntharEventPopupViewTemplateTest : public ClientCommonsTests::FrameTest {
protected:
    // The event manager and coordinator are in place before the core initializes, and the core is
    // offered as a service only afterwards.
    GruntharEventPopupViewTemplateTest() {
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        core->Initialize();
        ::ServiceLocator<UI::UICore>::SetService(core);
    }
    // Clears the static services in reverse order, so the next test does not find this fixture's
    // core or event manager.
    ~GruntharEventPopupViewTemplateTest() override {
        ::ServiceLocator<UI::UICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }
    // Creates a new popup on each call, so every case starts from the template's own state.
    GruntharEventPopupView* Open() {
        // This shared pointer points at the stack but owns the core, which keeps the core alive as
        // long as the adapter holds it.
        UI::PopupStackAdapter stack(std::shared_ptr<UI::IFullScreenPopupStack>(core, core->GetFullScreenPopupStack()));
        return stack.CreateAndInit<GruntharEventPopupView>();
    }
    // Returns null for an unknown path; the tests name children that the template is expected to
    // have.
    static Engine::GameObject* Part(GruntharEventPopupView& view, const char* path) {
        Engine::Transform* found = view.Transform()->Find(path);
        return found != nullptr ? found->GameObject() : nullptr;
    }

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
};

TEST_F(GruntharEventPopupViewTemplateTest, EachFlowShowsItsButtonsAndItsButtonClosesThePopup) {
    // The flag picks the setup call, press names the child to click, and calls is the exact list
    // of callbacks expected. The go-to flow appears twice because it offers two ways out.
    struct Case {
        bool goToFlow;
        const char* press;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {false, "Ok", {"close"}},
        {true, "Close", {"close"}},
        {true, "GoTo", {"go-to"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        auto* view = Open();
        ASSERT_NE(view, nullptr);
        EXPECT_NE(view->TimeView(), nullptr);
        // Declared inside the loop so that each case starts with an empty list. The callbacks hold
        // it by reference, so the popup has to be finished with them before the iteration ends.
        std::vector<std::string> calls;
        view->OnClose = [&calls] { calls.push_back("close"); };
        view->OnGoTo = [&calls] { calls.push_back("go-to"); };
        if (c.goToFlow) view->SetupGoToFlowButtons();
        else view->SetupOkFlowButtons();
        // The OK flow shows Ok alone, and the go-to flow shows GoTo and Close together. Both
        // directions are checked, so a button left on by the wrong setup is caught.
        EXPECT_EQ(Part(*view, "Ok")->ActiveSelf(), !c.goToFlow);
        EXPECT_EQ(Part(*view, "GoTo")->ActiveSelf(), c.goToFlow);
        EXPECT_EQ(Part(*view, "Close")->ActiveSelf(), c.goToFlow);

        Runtime::Task<bool> shown = view->ShowAsync();
        // Runs all 50 frames with no early exit, unlike the loop after the click: the point is
        // that time alone does not complete the show.
        for (int i = 0; i < 50; ++i) Frame();
        EXPECT_FALSE(shown.IsCompleted()) << "the popup stays until a button closes it";
        auto* button = Part(*view, c.press)->GetComponent<UI::GUI::Button>();
        ASSERT_NE(button, nullptr);
        button->PerformClick();
        // Closing may take several frames, so the show is given up to 100 and the loop ends as
        // soon as it completes.
        for (int i = 0; i < 100 && !shown.IsCompleted(); ++i) Frame();
        ASSERT_TRUE(shown.IsCompletedSuccessfully());
        // The result is true whichever button was pressed; it does not tell the go-to from a plain
        // close.
        EXPECT_TRUE(shown.Result());
        // Compares the whole list, so a go-to that also raised the close callback, or a callback
        // raised twice, would fail.
        EXPECT_EQ(calls, c.calls);
    }
}

// The popup analytics' services; records each event's name with its status, if any.
class GruntharTemplateTestsAnalytics final : public Analytics::IAnalyticsLogger,
                                             public Analytics::IPlayerStateAnalytics,
                                             public Analytics::ISessionAnalytics {
public:
    void LogEvent(const std::string& name, const Analytics::AnalyticsFields& fields) override {
        // The field may be absent or hold no value, and both are checked before it is read. An
        // event without a status is logged by name alone, while "popup_closed" with status
        // "Success" becomes "popup_closed Success".
        const auto* status = fields.Find(Events::LiveEventPopupDataProvider::POPUP_EVENT_STATUS_FIELD);
        logged.push_back(name + (status && *status ? " " + **status : std::string()));
    }
    void LogPostInstall(const std::string&) override {}
    void SetPlayerState(Analytics::AnalyticsFields&) override {}
    void SetSessionData(Analytics::AnalyticsFields&) override {}
    int SessionCount() const override { return 1; }

    // Kept in the order of logging, which the test compares as well as the text.
    std::vector<std::string> logged;
};

// The start-screen action over the factory's own presenter: the presenter must still be there when
// the go-to button's action runs, after the popup has closed.
TEST_F(GruntharEventPopupViewTemplateTest, TheGoToOfTheActionsPopupEndsTheFlowAndLeadsToTheDailyChallenge) {
    // The same clock is the server time service and the base of the event's times below, so both
    // agree on what now is.
    auto clock = std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(clock);
    ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::SetService(
        std::make_shared<Frameworks::Localization::LocalizationAdapter>());
    // One object answers for all three analytics services, so everything logged ends up in a
    // single list.
    auto analytics = std::make_shared<GruntharTemplateTestsAnalytics>();
    ::ServiceLocator<Analytics::IAnalyticsLogger>::SetService(analytics);
    ::ServiceLocator<Analytics::IPlayerStateAnalytics>::SetService(analytics);
    ::ServiceLocator<Analytics::ISessionAnalytics>::SetService(analytics);
    using ::Brask::Tezra::Events::GruntharEvent::StartupAction::ActionGruntharEvent;
    ActionGruntharEvent::Services services;
    // Enables the go-to, whose button the test needs to press.
    services.IsGoToEnabled = [] { return true; };
    auto flow = std::make_shared<StartScreen::StartupActionContext>();
    std::vector<bool> wentWithFlowEnded;
    // Stores the flag as it is when the go-to runs, not as it is at the end. A single true
    // therefore proves both that the action ran once and that the flow had been told to exit
    // beforehand.
    services.GoToDailyChallenge = [&wentWithFlowEnded, &flow] { wentWithFlowEnded.push_back(flow->ShouldExitFlow); };
    auto action = std::make_shared<ActionGruntharEvent>(services);
    // The event runs from one hour before the clock's time to one hour after it, so it is active
    // while the action executes.
    action->SetEvent(std::make_shared<const GameServer::Common::Models::Events::Event>(Events::Testing::MakeEvent(
        clock->now - Runtime::TimeSpan::FromHours(1), clock->now + Runtime::TimeSpan::FromHours(1),
        GameServer::Common::Models::Events::EventType::GruntharEvent)));

    // The test steps the routine by hand. Each step is followed by a frame, because the popup the
    // routine waits for advances only with frames.
    Engine::Routine routine = action->Execute(flow);
    bool running = true;
    for (int i = 0; i < 50 && running; ++i) {
        running = routine.MoveNext();
        Frame();
    }
    ASSERT_TRUE(running) << "the action waits for its popup";
    // The action opens the popup itself and the test has no pointer to it, so it is looked up in
    // the scene by type.
    auto* view = Engine::Object::FindObjectOfType<GruntharEventPopupView>();
    ASSERT_NE(view, nullptr);
    auto* goTo = Part(*view, "GoTo");
    ASSERT_TRUE(goTo != nullptr && goTo->ActiveSelf());
    goTo->GetComponent<UI::GUI::Button>()->PerformClick();
    // MoveNext is not called again once it has returned false, and the limit of 200 keeps a popup
    // that never closes from hanging the test.
    for (int i = 0; i < 200 && running; ++i) {
        running = routine.MoveNext();
        Frame();
    }
    EXPECT_FALSE(running) << "the action ends once the popup has closed";
    EXPECT_EQ(wentWithFlowEnded, std::vector<bool>{true});
    EXPECT_TRUE(flow->ShouldExitFlow);
    // Exactly one shown and one closed event, in that order; the go-to counts as a success.
    EXPECT_EQ(analytics->logged, (std::vector<std::string>{"popup_shown", "popup_closed Success"}));

    ::ServiceLocator<Analytics::ISessionAnalytics>::SetService(nullptr);
    ::ServiceLocator<Analytics::IPlayerStateAnalytics>::SetService(nullptr);
    ::ServiceLocator<Analytics::IAnalyticsLogger>::SetService(nullptr);
    ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::SetService(nullptr);
    ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(nullptr);
}

}  // namespace
}  // namespace Brask::Tezra

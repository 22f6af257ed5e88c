// The bracket tournament's sign-up popup: its screen states, the countdowns and what follows when
// they end, and joining with and without a logged-in player.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "competitive/bracket/GUIBracketTournamentSignUpEventPopup.h"
#include "competitive/bracket/tests/BracketTestSupport.h"
#include "engine/tests/EngineTestSupport.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/UIOperation.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::Competitive::Bracket {
namespace {

using GUIBracketTournamentSignUpEventPopupTestsPopup = GUIBracketTournamentSignUpEventPopup;
using State = BracketTournamentState;
using Runtime::TimeSpan;

// Counts how often the popup opens the event again. The context is ignored, so the count doesn't
// depend on what the popup passes.
class CountingEventAction final : public StartScreen::IEventButtonAction {
public:
    Runtime::Task<void> OnButtonClickedAsync(StartScreen::StartupActionContext*) override {
        ++clicks;
        co_return;
    }
    int32_t clicks = 0;
};

// Open builds a fresh popup each time but doesn't remove the one before it, so tests that open
// several destroy each popup themselves at the end of a pass.
class SignUpPopupTest : public EngineTests::EngineTest {
protected:
    Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
        Engine::GameObject* child = Make(name);
        child->Transform()->SetParent(parent->Transform(), false);
        return child;
    }

    // Builds the widgets, hands over the services and runs Setup, which already picks the screen
    // state. Tests can therefore check the screen without running a frame.
    GUIBracketTournamentSignUpEventPopupTestsPopup* Open(BracketTournamentEventViewModel::Progress progress,
                                                         bool bottomShown = true) {
        model = rig.Make(std::move(progress));
        Engine::GameObject* root = Make("SignUp");
        popup = root->AddComponent<GUIBracketTournamentSignUpEventPopupTestsPopup>();
        popup->m_joinButton = Child(root, "Join")->AddComponent<UI::GUI::AnimatedButton>();
        popup->m_infoButton = Child(root, "Info")->AddComponent<UI::GUI::AnimatedButton>();
        popup->m_topMessage = Child(root, "Top")->AddComponent<Engine::Widgets::Label>();
        popup->m_bottomMessage = Child(root, "Bottom")->AddComponent<Engine::Widgets::Label>();
        // The starting visibility is up to the caller, so a test can tell a label the popup
        // switched from one it left alone.
        popup->m_bottomMessage->GameObject()->SetActive(bottomShown);
        popup->m_requiredPowerMessage = Child(root, "Power");
        popup->m_requiredPowerText =
            Child(popup->m_requiredPowerMessage.Get(), "Value")->AddComponent<Engine::Widgets::Label>();
        popup->m_playerSignedUpMessage = Child(root, "SignedUp");
        runner = MakeWith<EngineTests::Recorder>("SharedRunner");
        GUIBracketTournamentSignUpEventPopupTestsPopup::Services services;
        // The top label shows its text unformatted; the timers fill the "{0}".
        services.Text = [](const std::string& key) { return "<" + key + ">{0}"; };
        services.HasLoggedInPlayer = [this] { return loggedIn; };
        // The result is ready at once and carries the same operation on. The flag changed here is
        // the one HasLoggedInPlayer reads, so a later question about the player agrees with the
        // login's outcome.
        services.Login = [this](std::shared_ptr<UI::AsyncOperation> operation, Engine::Transform*) {
            ++logins;
            loggedIn = loginGivesPlayer;
            return Runtime::FromResult(PlayerProfile::PlayerLoginResult{std::move(operation), nullptr, loggedIn});
        };
        services.ConnectingPopups = connecting;
        services.EventAction = [this](const GameServer::Common::Models::Events::Event&) { return action; };
        services.PostSound = [this](const std::string& name) { sounds.push_back(name); };
        services.IsOnTop = [this] { return onTop; };
        // Closing and hiding without the callback are counted apart, because the tests care which
        // of the two ways the popup went.
        services.Close = [this] { ++closes; };
        services.HideWithoutCallback = [this] { ++hides; };
        // The runner isn't part of the popup's object, so destroying the popup leaves it in place.
        services.RunShared = [this](Engine::Routine routine) { return runner->StartCoroutine(std::move(routine)); };
        popup->SetServices(std::move(services));
        auto context = std::make_shared<GUIBracketTournamentSignUpEventPopupTestsPopup::InitContext>();
        context->ViewModel = model;
        popup->Setup(context, layer, coordinator);
        return popup;
    }

    // The test progress is that of a signed-up player by default, so this flag is cleared for the
    // tests that begin before joining.
    static BracketTournamentEventViewModel::Progress NotSignedUp(State state) {
        auto progress = Testing::MakeProgress(state, 10, 4);
        progress.HasSignedUp = false;
        return progress;
    }

    // Runs whole seconds of frames.
    void Seconds(int32_t seconds) { loop.RunFrames(seconds * 10, 0.1); }

    Testing::ViewModelRig rig;
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("BracketSignUp");
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<BracketTournamentEventViewModel> model;
    GUIBracketTournamentSignUpEventPopupTestsPopup* popup = nullptr;
    EngineTests::Recorder* runner = nullptr;
    std::shared_ptr<Testing::RecordingConnectingPopups> connecting =
        std::make_shared<Testing::RecordingConnectingPopups>();
    std::shared_ptr<CountingEventAction> action = std::make_shared<CountingEventAction>();
    // The services read these flags when they are called, not when Open runs, so a change also
    // reaches a popup that is already open.
    bool loggedIn = true;
    bool loginGivesPlayer = false;
    bool onTop = true;
    int32_t logins = 0, closes = 0, hides = 0;
    std::vector<std::string> sounds;
};

TEST_F(SignUpPopupTest, TheScreenStateFollowsTheTournament) {
    struct Case {
        const char* name;
        State state;
        bool signedUp;
        int32_t flockPower;
        GUIBracketTournamentSignUpEventPopupTestsPopup::ScreenState screen;
        const char* analytics;
        bool join, power, signedUpGroup;
        const char* top;
        // The bottom label before and after opening ("may join" leaves it as it was).
        bool bottomBefore, bottomAfter;
    };
    // The minimum is 100: a power of 100 may join and 99 may not. Where the bottom label should
    // change, it starts the opposite way, as in "over", which begins shown and ends hidden.
    const Case cases[] = {
        {"signed up", State::SignUp, true, 100,
         GUIBracketTournamentSignUpEventPopupTestsPopup::ScreenState::PlayerSignedUp, "already_signed_up", false, false,
         true, "<Brackets-SignUp-Brief>{0}", false, true},
        {"may join", State::SignUp, false, 100,
         GUIBracketTournamentSignUpEventPopupTestsPopup::ScreenState::PlayerNotSignedUp, "no_sign_up", true, false,
         false, "<Brackets-SignUp-Brief>{0}", false, false},
        {"one below the minimum", State::SignUp, false, 99,
         GUIBracketTournamentSignUpEventPopupTestsPopup::ScreenState::PlayerCantSignUp, "not_enough_FP", false, true,
         false, "<Brackets-SignUp-Brief>{0}", false, true},
        {"missed", State::Round2, false, 100, GUIBracketTournamentSignUpEventPopupTestsPopup::ScreenState::SignUpOver,
         "event_already_started", false, false, false, "<Brackets-SignUp-Missed>{0}", false, true},
        {"over", State::GracePeriod, false, 100,
         GUIBracketTournamentSignUpEventPopupTestsPopup::ScreenState::PlayerCantClaim, "event_already_started", false,
         false, false, "<Brackets-Tournament-IsOver>{0}", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig.flockPower->power = c.flockPower;
        auto progress = Testing::MakeProgress(c.state, 10, 4);
        progress.HasSignedUp = c.signedUp;
        progress.TournamentId = Runtime::Guid::Parse("00000000-0000-0000-0000-000000000007");
        // Reset before Open, since Setup itself marks the state as seen and saves it.
        rig.saves = 0;
        Open(progress, c.bottomBefore);
        EXPECT_EQ(popup->CurrentScreenState(), c.screen);
        EXPECT_EQ(popup->m_bottomMessage->GameObject()->ActiveSelf(), c.bottomAfter);
        EXPECT_EQ(popup->AnalyticsPopupId(), "BTE_signup");
        // The id joins the event and the tournament with an underscore, so two tournaments of the
        // same event stay distinct.
        EXPECT_EQ(popup->AnalyticsLastEventId(),
                  model->Event().Id().ToString() + "_00000000-0000-0000-0000-000000000007");
        EXPECT_EQ(popup->AnalyticsPopupState(), c.analytics);
        EXPECT_EQ(popup->m_joinButton->GameObject()->ActiveSelf(), c.join);
        EXPECT_EQ(popup->m_requiredPowerMessage->ActiveSelf(), c.power);
        if (c.power) {
            // The label shows the power that is required, 100, and not the player's own 99.
            EXPECT_EQ(popup->m_requiredPowerText->Text(), "100");
        }
        EXPECT_EQ(popup->m_playerSignedUpMessage->ActiveSelf(), c.signedUpGroup);
        EXPECT_EQ(popup->m_topMessage->Text(), c.top);
        EXPECT_EQ(rig.saves, 1) << "the state is marked as seen";
        EXPECT_EQ(sounds.back(), "Interface/Popup/BracketTournament/Popup");
        Engine::Object::Destroy(popup->GameObject());
    }
}

TEST_F(SignUpPopupTest, AStartedTournamentForASignedUpPlayerIsLoggedAndClosesThePopup) {
    // Must exist before Open, because the error is logged while the popup is being set up. The
    // popup also asks to be closed within that call.
    TestSupport::ExpectLoggedErrors expected("Inconsistent state");
    Open(Testing::MakeProgress(State::Round1, 10, 4));
    EXPECT_EQ(expected.Count(), 1U);
    EXPECT_EQ(closes, 1);
}

// Crosses the start of round 1 with the popup open. Both passes fetch the new progress, but only
// the popup on top closes and opens the tournament, so a covered one doesn't interrupt what lies
// over it.
TEST_F(SignUpPopupTest, RoundOneOpensTheTournamentAgainOnlyWhileThePopupIsOnTop) {
    for (bool top : {true, false}) {
        SCOPED_TRACE(top ? "on top" : "covered");
        onTop = top;
        action->clicks = 0;
        closes = 0;
        rig.controller->fetches = 0;
        // One minute before the sign-up ends, so the popup opens with its start countdown still
        // running.
        rig.now = Testing::kStart + TimeSpan::FromMinutes(59);
        Open(Testing::MakeProgress(State::SignUp, 10, 4));
        // Searching backwards from position 0 can match only at the very start, so this checks the
        // prefix and ignores the remaining time after it.
        EXPECT_EQ(popup->m_bottomMessage->Text().rfind("<Brackets-Tournament-Start>", 0), 0U);
        // Set before the clock moves, so the fetch made when the countdown ends already finds
        // round 1.
        rig.controller->nextProgress = Testing::MakeProgress(State::Round1, 10, 4);
        rig.now = Testing::kStart + TimeSpan::FromMinutes(60);
        Seconds(3);
        EXPECT_TRUE(popup->HasStartedTransition());
        EXPECT_EQ(rig.controller->fetches, 1);
        EXPECT_EQ(closes, top ? 1 : 0);
        EXPECT_EQ(action->clicks, top ? 1 : 0);
        // The countdown stays expired during these further seconds, so a popup that reacted on
        // every tick would click again here.
        Seconds(5);
        EXPECT_EQ(action->clicks, top ? 1 : 0) << "at most once";
        Engine::Object::Destroy(popup->GameObject());
    }
}

// The clock already stands at the end of the sign-up while the progress still says SignUp. The
// popup has to refresh once, learn that round 1 has begun, and stay open on the missed screen.
TEST_F(SignUpPopupTest, AMissedSignUpShowsTheMissedScreenAndRefreshesOnlyOnce) {
    rig.now = Testing::kStart + TimeSpan::FromMinutes(60);
    rig.controller->nextProgress = NotSignedUp(State::Round1);
    Open(NotSignedUp(State::SignUp));
    Seconds(2);
    EXPECT_EQ(rig.controller->fetches, 1);
    EXPECT_EQ(popup->CurrentScreenState(), GUIBracketTournamentSignUpEventPopupTestsPopup::ScreenState::SignUpOver);
    EXPECT_EQ(popup->m_topMessage->Text(), "<Brackets-SignUp-Missed>{0}");
    EXPECT_EQ(popup->m_bottomMessage->Text().rfind("<Brackets-Tournament-End>", 0), 0U);

    // Moves the clock from minute 60 to 421 to show that the one refresh is used up: later ticks
    // neither fetch again nor close the popup.
    rig.now = Testing::kStart + TimeSpan::FromMinutes(421);
    Seconds(5);
    EXPECT_EQ(rig.controller->fetches, 1);
    // Neither count can be negative, so a sum of 0 means that both are 0.
    EXPECT_EQ(hides + closes, 0);
}

TEST_F(SignUpPopupTest, AFailedRefreshClosesThePopupWithoutItsCallback) {
    rig.now = Testing::kStart + TimeSpan::FromMinutes(60);
    // No next progress is prepared, so the refresh brings nothing. The popup tries three times in
    // all and then hides, and the five seconds leave time to notice a fourth try.
    Open(NotSignedUp(State::SignUp));
    Seconds(5);
    EXPECT_EQ(rig.controller->fetches, 3);
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(closes, 0);
}

// The login here ends without a player, as loginGivesPlayer stays false. The press must still
// finish, and no sign-up may reach the controller.
TEST_F(SignUpPopupTest, JoiningWithoutAPlayerLogsInFirstAndSendsNothingWithoutOne) {
    loggedIn = false;
    Open(NotSignedUp(State::SignUp));
    auto operation = popup->OnJoinPressed();
    loop.RunFrames(3, kFrame);
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(rig.controller->signUps, 0);
    EXPECT_EQ(popup->AnalyticsPopupState(), "no_player_profile");
    EXPECT_TRUE(operation->HasFinished());
}

TEST_F(SignUpPopupTest, JoiningSignsUpBehindTheConnectingPopupAndShowsTheSignedUpScreen) {
    for (bool viaLogin : {false, true}) {
        SCOPED_TRACE(viaLogin ? "after the login" : "logged in");
        // In the second pass the player is missing at first and appears through the fake login, so
        // both ways must lead to exactly one sign-up.
        loggedIn = !viaLogin;
        loginGivesPlayer = true;
        rig.controller->signUps = 0;
        Open(NotSignedUp(State::SignUp));
        // The answer after joining is a signed-up progress. It is set after Open so that the popup
        // itself starts on the screen with the join button.
        rig.controller->nextProgress = Testing::MakeProgress(State::SignUp, 10, 4);
        auto operation = popup->OnJoinPressed();
        loop.RunFrames(3, kFrame);
        EXPECT_EQ(rig.controller->signUps, 1);
        EXPECT_TRUE(operation->HasFinished());
        // These counts aren't reset between the passes. They stay equal as long as each popup
        // shown has also been closed.
        EXPECT_EQ(connecting->shows, connecting->closes);
        EXPECT_EQ(popup->CurrentScreenState(),
                  GUIBracketTournamentSignUpEventPopupTestsPopup::ScreenState::PlayerSignedUp);
        EXPECT_EQ(popup->AnalyticsPopupState(), "sign_up");
        Engine::Object::Destroy(popup->GameObject());
    }
}

TEST_F(SignUpPopupTest, ThePopupRoutineFinishesItsOperationWhenThePopupGoes) {
    Open(NotSignedUp(State::SignUp));
    // Leaves the request unanswered, so the join routine is still waiting when the popup is
    // destroyed. The prepared progress is cleared as well, so that nothing else answers it.
    rig.controller->pendingFetch.emplace();
    rig.controller->nextProgress.reset();
    auto operation = popup->OnJoinPressed();
    loop.RunFrames(2, kFrame);
    // If the press had already ended, destroying the popup would prove nothing, so the test stops
    // here in that case.
    ASSERT_FALSE(operation->HasFinished());
    Engine::Object::Destroy(popup->GameObject());
    loop.RunFrames(1, kFrame);
    EXPECT_TRUE(operation->HasFinished()) << "a gone popup leaves no layer blocked";
    // The answer comes only after the popup is gone, with neither progress nor error. It completes
    // the request that was held open, so no waiter is left behind.
    rig.controller->pendingFetch->SetResult({std::nullopt, std::nullopt});
}

}  // namespace
}  // namespace Brask::Tezra::Competitive::Bracket

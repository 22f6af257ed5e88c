// The bracket tournament walked online: the game server schedules a tournament in its sign-up
// phase, its button shows on the start screen and opens the sign-up popup with the server's
// progress. Joining needs the player's game-server record, which only the profile set-up creates;
// without one the join goes through the login-and-ban check, which never lets the player on: the
// popup stays on "not signed up" and nothing is registered.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tests/OnlineWalk.h"
#include "competitive/bracket/GUIBracketTournamentSignUpEventPopup.h"
#include "events/core/controller/EventController.h"
#include "player/account/BackendPlayerController.h"
#include "ui/popups/GUIConnectingPopup.h"

namespace {

using namespace Brask::Tezra;
using SignUpPopup = Competitive::Bracket::GUIBracketTournamentSignUpEventPopup;

const std::string kTournament = "5e1d0a7c-3a8f-4c1e-9b2d-00000000b001";

class BracketWalkTests : public ClientTests::OnlineWalkTest {
protected:
    BracketWalkTests() : OnlineWalkTest("tezra-bracket-walk") {}

    static Engine::GameObject* EventButton() {
        Engine::GameObject* button = Engine::GameObject::Find("EventButton(Clone)");
        return button != nullptr && button->ActiveInHierarchy() ? button : nullptr;
    }
    static SignUpPopup* OpenSignUp() {
        auto* popup = Engine::Object::FindObjectOfType<SignUpPopup>();
        return popup != nullptr && popup->GameObject()->ActiveInHierarchy() ? popup : nullptr;
    }
    static bool ConnectingPopupOpen() {
        auto* popup = Engine::Object::FindObjectOfType<UI::GUIConnectingPopup>();
        return popup != nullptr && popup->GameObject()->ActiveInHierarchy();
    }
};

TEST_F(BracketWalkTests, ASignUpTournamentOpensWithTheServersProgressAndTheJoinStopsAtTheLoginCheck) {
    server.ScheduleEvent("bracket-tournament.json");
    ASSERT_TRUE(StartOnStartScreen());
    Step("start screen");
    ASSERT_TRUE(FramesUntil([] { return EventButton() != nullptr; })) << "the tournament's button shows";
    Step("start screen, bracket tournament button");
    auto events = container->Resolve<Events::EventController>();
    const auto running = events->GetRunningEventsWithPopup();
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running.front()->Id().ToString(), kTournament);

    ASSERT_TRUE(Press(EventButton()));
    ASSERT_TRUE(FramesUntil([] { return OpenSignUp() != nullptr; })) << "the sign-up popup opens";
    Step("bracket tournament, sign-up");
    SignUpPopup* popup = OpenSignUp();
    EXPECT_EQ(popup->CurrentScreenState(), SignUpPopup::ScreenState::PlayerNotSignedUp)
        << "the server's progress: in sign-up, the player not signed up";
    const std::string progress = "GET /game/1/events/brackettournament/" + kTournament + "/progress";
    EXPECT_GE(ClientTests::CountLines(server.Lines(), progress), 1u);

    // The popup's opening tween ends before its buttons take a press.
    FramesUntil([] { return false; }, 120);
    auto backend = ServiceLocator<Player::BackendPlayers::BackendPlayerController>::Service();
    ASSERT_NE(backend, nullptr);
    EXPECT_FALSE(backend->Player().has_value()) << "no game-server record before the profile set-up";
    ASSERT_TRUE(Press(popup->m_joinButton->GameObject()));
    FramesUntil([] { return false; }, 600);
    Step("bracket tournament, join refused at the login check");
    EXPECT_EQ(OpenSignUp(), popup) << "the popup stays open";
    EXPECT_EQ(popup->CurrentScreenState(), SignUpPopup::ScreenState::PlayerNotSignedUp);
    EXPECT_FALSE(ConnectingPopupOpen()) << "the login's connecting popup does not stay open";
    EXPECT_EQ(ClientTests::CountLines(server.Lines(), "/brackettournament/" + kTournament + "/register"), 0u);
    EXPECT_TRUE(server.BracketSignUps(server.Players().front()).empty());

    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_EQ(server.Unanswered(), std::vector<std::string>{});
}

}  // namespace

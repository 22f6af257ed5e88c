// The bootcamp walked online, from the start screen's button, against the tests' game server. Its
// way in logs the player in through the login-and-ban check before it sends the flock power and
// reads the score tournament, and that check never lets the player on: the press ends behind the
// connecting popup, which closes again, and nothing of the tournament is asked for.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tests/OnlineWalk.h"
#include "player/controller/PlayerController.h"
#include "player/document/PlayerProgress.h"
#include "ui/popups/GUIConnectingPopup.h"

namespace {

using namespace Brask::Tezra;

class BootcampWalkTests : public ClientTests::OnlineWalkTest {
protected:
    BootcampWalkTests() : OnlineWalkTest("tezra-bootcamp-walk") {}

    static bool ConnectingPopupOpen() {
        auto* popup = Engine::Object::FindObjectOfType<UI::GUIConnectingPopup>();
        return popup != nullptr && popup->GameObject()->ActiveInHierarchy();
    }
    // Presses the bootcamp's button and steps frames until the connecting popup it opens has
    // closed; false when none opened.
    bool EnterBootcamp() {
        bool opened = false;
        if (!Press("DailyScoreChallengeButton")) return false;
        FramesUntil(
            [&opened] {
                opened = opened || ConnectingPopupOpen();
                return opened && !ConnectingPopupOpen();
            },
            600);
        return opened && !ConnectingPopupOpen();
    }
};

TEST_F(BootcampWalkTests, TheButtonsWayInStopsAtTheLoginCheckAndLeavesTheStartScreenUsable) {
    ASSERT_TRUE(StartOnStartScreen());
    Step("start screen");
    ASSERT_TRUE(FramesUntil([] {
        auto* button = Engine::GameObject::Find("DailyScoreChallengeButton");
        return button != nullptr && button->ActiveInHierarchy();
    })) << "the bootcamp is switched on and the player may enter";
    // A player past the bootcamp's unlock level (38).
    ServiceLocator<Player::PlayerController>::Service()->GetProgress()->SetLastLevelUnlocked(50);
    FramesUntil([] { return false; }, 2);

    ASSERT_TRUE(EnterBootcamp()) << "the way in logs the player in behind a connecting popup";
    Step("bootcamp, login check");
    EXPECT_TRUE(InState(Code::System::GameState::StartScreen)) << "no lobby is asked for";
    // The press's operation finished: the start screen takes the next press.
    ASSERT_TRUE(EnterBootcamp()) << "a second press runs the way in again";
    Step("bootcamp, login check again");
    EXPECT_TRUE(InState(Code::System::GameState::StartScreen));

    EXPECT_EQ(server.LinesUnder("/game/1/tournaments"), std::vector<std::string>{});
    EXPECT_EQ(server.LinesUnder("/game/2/tournaments"), std::vector<std::string>{});
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_EQ(server.Unanswered(), std::vector<std::string>{});
}

}  // namespace

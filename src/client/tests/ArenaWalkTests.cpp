// The arena walked online, as far as this edition lets a player: the arena is switched on and open
// to the player, but neither the start screen nor any other flow leads into its lobby (its state
// is registered and never asked for). The player stays on the start screen and the client asks
// the server nothing of the arena.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tests/OnlineWalk.h"
#include "player/controller/PlayerController.h"
#include "player/document/PlayerProgress.h"
#include "shell/start_screen/GUIStartScreen.h"

namespace {

using namespace Brask::Tezra;

class ArenaWalkTests : public ClientTests::OnlineWalkTest {
protected:
    ArenaWalkTests() : OnlineWalkTest("tezra-arena-walk") {}
};

TEST_F(ArenaWalkTests, AnUnlockedPlayerFindsNoWayIntoTheArenaAndNothingAsksTheServerForIt) {
    ASSERT_TRUE(StartOnStartScreen());
    Step("start screen");
    // A player past the arena's unlock level (29).
    ServiceLocator<Player::PlayerController>::Service()->GetProgress()->SetLastLevelUnlocked(50);
    StartScreen::GUIStartScreen* screen = nullptr;
    ASSERT_TRUE(FramesUntil([&screen] {
        screen = Engine::Object::FindObjectOfType<StartScreen::GUIStartScreen>();
        return screen != nullptr;
    }));
    EXPECT_TRUE(screen->IsArenaButtonEnabled()) << "the arena is switched on and open to the player";
    EXPECT_EQ(Engine::GameObject::Find("ArenaButton"), nullptr) << "the start screen carries no arena button";

    FramesUntil([] { return InState(Code::System::GameState::ArenaLobby); }, 600);
    Step("start screen, no arena");
    EXPECT_TRUE(InState(Code::System::GameState::StartScreen));
    EXPECT_EQ(ClientTests::CountLines(server.Lines(), "arena"), 0u) << "no season, matchmaking or streak request";
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_EQ(server.Unanswered(), std::vector<std::string>{});
}

}  // namespace

// The arena and the clans walked online, as far as this edition lets a player. Both are switched
// on and open to the player, but no flow leads into their lobbies:
// - the arena: neither the start screen nor any other flow asks for its lobby (its state is
//   registered and never asked for);
// - the clans: the start screen carries no clans button, the game-server player record reports no
//   clan, and no flow asks for the clan lobby.
// The player stays on the start screen and the client asks the server nothing of either.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tests/OnlineWalk.h"
#include "player/account/BackendPlayerController.h"
#include "player/controller/PlayerController.h"
#include "player/document/PlayerProgress.h"
#include "shell/start_screen/GUIStartScreen.h"

namespace {

using namespace Brask::Tezra;
using StartScreen::GUIStartScreen;

class GatedFeatureWalkTests : public ClientTests::OnlineWalkTest {
protected:
    GatedFeatureWalkTests() : OnlineWalkTest("tezra-gated-feature-walk") {}

    // Lands on the start screen and sets the player's progress past `level`; the start screen, or
    // null when none showed.
    GUIStartScreen* StartScreenOfAPlayerPastLevel(int32_t level) {
        if (!StartOnStartScreen()) return nullptr;
        Step("start screen");
        ServiceLocator<Player::PlayerController>::Service()->GetProgress()->SetLastLevelUnlocked(level);
        GUIStartScreen* screen = nullptr;
        FramesUntil([&screen] {
            screen = Engine::Object::FindObjectOfType<GUIStartScreen>();
            return screen != nullptr;
        });
        return screen;
    }
};

TEST_F(GatedFeatureWalkTests, AnUnlockedPlayerFindsNoWayIntoTheArenaAndNothingAsksTheServerForIt) {
    // A player past the arena's unlock level (29).
    GUIStartScreen* screen = StartScreenOfAPlayerPastLevel(50);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsArenaButtonEnabled()) << "the arena is switched on and open to the player";
    EXPECT_EQ(Engine::GameObject::Find("ArenaButton"), nullptr) << "the start screen carries no arena button";

    FramesUntil([] { return InState(Code::System::GameState::ArenaLobby); }, 600);
    Step("start screen, no arena");
    EXPECT_TRUE(InState(Code::System::GameState::StartScreen));
    EXPECT_EQ(ClientTests::CountLines(server.Lines(), "arena"), 0u) << "no season, matchmaking or streak request";
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_EQ(server.Unanswered(), std::vector<std::string>{});
}

TEST_F(GatedFeatureWalkTests, AnUnlockedPlayerFindsNoWayIntoTheClansAndNothingAsksTheServerForThem) {
    // A player past the clans' unlock level (47).
    GUIStartScreen* screen = StartScreenOfAPlayerPastLevel(50);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsClanButtonEnabled()) << "the clans are switched on and open to the player";
    EXPECT_EQ(screen->ClansButton(), nullptr) << "the start screen carries no clans button";
    auto backend = ServiceLocator<Player::BackendPlayers::BackendPlayerController>::Service();
    ASSERT_NE(backend, nullptr);
    EXPECT_FALSE(backend->HasClan());

    // The start screen's own frames (its refreshes and badges) lead nowhere near the clans.
    FramesUntil([] { return InState(Code::System::GameState::ClanLobby); }, 600);
    Step("start screen, no clans");
    EXPECT_TRUE(InState(Code::System::GameState::StartScreen));
    EXPECT_EQ(ClientTests::CountLines(server.Lines(), "clan"), 0u) << "no clan, chat, chest or clan event request";
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_EQ(server.Unanswered(), std::vector<std::string>{});
}

}  // namespace

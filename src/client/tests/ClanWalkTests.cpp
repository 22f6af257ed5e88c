// The clans walked online, as far as this edition lets a player: the clans are switched on and
// open to the player, but the start screen carries no clans button, the game-server player record
// reports no clan, and no flow asks for the clan lobby. The player stays on the start screen and
// the client asks the server nothing of the clans.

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

class ClanWalkTests : public ClientTests::OnlineWalkTest {
protected:
    ClanWalkTests() : OnlineWalkTest("tezra-clan-walk") {}
};

TEST_F(ClanWalkTests, AnUnlockedPlayerFindsNoWayIntoTheClansAndNothingAsksTheServerForThem) {
    ASSERT_TRUE(StartOnStartScreen());
    Step("start screen");
    // A player past the clans' unlock level (47).
    ServiceLocator<Player::PlayerController>::Service()->GetProgress()->SetLastLevelUnlocked(50);
    StartScreen::GUIStartScreen* screen = nullptr;
    ASSERT_TRUE(FramesUntil([&screen] {
        screen = Engine::Object::FindObjectOfType<StartScreen::GUIStartScreen>();
        return screen != nullptr;
    }));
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

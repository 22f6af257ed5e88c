// The PvP portraits hand each picture widget its player's picture and frame.
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineLoop.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "rewards/ports/profile/PhotoOrAvatarWidget.h"
#include "game/screens/hud/GUIPVPScoreMeterPortraits.h"
#include "server/model/players/PublicPlayer.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::RunScreens {
namespace {

// Keeps the arguments of the latest SetPicture and SetFrame calls for the test to read; a later
// call overwrites an earlier one. The defaults differ from the values the test expects, so a call
// that never happens shows up as a failure: the numbers start at -1, and extra starts as true
// because the test expects false.
class FakePicture final : public Engine::Behaviour, public Profile::IPhotoOrAvatarWidget {
public:
    void SetPicture(const std::string& socialNetworkId, int32_t avatarId, int32_t fallbackAvatarId) override {
        social = socialNetworkId;
        avatar = avatarId;
        fallback = fallbackAvatarId;
    }
    void SetFrame(const std::string& playerId, int32_t frameXp, int32_t lastSeason, bool extraDisplay) override {
        id = playerId;
        xp = frameXp;
        season = lastSeason;
        extra = extraDisplay;
    }
    void SetFrameLevel(int32_t) override {}
    // The qualified call picks the behaviour's own Transform; unqualified, this override would
    // call itself without end.
    Engine::Transform* Transform() const override { return Engine::Behaviour::Transform(); }
    std::string social;
    int32_t avatar = -1;
    int32_t fallback = -1;
    std::string id;
    int32_t xp = -1;
    int32_t season = -1;
    bool extra = true;
};

TEST(PVPScoreMeterPortraitsTests, TheOpponentsPictureAndFrameComeFromItsRecordWithAvatarOneToFallBackOn) {
    Engine::EngineLoop loop;
    auto* portraits = Engine::GameObject::Create("Portraits")->AddComponent<GUIPVPScoreMeterPortraits>();
    portraits->m_opponentProfilePic = Engine::GameObject::Create("Opponent");
    portraits->m_playerProfilePic = Engine::GameObject::Create("Player");
    auto* opponentPicture = portraits->m_opponentProfilePic->AddComponent<FakePicture>();
    // The player's picture object gets a widget too, but the test keeps no pointer to it and
    // checks the opponent's side.
    portraits->m_playerProfilePic->AddComponent<FakePicture>();

    GameServer::Common::Models::Players::PublicPlayer opponent;
    opponent.FacebookId = "fb-7";
    opponent.PlayerId = "opponent-1";
    opponent.ClientSettings = GameServer::Common::Models::Players::ClientSettings{};
    opponent.ClientSettings->Avatar = 12;
    opponent.ScoreTournamentXp = 340;
    opponent.LastSeason = 5;
    // Stays in scope to the end of the test, so it covers both Init calls below, which run with no
    // player controller set up.
    TestSupport::ExpectLoggedErrors noPlayer("No player controller");
    portraits->Init(opponent);
    EXPECT_EQ(opponentPicture->social, "fb-7");
    EXPECT_EQ(opponentPicture->avatar, 12);
    EXPECT_EQ(opponentPicture->fallback, 1);
    EXPECT_EQ(opponentPicture->id, "opponent-1");
    EXPECT_EQ(opponentPicture->xp, 340);
    EXPECT_EQ(opponentPicture->season, 5);
    EXPECT_FALSE(opponentPicture->extra);

    // Without client settings the fallback avatar is the picture.
    opponent.ClientSettings.reset();
    // The same portraits object is initialised again. The avatar was 12 after the first Init, so
    // reading 1 here shows that the second call replaced it.
    portraits->Init(opponent);
    EXPECT_EQ(opponentPicture->avatar, 1);
}

}  // namespace
}  // namespace Brask::Tezra::RunScreens

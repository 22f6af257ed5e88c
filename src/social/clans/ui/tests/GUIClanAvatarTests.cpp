#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "rewards/ports/profile/PhotoOrAvatarWidget.h"
#include "social/clans/ui/GUIClanAvatar.h"

namespace Brask::Tezra::SocialTests {
namespace {

namespace GUIClanAvatarTestsModels = GameServer::Common::Models;
using Social::GUIClanAvatar;

// Records calls in order and draws nothing. The word "placeholder" is added only when that
// argument is true, so an expected line without it also requires the argument to be false.
class AvatarPicture final : public KXBehaviour, public Profile::IPhotoOrAvatarWidget {
public:
    void SetPicture(const std::string& socialId, int32_t avatarId, int32_t fallbackId) override {
        calls.push_back("picture " + socialId + " " + std::to_string(avatarId) + " " + std::to_string(fallbackId));
    }
    void SetFrame(const std::string& playerId, int32_t xp, int32_t season, bool placeholder) override {
        calls.push_back("frame " + playerId + " " + std::to_string(xp) + " " + std::to_string(season) +
                        (placeholder ? " placeholder" : ""));
    }
    void SetFrameLevel(int32_t) override {}
    Engine::Transform* Transform() const override { return nullptr; }
    std::vector<std::string> calls;
};

// The avatar 5, experience 40 and season 3 are the same for every player built here and differ
// from the local player's 9, 70 and 4.
GUIClanAvatarTestsModels::Players::PublicPlayer Player(const std::string& id, std::optional<std::string> socialId) {
    GUIClanAvatarTestsModels::Players::PublicPlayer player;
    player.PlayerId = id;
    player.FacebookId = std::move(socialId);
    player.ClientSettings = GUIClanAvatarTestsModels::Players::ClientSettings{};
    player.ClientSettings->Avatar = 5;
    player.ScoreTournamentXp = 40;
    player.LastSeason = 3;
    return player;
}

class GUIClanAvatarTest : public EngineTests::EngineTest {
protected:
    GUIClanAvatarTest() {
        avatar = MakeWith<GUIClanAvatar>("Avatar");
        Engine::GameObject* pictureObject = Make("Picture");
        picture = pictureObject->AddComponent<AvatarPicture>();
        // The avatar is given the game object, not the component, and reaches the recording widget
        // through it.
        avatar->m_avatar = pictureObject;
        GUIClanAvatar::Services services;
        services.Local = [] {
            GUIClanAvatar::LocalPlayer local;
            local.PlayerId = "me";
            local.SocialId = "my-photo";
            local.AvatarId = 9;
            local.FallbackAvatarId = 2;
            local.FrameXp = 70;
            local.LastSeason = 4;
            return std::optional<GUIClanAvatar::LocalPlayer>(local);
        };
        // The length of the id serves as the fallback, so "other" and "board" both give 5 and the
        // expected value can be worked out from the id.
        services.FallbackAvatarFor = [](const std::string& id) { return static_cast<int32_t>(id.size()); };
        avatar->SetServices(std::move(services));
    }
    GUIClanAvatar* avatar = nullptr;
    AvatarPicture* picture = nullptr;
};

TEST_F(GUIClanAvatarTest, TheLocalMemberShowsTheLocalPictureWhateverTheRecordsSocialId) {
    struct Case {
        std::string id;
        std::optional<std::string> socialId;
        std::vector<std::string> calls;
    };
    // For the local player's own id the photo comes from the local data, while avatar 5 and the
    // frame's 40 and 3 still come from the record. Another player keeps the record's photo. A
    // missing social id is passed on as an empty one, which leaves two spaces after "picture".
    const std::vector<Case> cases = {
        {"me", "someone-else", {"picture my-photo 5 2", "frame me 40 3"}},
        {"other", "their-photo", {"picture their-photo 5 5", "frame other 40 3"}},
        {"other", std::nullopt, {"picture  5 5", "frame other 40 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        picture->calls.clear();
        avatar->Init(Player(c.id, c.socialId));
        EXPECT_EQ(picture->calls, c.calls);
    }
    picture->calls.clear();
    // Without a record everything comes from the local player: avatar 9, experience 70 and season
    // 4.
    avatar->Init();
    EXPECT_EQ(picture->calls, (std::vector<std::string>{"picture my-photo 9 2", "frame me 70 4"}));
}

TEST_F(GUIClanAvatarTest, OnlyThePlayerAndTournamentFormsRememberThePlayerAndAnEmptyRecordChangesNothing) {
    GUIClanAvatarTestsModels::Clans::LeaderboardEntry entry;
    entry.SetPlayerId("board");
    entry.FacebookId = "board-photo";
    entry.Avatar = 7;
    entry.FrameXp = 11;
    entry.LastSeason = 2;
    avatar->Init(entry);
    // The entry supplies avatar 7 and the frame values, and only the fallback 5 is worked out from
    // the id.
    EXPECT_EQ(picture->calls, (std::vector<std::string>{"picture board-photo 7 5", "frame board 11 2"}));
    EXPECT_FALSE(avatar->Member());

    GUIClanAvatarTestsModels::Clans::ClanChestClaimedRewards claim;
    claim.Player = Player("claimer", "c");
    avatar->Init(claim);
    EXPECT_FALSE(avatar->Member()) << "a chest claim is not remembered";

    GUIClanAvatarTestsModels::Tournaments::ScoreTournamentEntry tournament;
    tournament.Player = Player("racer", "r");
    avatar->Init(tournament);
    // Stops the test here if no member was kept, since the next line reads through the optional.
    ASSERT_TRUE(avatar->Member());
    EXPECT_EQ(avatar->Member()->PlayerId, "racer");

    picture->calls.clear();
    // Neither record contains a player. Both calls must return without touching the picture, and
    // the member from the tournament entry must stay.
    avatar->Init(GUIClanAvatarTestsModels::Clans::ClanChestClaimedRewards{});
    avatar->Init(GUIClanAvatarTestsModels::Tournaments::ScoreTournamentSeasonEntry{});
    EXPECT_TRUE(picture->calls.empty());
    EXPECT_EQ(avatar->Member()->PlayerId, "racer");
}

TEST_F(GUIClanAvatarTest, BeforeLoginTheProfileBarKeepsItsNameAndStillShowsThePictureAndFlockPower) {
    auto* bar = MakeWith<Social::GUIClanPlayerProfileBar>("Bar");
    bar->m_avatar = avatar;
    bar->m_name = MakeWith<Engine::Widgets::Label>("Name");
    bar->m_flockPower = MakeWith<Engine::Widgets::Label>("Power");
    bar->m_name->SetText("Guest");
    std::optional<std::string> name;
    Social::GUIClanPlayerProfileBar::Services services;
    // Captured by reference, so assigning the variable later acts as the login without replacing
    // the services.
    services.BackendPlayerName = [&name] { return name; };
    services.TotalFlockPower = [] { return 1234; };
    services.ShowProfile = [] { return std::shared_ptr<UI::UIOperation>(); };
    bar->SetServices(std::move(services));
    // With no backend name the label keeps the text it had, while the picture and the flock power
    // are filled in regardless.
    bar->Init(nullptr);
    EXPECT_EQ(bar->m_name->Text(), "Guest");
    EXPECT_EQ(bar->m_flockPower->Text(), "1234");
    EXPECT_EQ(picture->calls.front(), "picture my-photo 9 2");
    name = "Ada";
    // The bar asks for the name again on each update and does not hold on to the missing one from
    // Init.
    bar->UpdateProfile();
    EXPECT_EQ(bar->m_name->Text(), "Ada");
}

}  // namespace
}  // namespace Brask::Tezra::SocialTests

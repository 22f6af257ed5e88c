/*
 * Checks the texts the profile board writes into its labels for the local player, another user and
 * arena data. The fixture replaces the board's services with lambdas that answer from its own
 * fields, so a test changes a field and calls Initialize again to see the effect. The fake
 * localizer returns keys in angle brackets and the fake formatter adds a "#", so an expected
 * string shows which key or number reached a label and by which route. A null user stands for the
 * local player.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "player/controller/SocialManager.h"
#include "player/document/PlayerProgress.h"
#include "profile/profile_popup/PlayerProfileScreenProgressBoard.h"

namespace {

using namespace Brask::Tezra;
using GameServer::Common::Models::Clans::RoleType;
using Profile::PlayerProfileScreenProgressBoard;
using Profile::ProfileBoardClan;

// Wires only the labels that Initialize is tested on; the arena labels are added by the one test
// that reads them.
class ProfileBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        board = Engine::GameObject::Create("board")->AddComponent<PlayerProfileScreenProgressBoard>();
        board->m_playerNameLabel = Label("name");
        board->m_clanLabel = Label("clan");
        board->m_goldBadgesLabel = Label("gold");
        board->m_silverBadgesLabel = Label("silver");
        board->m_bronzeBadgesLabel = Label("bronze");
        board->m_flockPowerLabel = Label("power");
        board->m_flockPowerNumber = Label("powerNumber");
        PlayerProfileScreenProgressBoard::Services services;
        // One key gets a real pattern, with {0} filled by the rank and {1} by the clan name, so
        // the order of the arguments is tested too.
        services.Localize = [](const std::string& key) -> std::string {
            if (key == "Clan-Player-Profile-Member-Of") return "{0} of {1}";
            return "<" + key + ">";
        };
        services.FormatNumber = [](int32_t n) { return "#" + std::to_string(n); };
        // Reads the field when called, not when the services are set, so edits between two
        // Initialize calls take effect.
        services.LocalPlayer = [this] { return local; };
        services.IsCoppaProtected = [this] { return coppa; };
        services.LocalBackendPlayerId = [] { return std::optional<std::string>("me"); };
        services.FlockPower = [this](const std::shared_ptr<Player::TEZRAUser>&,
                                     const std::shared_ptr<Hatchlings::IHatchlingScoreMultiplierProvider>&,
                                     bool isLocal) {
            lastIsLocal = isLocal;
            return 1234;
        };
        services.AvatarIdForPlayer = [](const std::string&) { return 3; };
        board->SetServices(std::move(services));
        local.PlayerId = "me";
        local.Name = "Local";
    }

    Engine::Ref<Engine::Widgets::Label> Label(const char* name) {
        return Engine::Ref<Engine::Widgets::Label>(
            Engine::GameObject::Create(name)->AddComponent<Engine::Widgets::Label>());
    }
    static std::string Text(const Engine::Ref<Engine::Widgets::Label>& label) { return label.Get()->Text(); }

    Engine::EngineLoop loop;
    PlayerProfileScreenProgressBoard* board = nullptr;
    Profile::ProfileBoardPlayer local;
    bool coppa = false;
    // Starts empty, which tells "FlockPower was never asked" apart from "asked with false".
    std::optional<bool> lastIsLocal;
};

TEST_F(ProfileBoardTest, LongNamesAndClanNamesAreShortenedWithAnEllipsis) {
    local.Name = std::string(33, 'n');
    // The ellipsis counts towards the limit: 33 letters become 29 plus 3 dots, 32 in all, and a
    // 16-letter clan name becomes 12 plus 3, 15 in all.
    board->Initialize(nullptr, RoleType::CoLeader, ProfileBoardClan{std::string(16, 'c')}, nullptr);
    EXPECT_EQ(Text(board->m_playerNameLabel), std::string(29, 'n') + "...");
    EXPECT_EQ(Text(board->m_clanLabel), "<Clan-Rank-CoLeader> of " + std::string(12, 'c') + "...");

    // Exactly 32 and 15 letters stay whole. The absent role is shown as the Member rank.
    local.Name = std::string(32, 'n');
    board->Initialize(nullptr, std::nullopt, ProfileBoardClan{std::string(15, 'c')}, nullptr);
    EXPECT_EQ(Text(board->m_playerNameLabel), std::string(32, 'n'));
    EXPECT_EQ(Text(board->m_clanLabel), "<Clan-Rank-Member> of " + std::string(15, 'c'));
}

TEST_F(ProfileBoardTest, NoClanOrChildProtectionShowsNoClan) {
    board->Initialize(nullptr, RoleType::Leader, std::nullopt, nullptr);
    EXPECT_EQ(Text(board->m_clanLabel), "<Profile-No-Clan>");
    // Child protection hides the clan even though a clan and a role are passed in.
    coppa = true;
    board->Initialize(nullptr, RoleType::Leader, ProfileBoardClan{"Birds"}, nullptr);
    EXPECT_EQ(Text(board->m_clanLabel), "<Profile-No-Clan>");
}

TEST_F(ProfileBoardTest, ShowsAnotherUsersNameAndBadgesWithAbsentCountsAsZero) {
    auto user = std::make_shared<Player::TEZRAUser>("other");
    user->Progress = std::make_shared<Player::PlayerProgress>();
    user->Progress->Badges.insert_or_assign("PVPArenaSilverBadge", 4);
    // Gives the local player a gold badge so that reading the wrong person's badges would show
    // "#9" instead of "#0".
    local.Badges["PVPArenaGoldBadge"] = 9;
    board->Initialize(user, std::nullopt, std::nullopt, nullptr);
    EXPECT_NE(Text(board->m_playerNameLabel), "Local");
    EXPECT_EQ(Text(board->m_goldBadgesLabel), "#0");
    EXPECT_EQ(Text(board->m_silverBadgesLabel), "#4");
    EXPECT_EQ(Text(board->m_bronzeBadgesLabel), "#0");
    // The power has no "#", so it reaches the label without passing through FormatNumber.
    EXPECT_EQ(Text(board->m_flockPowerNumber), "1234");
    EXPECT_EQ(lastIsLocal, std::optional<bool>(false));

    // An empty local name falls back to the nickname prompt, and the gold count now comes from the
    // local player's 9.
    local.Name.clear();
    board->Initialize(nullptr, std::nullopt, std::nullopt, nullptr);
    EXPECT_EQ(Text(board->m_playerNameLabel), "<Nickname-Message>");
    EXPECT_EQ(Text(board->m_goldBadgesLabel), "#9");
    EXPECT_EQ(lastIsLocal, std::optional<bool>(true));
}

TEST_F(ProfileBoardTest, MissingArenaDataShowsADashAndTheStatusTitle) {
    board->m_skillRatingLabel = Label("rating");
    board->m_arenaLeagueTitle = Label("league");
    board->ShowMissingArenaData();
    EXPECT_EQ(Text(board->m_skillRatingLabel), "-");
    EXPECT_EQ(Text(board->m_arenaLeagueTitle), "<Arena-League-Status-User-Profile>");
    // The league "Gold" becomes part of a localization key, and the tab text follows on a second
    // line. The rating string is shown as passed.
    board->ShowValidArenaData({nullptr, false, "Gold"}, 2, "1500");
    EXPECT_EQ(Text(board->m_skillRatingLabel), "1500");
    EXPECT_EQ(Text(board->m_arenaLeagueTitle), "<Arena-League-Name-Gold>\n<Arena-Leaderboard-Tab-League>");
}

}  // namespace

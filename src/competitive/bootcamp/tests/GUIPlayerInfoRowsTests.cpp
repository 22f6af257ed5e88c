/*
 * Checks which of three player info rows a handler shows for an open leaderboard tab, and what
 * each row writes into its labels. The fixture builds the widgets, wires them into the rows and
 * the handler, and supplies services whose output is tagged, so an expected string also tells
 * which formatter made it. A test puts data into the fake controller's response or the fixture's
 * fields, calls Show and reads the label texts and active flags back. The handler outlives the
 * single Show call, so a test can change the data and show again to see a switch between states.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "competitive/bootcamp/EagleCoinViews.h"
#include "competitive/bootcamp/GUIPlayerInfoRows.h"
#include "competitive/bootcamp/tests/FakeScoreTournamentController.h"
#include "engine/tests/EngineTestSupport.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::ScoreTournament::Testing {
namespace {

namespace Models = GameServer::Common::Models;
using Response = TournamentHttp::ScoreTournamentResponse;

class PlayerInfoRowsTest : public EngineTests::EngineTest {
protected:
    PlayerInfoRowsTest() {
        generic = MakeWith<GUIGenericPlayerInfo>("Generic");
        generic->m_playerPosition = MakeWith<Engine::Widgets::Label>("Position");
        generic->m_playerPoints = MakeWith<Engine::Widgets::Label>("Points");
        generic->m_playerCoins = MakeWith<Engine::Widgets::Label>("Coins");
        generic->m_bracket = MakeWith<Engine::Widgets::Label>("Bracket");
        generic->m_playerHighscore = MakeWith<Engine::Widgets::Label>("Highscore");
        generic->m_pointsRoot = Make("PointsRoot");
        generic->m_coinsRoot = Make("CoinsRoot");
        generic->m_highscoreRoot = Make("HighscoreRoot");
        generic->m_activeSeasonInfo = Make("Active");
        generic->m_overSeasonInfo = Make("Over");
        generic->m_xpBar = Make("XpBar");
        generic->m_playTween = MakeWith<Engine::PlayTween>("GenericTween");
        glow = MakeWith<EagleCoinGlowView>("Glow");
        glow->m_glowObject = Make("GlowObject");
        generic->m_eagleCoinGlowView = glow;
        seasonal = MakeWith<GUIGlobalSeasonalPlayerInfo>("Seasonal");
        seasonal->m_seasonTotalXp = MakeWith<Engine::Widgets::Label>("SeasonXp");
        seasonal->m_seasonReward = MakeWith<Engine::Widgets::Label>("SeasonReward");
        clan = MakeWith<GUIClanPlayerInfo>("Clan");
        clan->m_clanName = MakeWith<Engine::Widgets::Label>("ClanName");
        clan->m_clanBanner = MakeWith<Engine::Widgets::Sprite>("ClanBanner");
        clan->m_clanPoints = MakeWith<Engine::Widgets::Label>("ClanPoints");
        clan->m_clanPosition = MakeWith<Engine::Widgets::Label>("ClanPosition");
        handler = MakeWith<GUIPlayerInfoHandler>("Handler");
        handler->m_genericPlayerInfo = generic;
        handler->m_globalSeasonalPlayerInfo = seasonal;
        handler->m_clanPlayerInfo = clan;

        // The formatters mark what they return: "#" before a number, "<key>" for a localized text
        // and "<key:argument>" for a formatted one. A label that reads "0" instead of "#0"
        // therefore holds the blank text and did not go through FormatNumber.
        PlayerInfoRowServices services;
        services.FormatNumber = [](int32_t value) { return "#" + std::to_string(value); };
        services.Localize = [](const std::string& key) { return "<" + key + ">"; };
        services.Format = [](const std::string& key, const std::string& argument) {
            return "<" + key + ":" + argument + ">";
        };
        // The lambdas that capture this read the fields when they are called, so a test can set
        // seasonXp, config or playerClan after construction without handing over new services.
        services.SeasonXp = [this] { return seasonXp; };
        services.LocalPlayerId = [] { return std::string("me"); };
        services.TournamentConfig = [this] { return config; };
        services.PlayerClan = [this] { return playerClan; };
        // Counts the request and finishes the operation before returning, so the avatar test can
        // check both right after the press.
        services.OpenOwnProfile = [this](std::shared_ptr<UI::AsyncOperation> op, Engine::Transform*) {
            ++profilesOpened;
            op->MarkAsFinished();
        };
        handler->SetServices(std::move(services));
    }

    // The order is position, points, coins, highscore, bracket, which differs from the order the
    // labels are built in. Expected lists have to follow this one.
    std::vector<std::string> GenericTexts() const {
        return {generic->m_playerPosition->Text(), generic->m_playerPoints->Text(), generic->m_playerCoins->Text(),
                generic->m_playerHighscore->Text(), generic->m_bracket->Text()};
    }
    // The fourth argument of the handler's call is fixed at false here; trainingOver is the last
    // one.
    void Show(LeaderboardTab tab, LeaderboardType type, bool trainingOver = false) {
        handler->ShowPlayerInfoByOpenTab(controller, tab, type, false, trainingOver);
    }

    // Declared ahead of controller because members are initialized in declaration order and
    // controller is built from it.
    std::vector<std::string> steps;
    FakeScoreTournamentController controller{steps};
    // Raw pointers that the constructor fills; the fixture does not delete them.
    GUIGenericPlayerInfo* generic = nullptr;
    EagleCoinGlowView* glow = nullptr;
    GUIGlobalSeasonalPlayerInfo* seasonal = nullptr;
    GUIClanPlayerInfo* clan = nullptr;
    GUIPlayerInfoHandler* handler = nullptr;
    int32_t seasonXp = 0;
    // Null until a test sets it; the daily and clan tests run with no configuration at all.
    std::shared_ptr<Models::Configs::ScoreTournamentConfiguration> config;
    // Empty means that the local player is in no clan.
    std::optional<Models::Clans::Clan> playerClan;
    int32_t profilesOpened = 0;
};

TEST_F(PlayerInfoRowsTest, TheBlankRowReadsDashAndZerosAndOnlyTheGenericRowShows) {
    // A leftover text is planted so that the empty bracket expected below shows that the blank row
    // clears the label, not that it was empty from the start.
    generic->m_bracket->SetText("old bracket");
    for (const bool firstTime : {true, false}) {
        SCOPED_TRACE(firstTime);
        handler->ShowBlankInfo(firstTime);
        EXPECT_EQ(GenericTexts(), (std::vector<std::string>{"-", "0", "0", "0", ""}));
        EXPECT_TRUE(generic->GameObject()->ActiveSelf());
        EXPECT_FALSE(seasonal->GameObject()->ActiveSelf());
        EXPECT_FALSE(clan->GameObject()->ActiveSelf());
        // firstTime changes the tween group and nothing else that is checked here: the texts and
        // the visible row are the same in both passes.
        EXPECT_EQ(generic->m_playTween->TweenGroup(), firstTime ? 1116 : 1113);
    }
    // A daily tab with no cached answer, or a player without an entry, reads the same.
    Show(LeaderboardTab::Global, LeaderboardType::Daily);
    EXPECT_EQ(GenericTexts(), (std::vector<std::string>{"-", "0", "0", "0", ""}));
    controller.response.emplace().CurrentLeaderboard.emplace();
    Show(LeaderboardTab::Local, LeaderboardType::Daily);
    EXPECT_EQ(GenericTexts(), (std::vector<std::string>{"-", "0", "0", "0", ""}));
}

TEST_F(PlayerInfoRowsTest, TheGlobalDailyRowShowsTheBracketOnlyForASlotOfSeveralPlaces) {
    struct Case {
        int32_t min, max;
        std::string bracket;
    };
    // Equal bounds describe a slot of one place and give an empty bracket. Bounds 3 and 7 are
    // joined to the argument "3-7" and passed through Format.
    for (const Case& c : {Case{3, 3, ""}, Case{3, 7, "<Daily-Score-Challenge-Position:3-7>"}}) {
        SCOPED_TRACE(c.max);
        // Emplacing the response discards the one of the previous pass, so nothing carries over
        // between cases. The reference holds until the response is emplaced again.
        auto& entry = controller.response.emplace().CurrentLeaderboard.emplace().PlayerEntry.emplace();
        entry.Attempt.emplace();
        // Attempt positions count from zero, so 4 is shown as "#5". The bracket's bounds are
        // printed as they are stored.
        entry.Attempt->PlayerPosition = 4;
        entry.Attempt->PlayerScore = 12000;
        entry.Attempt->RewardableXp = 35;
        entry.ScoreSlot.emplace();
        entry.ScoreSlot->MinPosition = c.min;
        entry.ScoreSlot->MaxPosition = c.max;
        Show(LeaderboardTab::Global, LeaderboardType::Daily);
        // The points label takes RewardableXp (35), while PlayerScore (12000) goes to the
        // highscore label. The coins keep the untagged "0" because this tab hides the coins root.
        EXPECT_EQ(GenericTexts(), (std::vector<std::string>{"#5", "#35", "0", "#12000", c.bracket}));
        EXPECT_TRUE(generic->m_pointsRoot->ActiveSelf());
        EXPECT_FALSE(generic->m_coinsRoot->ActiveSelf());
        EXPECT_FALSE(seasonal->GameObject()->ActiveSelf());
    }
    // Training over for the season: the end-of-season state instead of the numbers.
    Show(LeaderboardTab::Global, LeaderboardType::Daily, true);
    // The last case's response is still in place, so the trainingOver flag alone causes the change
    // of state.
    EXPECT_TRUE(generic->m_overSeasonInfo->ActiveSelf());
    EXPECT_FALSE(generic->m_activeSeasonInfo->ActiveSelf());
    EXPECT_FALSE(generic->m_xpBar->ActiveSelf());
}

TEST_F(PlayerInfoRowsTest, TheLocalDailyRowShowsTheCoinsAndTheGlowOfAMultipliedAttempt) {
    // A multiplier of 1 is the edge: the glow stays off at 1 and comes on at 3. The coins read
    // "#20" both times, so the label shows the bare quantity and not 60.
    for (const int32_t multiplier : {1, 3}) {
        SCOPED_TRACE(multiplier);
        auto& attempt = controller.response.emplace()
                            .CurrentLeaderboard.emplace()
                            .PlayerEntryInLocalLeaderboard.emplace()
                            .Attempt.emplace();
        // Zero is the top place and is shown as "#1"; it must not be taken for a missing position.
        attempt.PlayerPosition = 0;
        attempt.PlayerScore = 800;
        attempt.Reward.emplace().Quantity = 20;
        attempt.RewardMultiplier = multiplier;
        Show(LeaderboardTab::Local, LeaderboardType::Daily);
        // The local tab mirrors the global one: coins are filled and the points keep the untagged
        // "0" under their hidden root.
        EXPECT_EQ(GenericTexts(), (std::vector<std::string>{"#1", "0", "#20", "#800", ""}));
        EXPECT_TRUE(generic->m_coinsRoot->ActiveSelf());
        EXPECT_FALSE(generic->m_pointsRoot->ActiveSelf());
        EXPECT_EQ(glow->m_glowObject->ActiveSelf(), multiplier > 1);
    }
}

TEST_F(PlayerInfoRowsTest, TheSeasonRowShowsTheClaimOrTheFrameTierCoinsOfAPlayerOutsideTheTop) {
    config = std::make_shared<Models::Configs::ScoreTournamentConfiguration>();
    config->FrameTiers = {{}, {}, {}};
    config->FrameTiers[0].Points = 0;
    config->FrameTiers[1].Points = 100;
    config->FrameTiers[2].Points = 500;
    // Matched to FrameTiers by index. With 120 XP the tier at 100 points is reached and the one at
    // 500 is not, so index 1 applies and the reward is 50.
    config->SeasonFrameRewards = {5, 50, 500};
    config->SeasonPositionRewardSlots = {{0, 0, 9000}};
    seasonXp = 120;
    // The reference points into the controller's stored response, so the later changes of the
    // player id reach the handler directly. Replacing the response or growing TopPlayers would
    // leave it dangling.
    auto& top = controller.response.emplace().SeasonLeaderboard.emplace().TopPlayers.emplace_back();
    top.Player.emplace().PlayerId = "someone else";
    Show(LeaderboardTab::Global, LeaderboardType::Season);
    EXPECT_EQ(seasonal->m_seasonTotalXp->Text(), "#120");
    EXPECT_EQ(seasonal->m_seasonReward->Text(), "#50");
    EXPECT_TRUE(seasonal->GameObject()->ActiveSelf());
    EXPECT_FALSE(generic->GameObject()->ActiveSelf());

    // The top player gets the position slot's coins.
    top.Player->PlayerId = "me";
    // The id now equals what the LocalPlayerId service returns, which is how the handler
    // recognises the player among the top players.
    Show(LeaderboardTab::Global, LeaderboardType::Season);
    // The position reward takes the place of the frame reward and is not added to it: 9000, not
    // 9050.
    EXPECT_EQ(seasonal->m_seasonReward->Text(), "#9000");

    // A configuration without frame rewards shows no coins instead of failing.
    config->SeasonFrameRewards.clear();
    // The player has to leave the top again, or the position slot would still answer with 9000 and
    // the empty frame rewards would not be looked at.
    top.Player->PlayerId = "someone else";
    {
        ::TestSupport::ExpectLoggedErrors expected("No season coins for the frame");
        Show(LeaderboardTab::Global, LeaderboardType::Season);
    }
    EXPECT_EQ(seasonal->m_seasonReward->Text(), "#0");

    // An unclaimed reward of the previous season takes precedence over the running one: both
    // labels come from it, so the XP reads 700 although seasonXp is still 120.
    controller.response->PreviousSeasonReward.emplace();
    controller.response->PreviousSeasonReward->TotalXp = 700;
    controller.response->PreviousSeasonReward->EagleCoins = 77;
    Show(LeaderboardTab::Global, LeaderboardType::Season);
    EXPECT_EQ(seasonal->m_seasonTotalXp->Text(), "#700");
    EXPECT_EQ(seasonal->m_seasonReward->Text(), "#77");
}

TEST_F(PlayerInfoRowsTest, TheClanRowShowsTheOwnClansEntryOrItsNameOrTheNoClanText) {
    Models::Clans::Clan own;
    own.ClanId = Runtime::Guid::Parse("00000001-0000-0000-0000-000000000000");
    own.Name = "Feathers";
    own.Banner = 4;
    Models::Tournaments::ScoreTournamentClanLeaderboardEntry entry;
    entry.ClanId = own.ClanId;
    entry.Clan = own;
    // The expected texts follow from these values: 3400 becomes "#3400", the zero-based position 6
    // becomes "#7", and banner 4 picks the sprite "clan_badge_4".
    entry.SeasonXp = 3400;
    entry.Position = 6;
    // A copy that differs in ClanId alone. Its nested Clan is still the player's own, so the
    // dashes expected for it show that the row compares the entry's ClanId.
    Models::Tournaments::ScoreTournamentClanLeaderboardEntry otherEntry = entry;
    otherEntry.ClanId = Runtime::Guid::Parse("00000002-0000-0000-0000-000000000000");
    struct Case {
        const char* name;
        std::optional<Models::Clans::Clan> clan;
        std::optional<Models::Tournaments::ScoreTournamentClanLeaderboardEntry> entry;
        std::vector<std::string> shown;
    };
    // The name and banner come from the player's clan and the two numbers from the leaderboard
    // entry, which is why the last case keeps the former and loses the latter.
    const std::vector<Case> cases = {
        {"no clan", std::nullopt, std::nullopt, {"<Daily-Score-Challenge-No-Clan>", "clan_badge_unselected", "-", "-"}},
        {"own entry", own, entry, {"Feathers", "clan_badge_4", "#3400", "#7"}},
        {"another clan's entry", own, otherEntry, {"Feathers", "clan_badge_4", "-", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        playerClan = c.clan;
        // The controller keeps its board between passes, so it is emptied first and a case without
        // an entry cannot pick up an older one.
        controller.SetClanLeaderboardForTests(std::nullopt);
        if (c.entry) {
            TournamentHttp::ScoreTournamentClanLeaderboardResponse board;
            board.ClanEntry = c.entry;
            controller.SetClanLeaderboardForTests(board);
        }
        Show(LeaderboardTab::Clans, LeaderboardType::Daily);
        EXPECT_EQ((std::vector<std::string>{clan->m_clanName->Text(), clan->m_clanBanner->SpriteName(),
                                            clan->m_clanPoints->Text(), clan->m_clanPosition->Text()}),
                  c.shown);
        EXPECT_TRUE(clan->GameObject()->ActiveSelf());
        EXPECT_FALSE(generic->GameObject()->ActiveSelf());
        EXPECT_FALSE(seasonal->GameObject()->ActiveSelf());
    }
}

TEST_F(PlayerInfoRowsTest, TheAvatarPressOpensTheOwnProfileAndWithoutAPopupFinishesAtOnce) {
    std::shared_ptr<UI::UIOperation> op = handler->OnAvatarPressed();
    EXPECT_EQ(profilesOpened, 1);
    EXPECT_TRUE(op->HasFinished());
    // Empty services carry no OpenOwnProfile callback, so the press has nobody to hand its
    // operation to and the handler must finish it itself.
    handler->SetServices({});
    ::TestSupport::ExpectLoggedErrors expected("No profile popup");
    op = handler->OnAvatarPressed();
    // Still 1 from the first press: the second one reached no popup.
    EXPECT_EQ(profilesOpened, 1);
    EXPECT_TRUE(op->HasFinished()) << "a press that opens nothing must not leave its button waiting";
}

}  // namespace
}  // namespace Brask::Tezra::ScoreTournament::Testing

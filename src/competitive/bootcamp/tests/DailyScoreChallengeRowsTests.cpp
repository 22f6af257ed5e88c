/*
 * Checks how tournament entries become row records and how those records are drawn by the player
 * and clan rows. The first tests turn global, local, season and clan entries into records, with a
 * player fetch that either answers at once or is cancelled. The fixtures then build a row with its
 * labels and sprites, hand it a record through Refresh and read back texts and colours. Positions
 * in the records given to the rows count from zero, while the printed place counts from one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "competitive/bootcamp/DailyScoreChallengeFrame.h"
#include "competitive/bootcamp/DailyScoreChallengeRewardOverlay.h"
#include "competitive/bootcamp/DailyScoreChallengeRows.h"
#include "competitive/bootcamp/tests/FakeLocalPlayer.h"
#include "engine/tests/EngineTestSupport.h"
#include "player/account/ProfileHelpers.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "player/controller/SocialManager.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Cancellation.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::ScoreTournament::Testing {
namespace {

namespace Models = GameServer::Common::Models;
using Models::Rewards::RewardSource;
using Models::Rewards::RewardType;
using PublicPlayer = Models::Players::PublicPlayer;

// The name is derived from the id, so a printed name shows which player a row was filled from.
PublicPlayer RowsPlayer(const std::string& id) {
    PublicPlayer player;
    player.PlayerId = id;
    player.Name = "name of " + id;
    return player;
}

// The co_return makes this a coroutine, so the cancellation is stored in the returned task and
// reaches whoever awaits it, not the code that makes the call. Without cancellation it finishes
// without suspending.
Runtime::Task<std::optional<PublicPlayer>> RowsFetch(std::string id, bool cancelled) {
    if (cancelled) throw Runtime::TaskCanceledException();
    co_return RowsPlayer(id);
}

// Supplies the conversion services and notes the source given with each converted reward.
struct RowsRecorder {
    std::vector<RewardSource> sources;
    // The reward lambda keeps a pointer to this recorder, so the recorder must outlive every use
    // of the services.
    DailyScoreLeaderboardExtensions::Services Services(bool cancelled = false) {
        DailyScoreLeaderboardExtensions::Services services;
        services.FetchPlayer = [cancelled](std::string id) { return RowsFetch(std::move(id), cancelled); };
        services.ToReward = [this](const Models::Rewards::Reward& reward, RewardSource source) -> Rewards::RewardPtr {
            sources.push_back(source);
            // Type and quantity are carried over unchanged, which lets the tests read them back
            // from the row.
            return std::make_shared<Rewards::BaseReward>(reward.Type, reward.Quantity, "", "", "");
        };
        return services;
    }
};

TEST(DailyScoreLeaderboardExtensions, EntriesBecomeRowRecordsWithTheirPlaceScoreAndReward) {
    RowsRecorder recorder;
    Models::Tournaments::ScoreTournamentEntry global;
    global.Player = RowsPlayer("g");
    global.Attempt.emplace();
    global.Attempt->PlayerPosition = 3;
    global.Attempt->PlayerScore = 900;
    global.Attempt->RewardableXp = 25;
    auto fromGlobal = DailyScoreLeaderboardExtensions::CreateLeaderboardElementAsync(global, recorder.Services());
    // No loop is needed, because the fetch completes within the call. This check has to come
    // before Result is read.
    ASSERT_TRUE(fromGlobal.IsCompletedSuccessfully());
    const auto& row = fromGlobal.Result();
    // The attempt's own position is taken over without any shift.
    EXPECT_EQ(row->Position, 3);
    EXPECT_EQ(row->Score, 900);
    ASSERT_NE(row->Reward, nullptr);
    // A global entry has no ready-made reward. Its 25 rewardable points are turned into a reward
    // of type EaglePoint with that amount.
    EXPECT_EQ(row->Reward->RewardType(), RewardType::EaglePoint);
    EXPECT_EQ(row->Reward->Amount(), 25);
    EXPECT_FALSE(row->RewardIsMultiplied);
    ASSERT_TRUE(row->Player.has_value());
    EXPECT_EQ(row->Player->PlayerId, "g");

    // A multiplier of 2 marks the reward as multiplied, while 1 and no multiplier do not.
    for (const std::optional<int32_t> multiplier :
         {std::optional<int32_t>(2), std::optional<int32_t>(1), std::optional<int32_t>()}) {
        Models::Tournaments::LocalScoreTournamentEntry local;
        // The local entry is given just an id and no name.
        local.SetPlayerId("l");
        local.Attempt.emplace();
        local.Attempt->Reward = Models::Rewards::Reward{RewardType::EagleCoin, 40, {}};
        local.Attempt->RewardMultiplier = multiplier;
        auto fromLocal = DailyScoreLeaderboardExtensions::CreateLeaderboardElementAsync(local, recorder.Services());
        ASSERT_TRUE(fromLocal.IsCompletedSuccessfully());
        EXPECT_EQ(fromLocal.Result()->RewardIsMultiplied, multiplier.value_or(0) == 2) << multiplier.value_or(0);
        // The mark does not change the amount: 40 stays 40 in all three cases.
        EXPECT_EQ(fromLocal.Result()->Reward->Amount(), 40);
    }
    // One conversion for the global entry and three for the local ones make four, all with the
    // same source.
    EXPECT_EQ(recorder.sources, std::vector<RewardSource>(4, RewardSource::DailyScoreTournament));

    Models::Tournaments::ScoreTournamentSeasonEntry season;
    season.Player = RowsPlayer("s");
    season.SeasonXp = 321;
    // The place is passed in by the caller, and a season row has the season points as its score
    // and no reward.
    auto fromSeason = DailyScoreLeaderboardExtensions::CreateLeaderboardElementAsync(season, 4, recorder.Services());
    ASSERT_TRUE(fromSeason.IsCompletedSuccessfully());
    EXPECT_EQ(fromSeason.Result()->Position, 4);
    EXPECT_EQ(fromSeason.Result()->Score, 321);
    EXPECT_EQ(fromSeason.Result()->Reward, nullptr);

    Models::Tournaments::ScoreTournamentClanLeaderboardEntry clan;
    clan.Position = 6;
    clan.SeasonXp = 77;
    // Clan entries are converted directly, without a task or services, as no player has to be
    // fetched.
    auto clanRow = DailyScoreLeaderboardExtensions::CreateLeaderboardElement(clan);
    EXPECT_EQ(clanRow->Position, 6);
    EXPECT_EQ(clanRow->Score, 77);
    EXPECT_EQ(clanRow->Reward, nullptr);
}

TEST(DailyScoreLeaderboardExtensions, ACancelledPlayerFetchFaultsTheRowWithTheFetchLine) {
    RowsRecorder recorder;
    Models::Tournaments::ScoreTournamentSeasonEntry season;
    season.Player = RowsPlayer("s-1");
    // The same conversion as for a normal season row, except that the fetch now throws a
    // cancellation.
    auto row = DailyScoreLeaderboardExtensions::CreateLeaderboardElementAsync(season, 0, recorder.Services(true));
    ASSERT_TRUE(row.IsFaulted()) << "a cancelled fetch faults the row";
    // The task holds an aggregate exception whose inner error carries the message, so it is
    // unwrapped in two steps. A row that fails this way can be logged with the id of its player.
    try {
        std::rethrow_exception(row.Exception());
    } catch (const Runtime::AggregateException& error) {
        ASSERT_TRUE(error.InnerException());
        try {
            std::rethrow_exception(error.InnerException());
        } catch (const Runtime::Exception& inner) {
            // Searches for the line within the message, so text before or after it does not
            // matter.
            EXPECT_NE(inner.Message().find("Failed to fetch player with Id: s-1 from the cache"), std::string::npos);
        } catch (...) {
            // The catch-all branches turn an error of another type into a test failure with its
            // own text, so it does not escape from the test.
            ADD_FAILURE() << "unexpected inner error";
        }
    } catch (...) {
        ADD_FAILURE() << "unexpected error";
    }
}

// Leaderboard records carry the game server's player id, not the customer id of the account.
TEST(DailyScoreChallengeLocalPlayer, TheLocalPlayerIsKnownByTheGameServersPlayerId) {
    ::ServiceLocator<Player::ILocalPlayerIdentity>::SetService(std::make_shared<FakeLocalIdentity>());
    ::ServiceLocator<Player::IPlayerController>::SetService(std::make_shared<FakeCustomerAccount>());
    // Both default service sets look the id up through the service locator, so they have to be
    // asked while the fakes are installed. The results are kept as strings and compared after the
    // fakes are removed, so a failed comparison does not leave them behind for later tests.
    const std::string rows = DailyScoreChallengeRowServices::FromServiceLocator().LocalPlayerId();
    const std::string overlay = GUIDailyScoreChallengeRewardOverlay::Services::FromServiceLocator().LocalPlayerId();
    ::ServiceLocator<Player::ILocalPlayerIdentity>::SetService(nullptr);
    ::ServiceLocator<Player::IPlayerController>::SetService(nullptr);
    EXPECT_EQ(rows, "player-7");
    EXPECT_EQ(overlay, "player-7");
}

// Builds a complete player row whose local player is "me" and which has no tournament
// configuration.
class PlayerRowTest : public EngineTests::EngineTest {
protected:
    PlayerRowTest() {
        row = MakeWith<GUIDailyScoreChallengeLeaderboardElement>("Row");
        row->m_positionLabel = MakeWith<Engine::Widgets::Label>("Position");
        row->m_nameLabel = MakeWith<Engine::Widgets::Label>("Name");
        row->m_scoreLabel = MakeWith<Engine::Widgets::Label>("Score");
        row->m_rewardLabel = MakeWith<Engine::Widgets::Label>("Reward");
        row->m_backgroundLeft = MakeWith<Engine::Widgets::Sprite>("Left");
        row->m_backgroundRight = MakeWith<Engine::Widgets::Sprite>("Right");
        row->m_avatarButton = MakeWith<UI::Button>("Avatar");
        // Every colour has a different red value, so picking the wrong one for side, parity or
        // player cannot pass by chance.
        row->m_evenPositionLeftColour = Engine::Color{0.1f, 0, 0, 1};
        row->m_evenPositionRightColour = Engine::Color{0.2f, 0, 0, 1};
        row->m_oddPositionLeftColour = Engine::Color{0.3f, 0, 0, 1};
        row->m_oddPositionRightColour = Engine::Color{0.4f, 0, 0, 1};
        row->m_isPlayerLeftColour = Engine::Color{0.5f, 0, 0, 1};
        row->m_isPlayerRightColour = Engine::Color{0.6f, 0, 0, 1};
        row->m_isPlayerTextColour = Engine::Color{0.7f, 0, 0, 1};
        row->m_isNotPlayerTextColour = Engine::Color{0.8f, 0, 0, 1};
        // Records each change of the coin glow in place of drawing it.
        row->SetCoinGlowVisibility = [this](bool visible) { glow.push_back(visible); };
        DailyScoreChallengeRowServices services;
        services.Locale = std::make_shared<UI::Tests::PlainLocale>();
        services.TournamentConfig = [] { return nullptr; };
        services.LocalPlayerId = [] { return std::string("me"); };
        row->SetServices(std::move(services));
    }
    // Makes the record for one row. Score and reward are fixed at 1500 and 12, and leaving out the
    // id gives a record without a player.
    std::shared_ptr<DailyScoreChallengeLeaderboardElementData> Data(int32_t position, std::optional<std::string> id,
                                                                    bool multiplied = false) {
        auto entry = std::make_shared<PlayerDailyScoreChallengeLeaderboardElement>();
        entry->Position = position;
        entry->Score = 1500;
        entry->Reward = std::make_shared<Rewards::BaseReward>(RewardType::EagleCoin, 12, "", "", "");
        entry->RewardIsMultiplied = multiplied;
        if (id) entry->Player = RowsPlayer(*id);
        auto data = std::make_shared<DailyScoreChallengeLeaderboardElementData>();
        data->Entry = entry;
        data->Layer = std::make_shared<UI::UIInteractionLayer>("DailyScoreChallengeLobby");
        return data;
    }
    GUIDailyScoreChallengeLeaderboardElement* row = nullptr;
    std::vector<bool> glow;
};

TEST_F(PlayerRowTest, RowsPrintTheirPlaceAndTakeTheColoursOfTheirParityOrOfTheLocalPlayer) {
    struct Case {
        int32_t position;
        std::string id;
        bool multiplied;
        std::string printed;
        Engine::Color left, right, text;
    };
    // Position 0 is even and prints "1", position 1 is odd and prints "2". Position 3 is odd too,
    // but it belongs to "me", so the player colours win over the parity.
    for (const Case& c : {Case{0, "a", true, "1", row->m_evenPositionLeftColour, row->m_evenPositionRightColour,
                               row->m_isNotPlayerTextColour},
                          Case{1, "b", false, "2", row->m_oddPositionLeftColour, row->m_oddPositionRightColour,
                               row->m_isNotPlayerTextColour},
                          Case{3, "me", false, "4", row->m_isPlayerLeftColour, row->m_isPlayerRightColour,
                               row->m_isPlayerTextColour}}) {
        SCOPED_TRACE(c.position);
        // The glow list is compared as a whole below, so it must hold the call of the current
        // refresh alone.
        glow.clear();
        row->Refresh(Data(c.position, c.id, c.multiplied));
        EXPECT_EQ(row->m_positionLabel->Text(), c.printed);
        EXPECT_EQ(row->m_scoreLabel->Text(), "1500");
        EXPECT_EQ(row->m_rewardLabel->Text(), "12");
        EXPECT_EQ(row->m_nameLabel->Text(), "name of " + c.id);
        EXPECT_EQ(row->m_backgroundLeft->Color(), c.left);
        EXPECT_EQ(row->m_backgroundRight->Color(), c.right);
        // Place, name and score share one text colour, chosen by whether the row belongs to the
        // local player.
        EXPECT_EQ(row->m_positionLabel->Color(), c.text);
        EXPECT_EQ(row->m_nameLabel->Color(), c.text);
        EXPECT_EQ(row->m_scoreLabel->Color(), c.text);
        EXPECT_EQ(glow, std::vector<bool>{c.multiplied}) << "the coin glow shows only for a multiplied reward";
    }
}

TEST_F(PlayerRowTest, ARowWithoutAPlayerKeepsTheNameLogsAndItsAvatarPressFinishesAtOnce) {
    // A first refresh with a player gives the name label a text, so the next one can show that the
    // label is left alone.
    row->Refresh(Data(0, std::string("a")));
    row->Refresh(Data(1, std::nullopt));
    EXPECT_EQ(row->m_nameLabel->Text(), "name of a") << "the name keeps its previous text";
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "Player not loaded"));
    // With no player there is nothing to open, but the caller still gets an operation, not null,
    // and it is already finished.
    std::shared_ptr<UI::UIOperation> pressed = row->OnAvatarPressed();
    ASSERT_NE(pressed, nullptr);
    EXPECT_TRUE(pressed->HasFinished());
}

// Builds a clan row and sets just the colours that its test compares.
class ClanRowTest : public EngineTests::EngineTest {
protected:
    ClanRowTest() {
        row = MakeWith<GUIDailyScoreChallengeClanLeaderboardElement>("ClanRow");
        row->m_positionLabel = MakeWith<Engine::Widgets::Label>("Position");
        row->m_nameLabel = MakeWith<Engine::Widgets::Label>("Name");
        row->m_tagLabel = MakeWith<Engine::Widgets::Label>("Tag");
        row->m_memberCountLabel = MakeWith<Engine::Widgets::Label>("Members");
        row->m_pointsLabel = MakeWith<Engine::Widgets::Label>("Points");
        row->m_clanBadge = MakeWith<Engine::Widgets::Sprite>("Badge");
        row->m_backgroundLeft = MakeWith<Engine::Widgets::Sprite>("Left");
        row->m_backgroundRight = MakeWith<Engine::Widgets::Sprite>("Right");
        row->m_isPlayerLeftColour = Engine::Color{0.5f, 0, 0, 1};
        row->m_evenPositionLeftColour = Engine::Color{0.1f, 0, 0, 1};
        row->m_oddPositionLeftColour = Engine::Color{0.3f, 0, 0, 1};
        row->m_isPlayerClanTextColourTag = Engine::Color{0.9f, 0, 0, 1};
        row->m_isNotPlayerClanTextColourTag = Engine::Color{0.2f, 0, 0, 1};
        // The two labels start with different y and z values, so the test can see which
        // coordinates the tag keeps when it is moved.
        row->m_nameLabel->Transform()->SetLocalPosition({5.0f, 2.0f, 0.0f});
        row->m_tagLabel->Transform()->SetLocalPosition({0.0f, 7.0f, 1.0f});
        // The clan id is read through the lambda at each query, so the test can change the local
        // clan between two refreshes of the same row.
        row->SetServices({std::make_shared<UI::Tests::PlainLocale>(), [this] { return localClan; }});
    }
    // Makes the record for one row. The clan id is set even when the clan itself is absent, so a
    // row can be matched to the local clan before its details are loaded.
    std::shared_ptr<DailyScoreChallengeClanLeaderboardElementData> Data(int32_t position,
                                                                        std::optional<Models::Clans::Clan> clan) {
        auto entry = std::make_shared<ClanDailyScoreChallengeLeaderboardElement>();
        entry->ClanId = clanId;
        entry->Score = 4200;
        entry->Clan = std::move(clan);
        auto data = std::make_shared<DailyScoreChallengeClanLeaderboardElementData>();
        data->Entry = entry;
        data->Position = position;
        return data;
    }
    GUIDailyScoreChallengeClanLeaderboardElement* row = nullptr;
    // Created once per fixture and used for every record, so assigning it to the local clan makes
    // each later row the player's own.
    Runtime::Guid clanId = Runtime::Guid::NewGuid();
    // Empty at first, which means the local player has no clan and no row is highlighted.
    std::optional<Runtime::Guid> localClan;
};

TEST_F(ClanRowTest, AClanRowShowsMembersOfFiftyAndPlacesTheTagAfterTheName) {
    Models::Clans::Clan clan;
    clan.Name = "Feathers";
    clan.Tag = 4321;
    clan.Banner = 7;
    // The count goes through a setter and is printed against the limit, so 37 gives "37/50".
    clan.SetMembersCount(37);
    row->Refresh(Data(0, clan));
    EXPECT_EQ(row->m_positionLabel->Text(), "1");
    EXPECT_EQ(row->m_nameLabel->Text(), "Feathers");
    EXPECT_EQ(row->m_tagLabel->Text(), "(#4321)");
    EXPECT_EQ(row->m_memberCountLabel->Text(), "37/50");
    EXPECT_EQ(row->m_pointsLabel->Text(), "4200");
    EXPECT_EQ(row->m_clanBadge->SpriteName(), "clan_badge_7");
    const Engine::Vector3 tag = row->m_tagLabel->Transform()->LocalPosition();
    // The tag follows the name: the name's x of 5, plus its printed width, plus a gap of 10. Its
    // own y of 7 and z of 1 stay as they were.
    EXPECT_FLOAT_EQ(tag.x, 5.0f + row->m_nameLabel->PrintedSize().x + 10.0f);
    EXPECT_FLOAT_EQ(tag.y, 7.0f);
    EXPECT_FLOAT_EQ(tag.z, 1.0f);
    // Position 0 is even and no local clan is set, so the parity colour and the plain tag colour
    // apply.
    EXPECT_EQ(row->m_backgroundLeft->Color(), row->m_evenPositionLeftColour);
    EXPECT_EQ(row->m_tagLabel->Color(), row->m_isNotPlayerClanTextColourTag);

    // From here on the row's clan is the player's own.
    localClan = clanId;
    // Without clan details the row uses defaults: an empty name, tag 1, no members and badge 1.
    // The highlight still works, as it compares the id and not the details.
    row->Refresh(Data(1, std::nullopt));
    EXPECT_EQ(row->m_positionLabel->Text(), "2");
    EXPECT_EQ(row->m_nameLabel->Text(), "");
    EXPECT_EQ(row->m_tagLabel->Text(), "(#1)");
    EXPECT_EQ(row->m_memberCountLabel->Text(), "0/50");
    EXPECT_EQ(row->m_clanBadge->SpriteName(), "clan_badge_1");
    EXPECT_EQ(row->m_backgroundLeft->Color(), row->m_isPlayerLeftColour) << "the player's clan, whatever its parity";
    EXPECT_EQ(row->m_tagLabel->Color(), row->m_isPlayerClanTextColourTag);
    // Pressing a row whose clan is not loaded returns an operation that is already finished.
    EXPECT_TRUE(row->OnClanPressed()->HasFinished());
}

}  // namespace
}  // namespace Brask::Tezra::ScoreTournament::Testing

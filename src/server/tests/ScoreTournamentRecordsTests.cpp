// The score-tournament and season-shop records: the entries' derived members
// and the JSON forms of the bodies.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "runtime/Guid.h"
#include "runtime/json/JsonRecord.h"
#include "server/model/common/GameServerJsonSettings.h"
#include "server/model/tournaments/ScoreTournament.h"
#include "server/model/tournaments/ScoreTournamentClanLeaderboard.h"
#include "server/model/tournaments/ScoreTournamentLeaderboard.h"
#include "server/model/tournaments/ScoreTournamentRequests.h"
#include "server/model/tournaments/ScoreTournamentShopItem.h"
#include "server/model/tournaments/SeasonShopRequests.h"

namespace {

using namespace Brask::Tezra::GameServer::Common;
using namespace Brask::Tezra::GameServer::Common::Models::Tournaments;
using Models::Rewards::RewardType;
using Runtime::Json::Deserialize;
using Runtime::Json::Serialize;

// Checks the score-tournament and season-shop records by parsing server-style JSON, reading
// members and comparing serialized text. Leaderboard entries get special attention because they
// answer some questions from nested optional parts, Player and Attempt, instead of storing the
// answers themselves. This helper fills both parts, and the entry tests compare its result with
// entries that lack one or both. Later tests cover the request and response bodies, where
// defaults, key order and absent sections matter.
ScoreTournamentEntry ScoreTournamentRecordsTestsEntry(const std::string& playerId, int32_t position, int32_t score,
                                                      int32_t xp) {
    ScoreTournamentEntry entry;
    entry.Player.emplace();
    entry.Player->PlayerId = playerId;
    entry.Attempt.emplace();
    entry.Attempt->PlayerPosition = position;
    entry.Attempt->PlayerScore = score;
    entry.Attempt->RewardableXp = xp;
    return entry;
}

TEST(ScoreTournamentEntryTest, DerivedMembersReadPlayerAndAttempt) {
    const ScoreTournamentEntry entry = ScoreTournamentRecordsTestsEntry("p1", 3, 900, 40);
    // Reading through the base reference checks the interface that ranked leaderboards share, not
    // just the concrete class.
    const Models::Leaderboards::IRankedLeaderboardPlayerEntry& ranked = entry;
    EXPECT_EQ(ranked.PlayerId(), "p1");
    EXPECT_EQ(ranked.PlayerPosition(), 3);
    EXPECT_EQ(ranked.PlayerScore(), 900);

    // Reward() makes a new value on each call, taking its quantity from the attempt's
    // RewardableXp. Two are fetched before either is changed, so shared state between them would
    // show.
    Models::Rewards::Reward first = ranked.Reward();
    const Models::Rewards::Reward second = ranked.Reward();
    EXPECT_EQ(first.Type, RewardType::EaglePoint);
    EXPECT_EQ(first.Quantity, 40);
    EXPECT_TRUE(first.RewardData.empty());
    // Changing the first reward must not reach the second, a later call or the attempt, which all
    // still have to say 40.
    first.Quantity = 1;
    first.RewardData.push_back("x");
    EXPECT_EQ(second.Quantity, 40);
    EXPECT_EQ(ranked.Reward().Quantity, 40);
    EXPECT_TRUE(ranked.Reward().RewardData.empty());
    EXPECT_EQ(entry.Attempt->RewardableXp, 40);

    // An entry the server sent without player or attempt reads as empty.
    const ScoreTournamentEntry bare;
    // With both parts absent the accessors return empty or zero values, so callers need not test
    // Player and Attempt first.
    EXPECT_EQ(bare.PlayerId(), "");
    EXPECT_EQ(bare.PlayerPosition(), 0);
    EXPECT_EQ(bare.Reward().Quantity, 0);
}

TEST(ScoreTournamentEntryTest, DerivedMembersStayOutOfJson) {
    const auto json =
        nlohmann::ordered_json::parse(Serialize(ScoreTournamentRecordsTestsEntry("p1", 3, 900, 40), WireJsonSettings));
    // Only the two stored parts may appear. PlayerId, PlayerPosition, PlayerScore and Reward are
    // computed and would show up as extra keys.
    std::string keys;
    for (const auto& item : json.items()) keys += item.key() + ",";
    EXPECT_EQ(keys, "Player,Attempt,");

    // The outer PlayerId, PlayerPosition and Reward are decoys. The position must be 2, not 7, and
    // the quantity 9, not 5, because both come from Attempt; the id stays empty because there is
    // no Player.
    const auto read = Deserialize<ScoreTournamentEntry>(
        R"({"PlayerId":"x","PlayerPosition":7,"Reward":{"Quantity":5},"Attempt":{"PlayerPosition":2,"RewardableXp":9}})",
        WireJsonSettings);
    EXPECT_FALSE(read.Player.has_value());
    EXPECT_EQ(read.PlayerId(), "");
    EXPECT_EQ(read.PlayerPosition(), 2);
    EXPECT_EQ(read.Reward().Quantity, 9);
}

TEST(ScoreTournamentEntryTest, LocalEntryKeepsItsPlayerIdAndReadsTheAttempt) {
    // This entry type stores PlayerId itself, so the top-level key counts here. Its reward is the
    // one inside the attempt, with its own type, and is not derived from experience points.
    const auto entry = Deserialize<LocalScoreTournamentEntry>(
        R"({"PlayerId":"p2","Attempt":{"PlayerPosition":4,"PlayerScore":70,"Reward":{"Type":"EagleCoin","Quantity":12},"RewardMultiplier":2}})",
        WireJsonSettings);
    EXPECT_EQ(entry.PlayerId(), "p2");
    EXPECT_EQ(entry.PlayerPosition(), 4);
    EXPECT_EQ(entry.PlayerScore(), 70);
    EXPECT_EQ(entry.Reward().Type, RewardType::EagleCoin);
    EXPECT_EQ(entry.Reward().Quantity, 12);
    // RewardData was missing from the input but is written as an empty array, so the output is not
    // identical to what was read.
    EXPECT_EQ(Serialize(entry, WireJsonSettings),
              R"({"PlayerId":"p2","Attempt":{"PlayerPosition":4,"PlayerScore":70,)"
              R"("Reward":{"Type":"EagleCoin","Quantity":12,"RewardData":[]},"RewardMultiplier":2}})");
}

TEST(ScoreTournamentEntryTest, SeasonEntryWritesItsPlayerIdButNeverReadsIt) {
    ScoreTournamentSeasonEntry entry;
    entry.SeasonXp = 5;
    // Without a Player the PlayerId key is left out altogether, not written as empty text.
    EXPECT_EQ(Serialize(entry, WireJsonSettings), R"({"SeasonXp":5})");

    entry.Player.emplace();
    entry.Player->PlayerId = "a";
    const auto json = nlohmann::ordered_json::parse(Serialize(entry, WireJsonSettings));
    // at() throws when the key is missing, so a lost PlayerId fails the test instead of reading as
    // null.
    EXPECT_EQ(json.at("PlayerId").get<std::string>(), "a");

    // The two ids disagree on purpose: the nested "a" must win over the outer "b".
    const auto read = Deserialize<ScoreTournamentSeasonEntry>(
        R"({"PlayerId":"b","Player":{"PlayerId":"a"},"SeasonXp":3})", WireJsonSettings);
    EXPECT_EQ(read.PlayerId(), "a");
    EXPECT_EQ(read.SeasonXp, 3);
    // With only the outer id present the result is empty, so it is not used as a fallback either.
    EXPECT_EQ(Deserialize<ScoreTournamentSeasonEntry>(R"({"PlayerId":"b"})", WireJsonSettings).PlayerId(), "");
}

TEST(ScoreTournamentBodiesTest, StartRunRoomRewardsDefaultToFifteenZeros) {
    const auto empty = Deserialize<Http::Tournaments::ScoreTournamentStartRunResponse>("{}", WireJsonSettings);
    // A missing RoomRewards gives fifteen zeros, so code that indexes rooms finds entries even
    // when the body is empty.
    EXPECT_EQ(empty.RoomRewards, std::vector<int32_t>(15, 0));
    EXPECT_FALSE(empty.RewardMultiplier.has_value());
    const auto three = Deserialize<Http::Tournaments::ScoreTournamentStartRunResponse>(
        R"({"RoomsCleared":2,"RoomRewards":[5,6,7],"RewardMultiplier":3})", WireJsonSettings);
    // A list in the body replaces the default: three values give a size of 3, neither padded to 15
    // nor appended to make 18.
    EXPECT_EQ(three.RoomRewards, (std::vector<int32_t>{5, 6, 7}));
    EXPECT_EQ(three.RoomsCleared, 2);
    EXPECT_EQ(three.RewardMultiplier, 3);
}

TEST(ScoreTournamentBodiesTest, KeysAsDeclared) {
    PrivateScoreTournamentLeaderboardEntry privateEntry;
    // These members begin with a lower-case letter, unlike those of the other records, and the
    // JSON keys follow them exactly.
    privateEntry.score = 10;
    privateEntry.playerId = "p";
    privateEntry.reward = 3;
    EXPECT_EQ(Serialize(privateEntry, WireJsonSettings), R"({"score":10,"playerId":"p","reward":3})");

    // The same text serves as input and expected output, so it must list the keys in declared
    // order and without spaces.
    const char* scoreJson =
        R"({"PlayerEagleCoins":120,"RewardedEagleCoins":20,"RewardMultiplier":2,"RoomsClearedDelta":1})";
    const auto score = Deserialize<Http::Tournaments::ScoreTournamentScoreResponse>(scoreJson, WireJsonSettings);
    EXPECT_EQ(score.PlayerEagleCoins, 120);
    EXPECT_EQ(score.RewardedEagleCoins, 20);
    EXPECT_EQ(score.RoomsClearedDelta, 1);
    EXPECT_EQ(Serialize(score, WireJsonSettings), scoreJson);

    ScoreTournamentSettings settings;
    // Durations are fractional hours, and unset ones are written as 0.0 instead of being omitted.
    settings.SeasonDurationInHours = 168.5;
    EXPECT_EQ(Serialize(settings, WireJsonSettings),
              R"({"SeasonDurationInHours":168.5,"TournamentDurationInHours":0.0,"GracePeriodDurationInHours":0.0})");
}

TEST(ScoreTournamentBodiesTest, TournamentResponseReadsItsBoards) {
    // Sections left out of this body, such as RunSettings and SeasonLeaderboard, are as important
    // as those present, since they must read as absent.
    const auto response = Deserialize<Http::Tournaments::ScoreTournamentResponse>(
        R"({"CurrentLeaderboard":{
              "Tournament":{"Id":8,"StartTime":"2024-05-01T10:00:00Z","Status":1,"SeasonId":2},
              "TopPlayers":[{"Player":{"PlayerId":"a"},"Attempt":{"PlayerPosition":1,"PlayerScore":500}},
                            {"Player":{"PlayerId":"b"},"Attempt":{"PlayerPosition":2,"PlayerScore":400}}],
              "PlayerEntryInLocalLeaderboard":{"PlayerId":"b","Attempt":{"PlayerPosition":1}}},
            "PreviousTournament":{"Reward":{"TournamentId":7,"Claimed":true}},
            "CurrentLocalSeasonTournamentLeaderboard":{"LocalSeasonLeaderboard":[{"SeasonXp":9}]},
            "PreviousSeasonReward":{"SeasonId":1,"EagleCoins":30}})",
        WireJsonSettings);
    ASSERT_TRUE(response.CurrentLeaderboard.has_value());
    const ScoreTournamentLeaderboard& board = *response.CurrentLeaderboard;
    ASSERT_TRUE(board.Tournament.has_value());
    // The body carries the status as the plain number 1, which has to equal the named constant.
    EXPECT_EQ(board.Tournament->Status, ScoreTournament::CompletedScoreTournamentStatus);
    EXPECT_EQ(board.Tournament->StartTime, Runtime::DateTime(2024, 5, 1, 10, 0, 0, Runtime::DateTimeKind::Utc));
    ASSERT_EQ(board.TopPlayers.size(), 2u);
    // List order follows the body: index 1 is player "b" with 400 points.
    EXPECT_EQ(board.TopPlayers[1].PlayerId(), "b");
    EXPECT_EQ(board.TopPlayers[1].PlayerScore(), 400);
    // Only the local entry was sent. It must not fill PlayerEntry, which stays absent even though
    // "b" is also among the top players.
    EXPECT_FALSE(board.PlayerEntry.has_value());
    ASSERT_TRUE(board.PlayerEntryInLocalLeaderboard.has_value());
    EXPECT_EQ(board.PlayerEntryInLocalLeaderboard->PlayerId(), "b");
    // Both levels are optional, so the outer one is tested first and && stops before reaching
    // through an absent value.
    ASSERT_TRUE(response.PreviousTournament && response.PreviousTournament->Reward);
    EXPECT_TRUE(response.PreviousTournament->Reward->Claimed);
    EXPECT_FALSE(response.PreviousTournament->Leaderboard.has_value());
    ASSERT_TRUE(response.CurrentLocalSeasonTournamentLeaderboard.has_value());
    // at(0) throws on an empty list, where operator[] would be undefined behaviour.
    EXPECT_EQ(response.CurrentLocalSeasonTournamentLeaderboard->LocalSeasonLeaderboard.at(0).SeasonXp, 9);
    EXPECT_FALSE(response.CurrentLocalSeasonTournamentLeaderboard->PlayerLocalSeasonPosition.has_value());
    EXPECT_EQ(response.PreviousSeasonReward->EagleCoins, 30);
    EXPECT_FALSE(response.RunSettings.has_value());
    EXPECT_FALSE(response.SeasonLeaderboard.has_value());
}

TEST(ScoreTournamentBodiesTest, ScoreRequestAndClanBoard) {
    Http::Tournaments::ScoreTournamentScoreRequest request;
    request.TournamentId = 8;
    // The context is optional and has to be created before its members can be set.
    request.CompletionContext.emplace();
    request.CompletionContext->Success = true;
    request.CompletionContext->Score = 900;
    request.RoomsCleared = 3;
    // Ticket was never assigned, yet it is written as the default Guid, because only absent
    // optional members are left out.
    EXPECT_EQ(Serialize(request, WireJsonSettings),
              R"({"TournamentId":8,"CompletionContext":{"Ticket":"00000000-0000-0000-0000-000000000000",)"
              R"("Success":true,"Score":900},"RoomsCleared":3})");

    // Line breaks and indentation inside the raw string are part of the JSON, where whitespace
    // between tokens has no meaning.
    const auto clans = Deserialize<Http::Tournaments::ScoreTournamentClanLeaderboardResponse>(
        R"({"TopClans":[{"ClanId":"0f8fad5b-d9cb-469f-a165-70867728950e","SeasonXp":70,"SeasonId":2,
            "Clan":{"Name":"Flock"},"Position":1}]})",
        WireJsonSettings);
    ASSERT_EQ(clans.TopClans.size(), 1u);
    EXPECT_EQ(clans.TopClans[0].ClanId, Runtime::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e"));
    ASSERT_TRUE(clans.TopClans[0].Clan.has_value());
    EXPECT_EQ(clans.TopClans[0].Clan->Name, "Flock");
    EXPECT_EQ(clans.TopClans[0].Position, 1);
    // The player's own clan is separate from TopClans and stays absent when the body does not
    // mention it.
    EXPECT_FALSE(clans.ClanEntry.has_value());
}

TEST(ScoreTournamentSeasonShopTest, PurchaseCarriesTheChangedResources) {
    const auto purchase = Deserialize<Http::SeasonShop::SeasonShopPurchaseResponse>(
        R"({"TransactionId":12,"RemainingEagleCoins":30,
            "ChangedPlayerResources":[{"ResourceId":"Gems","Amount":5000000000}]})",
        WireJsonSettings);
    EXPECT_EQ(purchase.TransactionId, 12);
    EXPECT_EQ(purchase.RemainingEagleCoins, 30);
    ASSERT_EQ(purchase.ChangedPlayerResources.size(), 1u);
    EXPECT_EQ(purchase.ChangedPlayerResources[0].ResourceId(), "Gems");
    // An amount above the 32-bit range must arrive whole, as in the balance records.
    EXPECT_EQ(purchase.ChangedPlayerResources[0].Amount(), 5000000000);
}

TEST(ScoreTournamentSeasonShopTest, ShopItemCarriesItsRepositoryMembersFirst) {
    const auto response = Deserialize<Http::SeasonShop::SeasonShopItemsResponse>(
        R"({"RewardItems":[{"Id":4,"CreatedAt":"2024-05-01T00:00:00Z","Name":"Gems","Type":"HardCurrency",
            "Price":50,"Quantity":100,"RewardData":["a"],"MaxPurchaseCount":2,
            "CurrentLifetimePurchaseCount":3,"CurrentSeasonPurchaseCount":1}]})",
        WireJsonSettings);
    ASSERT_EQ(response.RewardItems.size(), 1u);
    // The reference points into response, which therefore has to outlive it.
    const SeasonShop::PlayerScoreTournamentShopItem& item = response.RewardItems[0];
    EXPECT_EQ(item.Id(), 4);
    EXPECT_EQ(item.Price, 50);
    EXPECT_EQ(item.RewardData, std::vector<std::string>{"a"});
    // The lifetime count of 3 exceeds the MaxPurchaseCount of 2 in the body and is still accepted:
    // parsing copies the numbers and enforces no purchase limit.
    EXPECT_EQ(item.CurrentLifetimePurchaseCount, 3);
    EXPECT_EQ(item.CurrentSeasonPurchaseCount, 1);

    SeasonShop::ScoreTournamentShopTransaction transaction;
    transaction.SetId(9);
    transaction.ItemType = RewardType::EaglePoint;
    // Parsing into ordered_json is what gives the check of the first key a meaning, since a
    // sorting container would choose the first key alphabetically.
    const auto json = nlohmann::ordered_json::parse(Serialize(transaction, WireJsonSettings));
    // Id has to come before the transaction's own members, such as ItemType.
    EXPECT_EQ(json.begin().key(), "Id");
    EXPECT_EQ(json.at("ItemType").get<std::string>(), "EaglePoint");

    const auto unclaimed = Deserialize<Http::SeasonShop::SeasonShopUnclaimedItemsResponse>(
        R"({"RewardItems":[{"TransactionId":5,"ItemId":4,"Type":21,"Quantity":2}]})", WireJsonSettings);
    ASSERT_EQ(unclaimed.RewardItems.size(), 1u);
    // The type arrives as the number 21 here and as the name "HardCurrency" in the shop list
    // above; both forms are accepted.
    EXPECT_EQ(unclaimed.RewardItems[0].Type, RewardType::EagleCoin);
    EXPECT_EQ(unclaimed.RewardItems[0].TransactionId, 5);
}

}  // namespace

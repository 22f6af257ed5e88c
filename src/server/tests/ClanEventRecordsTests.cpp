// Clan event and clan chest records: progress copies, per-event state,
// derived event definitions, leaderboard entries and rarity-keyed chests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/Guid.h"
#include "runtime/json/JsonRecord.h"
#include "server/model/clans/ClanChestProduct.h"
#include "server/model/clans/events/ClanEvent.h"
#include "server/model/clans/events/ClanEventProgress.h"
#include "server/model/clans/events/ClanEventResponses.h"
#include "server/model/common/GameServerJsonSettings.h"

namespace {

using namespace Brask::Tezra::GameServer::Common::Models::Clans;
using namespace Brask::Tezra::GameServer::Common::Http::Clans;
using Brask::Tezra::GameServer::Common::WireJsonSettings;
using Brask::Tezra::GameServer::Common::Models::Rewards::RewardRarity;
using Brask::Tezra::GameServer::Common::Models::Rewards::RewardType;
using Brask::Tezra::GameServer::Common::Models::Shared::RunValidationEncodedData;

// Serializes records with the wire settings and parses the text again, so the tests can ask for
// single keys instead of comparing whole strings. Most tests build a record or read one from
// literal JSON, then check the members, the written keys, or both. Two conventions recur: enums
// are written by name but may be read from a number, and an unset optional is left out of the
// JSON. The parsed form keeps the order of keys, so comparing two whole objects compares their
// member order too. Absence is tested with contains, because indexing a const object with an
// unknown key is undefined.
nlohmann::ordered_json WrittenJson(const auto& record) {
    return nlohmann::ordered_json::parse(Runtime::Json::Serialize(record, WireJsonSettings));
}

// Fills in what the copy tests compare and leaves the other members at their defaults. The player
// id goes through a setter, as it is not a public field like the score.
LeaderboardEntry Entry(std::string playerId, int32_t score, bool opponent) {
    LeaderboardEntry entry;
    entry.SetPlayerId(std::move(playerId));
    entry.Score = score;
    entry.IsOpponent = opponent;
    return entry;
}

// Fills the progress with distinct, non-default values, so that a member forgotten in
// FromEventProgress would show up as a default in the response. The one name that changes is
// RewardsGiven, which becomes RewardGiven.
TEST(ClanEventProgressCopies, BattleProgressBecomesAResponseWithItsRewardFlagRenamed) {
    ClanBattleEventProgress progress;
    progress.EventId = Runtime::Guid::NewGuid();
    progress.IsRegistered = true;
    // The opponent is optional and needs a value before its name can be set through the arrow.
    progress.Opponent = Clan{};
    progress.Opponent->Name = "Rivals";
    progress.Cost = 20;
    progress.Attempts = 3;
    progress.RewardRank = RewardRank::Emerald;
    progress.RewardsReady = true;
    progress.RewardsGiven = true;
    // The entries differ in id, score and side, so the checks on the second one also prove that
    // the order is kept.
    progress.Leaderboard = {Entry("a", 900, false), Entry("b", 800, true)};
    progress.TotalClanEggs = 41;
    progress.TotalOpponentClanEggs = 39;
    progress.PlayerHighScore = 900;
    progress.NextFreeAttemptUtc = Runtime::DateTime(2024, 5, 2, 8, 30, 0, Runtime::DateTimeKind::Utc);

    const auto response = ClanBattleEventProgressResponse::FromEventProgress(progress);
    EXPECT_EQ(response.EventId, progress.EventId);
    EXPECT_TRUE(response.IsRegistered);
    ASSERT_TRUE(response.Opponent.has_value());
    EXPECT_EQ(response.Opponent->Name, "Rivals");
    EXPECT_EQ(response.Cost, 20);
    EXPECT_EQ(response.Attempts, 3);
    EXPECT_EQ(response.RewardRank, RewardRank::Emerald);
    EXPECT_TRUE(response.RewardsReady);
    EXPECT_TRUE(response.RewardGiven);
    // The size is asserted first because the next lines index the second entry.
    ASSERT_EQ(response.Leaderboard.size(), 2u);
    EXPECT_EQ(response.Leaderboard[1].PlayerId(), "b");
    EXPECT_TRUE(response.Leaderboard[1].IsOpponent);
    EXPECT_EQ(response.TotalClanEggs, 41);
    EXPECT_EQ(response.TotalOpponentClanEggs, 39);
    EXPECT_EQ(response.PlayerHighScore, 900);
    EXPECT_EQ(response.NextFreeAttemptUtc, progress.NextFreeAttemptUtc);

    const auto progressJson = WrittenJson(progress);
    const auto responseJson = WrittenJson(response);
    // Each record must write its own spelling of the flag and not the other's, as a client reading
    // one form would not find the flag under the other key.
    EXPECT_EQ(progressJson["RewardsGiven"], true);
    EXPECT_FALSE(progressJson.contains("RewardGiven"));
    EXPECT_EQ(responseJson["RewardGiven"], true);
    EXPECT_FALSE(responseJson.contains("RewardsGiven"));
    EXPECT_EQ(responseJson["RewardRank"], "Emerald");
    // The entries have the same JSON form in both records, so the whole list can be compared at
    // once.
    EXPECT_EQ(responseJson["Leaderboard"], progressJson["Leaderboard"]);
}

// Here progress and response share their member names, so comparing the written JSON covers the
// whole record, including members left at their defaults. A member that is written by one of the
// two and not by the other makes this fail, as does a different order of members.
TEST(ClanEventProgressCopies, StreakProgressIsCopiedWhole) {
    ClanStreakEventProgress progress;
    progress.EventId = Runtime::Guid::NewGuid();
    progress.Cost = 5;
    progress.Streak = 7;
    progress.Attempts = 2;
    progress.RewardGiven = true;
    progress.Leaderboard = {Entry("a", 10, false)};
    progress.TotalLeaderboardScore = 10;

    const auto response = ClanStreakEventProgressResponse::FromEventProgress(progress);
    EXPECT_EQ(WrittenJson(response), WrittenJson(progress));
}

// The state is a map in a map: the outer key is the event id, the inner key a flag name, and the
// value a bool. In JSON the outer key has to be text, so the id is converted on the way in and
// out.
TEST(ClanEventsResponseTest, PerEventStateIsKeyedByEventIdText) {
    const Runtime::Guid eventId = Runtime::Guid::NewGuid();
    // The same id appears in the event list and as the state key, which is how a state is matched
    // to its event.
    const std::string text = R"({"Events":[{"Id":")" + eventId.ToString() + R"(","Type":"Streak"}],"EventState":{")" +
                             eventId.ToString() + R"(":{"HasFreeAttempt":true,"HasClaimableReward":false}}})";
    const auto response = Runtime::Json::Deserialize<ClanEventsResponse>(text, WireJsonSettings);
    ASSERT_EQ(response.Events.size(), 1u);
    EXPECT_EQ(response.Events[0].Type, ClanEventType::Streak);
    // The lookup uses the Guid itself, which works only if the text key was parsed back into an
    // id.
    const auto& state = response.EventState.at(eventId);
    // The two flags have opposite values in the text, so swapped key constants would fail.
    EXPECT_TRUE(state.at(ClanEvent::EventStateHasFreeAttemptKey));
    EXPECT_FALSE(state.at(ClanEvent::EventStateHasClaimableRewardKey));

    EXPECT_EQ(WrittenJson(response)["EventState"][eventId.ToString()]["HasFreeAttempt"], true);
}

// Members of the general event, such as the id, type and start date, sit in the same flat JSON
// object as those of the battle event, such as the swap settings. One Deserialize call has to fill
// both groups.
TEST(ClanEventDefinitions, BattleEventCarriesBaseAndOwnMembers) {
    const std::string text = R"({"Id":"0f8fad5b-d9cb-469f-a165-70867728950e","Type":2,
        "StartDateUtc":"2024-06-01T10:00:00Z","EventSettings":{"EventTitle":"Battle-Title"},
        "CostSettings":[0,10,20],"MinPlayerCount":5,"Status":"RewardsReady","SwapBirdEnabled":true,
        "SwapBirdCost":15,"RunSettings":{"LevelId":3}})";
    const auto event = Runtime::Json::Deserialize<ClanBattleEvent>(text, WireJsonSettings);
    EXPECT_EQ(event.Id.ToString(), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(event.Type, ClanEventType::Battle);
    // The Z suffix makes this a UTC time, which is why the expected value is built with the Utc
    // kind.
    EXPECT_EQ(event.StartDateUtc, Runtime::DateTime(2024, 6, 1, 10, 0, 0, Runtime::DateTimeKind::Utc));
    ASSERT_TRUE(event.EventSettings.has_value());
    EXPECT_EQ(event.EventSettings->EventTitle, "Battle-Title");
    EXPECT_EQ(event.CostSettings, (std::vector<int32_t>{0, 10, 20}));
    EXPECT_EQ(event.MinPlayerCount, 5);
    EXPECT_EQ(event.Status, EventMatchmakingStatus::RewardsReady);
    EXPECT_TRUE(event.SwapBirdEnabled);
    EXPECT_EQ(event.SwapBirdCost, 15);
    ASSERT_TRUE(event.RunSettings.has_value());
    EXPECT_EQ(event.RunSettings->LevelId, 3);

    // The deprecated reward settings are left out while absent.
    const auto json = WrittenJson(event);
    EXPECT_FALSE(json.contains("RewardSettings"));
    EXPECT_FALSE(json.contains("PlacementRewardSettings"));
    // The type came in as the number 2 and goes out as a name, so reading and writing an event
    // does not necessarily reproduce the input text.
    EXPECT_EQ(json["Type"], "Battle");
    EXPECT_EQ(json["Status"], "RewardsReady");
}

TEST(ClanEventDefinitions, AbsentSettingsAndRewardsAreLeftOutAndReadAsAbsent) {
    // Event settings and a reward tier's reward are references the server
    // may leave out; they stay absent rather than turning into empty texts
    // or a zero-quantity reward.
    const auto event = WrittenJson(ClanStreakEvent{});
    EXPECT_FALSE(event.contains("EventSettings"));
    EXPECT_FALSE(event.contains("RunSettings"));
    EXPECT_FALSE(WrittenJson(ClanStreakEventRewardSettings{}).contains("Reward"));

    // Covers two kinds of absence: the event settings are an explicit null, and the reward of the
    // tier is not mentioned at all. Both must end up without a value.
    const auto read = Runtime::Json::Deserialize<ClanStreakEvent>(
        R"({"EventSettings":null,"RewardSettings":[{"RequiredScore":10}]})", WireJsonSettings);
    EXPECT_FALSE(read.EventSettings.has_value());
    ASSERT_EQ(read.RewardSettings.size(), 1u);
    EXPECT_FALSE(read.RewardSettings[0].Reward.has_value());
}

// Sends an event with one element in each list through JSON and back. A size of 1 on return shows
// that the reader replaces what a list holds rather than adding to it.
TEST(ClanEventDefinitions, StreakEventListsReplaceDefaultsAndKeepTheirOrder) {
    ClanStreakEvent event;
    event.Type = ClanEventType::Streak;
    ClanStreakEventRewardSettings reward;
    reward.RequiredScore = 1000;
    // Creates the optional reward in place; without this the arrow below would act on an empty
    // optional.
    reward.Reward.emplace();
    reward.Reward->Type = RewardType::Feathers;
    reward.Reward->Quantity = 50;
    event.RewardSettings.push_back(reward);
    // The second value is the negative outcome, so -1 also shows that the sign survives the trip.
    event.StreakSettings.push_back({2, -1});
    PlacementRewardSettings placement;
    placement.RequiredPlacement = 1;
    placement.RewardType = RewardType::BlackPearl;
    // 1.5 has an exact binary form, which is why the check after the trip can use plain equality.
    placement.Multiplier = 1.5f;
    placement.RewardData = {"x"};
    event.PlacementRewardSettings.push_back(placement);

    const auto back = Runtime::Json::Deserialize<ClanStreakEvent>(Runtime::Json::Serialize(event, WireJsonSettings),
                                                                  WireJsonSettings);
    ASSERT_EQ(back.RewardSettings.size(), 1u);
    EXPECT_EQ(back.RewardSettings[0].RequiredScore, 1000);
    ASSERT_TRUE(back.RewardSettings[0].Reward.has_value());
    EXPECT_EQ(back.RewardSettings[0].Reward->Type, RewardType::Feathers);
    ASSERT_EQ(back.StreakSettings.size(), 1u);
    EXPECT_EQ(back.StreakSettings[0].NegativeOutcome, -1);
    ASSERT_EQ(back.PlacementRewardSettings.size(), 1u);
    EXPECT_EQ(back.PlacementRewardSettings[0].RewardType, RewardType::BlackPearl);
    EXPECT_EQ(back.PlacementRewardSettings[0].Multiplier, 1.5f);
    EXPECT_EQ(back.PlacementRewardSettings[0].RewardData, std::vector<std::string>{"x"});
    EXPECT_TRUE(PlacementRewardSettings{}.RewardData.empty());
}

// Reads a bare JSON array, without an enclosing record. The second entry gives just an id, so it
// shows what stays unset, and writing it again must not invent a role.
TEST(ClanEventLeaderboards, EntriesReadTheirPlayerIdAndOptionalRole) {
    const auto entries = Runtime::Json::Deserialize<std::vector<LeaderboardEntry>>(
        R"([{"PlayerId":"p1","Name":"Korrin","ClanRole":"Leader","BattleEggsAmount":4},{"PlayerId":"p2"}])",
        WireJsonSettings);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].PlayerId(), "p1");
    // An optional equals a plain value only if it holds that value, so this checks presence as
    // well.
    EXPECT_EQ(entries[0].ClanRole, RoleType::Leader);
    EXPECT_EQ(entries[0].BattleEggsAmount, 4);
    EXPECT_FALSE(entries[1].ClanRole.has_value());
    EXPECT_FALSE(WrittenJson(entries[1]).contains("ClanRole"));

    const auto climb = Runtime::Json::Deserialize<ClanClimbEventProgressResponse>(
        R"({"Leaderboard":[{"PlayerId":"p3","FloorsClimbed":12}],"TotalFloorsClimbed":12,
            "ClaimableMilestoneMinIndex":2})",
        WireJsonSettings);
    ASSERT_EQ(climb.Leaderboard.size(), 1u);
    EXPECT_EQ(climb.Leaderboard[0].PlayerId(), "p3");
    EXPECT_EQ(climb.Leaderboard[0].FloorsClimbed(), 12);
    EXPECT_EQ(climb.ClaimableMilestoneMinIndex, 2);
    // Compares the complete object, so an extra member or a different order would fail, not just a
    // wrong value.
    EXPECT_EQ(WrittenJson(ClanClimbLeaderboardEntry("p4", 3)),
              nlohmann::ordered_json::parse(R"({"PlayerId":"p4","FloorsClimbed":3})"));
}

// Covers both ends of a run: the attempt that carries a ticket id and the completion request that
// refers to it by the same ticket. Ids travel as their text form in both directions.
TEST(ClanEventRuns, CompletionCarriesTicketScoreAndRunData) {
    CompleteRunRequest request;
    request.RunCompletionContext = RunCompletionContext{};
    request.RunCompletionContext->Ticket = Runtime::Guid::NewGuid();
    request.RunCompletionContext->Success = true;
    request.RunCompletionContext->Score = 12345;
    // The run data is a record of its own, so the text ends up one level deeper, under Data.
    request.RunCompletionContext->RunData = RunValidationEncodedData{"abc"};
    const auto json = WrittenJson(request);
    EXPECT_EQ(json["RunCompletionContext"]["Ticket"], request.RunCompletionContext->Ticket.ToString());
    EXPECT_EQ(json["RunCompletionContext"]["Score"], 12345);
    EXPECT_EQ(json["RunCompletionContext"]["RunData"]["Data"], "abc");

    EventAttempt attempt;
    // An attempt without a ticket leaves the key out instead of writing an empty id.
    EXPECT_FALSE(WrittenJson(attempt).contains("TicketId"));
    attempt = Runtime::Json::Deserialize<EventAttempt>(
        R"({"TicketId":")" + request.RunCompletionContext->Ticket.ToString() + R"(","CostIndex":2})", WireJsonSettings);
    EXPECT_EQ(attempt.TicketId, request.RunCompletionContext->Ticket);
    EXPECT_EQ(attempt.CostIndex, 2);
}

// Counts per rarity must be written as a JSON object with names as keys, such as
// {"Rare":3,"Epic":1}, and not as a list of pairs or with numbers as keys.
TEST(ClanChestRecords, RarityCountsTravelKeyedByRarityName) {
    ClanChestProduct product;
    product.ChestId = 3;
    product.IapProductId = "clan.chest.small";
    product.Rewards = {{RewardRarity::Rare, 3}, {RewardRarity::Epic, 1}};

    const auto json = WrittenJson(product);
    // Asserted first because looking up a text key in anything but an object is an error.
    ASSERT_TRUE(json["Rewards"].is_object());
    EXPECT_EQ(json["Rewards"].size(), 2u);
    EXPECT_EQ(json["Rewards"]["Rare"], 3);
    EXPECT_EQ(json["Rewards"]["Epic"], 1);

    const auto back = Runtime::Json::Deserialize<ClanChestProduct>(json.dump(), WireJsonSettings);
    // Comparing the maps shows that the names were turned back into the same rarities with the
    // same counts.
    EXPECT_EQ(back.Rewards, product.Rewards);
    EXPECT_EQ(back.IapProductId, "clan.chest.small");
}

// Writes the same chest twice, first without and then with an expiry date, to cover both forms.
// The claim has no player, and that key must be left out too.
TEST(ClanChestRecords, PurchasedChestKeepsOwnerClaimsAndExpiry) {
    PurchasedChestResponse chest;
    chest.Owner = Brask::Tezra::GameServer::Common::Models::Players::PublicPlayer{};
    chest.Owner->PlayerId = "buyer";
    chest.TotalRewards = 4;
    chest.RewardsLeft = {{RewardRarity::Common, 2}, {RewardRarity::Legendary, 1}};
    ClanChestClaimedRewards claim;
    claim.Position = 1;
    // The values are given in member order: rarity, type, quantity and data.
    claim.RewardItem = ClanChestRewardItem{RewardRarity::Magical, RewardType::Feathers, 30, {"DarEzid"}};
    chest.ClaimedRewards.push_back(claim);

    auto json = WrittenJson(chest);
    EXPECT_FALSE(json.contains("ExpiryDate"));
    EXPECT_EQ(json["RewardsLeft"]["Legendary"], 1);
    EXPECT_EQ(json["ClaimedRewards"][0]["RewardItem"]["Rarity"], "Magical");
    EXPECT_FALSE(json["ClaimedRewards"][0].contains("Player"));

    // Set after the first write, so the check above sees the date unset and the trip below sees it
    // set.
    chest.ExpiryDate = Runtime::DateTime(2024, 7, 1, 0, 0, 0, Runtime::DateTimeKind::Utc);
    const auto back = Runtime::Json::Deserialize<PurchasedChestResponse>(
        Runtime::Json::Serialize(chest, WireJsonSettings), WireJsonSettings);
    ASSERT_TRUE(back.Owner.has_value());
    EXPECT_EQ(back.Owner->PlayerId, "buyer");
    EXPECT_EQ(back.RewardsLeft, chest.RewardsLeft);
    ASSERT_EQ(back.ClaimedRewards.size(), 1u);
    EXPECT_EQ(back.ClaimedRewards[0].RewardItem->Data, std::vector<std::string>{"DarEzid"});
    EXPECT_EQ(back.ExpiryDate, chest.ExpiryDate);
}

// A reward that does not state a quantity counts as one, not zero. The default must survive an
// absent key and an explicit null, and gives way to a number.
TEST(ClanChestRecords, RewardDataCountsOneUntilTheJsonSaysOtherwise) {
    EXPECT_EQ(ClanChestRewardData{}.Quantity, 1);
    EXPECT_EQ(Runtime::Json::Deserialize<ClanChestRewardData>(R"({"Data":["a"]})", WireJsonSettings).Quantity, 1);
    EXPECT_EQ(Runtime::Json::Deserialize<ClanChestRewardData>(R"({"Quantity":null})", WireJsonSettings).Quantity, 1);
    EXPECT_EQ(Runtime::Json::Deserialize<ClanChestRewardData>(R"({"Quantity":4})", WireJsonSettings).Quantity, 4);
}

}  // namespace

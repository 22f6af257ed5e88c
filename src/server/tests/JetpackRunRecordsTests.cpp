// The jetpack run's state records and call bodies in their JSON form.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Guid.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/time/DateTime.h"
#include "server/model/common/GameServerJsonSettings.h"
#include "server/model/events/jetpack/JetpackRunRecords.h"
#include "server/model/events/jetpack/JetpackRunRequests.h"
#include "server/model/events/leaderboards/ILeaderboardPlayerEntry.h"

namespace {

using namespace Brask::Tezra::GameServer::Common::Models::Events::JetpackRun;
namespace JetpackRunRecordsTestsBodies = Brask::Tezra::GameServer::Common::Http::Events::JetpackRun;
using Brask::Tezra::GameServer::Common::WireJsonSettings;
using Brask::Tezra::GameServer::Common::Models::Leaderboards::ILeaderboardPlayerEntry;
using ::testing::HasSubstr;

const char* const JetpackRunRecordsTestsTicketText = "0f8fad5b-d9cb-469f-a165-70867728950e";

JetpackRunLeaderboardEntry EntryOf(const std::string& playerId, int32_t score) {
    JetpackRunLeaderboardEntry entry;
    entry.SetPlayerId(playerId);
    entry.Score = score;
    entry.HatchlingLevel = 3;
    entry.HatchlingName = "Chirp";
    return entry;
}

TEST(JetpackRunRecords, ProgressKeepsBothLeaderboards) {
    JetpackRunProgress progress;
    progress.LocalLeaderboard.push_back(EntryOf("local", 10));
    progress.GlobalLeaderboard.push_back(EntryOf("global-1", 900));
    progress.GlobalLeaderboard.push_back(EntryOf("global-2", 800));
    progress.ScoreHighscore = 900;
    progress.DistanceHighscore = 1234;
    progress.IsRewardClaimed = true;
    const std::string text = Runtime::Json::Serialize(progress, WireJsonSettings);
    EXPECT_EQ(text,
              R"({"LocalLeaderboard":[{"PlayerId":"local","Score":10,"HatchlingLevel":3,"HatchlingName":"Chirp"}],)"
              R"("GlobalLeaderboard":[{"PlayerId":"global-1","Score":900,"HatchlingLevel":3,"HatchlingName":"Chirp"},)"
              R"({"PlayerId":"global-2","Score":800,"HatchlingLevel":3,"HatchlingName":"Chirp"}],)"
              R"("ScoreHighscore":900,"DistanceHighscore":1234,"IsRewardClaimed":true})");

    const auto back = Runtime::Json::Deserialize<JetpackRunProgress>(text, WireJsonSettings);
    ASSERT_EQ(back.LocalLeaderboard.size(), 1u);
    ASSERT_EQ(back.GlobalLeaderboard.size(), 2u);
    // Entries serve the shared leaderboard contract.
    const ILeaderboardPlayerEntry& entry = back.GlobalLeaderboard[1];
    EXPECT_EQ(entry.PlayerId(), "global-2");
    EXPECT_EQ(back.GlobalLeaderboard[1].Score, 800);
    EXPECT_EQ(back.LocalLeaderboard[0].HatchlingName, "Chirp");
    EXPECT_EQ(back.DistanceHighscore, 1234);
    EXPECT_TRUE(back.IsRewardClaimed);
    EXPECT_FALSE(back.AttemptState.has_value());
}

TEST(JetpackRunRecords, AttemptStateTimerIsLeftOutWhileNoneRuns) {
    JetpackRunAttemptState state;
    state.RemainingRetries = 2;
    state.ApplesClaimed = {0, 4};
    EXPECT_EQ(Runtime::Json::Serialize(state, WireJsonSettings), R"({"RemainingRetries":2,"ApplesClaimed":[0,4]})");

    state.RetryTimerStart = Runtime::DateTime(2024, 5, 1, 9, 15, 0, Runtime::DateTimeKind::Utc);
    const std::string text = Runtime::Json::Serialize(state, WireJsonSettings);
    EXPECT_THAT(text, HasSubstr(R"({"RetryTimerStart":"2024-05-01T09:15:00Z",)"));
    const auto back = Runtime::Json::Deserialize<JetpackRunAttemptState>(text, WireJsonSettings);
    EXPECT_EQ(back.RetryTimerStart, state.RetryTimerStart);
    EXPECT_EQ(back.ApplesClaimed, state.ApplesClaimed);

    // JSON null is the absent timer.
    const auto cleared = Runtime::Json::Deserialize<JetpackRunAttemptState>(
        R"({"RetryTimerStart":null,"RemainingRetries":1})", WireJsonSettings);
    EXPECT_FALSE(cleared.RetryTimerStart.has_value());
    EXPECT_EQ(cleared.RemainingRetries, 1);
}

TEST(JetpackRunRecords, RequestBodiesCarryTheirContexts) {
    const Runtime::Guid ticket = Runtime::Guid::Parse(JetpackRunRecordsTestsTicketText);
    JetpackRunRecordsTestsBodies::JetpackRunCompleteRequest complete;
    complete.Context = JetpackRunCompleteContext{5000, 321, ticket, {1, 2, 3}};
    EXPECT_EQ(Runtime::Json::Serialize(complete, WireJsonSettings),
              std::string(R"({"Context":{"Score":5000,"Distance":321,"TicketId":")") +
                  JetpackRunRecordsTestsTicketText + R"(","ApplesClaimed":[1,2,3]}})");

    JetpackRunRecordsTestsBodies::JetpackRunRespawnRequest respawn;
    respawn.Context = JetpackRunRespawnContext{ticket, 15};
    EXPECT_EQ(
        Runtime::Json::Serialize(respawn, WireJsonSettings),
        std::string(R"({"Context":{"TicketId":")") + JetpackRunRecordsTestsTicketText + R"(","ApplesToPay":15}})");
}

TEST(JetpackRunRecords, ResponseBodiesReadTheirMember) {
    const auto start = Runtime::Json::Deserialize<JetpackRunRecordsTestsBodies::JetpackRunStartResponse>(
        std::string(R"({"Context":{"Ticket":")") + JetpackRunRecordsTestsTicketText +
            R"(","HatchlingName":"Chirp","HatchlingLevel":4}})",
        WireJsonSettings);
    ASSERT_TRUE(start.Context.has_value());
    EXPECT_EQ(start.Context->Ticket, Runtime::Guid::Parse(JetpackRunRecordsTestsTicketText));
    EXPECT_EQ(start.Context->HatchlingName, "Chirp");
    EXPECT_EQ(start.Context->HatchlingLevel, 4);

    const auto completed = Runtime::Json::Deserialize<JetpackRunRecordsTestsBodies::JetpackRunCompleteResponse>(
        R"({"AttemptState":{"RemainingRetries":0,"ApplesClaimed":[7]}})", WireJsonSettings);
    ASSERT_TRUE(completed.AttemptState.has_value());
    EXPECT_EQ(completed.AttemptState->ApplesClaimed, (std::vector<int32_t>{7}));

    EXPECT_EQ(Runtime::Json::Deserialize<JetpackRunRecordsTestsBodies::JetpackRunRespawnResponse>(
                  R"({"NewPlayerAppleAmount":12})", WireJsonSettings)
                  .NewPlayerAppleAmount,
              12);
    EXPECT_EQ(Runtime::Json::Deserialize<JetpackRunRecordsTestsBodies::JetpackRunResetRetriesResponse>(
                  R"({"NewRetriesAmount":3})", WireJsonSettings)
                  .NewRetriesAmount,
              3);

    const auto progress = Runtime::Json::Deserialize<JetpackRunRecordsTestsBodies::JetpackRunProgressResponse>(
        R"({"Progress":{"GlobalLeaderboard":[{"PlayerId":"g","Score":1}],"AttemptState":{"RemainingRetries":2}}})",
        WireJsonSettings);
    ASSERT_TRUE(progress.Progress.has_value());
    ASSERT_EQ(progress.Progress->GlobalLeaderboard.size(), 1u);
    EXPECT_EQ(progress.Progress->GlobalLeaderboard[0].PlayerId(), "g");
    EXPECT_TRUE(progress.Progress->LocalLeaderboard.empty());
    ASSERT_TRUE(progress.Progress->AttemptState.has_value());
    EXPECT_EQ(progress.Progress->AttemptState->RemainingRetries, 2);

    // Empty bodies leave every member at its default and write back empty.
    EXPECT_EQ(
        Runtime::Json::Serialize(
            Runtime::Json::Deserialize<JetpackRunRecordsTestsBodies::JetpackRunStartResponse>("{}", WireJsonSettings),
            WireJsonSettings),
        "{}");
    EXPECT_EQ(
        Runtime::Json::Serialize(Runtime::Json::Deserialize<JetpackRunRecordsTestsBodies::JetpackRunProgressResponse>(
                                     "{}", WireJsonSettings),
                                 WireJsonSettings),
        "{}");
}

}  // namespace

/*
 * Wraps the clan event models into the bodies exchanged with the client. Event definitions and
 * rewards are nested as they are, while battle and streak progress is copied into response structs
 * of its own by FromEventProgress. A run is tied together by its ticket: StartRunResponse hands it
 * out, and CompleteRunRequest brings it back inside a RunCompletionContext. The model types need
 * the Models::Clans prefix, because Clans alone means Http::Clans in this namespace.
 */
#pragma once
// The bodies of the clan event calls: the events with their per-event
// state, the progress and rewards of streak and battle events, the clan
// climb board, and the start and completion of an event run.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/Guid.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/time/DateTime.h"
#include "server/model/clans/ClanChestProduct.h"
#include "server/model/clans/events/ClanEvent.h"
#include "server/model/clans/events/ClanEventProgress.h"
#include "server/model/rewards/Reward.h"
#include "server/model/runs/ServerLocalNotification.h"

namespace Brask::Tezra::GameServer::Common::Http::Clans {

// Per event id, the event's state values by key (ClanEvent and
// ClanBattleEvent name the keys).
using ClanEventStates = std::unordered_map<Runtime::Guid, std::unordered_map<std::string, bool>>;

// Event is held as the base type, so it carries only the fields common to all clan events. Run
// settings, costs and rewards need the battle or streak response below.
struct ClanEventResponse {
    std::optional<Models::Clans::ClanEvent> Event;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Event", s.Event);
    }
};
TEZRA_JSON_RECORD(ClanEventResponse);

struct ClanBattleEventResponse {
    std::optional<Models::Clans::ClanBattleEvent> Event;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Event", s.Event);
    }
};
TEZRA_JSON_RECORD(ClanBattleEventResponse);

struct ClanStreakEventResponse {
    std::optional<Models::Clans::ClanStreakEvent> Event;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Event", s.Event);
    }
};
TEZRA_JSON_RECORD(ClanStreakEventResponse);

struct ClanEventsResponse {
    std::vector<Models::Clans::PurchasedChestResponse> Chests;
    // Elements are ClanEvent values, not pointers, so a battle or streak event stored here keeps
    // only its base part; Type still tells which kind it was.
    std::vector<Models::Clans::ClanEvent> Events;
    // Looked up in two steps, first by the event's Id and then by a key such as
    // \"HasFreeAttempt\". Either step can miss, so use find: operator[] would insert the missing
    // entry and make an absent state look like false.
    ClanEventStates EventState;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Chests", s.Chests);
        v("Events", s.Events);
        v("EventState", s.EventState);
    }
};
TEZRA_JSON_RECORD(ClanEventsResponse);

// Deprecated: battle rewards come from the clan's league.
struct ClanBattleEventRewardResponse {
    std::vector<Models::Rewards::Reward> ClanReward;
    std::optional<Models::Rewards::Reward> PlacementReward;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ClanReward", s.ClanReward);
        v("PlacementReward", s.PlacementReward);
    }
};
TEZRA_JSON_RECORD(ClanBattleEventRewardResponse);

struct ClanStreakEventRewardResponse {
    // A list, so several rewards can be returned at once, while PlacementReward is at most one and
    // is empty when there is none.
    std::vector<Models::Rewards::Reward> Rewards;
    std::optional<Models::Rewards::Reward> PlacementReward;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Rewards", s.Rewards);
        v("PlacementReward", s.PlacementReward);
    }
};
TEZRA_JSON_RECORD(ClanStreakEventRewardResponse);

// Has the same fields as ClanBattleEventProgress, apart from the renamed reward flag. The two
// structs are not linked by type, so the compiler does not notice a field that is added to only
// one of them.
struct ClanBattleEventProgressResponse {
    Runtime::Guid EventId;
    bool IsRegistered = false;
    std::optional<Models::Clans::Clan> Opponent;
    int32_t Cost = 0;
    int32_t Attempts = 0;
    Models::Clans::RewardRank RewardRank = Models::Clans::RewardRank::Undefined;
    bool RewardsReady = false;
    // RewardsGiven of the progress record.
    bool RewardGiven = false;
    std::vector<Models::Clans::LeaderboardEntry> Leaderboard;
    int32_t TotalClanEggs = 0;
    int32_t TotalOpponentClanEggs = 0;
    int32_t PlayerHighScore = 0;
    Runtime::DateTime NextFreeAttemptUtc;

    // A copy of every field of the progress.
    static ClanBattleEventProgressResponse FromEventProgress(const Models::Clans::ClanBattleEventProgress& progress);

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("EventId", s.EventId);
        v("IsRegistered", s.IsRegistered);
        v("Opponent", s.Opponent);
        v("Cost", s.Cost);
        v("Attempts", s.Attempts);
        v("RewardRank", s.RewardRank);
        v("RewardsReady", s.RewardsReady);
        // The key is singular, whereas the progress record writes the same flag as
        // \"RewardsGiven\"; JSON of one is therefore not interchangeable with JSON of the other.
        v("RewardGiven", s.RewardGiven);
        v("Leaderboard", s.Leaderboard);
        v("TotalClanEggs", s.TotalClanEggs);
        v("TotalOpponentClanEggs", s.TotalOpponentClanEggs);
        v("PlayerHighScore", s.PlayerHighScore);
        v("NextFreeAttemptUtc", s.NextFreeAttemptUtc);
    }
};
TEZRA_JSON_RECORD(ClanBattleEventProgressResponse);

// Field names and keys match ClanStreakEventProgress exactly, the reward flag included.
struct ClanStreakEventProgressResponse {
    Runtime::Guid EventId;
    int32_t Cost = 0;
    int32_t Streak = 0;
    int32_t Attempts = 0;
    bool RewardGiven = false;
    std::vector<Models::Clans::LeaderboardEntry> Leaderboard;
    int32_t TotalLeaderboardScore = 0;

    // A copy of every field of the progress.
    static ClanStreakEventProgressResponse FromEventProgress(const Models::Clans::ClanStreakEventProgress& progress);

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("EventId", s.EventId);
        v("Cost", s.Cost);
        v("Streak", s.Streak);
        v("Attempts", s.Attempts);
        v("RewardGiven", s.RewardGiven);
        v("Leaderboard", s.Leaderboard);
        v("TotalLeaderboardScore", s.TotalLeaderboardScore);
    }
};
TEZRA_JSON_RECORD(ClanStreakEventProgressResponse);

// Filled directly, with no FromEventProgress and no matching progress record. TotalFloorsClimbed
// is a number of its own, not derived here from the Leaderboard entries.
struct ClanClimbEventProgressResponse {
    std::vector<Models::Clans::ClanClimbLeaderboardEntry> Leaderboard;
    int32_t TotalFloorsClimbed = 0;
    // The first milestone that can still be claimed.
    int32_t ClaimableMilestoneMinIndex = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Leaderboard", s.Leaderboard);
        v("TotalFloorsClimbed", s.TotalFloorsClimbed);
        v("ClaimableMilestoneMinIndex", s.ClaimableMilestoneMinIndex);
    }
};
TEZRA_JSON_RECORD(ClanClimbEventProgressResponse);

struct StartRunResponse {
    // The ticket of the started run, handed back on completion.
    Runtime::Guid TicketId;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        // The key is \"TicketId\" on the way out, but the completion contexts expect the same
        // value under \"Ticket\".
        v("TicketId", s.TicketId);
    }
};
TEZRA_JSON_RECORD(StartRunResponse);

// Ticket must be the TicketId from StartRunResponse, since no other field here identifies the run
// or its event. Success defaults to false and Score to 0, so a field left unset reads as a failed
// run without points.
struct RunCompletionContext {
    Runtime::Guid Ticket;
    bool Success = false;
    int32_t Score = 0;
    std::optional<Models::Shared::RunValidationEncodedData> RunData;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Ticket", s.Ticket);
        v("Success", s.Success);
        v("Score", s.Score);
        v("RunData", s.RunData);
    }
};
TEZRA_JSON_RECORD(RunCompletionContext);

// The context is optional, so a request can arrive without one; check it before reading the
// ticket. Clans:: selects the type, whose name the member hides, and resolves to Http::Clans.
struct CompleteRunRequest {
    std::optional<Clans::RunCompletionContext> RunCompletionContext;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("RunCompletionContext", s.RunCompletionContext);
    }
};
TEZRA_JSON_RECORD(CompleteRunRequest);

}  // namespace Brask::Tezra::GameServer::Common::Http::Clans

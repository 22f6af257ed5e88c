#pragma once
// The jetpack run's state as the game server keeps it: a player's retries
// and claimed apples, the contexts of starting, respawning in and completing
// a run, and the global and local leaderboards.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Guid.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/time/DateTime.h"
#include "server/model/events/leaderboards/ILeaderboardPlayerEntry.h"

namespace Brask::Tezra::GameServer::Common::Models::Events::JetpackRun {

struct JetpackRunAttemptState {
    // When the retry timer (the configuration's RetryCooldownInMinutes)
    // started; absent while no timer runs.
    std::optional<Runtime::DateTime> RetryTimerStart;
    int32_t RemainingRetries = 0;
    // Indices of the apple pickups already claimed.
    std::vector<int32_t> ApplesClaimed;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("RetryTimerStart", s.RetryTimerStart);
        v("RemainingRetries", s.RemainingRetries);
        v("ApplesClaimed", s.ApplesClaimed);
    }
};
TEZRA_JSON_RECORD(JetpackRunAttemptState);

struct JetpackRunCompleteContext {
    int32_t Score = 0;
    int32_t Distance = 0;
    // The ticket of the run.
    Runtime::Guid TicketId;
    // Indices of the apple pickups collected in the run.
    std::vector<int32_t> ApplesClaimed;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Score", s.Score);
        v("Distance", s.Distance);
        v("TicketId", s.TicketId);
        v("ApplesClaimed", s.ApplesClaimed);
    }
};
TEZRA_JSON_RECORD(JetpackRunCompleteContext);

struct JetpackRunRespawnContext {
    Runtime::Guid TicketId;
    int32_t ApplesToPay = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("TicketId", s.TicketId);
        v("ApplesToPay", s.ApplesToPay);
    }
};
TEZRA_JSON_RECORD(JetpackRunRespawnContext);

struct JetpackRunStartContext {
    // The new run's ticket.
    Runtime::Guid Ticket;
    std::string HatchlingName;
    int32_t HatchlingLevel = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Ticket", s.Ticket);
        v("HatchlingName", s.HatchlingName);
        v("HatchlingLevel", s.HatchlingLevel);
    }
};
TEZRA_JSON_RECORD(JetpackRunStartContext);

class JetpackRunLeaderboardEntry final : public virtual Leaderboards::ILeaderboardPlayerEntry {
public:
    int32_t Score = 0;
    int32_t HatchlingLevel = 0;
    std::string HatchlingName;

    std::string PlayerId() const override { return m_playerId; }
    void SetPlayerId(std::string value) { m_playerId = std::move(value); }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("PlayerId", s.m_playerId);
        v("Score", s.Score);
        v("HatchlingLevel", s.HatchlingLevel);
        v("HatchlingName", s.HatchlingName);
    }

private:
    std::string m_playerId;
};
TEZRA_JSON_RECORD(JetpackRunLeaderboardEntry);

struct JetpackRunProgress {
    std::vector<JetpackRunLeaderboardEntry> LocalLeaderboard;
    std::vector<JetpackRunLeaderboardEntry> GlobalLeaderboard;
    int32_t ScoreHighscore = 0;
    int32_t DistanceHighscore = 0;
    std::optional<JetpackRunAttemptState> AttemptState;
    bool IsRewardClaimed = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("LocalLeaderboard", s.LocalLeaderboard);
        v("GlobalLeaderboard", s.GlobalLeaderboard);
        v("ScoreHighscore", s.ScoreHighscore);
        v("DistanceHighscore", s.DistanceHighscore);
        v("AttemptState", s.AttemptState);
        v("IsRewardClaimed", s.IsRewardClaimed);
    }
};
TEZRA_JSON_RECORD(JetpackRunProgress);

}  // namespace Brask::Tezra::GameServer::Common::Models::Events::JetpackRun

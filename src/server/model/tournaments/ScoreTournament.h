#pragma once
// The score tournament as the game server keeps it: timed tournaments grouped
// into seasons, a player's attempt in the global and in the local board, and
// the season's reward.

#include <cstdint>
#include <optional>

#include "runtime/json/JsonFwd.h"
#include "runtime/time/DateTime.h"
#include "server/model/rewards/Reward.h"

namespace Brask::Tezra::GameServer::Common::Models::Tournaments {

struct ScoreTournament {
    // Values of Status (and of ScoreTournamentAttempt::TournamentStatus).
    static constexpr int32_t PendingScoreTournamentStatus = 0;
    static constexpr int32_t CompletedScoreTournamentStatus = 1;

    int32_t Id = 0;
    Runtime::DateTime StartTime;
    Runtime::DateTime EndTime;
    int32_t Status = 0;
    int32_t SeasonId = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("StartTime", s.StartTime);
        v("EndTime", s.EndTime);
        v("Status", s.Status);
        v("SeasonId", s.SeasonId);
    }
};
TEZRA_JSON_RECORD(ScoreTournament);

struct ScoreTournamentSeason {
    int32_t Id = 0;
    Runtime::DateTime StartTime;
    Runtime::DateTime EndTime;
    // Rewards of the season can be claimed until then.
    Runtime::DateTime GracePeriodEndTime;
    Runtime::DateTime SeasonShopCloseTime;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("StartTime", s.StartTime);
        v("EndTime", s.EndTime);
        v("GracePeriodEndTime", s.GracePeriodEndTime);
        v("SeasonShopCloseTime", s.SeasonShopCloseTime);
    }
};
TEZRA_JSON_RECORD(ScoreTournamentSeason);

// Durations in hours.
struct ScoreTournamentSettings {
    double SeasonDurationInHours = 0.0;
    double TournamentDurationInHours = 0.0;
    double GracePeriodDurationInHours = 0.0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("SeasonDurationInHours", s.SeasonDurationInHours);
        v("TournamentDurationInHours", s.TournamentDurationInHours);
        v("GracePeriodDurationInHours", s.GracePeriodDurationInHours);
    }
};
TEZRA_JSON_RECORD(ScoreTournamentSettings);

// A player's attempt on the global board of one tournament.
struct ScoreTournamentAttempt {
    // The player's place.
    int32_t PlayerPosition = 0;
    int32_t PlayerScore = 0;
    // Season experience (eagle points) the placement earns.
    int32_t RewardableXp = 0;
    bool IsValid = false;
    // ScoreTournament::PendingScoreTournamentStatus or CompletedScoreTournamentStatus.
    int32_t TournamentStatus = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("PlayerPosition", s.PlayerPosition);
        v("PlayerScore", s.PlayerScore);
        v("RewardableXp", s.RewardableXp);
        v("IsValid", s.IsValid);
        v("TournamentStatus", s.TournamentStatus);
    }
};
TEZRA_JSON_RECORD(ScoreTournamentAttempt);

// A player's attempt on the local board of one tournament.
struct LocalScoreTournamentAttempt {
    int32_t PlayerPosition = 0;
    int32_t PlayerScore = 0;
    std::optional<Rewards::Reward> Reward;
    std::optional<int32_t> RewardMultiplier;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("PlayerPosition", s.PlayerPosition);
        v("PlayerScore", s.PlayerScore);
        v("Reward", s.Reward);
        v("RewardMultiplier", s.RewardMultiplier);
    }
};
TEZRA_JSON_RECORD(LocalScoreTournamentAttempt);

struct ScoreTournamentSeasonReward {
    int32_t SeasonId = 0;
    int32_t TotalXp = 0;
    int32_t SeasonPosition = 0;
    int32_t EagleCoins = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("SeasonId", s.SeasonId);
        v("TotalXp", s.TotalXp);
        v("SeasonPosition", s.SeasonPosition);
        v("EagleCoins", s.EagleCoins);
    }
};
TEZRA_JSON_RECORD(ScoreTournamentSeasonReward);

}  // namespace Brask::Tezra::GameServer::Common::Models::Tournaments

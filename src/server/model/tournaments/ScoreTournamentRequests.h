#pragma once
// The bodies of the score-tournament calls: the tournament with its boards,
// the start of a tournament run, the posted score and its outcome, and the
// reward of a finished tournament.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/json/JsonFwd.h"
#include "server/model/clans/events/ClanEventResponses.h"
#include "server/model/runs/RunSettings.h"
#include "server/model/tournaments/ScoreTournament.h"
#include "server/model/tournaments/ScoreTournamentLeaderboard.h"

namespace Brask::Tezra::GameServer::Common::Http::Tournaments {

struct ScoreTournamentResponse {
    // The tournament's generated run.
    std::optional<Models::Shared::RunSettings> RunSettings;
    std::optional<Models::Tournaments::ScoreTournamentLeaderboard> CurrentLeaderboard;
    std::optional<Models::Tournaments::ClaimableScoreTournament> PreviousTournament;
    std::optional<Models::Tournaments::ScoreTournamentSeasonLeaderboard> SeasonLeaderboard;
    std::optional<Models::Tournaments::LocalSeasonTournamentLeaderboard> CurrentLocalSeasonTournamentLeaderboard;
    std::optional<Models::Tournaments::ScoreTournamentSeasonReward> PreviousSeasonReward;
    std::optional<Models::Tournaments::ScoreTournamentSeasonLeaderboard> PreviousSeasonLeaderboard;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("RunSettings", s.RunSettings);
        v("CurrentLeaderboard", s.CurrentLeaderboard);
        v("PreviousTournament", s.PreviousTournament);
        v("SeasonLeaderboard", s.SeasonLeaderboard);
        v("CurrentLocalSeasonTournamentLeaderboard", s.CurrentLocalSeasonTournamentLeaderboard);
        v("PreviousSeasonReward", s.PreviousSeasonReward);
        v("PreviousSeasonLeaderboard", s.PreviousSeasonLeaderboard);
    }
};
TEZRA_JSON_RECORD(ScoreTournamentResponse);

struct ScoreTournamentStartRunResponse {
    // The number of room rewards a run has unless the server says otherwise.
    static constexpr size_t DefaultRoomRewardCount = 15;

    int32_t RoomsCleared = 0;
    // One reward per room; a list in the JSON replaces the default one whole.
    std::vector<int32_t> RoomRewards = std::vector<int32_t>(DefaultRoomRewardCount, 0);
    std::optional<int32_t> RewardMultiplier;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("RoomsCleared", s.RoomsCleared);
        v("RoomRewards", s.RoomRewards);
        v("RewardMultiplier", s.RewardMultiplier);
    }
};
TEZRA_JSON_RECORD(ScoreTournamentStartRunResponse);

struct ScoreTournamentScoreRequest {
    int32_t TournamentId = 0;
    // The run's ticket, success, score and encoded run data.
    std::optional<Http::Clans::RunCompletionContext> CompletionContext;
    int32_t RoomsCleared = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("TournamentId", s.TournamentId);
        v("CompletionContext", s.CompletionContext);
        v("RoomsCleared", s.RoomsCleared);
    }
};
TEZRA_JSON_RECORD(ScoreTournamentScoreRequest);

struct ScoreTournamentScoreResponse {
    // The player's eagle coins after the score was taken.
    int32_t PlayerEagleCoins = 0;
    int32_t RewardedEagleCoins = 0;
    std::optional<int32_t> RewardMultiplier;
    int32_t RoomsClearedDelta = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("PlayerEagleCoins", s.PlayerEagleCoins);
        v("RewardedEagleCoins", s.RewardedEagleCoins);
        v("RewardMultiplier", s.RewardMultiplier);
        v("RoomsClearedDelta", s.RoomsClearedDelta);
    }
};
TEZRA_JSON_RECORD(ScoreTournamentScoreResponse);

// The season experience and eagle coins before and after claiming a
// finished tournament's reward.
struct ScoreTournamentRewardResponse {
    int32_t OldXp = 0;
    int32_t NewXp = 0;
    int32_t EarnedCoins = 0;
    int32_t NewCoins = 0;
    std::optional<int32_t> RewardMultiplier;
    std::optional<Models::Tournaments::ScoreTournamentSeasonLeaderboard> SeasonLeaderboard;
    std::optional<Models::Tournaments::LocalSeasonTournamentLeaderboard> LocalSeasonLeaderboard;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("OldXp", s.OldXp);
        v("NewXp", s.NewXp);
        v("EarnedCoins", s.EarnedCoins);
        v("NewCoins", s.NewCoins);
        v("RewardMultiplier", s.RewardMultiplier);
        v("SeasonLeaderboard", s.SeasonLeaderboard);
        v("LocalSeasonLeaderboard", s.LocalSeasonLeaderboard);
    }
};
TEZRA_JSON_RECORD(ScoreTournamentRewardResponse);

}  // namespace Brask::Tezra::GameServer::Common::Http::Tournaments

#pragma once
// The rules of a bracket tournament that the client computes by itself from
// the event, its configuration, the server's progress and the server clock:
// the end of the current state, free tries, the player's match and what each
// result earns. Plain functions; nothing is held.
//
// The timeline: sign-up from StartDate, rounds 1 to 4, then the grace period,
// each lasting its configured minutes. A won round adds the reward of the
// next stage to the participation reward (RewardRound1).

#include <cstdint>
#include <optional>
#include <vector>

#include "game/ports/events/IBracketTournamentController.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"
#include "server/model/events/Event.h"
#include "server/model/events/bracket_tournament/BracketTournamentEventConfiguration.h"
#include "server/model/events/bracket_tournament/BracketTournamentProgress.h"
#include "server/model/rewards/Reward.h"

namespace Brask::Tezra::Events {

class BracketTournamentEventExtensions final {
public:
    using Progress = GameServer::Common::Models::Events::BracketTournament::BracketTournamentProgress;
    using Match = GameServer::Common::Models::Events::BracketTournament::BracketMatch;
    using Reward = GameServer::Common::Models::Rewards::Reward;

    BracketTournamentEventExtensions() = delete;

    // The event's configuration; InvalidOperationException when it has none.
    static const GameServer::Common::Models::Events::BracketTournamentEventConfiguration& Config(
        const BracketTournamentEvent& event);

    // StartDate plus the minutes of every state up to and including the
    // current one; StartDate for a state value outside SignUp..GracePeriod.
    static Runtime::DateTime CalculateEndTimeForCurrentState(const Progress& progress,
                                                             const BracketTournamentEvent& event);
    // Never negative.
    static Runtime::TimeSpan GetTimeLeftForCurrentTournamentState(const Progress& progress,
                                                                  const BracketTournamentEvent& event,
                                                                  Runtime::DateTime serverTime);
    // A try is free from NextAvailableRun on (inclusive).
    static bool HasTicketToPlayRun(const Progress& progress, Runtime::DateTime serverTime);
    // Never negative.
    static Runtime::TimeSpan GetTimeLeftForNextFreeRun(const Progress& progress, Runtime::DateTime serverTime);

    // Round 1 to 4; ArgumentException "Invalid round param value = n" for any other.
    static std::vector<Match> GetRoundMatches(const Progress& progress, int32_t round);
    // The first match of the round with the player (exact id) on either side;
    // false and an empty match when there is none.
    static bool TryGetPlayerMatchAtRound(const Progress& progress, const std::string& playerId, int32_t round,
                                         Match& match);
    // False in SignUp and GracePeriod.
    static bool IsPlayerInCurrentActiveRound(const Progress& progress, const std::string& playerId);

    // The single reward of RewardRound1; none when the list is empty or absent,
    // InvalidOperationException when it holds more than one.
    static std::optional<Reward> GetParticipationReward(const BracketTournamentEvent& event);
    // The reward of winning round 1 to 4 (RewardRound2, RewardRound3,
    // Reward2ndPlace, Reward1stPlace); ArgumentOutOfRangeException for any
    // other round, InvalidOperationException unless the list holds exactly one.
    static Reward GetRewardForWinningRound(const BracketTournamentEvent& event, int32_t round);
    // The participation reward with the quantities of winning rounds 1 to
    // `round` added (0 to 4; ArgumentOutOfRangeException otherwise).
    static Reward GetTotalEarnedRewardForWinningRound(const BracketTournamentEvent& event, int32_t round);
    // The participation reward with the quantities of all five rewards.
    static Reward GetMaxTotalReward(const BracketTournamentEvent& event);
};

}  // namespace Brask::Tezra::Events

#pragma once
// What the bracket tournament's popups show of one tournament while they are open: the local
// player's latest match and its result, the completed match not yet shown, the rewards earned and
// at stake, the timers, the bracket redrawn around the local player, and the operations that sign
// up, buy a retry ticket, start a duel run, refresh and claim.
//
// The operations never raise for server failures: they complete with the result and the server's
// error. A call in the wrong tournament state logs an error line and completes with an empty
// result. Bracket data that contradicts itself (the local player missing from a match or from
// round 1, a reversed range, no match at all) raises; the popups catch it where they run.
//
// Main thread only. Hold it in a shared pointer while an operation runs.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "competitive/bracket/BracketTournamentPlayerInMatch.h"
#include "game/ports/events/IBracketTournamentController.h"
#include "player/sections/events/core/EventDataRecords.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"
#include "server/model/events/bracket_tournament/BracketTournamentProgress.h"
#include "server/model/rewards/Reward.h"

namespace Brask::Tezra::Competitive::Bracket {

using BracketTournamentState = GameServer::Common::Models::Events::BracketTournament::BracketTournamentState;
using BracketMatch = GameServer::Common::Models::Events::BracketTournament::BracketMatch;
using Events::BracketResult;
using Events::BracketTournamentEvent;
using Events::BracketTournamentPurchaseStatus;

class BracketTournamentEventViewModel : public std::enable_shared_from_this<BracketTournamentEventViewModel> {
public:
    using Progress = GameServer::Common::Models::Events::BracketTournament::BracketTournamentProgress;
    using Reward = GameServer::Common::Models::Rewards::Reward;
    using PublicPlayer = GameServer::Common::Models::Players::PublicPlayer;
    // (round, match, the local player's result in it).
    using RoundMatch = std::tuple<int32_t, BracketMatch, BracketMatchState>;

    struct Services {
        std::shared_ptr<Events::IBracketTournamentController> Controller;
        std::function<std::string()> LocalPlayerId;
        std::function<Runtime::DateTime()> ServerNow;
        std::function<int32_t()> Gems;
        // Writes the player document to the device.
        std::function<void()> SaveToLocalStorage;
    };

    // ArgumentNullException for a missing service, player data or calculator.
    BracketTournamentEventViewModel(BracketTournamentEvent eventConfiguration, Progress tournamentProgress,
                                    std::shared_ptr<Events::IBracketTournamentEventData> playerEventData,
                                    bool isReturningFromEventRun,
                                    std::shared_ptr<Flock::IHiddenFlockPowerCalculator> flockPowerCalculator,
                                    Services services);

    const BracketTournamentEvent& Event() const noexcept { return m_eventConfiguration; }
    const Progress& TournamentProgress() const noexcept { return m_tournamentProgress; }
    Runtime::Guid TournamentId() const { return m_tournamentProgress.TournamentId; }
    BracketTournamentState CurrentTournamentState() const { return m_tournamentProgress.State; }
    bool HasSignedUp() const { return m_tournamentProgress.HasSignedUp; }
    bool HasClaimedReward() const { return m_tournamentProgress.HasClaimedRewards; }
    const std::optional<PublicPlayer>& WinningPlayer() const { return m_tournamentProgress.TournamentWinner; }
    std::string LocalPlayerId() const;
    bool IsPlayerTheTournamentWinner() const;
    int32_t RequiredFlockPower() const;
    bool CanPlayerSignUp() const;
    int32_t RetryRunCost() const;
    bool CanPayForRunTicket() const;
    // From one second before the next free run on.
    bool CanPlayRun() const;
    bool CanClaimRewards() const;
    bool HasUnseenCompletedMatch() const { return LatestUnseenPlayerCompletedMatch.has_value(); }
    // Always in the grace period (the winner too); else when the latest match is in an earlier round.
    bool IsPlayerOutOfTournament() const;

    bool IsReturningFromEventRun = false;
    std::optional<RoundMatch> LatestPlayerMatch;
    std::optional<std::pair<int32_t, BracketMatch>> LatestUnseenPlayerCompletedMatch;
    std::optional<Reward> RewardForWinningCurrentRound;
    std::optional<Reward> TotalEarnedReward;
    std::optional<Reward> LatestEarnedReward;

    void UpdateTournamentData(bool afterReturningFromEventRun);
    Reward GetMaxTotalReward() const;
    // 1 to 4 by the latest match's round, 5 for the tournament winner.
    std::optional<int32_t> GetLatestEarnedRewardStep() const;
    std::optional<Reward> GetLatestEarnedReward() const;

    // The reached rounds' matches, round after round, redrawn so that the local player is side A
    // of the first match of every round the player reached.
    std::vector<BracketMatch> GetPlayerCentricTournamentBrackets() const;
    // Two entries per match (side A, then B), the flat list cut into 8, 4, 2 and 1 matches; a
    // shorter list ends where it ends, and a match whose next round is missing stays undecided.
    std::vector<BracketTournamentPlayerInMatch> GetPlayersForBracketRoundMatches(
        const std::vector<BracketMatch>& matches) const;
    std::vector<BracketTournamentPlayerInMatch> GetSortedPlayersInBracketTournamentMatches() const;
    // The opponent and the opponent's score; InvalidOperationException without a latest match.
    std::pair<PublicPlayer, int32_t> GetOpponentFromLatestMatch() const;

    bool HasNewOpponent() const;
    bool HasPlayerUnseenMatchUpdatesForCurrentRound() const;
    // Saves the player document.
    void SetCurrentTournamentStateAsLastSeen();
    // Does not save.
    void SetCurrentMatchUpdatesAsSeen();

    Runtime::TimeSpan GetTimeLeftForCurrentTournamentState() const;
    Runtime::TimeSpan GetTimeLeftForEndOfTheTournament() const;
    Runtime::TimeSpan GetTimeLeftForTheLastMatch() const;
    Runtime::TimeSpan GetTimeLeftForNextFreeRun() const;

    // One at a time: a second call while one runs completes at once with (false, none).
    Runtime::Task<BracketResult<bool>> RefreshTournamentProgressAsync();
    Runtime::Task<BracketResult<bool>> SignUpPlayerAsync();
    Runtime::Task<BracketResult<BracketTournamentPurchaseStatus>> PayForRunTicketAsync();
    Runtime::Task<BracketResult<bool>> StartRunAsync();
    Runtime::Task<BracketResult<std::optional<Reward>>> ClaimRewardsAsync();
    void UpdateNotificationBadges();

    // The lengths of the ranges of round 1 to mirror, in order, so that the local player ends as
    // side A of match 0; InvalidOperationException when round 1 lacks the player.
    static std::vector<int32_t> CalculateFlippingLengthsForPlayerCentricRound1(const std::vector<BracketMatch>& round1,
                                                                               const std::string& playerId);
    // Mirrors matches[fromIndex..toIndex], exchanging the sides of every moved match (a one-match
    // range only exchanges its sides); ArgumentException for a reversed range.
    static void FlipMatches(std::vector<BracketMatch>& matches, int32_t fromIndex, int32_t toIndex);

private:
    std::optional<RoundMatch> GetLatestPlayerRoundMatch() const;
    BracketMatchState GetLatestPlayerMatchState(const BracketMatch& match, int32_t round) const;
    std::optional<std::pair<int32_t, BracketMatch>> GetLatestUnseenPlayerCompletedMatch() const;
    std::optional<Reward> GetPlayerTotalEarnedReward() const;
    Runtime::TimeSpan UntilNow(Runtime::DateTime end) const;
    std::shared_ptr<BracketTournamentEventViewModel> KeepAlive();

    BracketTournamentEvent m_eventConfiguration;
    std::shared_ptr<Events::IBracketTournamentEventData> m_playerEventData;
    std::shared_ptr<Flock::IHiddenFlockPowerCalculator> m_flockPowerCalculator;
    Progress m_tournamentProgress;
    bool m_isRefreshingProgress = false;
    Runtime::DateTime m_endTimeForCurrentState;
    Services m_services;
};

}  // namespace Brask::Tezra::Competitive::Bracket

/*
 * Holds one player's view of a bracket tournament: the server progress plus values derived from
 * it, such as the latest match, the unseen completed match and the rewards. UpdateTournamentData
 * recomputes those derived values from the stored progress, at construction and after each
 * successful refresh, and the queries read them without going to the server. The asynchronous
 * operations check the tournament state first, call the controller and, apart from starting a run,
 * refresh the progress when the outcome calls for it. What the player has already seen lives in
 * the shared player event data, and the opponent and update queries compare against it. For
 * display, the bracket is mirrored so that the local player's path runs along the top.
 */
#include "competitive/bracket/BracketTournamentEventViewModel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Debug.h"
#include "game/ports/events/BracketTournamentEventExtensions.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Competitive::Bracket {
namespace {

using Extensions = Events::BracketTournamentEventExtensions;
using GameServer::Common::Models::Events::BracketTournament::Extensions::BracketTournamentExtensions;

int32_t RoundOf(BracketTournamentState state) { return BracketTournamentExtensions::GetRound(state); }

// A player without an id matches nobody, so empty bracket slots are never taken for the local
// player.
bool IsPlayer(const GameServer::Common::Models::Players::PublicPlayer& player, const std::string& id) {
    return player.PlayerId && *player.PlayerId == id;
}

// Relies on the enum keeping Round1 to Round4 in ascending order with no other state between them.
bool IsRoundState(BracketTournamentState state) {
    return state >= BracketTournamentState::Round1 && state <= BracketTournamentState::Round4;
}

// Each participant is a pair of player and score, so the swap keeps every score with its owner.
void FlipMatchParticipants(BracketMatch& match) { std::swap(match.PlayerA, match.PlayerB); }

// Round r of the flat bracket list holds 8, 4, 2 and 1 matches.
constexpr int32_t MatchesInRound(int32_t round) { return 8 >> (round - 1); }

}  // namespace

// The null checks must come before UpdateTournamentData, which already calls LocalPlayerId for a
// signed-up player. The parameters have been moved from by then, so the body works on the members
// only.
BracketTournamentEventViewModel::BracketTournamentEventViewModel(
    BracketTournamentEvent eventConfiguration, Progress tournamentProgress,
    std::shared_ptr<Events::IBracketTournamentEventData> playerEventData, bool isReturningFromEventRun,
    std::shared_ptr<Flock::IHiddenFlockPowerCalculator> flockPowerCalculator, Services services)
    : m_eventConfiguration(std::move(eventConfiguration)),
      m_playerEventData(std::move(playerEventData)),
      m_flockPowerCalculator(std::move(flockPowerCalculator)),
      m_tournamentProgress(std::move(tournamentProgress)),
      m_services(std::move(services)) {
    if (!m_playerEventData) throw Runtime::ArgumentNullException("playerEventData");
    if (!m_flockPowerCalculator) throw Runtime::ArgumentNullException("flockPowerCalculator");
    if (!m_services.Controller) throw Runtime::ArgumentNullException("Controller");
    if (!m_services.LocalPlayerId) throw Runtime::ArgumentNullException("LocalPlayerId");
    if (!m_services.ServerNow) throw Runtime::ArgumentNullException("ServerNow");
    if (!m_services.Gems) throw Runtime::ArgumentNullException("Gems");
    if (!m_services.SaveToLocalStorage) throw Runtime::ArgumentNullException("SaveToLocalStorage");
    UpdateTournamentData(isReturningFromEventRun);
}

std::string BracketTournamentEventViewModel::LocalPlayerId() const { return m_services.LocalPlayerId(); }

bool BracketTournamentEventViewModel::IsPlayerTheTournamentWinner() const {
    const auto& winner = m_tournamentProgress.TournamentWinner;
    return winner && IsPlayer(*winner, LocalPlayerId());
}

int32_t BracketTournamentEventViewModel::RequiredFlockPower() const {
    return Extensions::Config(m_eventConfiguration).MinRequiredFlockPower;
}

bool BracketTournamentEventViewModel::CanPlayerSignUp() const {
    return m_flockPowerCalculator->Calculate() >= RequiredFlockPower();
}

int32_t BracketTournamentEventViewModel::RetryRunCost() const {
    return Extensions::Config(m_eventConfiguration).RetryRunCost;
}

bool BracketTournamentEventViewModel::CanPayForRunTicket() const { return m_services.Gems() >= RetryRunCost(); }

// Accepts a run up to one second early: with the next run available at 12:00:10, this turns true
// at 12:00:09. PayForRunTicketAsync and StartRunAsync both use this test, so a player is either
// able to start or able to buy, not both.
bool BracketTournamentEventViewModel::CanPlayRun() const {
    return m_services.ServerNow() - m_tournamentProgress.NextAvailableRun >= Runtime::TimeSpan::FromSeconds(-1);
}

bool BracketTournamentEventViewModel::CanClaimRewards() const {
    return HasSignedUp() && !HasClaimedReward() && CurrentTournamentState() == BracketTournamentState::GracePeriod;
}

// The latest match lies in the current round only while the player is still competing. If round 3
// is running and the latest match is from round 2, that match was lost. A player with no match yet
// does not count as out, except in the grace period, when everybody does.
bool BracketTournamentEventViewModel::IsPlayerOutOfTournament() const {
    if (CurrentTournamentState() == BracketTournamentState::GracePeriod) return true;
    if (!LatestPlayerMatch) return false;
    return std::get<0>(*LatestPlayerMatch) != RoundOf(CurrentTournamentState());
}

// The order matters: the latest match must be set before the two earned rewards, which are
// computed from it. The end time is set before the sign-up check because players who have not
// joined need it too. For them the remaining derived fields are left untouched.
void BracketTournamentEventViewModel::UpdateTournamentData(bool afterReturningFromEventRun) {
    m_endTimeForCurrentState = Extensions::CalculateEndTimeForCurrentState(m_tournamentProgress, m_eventConfiguration);
    IsReturningFromEventRun = afterReturningFromEventRun;
    if (!HasSignedUp()) return;
    LatestPlayerMatch = GetLatestPlayerRoundMatch();
    LatestUnseenPlayerCompletedMatch = GetLatestUnseenPlayerCompletedMatch();
    const int32_t round = RoundOf(CurrentTournamentState());
    // Cleared first so that a state without a round does not keep the previous round's reward.
    RewardForWinningCurrentRound.reset();
    if (round >= 1) RewardForWinningCurrentRound = Extensions::GetRewardForWinningRound(m_eventConfiguration, round);
    TotalEarnedReward = GetPlayerTotalEarnedReward();
    LatestEarnedReward = GetLatestEarnedReward();
}

// Searches downwards from the current round, so the first hit is the latest match. A player
// knocked out in round 2 while round 4 runs misses in rounds 4 and 3 and gets the round 2 match.
// Returns nothing when no round holds the player.
std::optional<BracketTournamentEventViewModel::RoundMatch> BracketTournamentEventViewModel::GetLatestPlayerRoundMatch()
    const {
    const std::string playerId = LocalPlayerId();
    for (int32_t round = RoundOf(CurrentTournamentState()); round >= 1; --round) {
        BracketMatch match;
        if (Extensions::TryGetPlayerMatchAtRound(m_tournamentProgress, playerId, round, match)) {
            // Computed before the match is moved into the result, since it reads the participants.
            BracketMatchState state = GetLatestPlayerMatchState(match, round);
            return RoundMatch{round, std::move(match), state};
        }
    }
    return std::nullopt;
}

// Judges the match from the local player's side and throws when the player is in neither slot.
BracketMatchState BracketTournamentEventViewModel::GetLatestPlayerMatchState(const BracketMatch& match,
                                                                             int32_t round) const {
    const std::string playerId = LocalPlayerId();
    const bool isA = IsPlayer(match.PlayerA.first, playerId);
    if (!isA && !IsPlayer(match.PlayerB.first, playerId)) {
        throw Runtime::ArgumentException("Can't pass a playerId that isn't involved in the match");
    }
    // Scores are not compared once the round is over. A latest match from a finished round means
    // the player did not advance, so it is a loss unless the player won the whole tournament.
    if (CurrentTournamentState() == BracketTournamentState::GracePeriod || round != RoundOf(CurrentTournamentState())) {
        return IsPlayerTheTournamentWinner() ? BracketMatchState::Win : BracketMatchState::Lose;
    }
    // During the running round this is only the current standing: 120 against 90 is Win for now,
    // and it can change with the next refresh.
    const int32_t own = isA ? match.PlayerA.second : match.PlayerB.second;
    const int32_t other = isA ? match.PlayerB.second : match.PlayerA.second;
    if (own == other) return BracketMatchState::Draw;
    return own > other ? BracketMatchState::Win : BracketMatchState::Lose;
}

// Finds the last match finished between the state the player last saw and the current one. With
// Round1 last seen and Round3 current, it checks rounds 1 and 2 and returns the round 2 match if
// the player reached it, else the round 1 match. The current state is excluded because its match
// is still open. Nothing is returned when no state was ever seen or the state has not moved on.
std::optional<std::pair<int32_t, BracketMatch>> BracketTournamentEventViewModel::GetLatestUnseenPlayerCompletedMatch()
    const {
    const auto& lastSeen = m_playerEventData->LastSeenTournamentState();
    if (!lastSeen) return std::nullopt;
    const std::string playerId = LocalPlayerId();
    std::optional<std::pair<int32_t, BracketMatch>> latest;
    const int32_t end = static_cast<int32_t>(CurrentTournamentState());
    for (int32_t state = std::max(static_cast<int32_t>(*lastSeen), 1); state < end; ++state) {
        const int32_t round = RoundOf(static_cast<BracketTournamentState>(state));
        BracketMatch match;
        // Missing from one round means missing from all later ones, so the search can stop here.
        if (!Extensions::TryGetPlayerMatchAtRound(m_tournamentProgress, playerId, round, match)) break;
        latest.emplace(round, std::move(match));
    }
    return latest;
}

std::optional<BracketTournamentEventViewModel::Reward> BracketTournamentEventViewModel::GetPlayerTotalEarnedReward()
    const {
    if (!LatestPlayerMatch) return std::nullopt;
    // Reaching round n takes n - 1 wins: a latest match in round 3 means two rounds won. The final
    // has no following round to show its win, so the tournament winner is given 4 explicitly.
    const int32_t wonRounds = IsPlayerTheTournamentWinner() ? 4 : std::get<0>(*LatestPlayerMatch) - 1;
    return Extensions::GetTotalEarnedRewardForWinningRound(m_eventConfiguration, wonRounds);
}

BracketTournamentEventViewModel::Reward BracketTournamentEventViewModel::GetMaxTotalReward() const {
    return Extensions::GetMaxTotalReward(m_eventConfiguration);
}

// Steps 1 to 4 match the round of the latest match; step 5 is kept for the player who also won the
// final, which separates the winner from the losing finalist.
std::optional<int32_t> BracketTournamentEventViewModel::GetLatestEarnedRewardStep() const {
    if (!LatestPlayerMatch) return std::nullopt;
    const int32_t round = std::get<0>(*LatestPlayerMatch);
    return round == 4 && IsPlayerTheTournamentWinner() ? 5 : round;
}

// A match in round n proves the win of round n - 1, so that round's reward is the latest one
// earned. Round 1 has no earlier win and gives the participation reward, while round 4 gives the
// reward of round 4 to the winner and of round 3 to the other finalist.
std::optional<BracketTournamentEventViewModel::Reward> BracketTournamentEventViewModel::GetLatestEarnedReward() const {
    if (!LatestPlayerMatch) return std::nullopt;
    switch (std::get<0>(*LatestPlayerMatch)) {
        case 1:
            return Extensions::GetParticipationReward(m_eventConfiguration);
        case 2:
            return Extensions::GetRewardForWinningRound(m_eventConfiguration, 1);
        case 3:
            return Extensions::GetRewardForWinningRound(m_eventConfiguration, 2);
        case 4:
            return Extensions::GetRewardForWinningRound(m_eventConfiguration, IsPlayerTheTournamentWinner() ? 4 : 3);
        default:
            return std::nullopt;
    }
}

// Works out which leading blocks of round 1 to mirror so that the player ends at index 0 as
// PlayerA. Example with 8 matches and the player as PlayerA at index 5: mirroring 8 moves them to
// index 2 as PlayerB, mirroring 4 to index 1 as PlayerA, mirroring 2 to index 0 as PlayerB, and a
// final 1 swaps the slots. The result is {8, 4, 2, 1}. An empty round gives no lengths, but a
// filled round without the player throws.
std::vector<int32_t> BracketTournamentEventViewModel::CalculateFlippingLengthsForPlayerCentricRound1(
    const std::vector<BracketMatch>& round1, const std::string& playerId) {
    std::vector<int32_t> lengths;
    if (round1.empty()) return lengths;
    auto found = std::find_if(round1.begin(), round1.end(), [&playerId](const BracketMatch& match) {
        return IsPlayer(match.PlayerA.first, playerId) || IsPlayer(match.PlayerB.first, playerId);
    });
    if (found == round1.end()) {
        throw Runtime::InvalidOperationException(
            "Can't calculate flipping lengths for a tournament that doesn't contain the player id");
    }
    auto index = static_cast<int32_t>(found - round1.begin());
    // Tracks whether the player currently sits in the PlayerB slot; each mirroring toggles it
    // because FlipMatches swaps the participants as well.
    bool flip = IsPlayer(found->PlayerB.first, playerId);
    for (auto count = static_cast<int32_t>(round1.size()); count > 1; count /= 2) {
        // Only a player in the lower half of the block needs it mirrored; otherwise the upper half
        // already holds them and the block is simply halved.
        if (index >= count / 2) {
            lengths.push_back(count);
            index = count - 1 - index;
            flip = !flip;
        }
    }
    if (flip) lengths.push_back(1);
    return lengths;
}

// Mirrors the inclusive range in place: match order is reversed and the two sides of each match
// are swapped, like turning that part of the bracket upside down. Swapping the sides keeps the
// link between rounds intact, because the slot in the next round depends on whether a match has an
// even or odd index.
void BracketTournamentEventViewModel::FlipMatches(std::vector<BracketMatch>& matches, int32_t fromIndex,
                                                  int32_t toIndex) {
    if (toIndex < fromIndex) {
        throw Runtime::ArgumentException(Runtime::Format(
            "toIndex must be greater or equal fromIndex, received fromIndex = {0}, toIndex = {1}", fromIndex, toIndex));
    }
    if (fromIndex < 0 || toIndex >= static_cast<int32_t>(matches.size())) {
        throw Runtime::ArgumentOutOfRangeException("toIndex");
    }
    // Number of pairs to exchange: for 0 to 7 it is ceil(3.5) = 4, for 0 to 1 it is ceil(0.5) = 1.
    // It is 0 only for a single match, where just the participants trade places.
    const auto half = static_cast<int32_t>(std::ceil(static_cast<float>(toIndex - fromIndex) / 2.0F));
    if (half == 0) {
        FlipMatchParticipants(matches[fromIndex]);
        return;
    }
    for (int32_t j = 0; j < half; ++j) {
        std::swap(matches[fromIndex + j], matches[toIndex - j]);
        FlipMatchParticipants(matches[fromIndex + j]);
        FlipMatchParticipants(matches[toIndex - j]);
    }
}

// Returns all rounds in one flat list, round 1 first, each mirrored by the same plan so that the
// winners still line up with their next matches. Throws when round 1 has matches but the local
// player is in none of them.
std::vector<BracketMatch> BracketTournamentEventViewModel::GetPlayerCentricTournamentBrackets() const {
    const std::vector<BracketMatch> round1 = Extensions::GetRoundMatches(m_tournamentProgress, 1);
    const std::vector<int32_t> lengths = CalculateFlippingLengthsForPlayerCentricRound1(round1, LocalPlayerId());
    std::vector<BracketMatch> result;
    for (int32_t round = 1; round <= 4; ++round) {
        std::vector<BracketMatch> copy = round == 1 ? round1 : Extensions::GetRoundMatches(m_tournamentProgress, round);
        const float divisor = static_cast<float>(1 << (round - 1));
        for (int32_t length : lengths) {
            // A block of matches shrinks by half per round. A length of 8 covers 8, 4, 2 and 1
            // matches in rounds 1 to 4, while a length of 2 covers 2, then 1, then 0 and is
            // skipped from round 3 on. Rounds with fewer matches than the scaled length are left
            // as they are.
            const auto scaled = static_cast<int32_t>(std::floor(static_cast<float>(length) / divisor));
            if (scaled > 0 && static_cast<int32_t>(copy.size()) >= scaled) FlipMatches(copy, 0, scaled - 1);
        }
        result.insert(result.end(), copy.begin(), copy.end());
    }
    return result;
}

// Expects the flat list of GetPlayerCentricTournamentBrackets, where full rounds start at indexes
// 0, 8, 12 and 14. Emits two entries per match, PlayerA first, for the rounds up to the current
// one.
std::vector<BracketTournamentPlayerInMatch> BracketTournamentEventViewModel::GetPlayersForBracketRoundMatches(
    const std::vector<BracketMatch>& matches) const {
    std::vector<BracketTournamentPlayerInMatch> players;
    players.reserve(matches.size());
    const int32_t currentRound = RoundOf(CurrentTournamentState());
    const bool grace = CurrentTournamentState() == BracketTournamentState::GracePeriod;
    const std::string playerId = LocalPlayerId();
    const auto total = static_cast<int32_t>(matches.size());
    // Keeps every index inside the list, so a list with fewer matches than expected yields fewer
    // entries instead of reading past its end.
    auto clampedStart = [total](int32_t start) { return std::min(start, total); };
    int32_t roundStart = 0;
    for (int32_t round = 1; round <= currentRound; ++round) {
        const int32_t begin = clampedStart(roundStart);
        const int32_t end = clampedStart(roundStart + MatchesInRound(round));
        const int32_t nextBegin = end;
        const int32_t nextEnd = round < 4 ? clampedStart(nextBegin + MatchesInRound(round + 1)) : nextBegin;
        // The running round has no results yet, so its players get Draw; in the grace period the
        // current round is settled too.
        const bool decided = round < currentRound || grace;
        for (int32_t i = 0; begin + i < end; ++i) {
            const BracketMatch& match = matches[begin + i];
            std::optional<std::string> winnerId;
            bool known = false;
            // The final has no next match to read its winner from, so the winner comes from the
            // tournament progress.
            if (decided && round == 4 && grace) {
                known = true;
                if (m_tournamentProgress.TournamentWinner) winnerId = m_tournamentProgress.TournamentWinner->PlayerId;
            } else if (decided && nextBegin + i / 2 < nextEnd) {
                const BracketMatch& next = matches[nextBegin + i / 2];
                known = true;
                // The winner of match i plays in match i / 2 of the next round, as PlayerA when i
                // is even and PlayerB when odd. Match 5 of round 1 therefore leads to PlayerB of
                // match 2 in round 2.
                winnerId = (i % 2 == 0 ? next.PlayerA : next.PlayerB).first.PlayerId;
            }
            BracketMatchState resultA = BracketMatchState::Draw;
            BracketMatchState resultB = BracketMatchState::Draw;
            if (known) {
                const bool aWon = winnerId && match.PlayerA.first.PlayerId == winnerId;
                resultA = aWon ? BracketMatchState::Win : BracketMatchState::Lose;
                resultB = aWon ? BracketMatchState::Lose : BracketMatchState::Win;
            }
            players.emplace_back(round, match.PlayerA.first, IsPlayer(match.PlayerA.first, playerId),
                                 match.PlayerA.second, resultA, i == 0);
            players.emplace_back(round, match.PlayerB.first, IsPlayer(match.PlayerB.first, playerId),
                                 match.PlayerB.second, resultB, false);
        }
        roundStart += MatchesInRound(round);
    }
    return players;
}

std::vector<BracketTournamentPlayerInMatch>
BracketTournamentEventViewModel::GetSortedPlayersInBracketTournamentMatches() const {
    return GetPlayersForBracketRoundMatches(GetPlayerCentricTournamentBrackets());
}

// Returns a copy of the opponent with their score. Callers need a latest match first, since its
// absence throws.
std::pair<BracketTournamentEventViewModel::PublicPlayer, int32_t>
BracketTournamentEventViewModel::GetOpponentFromLatestMatch() const {
    if (!LatestPlayerMatch) {
        throw Runtime::InvalidOperationException(
            "Can't retrieve opponent from latest match if the player has never played");
    }
    const BracketMatch& match = std::get<1>(*LatestPlayerMatch);
    return IsPlayer(match.PlayerA.first, LocalPlayerId()) ? match.PlayerB : match.PlayerA;
}

// The opponent counts as new until SetCurrentMatchUpdatesAsSeen records a match of the current
// round. Ask this before marking the updates as seen, or the answer is lost.
bool BracketTournamentEventViewModel::HasNewOpponent() const {
    if (IsPlayerOutOfTournament()) return false;
    const auto& seen = m_playerEventData->LastSeenMatchState();
    return !seen || seen->Round != RoundOf(CurrentTournamentState());
}

// Reports a changed standing within the same round, for instance Lose when last seen and Win now.
// A round that was not seen yet gives false here, as HasNewOpponent covers that case.
bool BracketTournamentEventViewModel::HasPlayerUnseenMatchUpdatesForCurrentRound() const {
    const auto& seen = m_playerEventData->LastSeenMatchState();
    if (!LatestPlayerMatch || !seen || seen->Round != RoundOf(CurrentTournamentState())) return false;
    return seen->State != std::get<2>(*LatestPlayerMatch);
}

// Stores the round together with the standing, because the queries above need both to tell a new
// round from a changed result. It does not save to local storage itself.
void BracketTournamentEventViewModel::SetCurrentMatchUpdatesAsSeen() {
    if (!LatestPlayerMatch) return;
    m_playerEventData->LastSeenMatchState() =
        Events::BracketRoundMatchState{std::get<0>(*LatestPlayerMatch), std::get<2>(*LatestPlayerMatch)};
}

void BracketTournamentEventViewModel::SetCurrentTournamentStateAsLastSeen() {
    m_playerEventData->LastSeenTournamentState() = CurrentTournamentState();
    m_services.SaveToLocalStorage();
}

// Never negative: an end that has already passed gives zero.
Runtime::TimeSpan BracketTournamentEventViewModel::UntilNow(Runtime::DateTime end) const {
    const Runtime::TimeSpan left = end - m_services.ServerNow();
    return left < Runtime::TimeSpan() ? Runtime::TimeSpan() : left;
}

Runtime::TimeSpan BracketTournamentEventViewModel::GetTimeLeftForCurrentTournamentState() const {
    return UntilNow(m_endTimeForCurrentState);
}

Runtime::TimeSpan BracketTournamentEventViewModel::GetTimeLeftForEndOfTheTournament() const {
    return UntilNow(m_eventConfiguration.EndDate);
}

// The last match ends where the grace period begins. With the event ending on day 10 and a grace
// period of two days, that is day 8.
Runtime::TimeSpan BracketTournamentEventViewModel::GetTimeLeftForTheLastMatch() const {
    return UntilNow(m_eventConfiguration.EndDate - m_eventConfiguration.GracePeriod);
}

Runtime::TimeSpan BracketTournamentEventViewModel::GetTimeLeftForNextFreeRun() const {
    return UntilNow(m_tournamentProgress.NextAvailableRun);
}

// The asynchronous operations keep this pointer in a local, which lives in the coroutine frame, so
// the view model survives until they resume even if its owner lets go meanwhile. It is null when
// no shared pointer owns the object.
std::shared_ptr<BracketTournamentEventViewModel> BracketTournamentEventViewModel::KeepAlive() {
    return weak_from_this().lock();
}

// Only one refresh runs at a time: a second call during it returns false at once with no error,
// which callers cannot tell from other failures without one. On a failed fetch the old progress
// and its derived values stay in place.
Runtime::Task<BracketResult<bool>> BracketTournamentEventViewModel::RefreshTournamentProgressAsync() {
    if (m_isRefreshingProgress) co_return BracketResult<bool>{false, std::nullopt};
    auto self = KeepAlive();
    m_isRefreshingProgress = true;
    BracketResult<std::optional<Progress>> fetched;
    try {
        fetched = co_await m_services.Controller->FetchTournamentProgressAsync(m_eventConfiguration);
    } catch (...) {
        // The flag must be cleared on the exception path too, or every later refresh would be
        // refused.
        m_isRefreshingProgress = false;
        throw;
    }
    m_isRefreshingProgress = false;
    if (!fetched.first) co_return BracketResult<bool>{false, std::move(fetched.second)};
    m_tournamentProgress = std::move(*fetched.first);
    // Passing false also ends the state of returning from a run, so IsReturningFromEventRun holds
    // only until the first successful refresh.
    UpdateTournamentData(false);
    co_return BracketResult<bool>{true, std::nullopt};
}

Runtime::Task<BracketResult<bool>> BracketTournamentEventViewModel::SignUpPlayerAsync() {
    if (HasSignedUp()) {
        Engine::Debug::LogError("Error: Player is already signed up to this event");
        co_return BracketResult<bool>{false, std::nullopt};
    }
    if (CurrentTournamentState() != BracketTournamentState::SignUp) {
        Engine::Debug::LogError("Error: Sign up period is over");
        co_return BracketResult<bool>{false, std::nullopt};
    }
    auto self = KeepAlive();
    BracketResult<bool> signedUp = co_await m_services.Controller->SignUpPlayerAsync(m_eventConfiguration);
    if (signedUp.first) {
        // The refresh decides the result here: false after an accepted sign-up means that the new
        // progress could not be loaded.
        BracketResult<bool> refreshed = co_await RefreshTournamentProgressAsync();
        co_return refreshed;
    }
    // A refusal suggests that the local state is out of date, so the progress is reloaded. The
    // caller still gets the sign-up error, whatever the reload returns.
    if (signedUp.second && signedUp.second->errorCode == Online::ErrorCode::Forbidden) {
        BracketResult<bool> ignored = co_await RefreshTournamentProgressAsync();
        (void)ignored;
    }
    co_return BracketResult<bool>{false, std::move(signedUp.second)};
}

Runtime::Task<BracketResult<BracketTournamentPurchaseStatus>> BracketTournamentEventViewModel::PayForRunTicketAsync() {
    using Status = BracketTournamentPurchaseStatus;
    if (!IsRoundState(CurrentTournamentState())) {
        Engine::Debug::LogError("Player can't purchase tickets outside round periods");
        co_return BracketResult<Status>{Status::CannotPurchase, std::nullopt};
    }
    // A run that is already available needs no ticket, so no gems are spent.
    if (CanPlayRun()) co_return BracketResult<Status>{Status::AlreadyOwned, std::nullopt};
    auto self = KeepAlive();
    BracketResult<Status> purchase = co_await m_services.Controller->PurchaseRetryTicketAsync(m_eventConfiguration);
    if (purchase.first == Status::Success) {
        BracketResult<bool> refreshed = co_await RefreshTournamentProgressAsync();
        if (refreshed.first) co_return BracketResult<Status>{Status::Success, std::nullopt};
        // The ticket was bought but the progress could not be reloaded, so the next run time here
        // is still the old one and CanPlayRun would keep refusing. The caller gets a failure with
        // the refresh error, if there is one.
        co_return BracketResult<Status>{Status::UnexpectedPurchaseFailure, std::move(refreshed.second)};
    }
    if (purchase.first == Status::ServerForbidden) {
        BracketResult<bool> ignored = co_await RefreshTournamentProgressAsync();
        (void)ignored;
    }
    co_return purchase;
}

// Both guards return false without an error, so no server popup can be built from them. The
// opponent and their score are copied before the call suspends, and a missing latest match throws
// instead of returning a result.
Runtime::Task<BracketResult<bool>> BracketTournamentEventViewModel::StartRunAsync() {
    if (!IsRoundState(CurrentTournamentState())) {
        Engine::Debug::LogError("Player can't start runs outside round periods");
        co_return BracketResult<bool>{false, std::nullopt};
    }
    if (!CanPlayRun()) {
        Engine::Debug::LogError("Player can't play the run, check cooldown timer");
        co_return BracketResult<bool>{false, std::nullopt};
    }
    auto self = KeepAlive();
    std::pair<PublicPlayer, int32_t> opponent = GetOpponentFromLatestMatch();
    const int32_t score = opponent.second;
    auto profile = std::make_shared<GameServer::Common::Models::Players::PlayerProfile>();
    profile->Player = std::move(opponent.first);
    BracketResult<bool> started = co_await m_services.Controller->StartBracketTournamentRunAsync(
        m_eventConfiguration, TournamentId(), RoundOf(CurrentTournamentState()), m_endTimeForCurrentState,
        std::move(profile), score);
    co_return started;
}

// The three guards return neither a reward nor an error. After a successful claim the refresh
// outcome is dropped, so a failed refresh does not hide the reward that was granted.
Runtime::Task<BracketResult<std::optional<BracketTournamentEventViewModel::Reward>>>
BracketTournamentEventViewModel::ClaimRewardsAsync() {
    using Result = BracketResult<std::optional<Reward>>;
    if (!HasSignedUp()) {
        Engine::Debug::LogError("Player didn't sign up for this tournament, rewards can't be claimed");
        co_return Result{std::nullopt, std::nullopt};
    }
    if (CurrentTournamentState() != BracketTournamentState::GracePeriod) {
        Engine::Debug::LogError("Rewards can be claimed only during grace period");
        co_return Result{std::nullopt, std::nullopt};
    }
    if (HasClaimedReward()) {
        Engine::Debug::LogError("Rewards have already been claimed for this tournament");
        co_return Result{std::nullopt, std::nullopt};
    }
    auto self = KeepAlive();
    Result claimed = co_await m_services.Controller->ClaimRewardsAsync(m_eventConfiguration);
    if (claimed.first) {
        BracketResult<bool> ignored = co_await RefreshTournamentProgressAsync();
        (void)ignored;
    }
    co_return claimed;
}

void BracketTournamentEventViewModel::UpdateNotificationBadges() {
    m_services.Controller->UpdateNotificationBadgesForEvent(m_eventConfiguration);
}

}  // namespace Brask::Tezra::Competitive::Bracket

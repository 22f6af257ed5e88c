/*
 * Answers questions about a bracket tournament from its event configuration and the player's
 * progress: when a state ends, who plays in a round, when the next free run comes and what winning
 * pays. Functions that need the configuration fetch it through one checked lookup, and rewards
 * pass through a second check that demands exactly one entry per list, so incomplete data ends in
 * an exception instead of a wrong amount. Nothing is kept between calls; the server time is passed
 * in by the caller.
 */
#include "game/ports/events/BracketTournamentEventExtensions.h"

#include <string>

#include "runtime/Exception.h"

namespace Brask::Tezra::Events {

namespace {

using BracketTournamentEventExtensionsState =
    ::Brask::Tezra::GameServer::Common::Models::Events::BracketTournament::BracketTournamentState;
using BracketTournamentEventExtensionsRewards =
    std::optional<std::vector<::Brask::Tezra::GameServer::Common::Models::Rewards::Reward>>;

const ::Brask::Tezra::GameServer::Common::Models::Events::BracketTournamentEventConfiguration&
BracketTournamentEventExtensionsConfig(const BracketTournamentEvent& event) {
    auto config = event.Configuration();
    if (!config) throw Runtime::InvalidOperationException("The bracket tournament event has no configuration");
    return *config;
}

// The one reward of a list; `name` names the list in the error.
const ::Brask::Tezra::GameServer::Common::Models::Rewards::Reward& BracketTournamentEventExtensionsSingle(
    const BracketTournamentEventExtensionsRewards& list, const char* name) {
    // A missing list counts as empty. Two or more rewards are refused as well, since picking the
    // first would hide a configuration mistake.
    const std::size_t count = list ? list->size() : 0;
    if (count != 1) {
        throw Runtime::InvalidOperationException(std::string(name) + " must hold exactly one reward, it holds " +
                                                 std::to_string(count));
    }
    return list->front();
}

}  // namespace

const ::Brask::Tezra::GameServer::Common::Models::Events::BracketTournamentEventConfiguration&
BracketTournamentEventExtensions::Config(const BracketTournamentEvent& event) {
    return BracketTournamentEventExtensionsConfig(event);
}

// The configuration holds lengths, not dates, so the end is the start date plus the lengths of all
// states up to and including the current one. With 60 minutes of sign-up and 30 of round 1, round
// 1 ends 90 minutes after the start.
Runtime::DateTime BracketTournamentEventExtensions::CalculateEndTimeForCurrentState(
    const Progress& progress, const BracketTournamentEvent& event) {
    const auto& config = BracketTournamentEventExtensionsConfig(event);
    // Indexed by the state's numeric value, so the order here must match the enum's, counted from
    // 0 at SignUp to 5 at GracePeriod.
    const int64_t durations[] = {config.SignUpPeriodMinutes, config.Round1PeriodMinutes, config.Round2PeriodMinutes,
                                 config.Round3PeriodMinutes, config.Round4PeriodMinutes, config.GracePeriodMinutes};
    const auto state = static_cast<int32_t>(progress.State);
    int64_t minutes = 0;
    // Keeps the index inside the array. A state outside this range adds no minutes, and its end is
    // the start date itself.
    if (state >= static_cast<int32_t>(BracketTournamentEventExtensionsState::SignUp) &&
        state <= static_cast<int32_t>(BracketTournamentEventExtensionsState::GracePeriod)) {
        for (int32_t i = 0; i <= state; ++i) minutes += durations[i];
    }
    return event.StartDate + Runtime::TimeSpan::FromMinutes(static_cast<double>(minutes));
}

Runtime::TimeSpan BracketTournamentEventExtensions::GetTimeLeftForCurrentTournamentState(
    const Progress& progress, const BracketTournamentEvent& event, Runtime::DateTime serverTime) {
    const Runtime::TimeSpan left = CalculateEndTimeForCurrentState(progress, event) - serverTime;
    // A state that is already over gives zero, not a negative time: five minutes past the end is
    // still zero.
    return left < Runtime::TimeSpan::Zero() ? Runtime::TimeSpan::Zero() : left;
}

bool BracketTournamentEventExtensions::HasTicketToPlayRun(const Progress& progress, Runtime::DateTime serverTime) {
    // The exact moment counts as available, in step with GetTimeLeftForNextFreeRun, which reaches
    // zero at that same instant.
    return serverTime >= progress.NextAvailableRun;
}

Runtime::TimeSpan BracketTournamentEventExtensions::GetTimeLeftForNextFreeRun(const Progress& progress,
                                                                              Runtime::DateTime serverTime) {
    const Runtime::TimeSpan left = progress.NextAvailableRun - serverTime;
    return left < Runtime::TimeSpan::Zero() ? Runtime::TimeSpan::Zero() : left;
}

// Copies the round's matches out of its generator into a list of the caller's own, which may be
// changed or moved from without touching the progress. A round other than 1 to 4 throws.
std::vector<BracketTournamentEventExtensions::Match> BracketTournamentEventExtensions::GetRoundMatches(
    const Progress& progress, int32_t round) {
    std::vector<Match> matches;
    auto collect = [&matches](Runtime::Generator<Match> sequence) {
        for (const Match& match : sequence) matches.push_back(match);
    };
    switch (round) {
        case 1:
            collect(progress.GetRound1Matches());
            break;
        case 2:
            collect(progress.GetRound2Matches());
            break;
        case 3:
            collect(progress.GetRound3Matches());
            break;
        case 4:
            collect(progress.GetRound4Matches());
            break;
        default:
            throw Runtime::ArgumentException("Invalid round param value = " + std::to_string(round), "round");
    }
    return matches;
}

// Takes the first match that has the player on either side. An invalid round does not answer false
// but throws, from GetRoundMatches.
bool BracketTournamentEventExtensions::TryGetPlayerMatchAtRound(const Progress& progress, const std::string& playerId,
                                                                int32_t round, Match& match) {
    for (Match& candidate : GetRoundMatches(progress, round)) {
        const auto& a = candidate.PlayerA.first.PlayerId;
        const auto& b = candidate.PlayerB.first.PlayerId;
        // A side without a player id matches nobody, not even an empty `playerId`.
        if ((a && *a == playerId) || (b && *b == playerId)) {
            match = std::move(candidate);
            return true;
        }
    }
    // Clears whatever the caller passed in, so an earlier result cannot be mistaken for this
    // round's match.
    match = Match{};
    return false;
}

bool BracketTournamentEventExtensions::IsPlayerInCurrentActiveRound(const Progress& progress,
                                                                    const std::string& playerId) {
    // These two states have no round of their own and are answered first, because GetRoundMatches
    // accepts only rounds 1 to 4.
    if (progress.State == BracketTournamentEventExtensionsState::SignUp ||
        progress.State == BracketTournamentEventExtensionsState::GracePeriod) {
        return false;
    }
    using ::Brask::Tezra::GameServer::Common::Models::Events::BracketTournament::Extensions::
        BracketTournamentExtensions;
    Match match;
    // Only being listed in the round counts; the match itself is dropped, and neither its scores
    // nor its outcome is looked at.
    return TryGetPlayerMatchAtRound(progress, playerId,
                                    ::Brask::Tezra::GameServer::Common::Models::Events::BracketTournament::Extensions::
                                        BracketTournamentExtensions::GetRound(progress.State),
                                    match);
}

std::optional<BracketTournamentEventExtensions::Reward> BracketTournamentEventExtensions::GetParticipationReward(
    const BracketTournamentEvent& event) {
    const auto& list = BracketTournamentEventExtensionsConfig(event).RewardRound1;
    // No list or an empty one means there is no participation reward, which is a valid answer
    // here; more than one entry still throws.
    if (!list || list->empty()) return std::nullopt;
    return BracketTournamentEventExtensionsSingle(list, "RewardRound1");
}

// The lists are shifted by one against the rounds: RewardRound1 is paid for taking part, so
// winning round 1 pays RewardRound2. Winning round 3 pays the second place, and only round 4 pays
// the first.
BracketTournamentEventExtensions::Reward BracketTournamentEventExtensions::GetRewardForWinningRound(
    const BracketTournamentEvent& event, int32_t round) {
    const auto& config = BracketTournamentEventExtensionsConfig(event);
    switch (round) {
        case 1:
            return BracketTournamentEventExtensionsSingle(config.RewardRound2, "RewardRound2");
        case 2:
            return BracketTournamentEventExtensionsSingle(config.RewardRound3, "RewardRound3");
        case 3:
            return BracketTournamentEventExtensionsSingle(config.Reward2ndPlace, "Reward2ndPlace");
        case 4:
            return BracketTournamentEventExtensionsSingle(config.Reward1stPlace, "Reward1stPlace");
        default:
            throw Runtime::ArgumentOutOfRangeException("round",
                                                       "No reward is specified for round " + std::to_string(round));
    }
}

// Adds up the participation reward and the reward of each round won, up to `round`; 0 means taking
// part only. With 10 for taking part, 20 for round 1 and 30 for round 2, winning round 2 has
// earned 60 in all.
BracketTournamentEventExtensions::Reward BracketTournamentEventExtensions::GetTotalEarnedRewardForWinningRound(
    const BracketTournamentEvent& event, int32_t round) {
    if (round < 0 || round > 4) {
        throw Runtime::ArgumentOutOfRangeException(
            "round", "Passed an invalid round = " + std::to_string(round) + ", must be in [0, 4]");
    }
    std::optional<Reward> participation = GetParticipationReward(event);
    // The total needs a reward to start from, so what GetParticipationReward accepts as absent is
    // an error here.
    if (!participation) throw Runtime::InvalidOperationException("RewardRound1 holds no participation reward");
    Reward total = participation->Clone();
    // Only quantities are added; everything else in the result comes from the participation
    // reward. The sum therefore makes sense only while all rewards are of the same kind.
    for (int32_t won = 1; won <= round; ++won) total.Quantity += GetRewardForWinningRound(event, won).Quantity;
    return total;
}

// The total of a player who wins all four rounds, the same amount as
// GetTotalEarnedRewardForWinningRound gives for round 4. The second place's reward is part of it,
// since the rewards add up: 10, 20, 30, 40 and 50 make 150.
BracketTournamentEventExtensions::Reward BracketTournamentEventExtensions::GetMaxTotalReward(
    const BracketTournamentEvent& event) {
    const auto& config = BracketTournamentEventExtensionsConfig(event);
    Reward total = BracketTournamentEventExtensionsSingle(config.RewardRound1, "RewardRound1").Clone();
    for (int32_t won = 1; won <= 4; ++won) total.Quantity += GetRewardForWinningRound(event, won).Quantity;
    return total;
}

}  // namespace Brask::Tezra::Events

/*
 * Maps a round number to a half-open range of slots in the flat score list and turns neighbouring
 * slots into matches. The round getters go through GetRoundMatchesFrom, which checks the state,
 * looks up the range and passes on what GetRoundMatches yields; that one resolves the players
 * through PlayerAt. Both are coroutines reading this object's lists as they go. The search for a
 * player's slot uses the same ranges on a list handed in by the caller.
 */
#include "server/model/events/bracket_tournament/BracketTournamentProgress.h"

#include <algorithm>
#include <string>

#include "runtime/Exception.h"

namespace Brask::Tezra::GameServer::Common::Models::Events::BracketTournament {

// Each end is the next round's start, so the ranges join without gap or overlap: 16, 8, 4 and 2
// slots, which make 8, 4, 2 and 1 matches. The last end, MaxNumberOfMatches, is a slot bound too.
std::pair<int32_t, int32_t> BracketTournamentProgress::GetStartEndIndicesForMatches(int32_t atRound) {
    switch (atRound) {
        case 1:
            return {FirstRoundMatchStartIndex, SecondRoundMatchStartIndex};
        case 2:
            return {SecondRoundMatchStartIndex, ThirdRoundMatchStartIndex};
        case 3:
            return {ThirdRoundMatchStartIndex, FourthRoundMatchStartIndex};
        case 4:
            return {FourthRoundMatchStartIndex, MaxNumberOfMatches};
        default:
            throw Runtime::ArgumentOutOfRangeException(
                "atRound", "Round argument must be in range [1, 4]. Received " + std::to_string(atRound) + " instead.");
    }
}

Runtime::Generator<BracketMatch> BracketTournamentProgress::GetRound1Matches() const {
    return GetRoundMatchesFrom(BracketTournamentState::Round1);
}
Runtime::Generator<BracketMatch> BracketTournamentProgress::GetRound2Matches() const {
    return GetRoundMatchesFrom(BracketTournamentState::Round2);
}
Runtime::Generator<BracketMatch> BracketTournamentProgress::GetRound3Matches() const {
    return GetRoundMatchesFrom(BracketTournamentState::Round3);
}
Runtime::Generator<BracketMatch> BracketTournamentProgress::GetRound4Matches() const {
    return GetRoundMatchesFrom(BracketTournamentState::Round4);
}

// Relies on Round1 to Round4 having the values 1 to 4, both for the comparison and for the cast to
// a round number. GracePeriod is 5, so all four rounds pass then.
Runtime::Generator<BracketMatch> BracketTournamentProgress::GetRoundMatchesFrom(BracketTournamentState round) const {
    // Stops before the range is checked, so a list still too short for a later round raises
    // nothing. With State at Round2, round 3 ends here, while round 1 goes on to slots 0 to 16.
    if (State < round) co_return;
    // No structured binding here: g++ 12 miscompiles them in coroutines.
    const std::pair<int32_t, int32_t> range = GetStartEndIndicesForMatches(static_cast<int32_t>(round));
    for (const BracketMatch& match : GetRoundMatches(range.first, range.second)) co_yield match;
}

// The reference points into Players and holds only until that vector changes.
const Players::PublicPlayer& BracketTournamentProgress::PlayerAt(int32_t playerIndex) const {
    if (playerIndex < 0 || static_cast<size_t>(playerIndex) >= Players.size()) {
        throw Runtime::ArgumentOutOfRangeException("index");
    }
    return Players[static_cast<size_t>(playerIndex)];
}

Runtime::Generator<BracketMatch> BracketTournamentProgress::GetRoundMatches(int32_t startIndex,
                                                                            int32_t endIndex) const {
    // Signed, so that the comparisons below see a negative index as negative instead of converting
    // it to a huge unsigned value.
    const int32_t slots = static_cast<int32_t>(BracketScores.size());
    // A negative start, or an odd range whose last match lacks its second
    // slot, would read outside the list.
    if (endIndex < startIndex || slots < endIndex || startIndex < 0 || (endIndex - startIndex) % 2 != 0) {
        throw Runtime::ArgumentOutOfRangeException(
            "startIndex", "Invalid argument indices: startIndex = " + std::to_string(startIndex) + " endIndex = " +
                              std::to_string(endIndex) + " in a list of " + std::to_string(slots) + " bracket scores");
    }
    // The even length checked above keeps i + 1 below endIndex. For round 3, 24 to 28, i takes 24
    // and 26 and pairs 24 with 25 and 26 with 27. Equal bounds yield nothing.
    for (int32_t i = startIndex; i < endIndex; i += 2) {
        const PlayerBracketScore& a = BracketScores[static_cast<size_t>(i)];
        const PlayerBracketScore& b = BracketScores[static_cast<size_t>(i + 1)];
        // Copies both players, since the pairs hold them by value. A bad index in a later slot
        // shows only after the earlier matches have been yielded.
        const BracketMatch match{{PlayerAt(a.PlayerIndex), a.Score}, {PlayerAt(b.PlayerIndex), b.Score}};
        co_yield match;
    }
}

}  // namespace Brask::Tezra::GameServer::Common::Models::Events::BracketTournament

namespace Brask::Tezra::GameServer::Common::Models::Events::BracketTournament::Extensions {

// GracePeriod (5) gives 4, the last round. SignUp gives 0, which GetStartEndIndicesForMatches
// rejects, so it must be handled before the result is used as a round.
int32_t BracketTournamentExtensions::GetRound(BracketTournamentState state) {
    return std::min(static_cast<int32_t>(state), 4);
}

bool BracketTournamentExtensions::TryGetPlayerScoreIndexAtRound(
    const std::vector<PlayerBracketScore>& playerBracketScores, int32_t playerIndexInPlayersList, int32_t round,
    int32_t& playerScoreIndex) {
    const auto [start, end] = BracketTournamentProgress::GetStartEndIndicesForMatches(round);
    const int32_t slots = static_cast<int32_t>(playerBracketScores.size());
    if (start >= slots || slots < end) {
        throw Runtime::IndexOutOfRangeException("Range startindex: " + std::to_string(start) +
                                                " excludedEndIndex: " + std::to_string(end) +
                                                " is outside of playerBracketScores length: " + std::to_string(slots) +
                                                " (currentRound: " + std::to_string(round) + ").");
    }
    for (int32_t i = start; i < end; ++i) {
        if (playerBracketScores[static_cast<size_t>(i)].PlayerIndex == playerIndexInPlayersList) {
            // The index counts from the start of the whole list, not of the round: a player in the
            // second slot of round 2 gives 17, not 1. The first hit wins.
            playerScoreIndex = i;
            return true;
        }
    }
    // 0 is also a real slot of round 1, so only the return value tells a miss from a hit.
    playerScoreIndex = 0;
    return false;
}

}  // namespace Brask::Tezra::GameServer::Common::Models::Events::BracketTournament::Extensions

#pragma once
// A player's view of one bracket tournament. The bracket's scores are one
// flat list of slots: round 1 at 0-15, round 2 at 16-23, round 3 at 24-27
// and round 4 at 28-29; slots 2k and 2k+1 of a round are its match k.

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "runtime/Enum.h"
#include "runtime/Guid.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/tasks/Generator.h"
#include "runtime/time/DateTime.h"
#include "server/model/players/PublicPlayer.h"

namespace Brask::Tezra::GameServer::Common::Models::Events::BracketTournament {

enum class BracketTournamentState : int32_t {
    SignUp = 0,
    Round1 = 1,
    Round2 = 2,
    Round3 = 3,
    Round4 = 4,
    GracePeriod = 5
};
TEZRA_ENUM(BracketTournamentState, SignUp, Round1, Round2, Round3, Round4, GracePeriod)

// The number of rounds won, 0 to 4.
enum class BracketTournamentRewardTier : int32_t {
    Round1 = 0,
    Round2 = 1,
    Round3 = 2,
    SecondPlace = 3,
    FirstPlace = 4
};
TEZRA_ENUM(BracketTournamentRewardTier, Round1, Round2, Round3, SecondPlace, FirstPlace)

struct PlayerBracketScore {
    // Index into the progress's Players.
    int32_t PlayerIndex = 0;
    int32_t Score = 0;

    bool operator==(const PlayerBracketScore& other) const = default;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("PlayerIndex", s.PlayerIndex);
        v("Score", s.Score);
    }
};
TEZRA_JSON_RECORD(PlayerBracketScore);

// Each side is a player and that player's score; a side travels as
// {"Item1": player, "Item2": score}.
struct BracketMatch {
    std::pair<Players::PublicPlayer, int32_t> PlayerA;
    std::pair<Players::PublicPlayer, int32_t> PlayerB;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("PlayerA", s.PlayerA);
        v("PlayerB", s.PlayerB);
    }
};
TEZRA_JSON_RECORD(BracketMatch);

class BracketTournamentProgress {
public:
    static constexpr int32_t FirstRoundMatchStartIndex = 0;
    static constexpr int32_t SecondRoundMatchStartIndex = 16;
    static constexpr int32_t ThirdRoundMatchStartIndex = 24;
    static constexpr int32_t FourthRoundMatchStartIndex = 28;
    static constexpr int32_t MaxNumberOfMatches = 30;

    Runtime::Guid TournamentId;
    BracketTournamentState State = BracketTournamentState::SignUp;
    std::vector<Players::PublicPlayer> Players;
    std::vector<PlayerBracketScore> BracketScores;
    bool HasSignedUp = false;
    bool HasClaimedRewards = false;
    Runtime::DateTime NextAvailableRun;
    std::optional<Players::PublicPlayer> TournamentWinner;

    // (start, end exclusive) of round 1 to 4; ArgumentOutOfRangeException
    // for any other round.
    static std::pair<int32_t, int32_t> GetStartEndIndicesForMatches(int32_t atRound);

    // Round n's matches; none while State is below round n. Each is a new
    // sequence over this progress, which must outlive it and stay unchanged
    // while it is walked.
    Runtime::Generator<BracketMatch> GetRound1Matches() const;
    Runtime::Generator<BracketMatch> GetRound2Matches() const;
    Runtime::Generator<BracketMatch> GetRound3Matches() const;
    Runtime::Generator<BracketMatch> GetRound4Matches() const;
    // The range is checked on the first advance: ArgumentOutOfRangeException
    // when it is inverted or reaches past the slots. A player index outside
    // Players raises ArgumentOutOfRangeException when its match is built.
    Runtime::Generator<BracketMatch> GetRoundMatches(int32_t startIndex, int32_t endIndex) const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("TournamentId", s.TournamentId);
        v("State", s.State);
        v("Players", s.Players);
        v("BracketScores", s.BracketScores);
        v("HasSignedUp", s.HasSignedUp);
        v("HasClaimedRewards", s.HasClaimedRewards);
        v("NextAvailableRun", s.NextAvailableRun);
        v("TournamentWinner", s.TournamentWinner);
    }

private:
    Runtime::Generator<BracketMatch> GetRoundMatchesFrom(BracketTournamentState round) const;
    const Players::PublicPlayer& PlayerAt(int32_t playerIndex) const;
};
TEZRA_JSON_RECORD(BracketTournamentProgress);

}  // namespace Brask::Tezra::GameServer::Common::Models::Events::BracketTournament

namespace Brask::Tezra::GameServer::Common::Models::Events::BracketTournament::Extensions {

class BracketTournamentExtensions {
public:
    // The smaller of the state's value and 4.
    static int32_t GetRound(BracketTournamentState state);
    // The slot of the player in the round: true and its index, or false and
    // 0. ArgumentOutOfRangeException for a round outside 1 to 4 and when the
    // round's slots lie outside the list.
    static bool TryGetPlayerScoreIndexAtRound(const std::vector<PlayerBracketScore>& playerBracketScores,
                                              int32_t playerIndexInPlayersList, int32_t round,
                                              int32_t& playerScoreIndex);
};

}  // namespace Brask::Tezra::GameServer::Common::Models::Events::BracketTournament::Extensions

#pragma once
// The boards of the score tournament: a tournament's global and local boards
// with their entries, the reward of a finished tournament, and the season's
// board of players.
//
// The derived members of the entries (PlayerId, PlayerPosition, PlayerScore,
// Reward) read the entry's Player and Attempt; with either absent they give
// the empty text, 0 or an empty reward. Those of the two tournament entries
// never appear in JSON; the season entry writes its PlayerId and never reads
// it.

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/json/JsonFwd.h"
#include "server/model/common/ScoreTournamentConfiguration.h"
#include "server/model/events/leaderboards/ILeaderboardPlayerEntry.h"
#include "server/model/players/PublicPlayer.h"
#include "server/model/rewards/Reward.h"
#include "server/model/tournaments/ScoreTournament.h"

namespace Brask::Tezra::GameServer::Common::Models::Tournaments {

// A player's entry on a tournament's global board.
class ScoreTournamentEntry : public virtual Leaderboards::IRankedLeaderboardPlayerEntry {
public:
    std::optional<Players::PublicPlayer> Player;
    std::optional<ScoreTournamentAttempt> Attempt;
    // The configured reward slot of the entry's position.
    std::optional<Configs::ScoreTournamentRewardSlot> ScoreSlot;

    std::string PlayerId() const override;
    int32_t PlayerPosition() const override;
    int32_t PlayerScore() const override;
    // A new EaglePoint reward of the attempt's RewardableXp on every call.
    Rewards::Reward Reward() const override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Player", s.Player);
        v("Attempt", s.Attempt);
        v("ScoreSlot", s.ScoreSlot);
    }
};
TEZRA_JSON_RECORD(ScoreTournamentEntry);

// A player's entry on a tournament's local board.
class LocalScoreTournamentEntry : public virtual Leaderboards::IRankedLeaderboardPlayerEntry {
public:
    std::optional<LocalScoreTournamentAttempt> Attempt;

    std::string PlayerId() const override { return m_playerId; }
    void SetPlayerId(std::string value) { m_playerId = std::move(value); }
    int32_t PlayerPosition() const override;
    int32_t PlayerScore() const override;
    // A copy of the attempt's reward.
    Rewards::Reward Reward() const override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("PlayerId", s.m_playerId);
        v("Attempt", s.Attempt);
    }

private:
    std::string m_playerId;
};
TEZRA_JSON_RECORD(LocalScoreTournamentEntry);

struct ScoreTournamentLeaderboard {
    std::optional<ScoreTournament> Tournament;
    std::vector<ScoreTournamentEntry> TopPlayers;
    std::vector<LocalScoreTournamentEntry> LocalTopPlayers;
    // The local player's global entry.
    std::optional<ScoreTournamentEntry> PlayerEntry;
    std::optional<LocalScoreTournamentEntry> PlayerEntryInLocalLeaderboard;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Tournament", s.Tournament);
        v("TopPlayers", s.TopPlayers);
        v("LocalTopPlayers", s.LocalTopPlayers);
        v("PlayerEntry", s.PlayerEntry);
        v("PlayerEntryInLocalLeaderboard", s.PlayerEntryInLocalLeaderboard);
    }
};
TEZRA_JSON_RECORD(ScoreTournamentLeaderboard);

struct ScoreTournamentXpReward {
    int32_t TournamentId = 0;
    std::optional<ScoreTournamentAttempt> Attempt;
    std::optional<LocalScoreTournamentAttempt> LocalLeaderboardAttempt;
    bool Claimed = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("TournamentId", s.TournamentId);
        v("Attempt", s.Attempt);
        v("LocalLeaderboardAttempt", s.LocalLeaderboardAttempt);
        v("Claimed", s.Claimed);
    }
};
TEZRA_JSON_RECORD(ScoreTournamentXpReward);

// A finished tournament whose reward can be claimed.
struct ClaimableScoreTournament {
    std::optional<ScoreTournamentLeaderboard> Leaderboard;
    std::optional<ScoreTournamentXpReward> Reward;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Leaderboard", s.Leaderboard);
        v("Reward", s.Reward);
    }
};
TEZRA_JSON_RECORD(ClaimableScoreTournament);

// A player's season experience on the season's board.
class ScoreTournamentSeasonEntry : public virtual Leaderboards::ILeaderboardPlayerEntry {
public:
    std::optional<Players::PublicPlayer> Player;
    int32_t SeasonXp = 0;

    std::string PlayerId() const override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Player", s.Player);
        v("SeasonXp", s.SeasonXp);
        if constexpr (std::is_const_v<Self>) {
            const std::optional<std::string> playerId = s.Player ? s.Player->PlayerId : std::nullopt;
            v("PlayerId", playerId);
        }
    }
};
TEZRA_JSON_RECORD(ScoreTournamentSeasonEntry);

struct ScoreTournamentSeasonLeaderboard {
    std::optional<ScoreTournamentSeason> Season;
    std::vector<ScoreTournamentSeasonEntry> TopPlayers;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Season", s.Season);
        v("TopPlayers", s.TopPlayers);
    }
};
TEZRA_JSON_RECORD(ScoreTournamentSeasonLeaderboard);

struct LocalSeasonTournamentLeaderboard {
    std::vector<ScoreTournamentSeasonEntry> LocalSeasonLeaderboard;
    std::optional<int32_t> PlayerLocalSeasonPosition;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("LocalSeasonLeaderboard", s.LocalSeasonLeaderboard);
        v("PlayerLocalSeasonPosition", s.PlayerLocalSeasonPosition);
    }
};
TEZRA_JSON_RECORD(LocalSeasonTournamentLeaderboard);

// An entry of the server's private board; its keys are lower case.
struct PrivateScoreTournamentLeaderboardEntry {
    int32_t score = 0;
    std::string playerId;
    int32_t reward = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("score", s.score);
        v("playerId", s.playerId);
        v("reward", s.reward);
    }
};
TEZRA_JSON_RECORD(PrivateScoreTournamentLeaderboardEntry);

}  // namespace Brask::Tezra::GameServer::Common::Models::Tournaments

/*
 * Plain value records for arena play, each able to be read and written as JSON. A record names its
 * members once, in a static JsonFields template that hands every name and member to the visitor v;
 * Self is deduced, so the same list can serve a const record being written and a mutable one being
 * filled. The TEZRA_JSON_RECORD line after a type pairs with a TEZRA_JSON_RECORD_IMPL line in
 * ArenaRecordsJson.cpp, so a new record needs both. The two leaderboard key types also carry
 * equality and a hash, which the std::hash specialisations at the end pass on to unordered
 * containers.
 */
#pragma once
// The arena records the gateway's arena clients exchange with the game
// server. The competitive-modes subsystem owns them and takes them over from
// here; the run recording and validation data pass through as JSON.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "commons/data_access/RepositoryItemBase.h"
#include "runtime/Enum.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/json/JsonValue.h"
#include "runtime/time/DateTime.h"
#include "server/model/players/PlayerRecords.h"
#include "server/model/players/PublicPlayer.h"
#include "server/model/rewards/Reward.h"
#include "server/ports/competitive/ArenaLeague.h"

namespace Brask::Tezra::Competitive::Arena {

using Reward = GameServer::Common::Models::Rewards::Reward;

// The weekly leaderboards of one league rank in one week.
class WeeklyLeaderboardKeyspace {
public:
    WeeklyLeaderboardKeyspace() = default;
    // Takes the values as given: neither the rank nor the week is range-checked here.
    WeeklyLeaderboardKeyspace(Arena::LeagueName leagueName, int32_t rank, int32_t weekId)
        : m_leagueName(leagueName), m_rank(rank), m_weekId(weekId) {}

    // The type is written Arena::LeagueName because inside this class the plain name LeagueName
    // means this accessor.
    Arena::LeagueName LeagueName() const { return m_leagueName; }
    int32_t Rank() const { return m_rank; }
    int32_t WeekId() const { return m_weekId; }

    // Compares all three members, the same three the hash adds up, so equal keyspaces always hash
    // alike. The reverse does not hold: for one league, rank 2 in week 30 and rank 3 in week 29
    // both add 32, and only this comparison tells them apart.
    bool operator==(const WeeklyLeaderboardKeyspace&) const = default;
    // The sum of the name's value, the rank and the week, wrapping in 32 bits.
    int32_t GetHashCode() const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        // The JSON names are spelled out without the m_ prefix. Renaming a member leaves the JSON
        // unchanged, while changing one of these strings changes the format exchanged with the
        // server.
        v("LeagueName", s.m_leagueName);
        v("Rank", s.m_rank);
        v("WeekId", s.m_weekId);
    }

private:
    // A default-built keyspace is a real value, Vanilla with rank 0 and week 0, and cannot be told
    // from one set to exactly that.
    Arena::LeagueName m_leagueName = Arena::LeagueName::Vanilla;
    int32_t m_rank = 0;
    int32_t m_weekId = 0;
};
TEZRA_JSON_RECORD(WeeklyLeaderboardKeyspace);

// Identifies one leaderboard by its id together with the keyspace it belongs to; the same id under
// another rank or week is a different key.
class WeeklyLeaderboardKey {
public:
    WeeklyLeaderboardKey() = default;
    WeeklyLeaderboardKey(int64_t id, WeeklyLeaderboardKeyspace keyspace) : m_id(id), m_keyspace(keyspace) {}

    int64_t Id() const { return m_id; }
    // Refers into this key, so the reference must not outlive it.
    const WeeklyLeaderboardKeyspace& Keyspace() const { return m_keyspace; }

    bool operator==(const WeeklyLeaderboardKey&) const = default;
    // The id's low 32 bits XOR its high 32 bits, plus the keyspace's hash,
    // wrapping in 32 bits.
    int32_t GetHashCode() const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.m_id);
        // Written as a nested object with its own LeagueName, Rank and WeekId, not flattened
        // beside Id.
        v("Keyspace", s.m_keyspace);
    }

private:
    int64_t m_id = 0;
    WeeklyLeaderboardKeyspace m_keyspace;
};
TEZRA_JSON_RECORD(WeeklyLeaderboardKey);

struct ArenaPlayer {
    // None when the record names no player, which differs from an empty id.
    // InMemoryArenaPlayerBackendCache uses a present value as its map key and skips a record
    // without one.
    std::optional<std::string> PlayerId;
    int32_t SkillRating = 0;
    // Member and enum share a name, so the type has to be qualified with Arena:: here and in the
    // other records that do the same.
    Arena::LeagueName LeagueName = Arena::LeagueName::Vanilla;
    int32_t LeagueRank = 0;
    int32_t SeasonId = 0;
    int32_t WeeklyTrainingId = 0;
    // None means there is no such position; it is kept apart from 0, which is an ordinary value of
    // the field.
    std::optional<int64_t> LastSeasonPosition;
    bool HasPlayedSeason = false;
    WeeklyLeaderboardKey WeeklyLeaderboardId;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("PlayerId", s.PlayerId);
        v("SkillRating", s.SkillRating);
        v("LeagueName", s.LeagueName);
        v("LeagueRank", s.LeagueRank);
        v("SeasonId", s.SeasonId);
        v("WeeklyTrainingId", s.WeeklyTrainingId);
        v("LastSeasonPosition", s.LastSeasonPosition);
        v("HasPlayedSeason", s.HasPlayedSeason);
        v("WeeklyLeaderboardId", s.WeeklyLeaderboardId);
    }
};
TEZRA_JSON_RECORD(ArenaPlayer);

// What is shown of a player: the arena state, the league and the profile.
struct AggregatedArenaPlayerInfo {
    // Held by value, like the other two parts, so a copy of this record is independent of the one
    // it was made from.
    Arena::ArenaPlayer ArenaPlayer;
    ArenaLeague PlayerLeague;
    GameServer::Common::Models::Players::PublicPlayer PublicPlayer;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ArenaPlayer", s.ArenaPlayer);
        v("PlayerLeague", s.PlayerLeague);
        v("PublicPlayer", s.PublicPlayer);
    }
};
TEZRA_JSON_RECORD(AggregatedArenaPlayerInfo);

struct ArenaLeaderboardEntry {
    GameServer::Common::Models::Players::PlayerVisuals Player;
    int32_t Score = 0;
    int32_t Rank = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Player", s.Player);
        v("Score", s.Score);
        v("Rank", s.Rank);
    }
};
TEZRA_JSON_RECORD(ArenaLeaderboardEntry);

// What a season and a weekly training share: an id and a time window.
struct ArenaScheduleEntryBase {
    // The base has no TEZRA_JSON_RECORD line of its own; its fields reach JSON through the two
    // types derived from it.
    int32_t Id = 0;
    Runtime::DateTime StartTime;
    Runtime::DateTime EndTime;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("StartTime", s.StartTime);
        v("EndTime", s.EndTime);
    }
};

// Adds nothing to the base but a distinct type, so a season cannot be passed where a weekly
// training is expected. JsonFields is inherited, which gives both the same JSON shape.
struct ArenaSeason : ArenaScheduleEntryBase {};
TEZRA_JSON_RECORD(ArenaSeason);

struct ArenaWeeklyTraining : ArenaScheduleEntryBase {};
TEZRA_JSON_RECORD(ArenaWeeklyTraining);

struct SeasonInfoResponse {
    // None and an empty list are different states, so check for a value before iterating. The
    // other optional lists in these records follow the same rule.
    std::optional<std::vector<ArenaLeaderboardEntry>> Leaderboard;
    ArenaSeason Season;
    // Carried separately from Leaderboard, so it can be given even when the list has no entry for
    // the player. It is 64 bits wide, while ArenaLeaderboardEntry's Rank has 32; converting from
    // one to the other may narrow.
    int64_t PlayerPosition = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Leaderboard", s.Leaderboard);
        v("Season", s.Season);
        v("PlayerPosition", s.PlayerPosition);
    }
};
TEZRA_JSON_RECORD(SeasonInfoResponse);

struct ClaimSeasonResponse {
    ArenaSeason CurrentSeason;
    Arena::ArenaPlayer ArenaPlayer;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("CurrentSeason", s.CurrentSeason);
        v("ArenaPlayer", s.ArenaPlayer);
    }
};
TEZRA_JSON_RECORD(ClaimSeasonResponse);

struct PlayerSeasonResult {
    std::optional<std::vector<ArenaLeaderboardEntry>> TopPlayers;
    int32_t EndedSeasonId = 0;
    int64_t PlayerPosition = 0;
    Arena::LeagueName PlayerLeague = Arena::LeagueName::Vanilla;
    int32_t PlayerLeagueRank = 0;
    std::optional<std::vector<Reward>> SeasonRewards;
    // Starts as false, so a result that was never filled in reads as a season the player did not
    // play.
    bool DidPlaySeason = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("TopPlayers", s.TopPlayers);
        v("EndedSeasonId", s.EndedSeasonId);
        v("PlayerPosition", s.PlayerPosition);
        v("PlayerLeague", s.PlayerLeague);
        v("PlayerLeagueRank", s.PlayerLeagueRank);
        v("SeasonRewards", s.SeasonRewards);
        v("DidPlaySeason", s.DidPlaySeason);
    }
};
TEZRA_JSON_RECORD(PlayerSeasonResult);

struct WeeklyTrainingInfoResponse {
    std::optional<std::vector<ArenaLeaderboardEntry>> Leaderboard;
    ArenaWeeklyTraining WeeklyTraining;
    int64_t PlayerPosition = 0;
    // A list of reward lists. Only the outer list can be none; an inner one without rewards is
    // simply empty.
    std::optional<std::vector<std::vector<Reward>>> Rewards;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Leaderboard", s.Leaderboard);
        v("WeeklyTraining", s.WeeklyTraining);
        v("PlayerPosition", s.PlayerPosition);
        v("Rewards", s.Rewards);
    }
};
TEZRA_JSON_RECORD(WeeklyTrainingInfoResponse);

struct PlayerWeeklyTrainingResult {
    // The player's own entry, with score and rank together, where PlayerSeasonResult has a bare
    // position beside a list of top players.
    ArenaLeaderboardEntry PlayerLeaderboardEntry;
    int32_t EndedWeeklyTrainingId = 0;
    Arena::LeagueName PlayerLeague = Arena::LeagueName::Vanilla;
    int32_t PlayerLeagueRank = 0;
    std::optional<std::vector<Reward>> WeeklyTrainingRewards;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("PlayerLeaderboardEntry", s.PlayerLeaderboardEntry);
        v("EndedWeeklyTrainingId", s.EndedWeeklyTrainingId);
        v("PlayerLeague", s.PlayerLeague);
        v("PlayerLeagueRank", s.PlayerLeagueRank);
        v("WeeklyTrainingRewards", s.WeeklyTrainingRewards);
    }
};
TEZRA_JSON_RECORD(PlayerWeeklyTrainingResult);

struct ArenaStartupData {
    AggregatedArenaPlayerInfo PlayerInfo;
    // Card ids.
    std::optional<std::vector<std::string>> FlockOfTheDay;
    Runtime::DateTime FlockOfTheDayResetTime;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("PlayerInfo", s.PlayerInfo);
        v("FlockOfTheDay", s.FlockOfTheDay);
        v("FlockOfTheDayResetTime", s.FlockOfTheDayResetTime);
    }
};
TEZRA_JSON_RECORD(ArenaStartupData);

struct ArenaCalibrationRequest {
    bool IsNewPlayer = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("IsNewPlayer", s.IsNewPlayer);
    }
};
TEZRA_JSON_RECORD(ArenaCalibrationRequest);

// What the arena start-up leads to.
enum class ArenaStartupAction {
    // The numbers are fixed explicitly, so inserting or reordering names does not shift the values
    // of the others.
    Calibration = 0,
    Normal = 1,
    EndSeason = 2,
    SeasonProcessing = 3,
    EndWeeklyTraining = 4
};
// Repeats the enumerators by name; keep this list in step with the enum when one is added or
// renamed.
TEZRA_ENUM(ArenaStartupAction, Calibration, Normal, EndSeason, SeasonProcessing, EndWeeklyTraining)

enum class LeagueOutcome { NoChange = 0, Promotion = 1, Demotion = 2 };
TEZRA_ENUM(LeagueOutcome, NoChange, Promotion, Demotion)

enum class MatchOutcome { Win = 0, Loss = 1 };
TEZRA_ENUM(MatchOutcome, Win, Loss)

// The player's own run travels as the recording's JSON (the competitive modes
// write it): the gateway passes it through.
struct SetMatchScoreRequest {
    std::optional<std::string> Ticket;
    Runtime::Json::JsonValue RunRecording;
    Runtime::Json::JsonValue ValidationData;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Ticket", s.Ticket);
        v("RunRecording", s.RunRecording);
        v("ValidationData", s.ValidationData);
    }
};
TEZRA_JSON_RECORD(SetMatchScoreRequest);

struct MatchResult {
    // The rating after and before the match. No field holds the change, so a reader subtracts:
    // 1215 new and 1200 old is a gain of 15.
    int32_t NewSkillRating = 0;
    int32_t OldSkillRating = 0;
    Arena::LeagueOutcome LeagueOutcome = Arena::LeagueOutcome::NoChange;
    // Win is value 0 and the default, so a MatchResult that was never filled in looks like a win
    // with no league change. Do not read the outcome before the record has been filled.
    MatchOutcome Outcome = MatchOutcome::Win;
    int32_t PlayerScore = 0;
    int32_t OpponentScore = 0;
    Arena::LeagueName LeagueName = Arena::LeagueName::Vanilla;
    int32_t LeagueRank = 0;
    std::optional<std::string> MatchId;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("NewSkillRating", s.NewSkillRating);
        v("OldSkillRating", s.OldSkillRating);
        v("LeagueOutcome", s.LeagueOutcome);
        v("Outcome", s.Outcome);
        v("PlayerScore", s.PlayerScore);
        v("OpponentScore", s.OpponentScore);
        v("LeagueName", s.LeagueName);
        v("LeagueRank", s.LeagueRank);
        v("MatchId", s.MatchId);
    }
};
TEZRA_JSON_RECORD(MatchResult);

struct ClaimedStreakRequest {
    int32_t ClaimedStreak = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ClaimedStreak", s.ClaimedStreak);
    }
};
TEZRA_JSON_RECORD(ClaimedStreakRequest);

struct ClaimedStreakResponse {
    // There are no fields to visit, but the empty JsonFields gives this response the same form as
    // every other record.
    template <class V, class Self>
    static void JsonFields(V&, Self&) {}
};
TEZRA_JSON_RECORD(ClaimedStreakResponse);

struct StreakStatusResponse {
    int32_t Completed = 0;
    int32_t Claimed = 0;
    int32_t Resets = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Completed", s.Completed);
        v("Claimed", s.Claimed);
        v("Resets", s.Resets);
    }
};
TEZRA_JSON_RECORD(StreakStatusResponse);

struct ArenaCoinBoostActivation {
    // A start and a length, not an end: activated at 10:00 with 30 minutes, the boost ends at
    // 10:30. PlayerArenaCoinBoost holds an end time instead.
    Runtime::DateTime ActivatedAt;
    int32_t DurationMinutes = 0;
    float Multiplier = 0.0f;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ActivatedAt", s.ActivatedAt);
        v("DurationMinutes", s.DurationMinutes);
        v("Multiplier", s.Multiplier);
    }
};
TEZRA_JSON_RECORD(ArenaCoinBoostActivation);

struct ArenaCoinBoostActivateRequest {
    // Not optional, unlike the lists in the responses: a request without activations holds an
    // empty list.
    std::vector<ArenaCoinBoostActivation> Activations;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Activations", s.Activations);
    }
};
TEZRA_JSON_RECORD(ArenaCoinBoostActivateRequest);

// A player's running boost, stored under the player's id.
class PlayerArenaCoinBoost : public Brask::Commons::System::DataAccess::RepositoryItemBase<Runtime::Guid> {
public:
    Runtime::DateTime Expiry;
    float Multiplier = 0.0f;

    // Another name for the inherited id, not a second stored value, so the two cannot disagree and
    // JSON gets no separate PlayerId field.
    Runtime::Guid PlayerId() const { return Id(); }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        // Visits the base's fields first; without this call they would be missing from the JSON.
        RepositoryItemBase<Runtime::Guid>::JsonFields(v, s);
        v("Expiry", s.Expiry);
        v("Multiplier", s.Multiplier);
    }
};
TEZRA_JSON_RECORD(PlayerArenaCoinBoost);

}  // namespace Brask::Tezra::Competitive::Arena

// Has to be declared before the first unordered container keyed by this type is instantiated.
template <>
struct std::hash<Brask::Tezra::Competitive::Arena::WeeklyLeaderboardKeyspace> {
    size_t operator()(const Brask::Tezra::Competitive::Arena::WeeklyLeaderboardKeyspace& key) const noexcept {
        // Goes through uint32_t so that a negative hash is not sign-extended where size_t has 64
        // bits: -1 becomes 4294967295.
        return static_cast<size_t>(static_cast<uint32_t>(key.GetHashCode()));
    }
};

template <>
struct std::hash<Brask::Tezra::Competitive::Arena::WeeklyLeaderboardKey> {
    size_t operator()(const Brask::Tezra::Competitive::Arena::WeeklyLeaderboardKey& key) const noexcept {
        // Widened without sign extension, as for the keyspace.
        return static_cast<size_t>(static_cast<uint32_t>(key.GetHashCode()));
    }
};

#pragma once
// The arena records the gateway's arena clients exchange with the game
// server. The competitive-modes subsystem owns them and takes them over from
// here; the run recording and validation data pass through as JSON.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Enum.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/json/JsonValue.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Competitive::Arena {

enum class LeagueOutcome { NoChange = 0, Promotion = 1, Demotion = 2 };
TEZRA_ENUM(LeagueOutcome, NoChange, Promotion, Demotion)

enum class MatchOutcome { Win = 0, Loss = 1 };
TEZRA_ENUM(MatchOutcome, Win, Loss)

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
    int32_t NewSkillRating = 0;
    int32_t OldSkillRating = 0;
    Arena::LeagueOutcome LeagueOutcome = Arena::LeagueOutcome::NoChange;
    MatchOutcome Outcome = MatchOutcome::Win;
    int32_t PlayerScore = 0;
    int32_t OpponentScore = 0;
    std::optional<std::string> LeagueName;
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

struct ArenaCoinBoostActivateRequest {
    // The activations as the arena describes them.
    std::vector<Runtime::Json::JsonValue> Activations;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Activations", s.Activations);
    }
};
TEZRA_JSON_RECORD(ArenaCoinBoostActivateRequest);

struct PlayerArenaCoinBoost {
    Runtime::DateTime Expiry;
    float Multiplier = 0.0f;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Expiry", s.Expiry);
        v("Multiplier", s.Multiplier);
    }
};
TEZRA_JSON_RECORD(PlayerArenaCoinBoost);

}  // namespace Brask::Tezra::Competitive::Arena

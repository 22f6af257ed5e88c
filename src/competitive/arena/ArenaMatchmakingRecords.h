/*
 * Describes the matchmaking messages as plain records that list their own JSON fields. JsonFields
 * hands a visitor the key and the member for each field, so one listing can serve reading and
 * writing alike. A macro after each struct declares its JSON support, and a matching one in
 * ArenaMatchmakingRecords.cpp implements it, so a new record needs both.
 */
#pragma once
// The matchmaking records that carry an opponent's recorded run between the
// client and the game server.

#include <cstdint>
#include <optional>
#include <string>

#include "game/ports/competitive/ArenaRunRecording.h"
#include "runtime/json/JsonFwd.h"
#include "server/ports/competitive/ArenaRecords.h"

namespace Brask::Tezra::Competitive::Arena {

using Competitive::ArenaRunRecording;

struct GetMatchRequest {
    // Optional, so that no seed stays distinct from an empty one.
    std::optional<std::string> LevelSeed;
    int32_t Streak = 0;
    int32_t LastPlayedDate = 0;
    std::optional<std::string> MatchingGroup;
    int32_t MinAmountToForceMatchAgainstFakeOpponent = 0;

    // Self is a template parameter so that the object may be const or mutable. A member left out
    // here is not passed to the visitor, and the quoted keys must match what the server uses.
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("LevelSeed", s.LevelSeed);
        v("Streak", s.Streak);
        v("LastPlayedDate", s.LastPlayedDate);
        v("MatchingGroup", s.MatchingGroup);
        v("MinAmountToForceMatchAgainstFakeOpponent", s.MinAmountToForceMatchAgainstFakeOpponent);
    }
};
TEZRA_JSON_RECORD(GetMatchRequest);

struct GetMatchResult {
    AggregatedArenaPlayerInfo OpponentInfo;
    std::optional<std::string> Ticket;
    ArenaRunRecording RunRecording;
    int32_t ExpectedSkillRatingGain = 0;
    int32_t ExpectedSkillRatingLoss = 0;
    std::optional<std::string> LevelSeed;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("OpponentInfo", s.OpponentInfo);
        v("Ticket", s.Ticket);
        v("RunRecording", s.RunRecording);
        v("ExpectedSkillRatingGain", s.ExpectedSkillRatingGain);
        v("ExpectedSkillRatingLoss", s.ExpectedSkillRatingLoss);
        v("LevelSeed", s.LevelSeed);
    }
};
TEZRA_JSON_RECORD(GetMatchResult);

struct GetMatchTicketRequest {
    // The opponent and the recording have the same types as in GetMatchResult, so they can be
    // copied over unchanged.
    AggregatedArenaPlayerInfo OpponentInfo;
    ArenaRunRecording RunRecording;
    std::optional<std::string> Seed;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("OpponentInfo", s.OpponentInfo);
        v("RunRecording", s.RunRecording);
        // The key is "Seed" here but "LevelSeed" in the match request and result; the two are not
        // interchangeable.
        v("Seed", s.Seed);
    }
};
TEZRA_JSON_RECORD(GetMatchTicketRequest);

struct GetMatchTicketResult {
    std::optional<std::string> Ticket;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Ticket", s.Ticket);
    }
};
TEZRA_JSON_RECORD(GetMatchTicketResult);

}  // namespace Brask::Tezra::Competitive::Arena

#pragma once
// The local leaderboard of an event (a mini-meta event's board): what it
// counts and how many players it shows.

#include <cstdint>
#include <string>

#include "runtime/Enum.h"
#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::GameServer::Common::Models::Events {

enum class LeaderboardField : int32_t {
    StarsCollected = 0,
    SpellsUsed = 1,
    PigsPopped = 2,
    FeathersCollected = 3,
    BlackPearlsCollected = 4,
    BirdFlung = 5,
};
TEZRA_ENUM(LeaderboardField, StarsCollected, SpellsUsed, PigsPopped, FeathersCollected, BlackPearlsCollected, BirdFlung)

struct LocalLeaderboardConfiguration {
    LeaderboardField TrackedField = LeaderboardField::StarsCollected;
    std::string TrackedFieldId;
    int32_t MaxNumPlayers = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("TrackedField", s.TrackedField);
        v("TrackedFieldId", s.TrackedFieldId);
        v("MaxNumPlayers", s.MaxNumPlayers);
    }
};
TEZRA_JSON_RECORD(LocalLeaderboardConfiguration);

}  // namespace Brask::Tezra::GameServer::Common::Models::Events

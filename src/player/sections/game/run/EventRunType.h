#pragma once
// The kinds of event run (a run started from a live event).

#include <cstdint>

#include "runtime/Enum.h"

namespace Brask::Tezra::Run {

enum class EventRunType : int32_t {
    Streak = 0,
    Battle = 1,
    ScoreEvent = 2,
    Tutorial = 3,
    Gameplay = 4,
    BracketTournament = 5,
    NewArena = 6,
    PowerGrind = 7,
};
TEZRA_ENUM(EventRunType, Streak, Battle, ScoreEvent, Tutorial, Gameplay, BracketTournament, NewArena, PowerGrind)

}  // namespace Brask::Tezra::Run

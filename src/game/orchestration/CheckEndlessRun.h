#pragma once
// Whether a run is an endless event run: an event run of the battle, score, bracket tournament or
// new arena kind.

#include <cstdint>

#include "player/sections/game/run/RunType.h"
#include "game/orchestration/runs/StartEventRunInfo.h"

namespace Brask::Tezra::Commons {

class CheckEndlessRun {
public:
    CheckEndlessRun() = delete;
    // `startEventRunInfo` is null when the run's start information is no event run's.
    static bool IsEndlessRun(Run::RunType runType, const GameStates::StartEventRunInfo* startEventRunInfo);
    // The event run type as its number.
    static bool IsEndlessRun(Run::RunType runType, int32_t eventType);
};

}  // namespace Brask::Tezra::Commons

#pragma once
// Whether a run is an endless event run: an event run of a super streak, big day, gameplay costume
// or black pearl party event.

#include <cstdint>

#include "game/orchestration/EventRunInfo.h"

namespace Brask::Tezra::Commons {

class CheckEndlessRun {
public:
    CheckEndlessRun() = delete;
    // `startEventRunInfo` is null when the run's start information is no event run's.
    static bool IsEndlessRun(Run::RunType runType, const Run::StartEventRunInfo* startEventRunInfo);
    // The event type as its number.
    static bool IsEndlessRun(Run::RunType runType, int32_t eventType);
};

}  // namespace Brask::Tezra::Commons

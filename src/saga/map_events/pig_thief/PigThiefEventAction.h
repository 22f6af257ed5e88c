#pragma once
// The last thing that happened to a pig thief event and still has to be shown on the map.

#include <cstdint>

#include "runtime/Enum.h"

namespace Brask::Tezra::Saga {

enum class PigThiefEventAction : int32_t {
    None = 0,
    Start = 1,
    WinLevel = 2,
    LoseLevel = 3,
    ThiefEscape = 4,
    TimeoutEvent = 5,
    CompleteEvent = 6,
};
TEZRA_ENUM(PigThiefEventAction, None, Start, WinLevel, LoseLevel, ThiefEscape, TimeoutEvent, CompleteEvent)

}  // namespace Brask::Tezra::Saga

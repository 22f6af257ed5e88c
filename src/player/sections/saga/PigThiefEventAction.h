#pragma once
// The last thing that happened to a pig thief event and still has to be shown on the map, with the
// change of the thief's distance that it brought.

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

// In levels: -1 for a won level or a catch, +1 for a lost level or an escape, else 0. Its
// negation undoes the change while the action waits to be shown.
constexpr int32_t GetThiefDistanceChange(PigThiefEventAction action) {
    switch (action) {
        case PigThiefEventAction::WinLevel:
        case PigThiefEventAction::CompleteEvent:
            return -1;
        case PigThiefEventAction::LoseLevel:
        case PigThiefEventAction::ThiefEscape:
            return 1;
        default:
            return 0;
    }
}

}  // namespace Brask::Tezra::Saga

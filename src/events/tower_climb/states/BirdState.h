#pragma once
// The state of one bird's climb as the event screen, its popups and the analytics show it.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "runtime/Enum.h"

namespace Brask::Tezra::PowerGrind {

enum class BirdState : int32_t {
    // Unlocked, never selected, or at level 0 without cooldown.
    Available = 0,
    // Has won at least one floor of the current climb.
    Started = 1,
    // Climb over with the chapter completed in full.
    Finished = 2,
    // Climb over (stash collected) before the chapter was completed in full.
    PartiallyFinished = 3,
    // The player has not unlocked the bird.
    Locked = 4,
    // The server time is before the bird's cooldown time stamp.
    Cooldown = 5,
};
TEZRA_ENUM(BirdState, Available, Started, Finished, PartiallyFinished, Locked, Cooldown)

class IBirdStateProvider {
public:
    virtual ~IBirdStateProvider() = default;
    virtual BirdState GetState(const std::string& birdId) = 0;
};

}  // namespace Brask::Tezra::PowerGrind

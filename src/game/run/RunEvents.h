#pragma once
// What the run itself announces on the event bus.

#include <memory>

#include "bootstrap/ports/run/RunServices.h"

namespace Brask::Tezra::Run {

// Sent by the run when its first room activates.
struct RunStartedEventArgs {
    std::shared_ptr<StartRunInfo> RunInfo;
};

// RoomObjectiveCompletedEventArgs: game/run/RoomEvents.h.

}  // namespace Brask::Tezra::Run

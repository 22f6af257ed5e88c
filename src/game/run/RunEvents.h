#pragma once
// What the run itself announces on the event bus.

#include <memory>

#include "bootstrap/ports/run/RunServices.h"

namespace Brask::Tezra::Run {

// Sent by the run when its first room activates.
struct RunStartedEventArgs {
    std::shared_ptr<StartRunInfo> RunInfo;
};

class Objective;
class IRoom;

// An objective of a room was completed (Room: the room it belongs to).
struct RoomObjectiveCompletedEventArgs {
    Tezra::Run::Objective* Objective = nullptr;
    IRoom* Room = nullptr;
};

}  // namespace Brask::Tezra::Run

#pragma once
// The run state's snapshots around the construction of a room: "take" when a room is built,
// "restore" when it is reloaded. Each listener keeps what it needs to put back.

#include <cstdint>

#include "runtime/Enum.h"

namespace Brask::Tezra::GameStates {

struct RoomSnapshotEventArgs {
    enum class Action : int32_t {
        TakePreConstruction = 0,
        TakePostConstruction = 1,
        RestorePreConstruction = 2,
        RestorePostConstruction = 3,
    };

    Action EventAction = Action::TakePreConstruction;
};

// What keeps room state across a reload hears the snapshots through this.
class IRoomSnapshotEventListener {
public:
    virtual ~IRoomSnapshotEventListener() = default;
    virtual void OnRoomSnapshotEventReceived(const RoomSnapshotEventArgs& args) = 0;
};

}  // namespace Brask::Tezra::GameStates

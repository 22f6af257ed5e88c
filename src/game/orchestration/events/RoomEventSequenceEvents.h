#pragma once
// A room's event sequences as they begin and complete; sent on the event bus by the room's event
// component. Declared here for the level objects that hear them until the game states and run
// orchestration subsystem brings the room event that sends them.

#include <cstdint>

#include "runtime/Enum.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::GameStates {

enum class RoomEventSequence : int32_t {
    PreConstructionSequence = 0,
    PostConstructionSequence = 1,
    WaitForShowBossDelay = 2,
    RoomCompletedSequence = 3,
};
TEZRA_ENUM(RoomEventSequence, PreConstructionSequence, PostConstructionSequence, WaitForShowBossDelay,
           RoomCompletedSequence)

enum class RoomEventSequencePhase : int32_t { SequenceBegan = 0, SequenceCompleted = 1 };
TEZRA_ENUM(RoomEventSequencePhase, SequenceBegan, SequenceCompleted)

struct RoomEventSequenceEventArgs {
    // The room event that sends it.
    Engine::GameObject* RoomEvent = nullptr;
    RoomEventSequence Sequence = RoomEventSequence::PreConstructionSequence;
    RoomEventSequencePhase Phase = RoomEventSequencePhase::SequenceBegan;
};

}  // namespace Brask::Tezra::GameStates

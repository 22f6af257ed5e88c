#pragma once
// What a room and its scripted sequences announce on the event bus.

#include <cstdint>

#include "runtime/Enum.h"

namespace Brask::Tezra::Run {

class IObjective;
class IRoom;
class IRoomEventSequences;

// An objective of the room completed (primary or not).
struct RoomObjectiveCompletedEventArgs {
    IObjective* Objective = nullptr;
    IRoom* Room = nullptr;
};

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

// The run state lets the room present its boss, if it has one; the boss shows itself.
struct ShowBossIfThereIsAnyEventArgs {};

// A room's scripted sequence began or completed; the room event sends it.
struct RoomEventSequenceEventArgs {
    IRoomEventSequences* RoomEvent = nullptr;
    RoomEventSequence Sequence = RoomEventSequence::PreConstructionSequence;
    RoomEventSequencePhase Phase = RoomEventSequencePhase::SequenceBegan;
};

}  // namespace Brask::Tezra::Run

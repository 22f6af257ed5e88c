#pragma once
// A room's scripted sequences as the room runs them: each routine announces its begin and end
// (RoomEventSequenceEventArgs) and finishes when the sequence has. The room events (the component
// of the game states' room events) implement it; a room without one runs its stages as empty steps.

#include "engine/routines/Routine.h"

namespace Brask::Tezra::Run {

class IRoomEventSequences {
public:
    virtual ~IRoomEventSequences() = default;
    virtual Engine::Routine RunPreConstructionSequence() = 0;
    virtual Engine::Routine RunPostConstructionSequence() = 0;
    virtual Engine::Routine WaitForShowBossDelay() = 0;
    virtual Engine::Routine RunRoomCompletedSequence() = 0;
};

}  // namespace Brask::Tezra::Run

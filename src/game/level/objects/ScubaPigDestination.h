#pragma once
// ScubaPigDestination: a home the level places for a scuba pig under water. The first scuba pig
// that asks takes it and is moved onto it; it stays taken for the rest of the room.
//
// Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"

namespace Brask::Tezra::Run {

class ScubaPigDestination : public KXBehaviour {
public:
    bool IsOccupied() const noexcept { return m_isOccupied; }
    // Moves the pig's object (and its body) onto the destination and marks it occupied.
    void TeleportHere(KXBehaviour* pig);

private:
    bool m_isOccupied = false;
};

}  // namespace Brask::Tezra::Run

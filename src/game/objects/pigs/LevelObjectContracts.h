#pragma once
// What the run's destructibles use of the pigs, hazards and level objects of subsystem 13 that is
// not built yet: the components a reset removes and the quantum pig of a linked object. That
// subsystem replaces them; each keeps the part the destructibles rely on.
//
// Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"

namespace Brask::Tezra::Run {

// Added by a wind tunnel to a body inside it; removed when the body's values are reset.
class WindTunnelAffectee : public KXBehaviour {};

// Slime that a slime effect adds to an object; removed when the object's destructible resets.
class ProceduralSnot : public KXBehaviour {};

// A pig linked to one object of its room: when either dies, the other follows.
class QuantumPig : public KXBehaviour {
public:
    QuantumPig();
    // The linked object died: the pig dies (through its destructible, scored) 1 second later.
    virtual void OnObjectDestroy();

private:
    void DieFromLink();
};

}  // namespace Brask::Tezra::Run

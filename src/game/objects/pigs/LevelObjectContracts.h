#pragma once
// What the run's destructibles use of the pigs, hazards and level objects: the components a reset
// removes and the quantum pig of a linked object. The slime and the quantum pig's link logic are
// stand-ins until the functional pigs bring them; each keeps the part the destructibles rely on.
//
// Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "game/objects/hazards/WindTunnelAffectee.h"
#include "game/objects/pigs/Pig.h"

namespace Brask::Tezra::Run {

// Slime that a slime effect adds to an object; removed when the object's destructible resets.
class ProceduralSnot : public KXBehaviour {};

// A pig linked to one object of its room: when either dies, the other follows.
class QuantumPig : public Pig {
public:
    QuantumPig();
    PigType GetPigType() const override { return PigType::Grubling; }
    // The linked object died: the pig dies (through its destructible, scored) 1 second later.
    virtual void OnObjectDestroy();

private:
    void DieFromLink();
};

}  // namespace Brask::Tezra::Run

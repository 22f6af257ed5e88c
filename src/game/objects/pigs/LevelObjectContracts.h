#pragma once
// What the run's destructibles use of the pigs, hazards and level objects: the quantum pig of a
// linked object. Its link logic is a stand-in until the functional pigs bring it; it keeps the part
// the destructibles rely on.
//
// Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "game/objects/hazards/WindTunnelAffectee.h"
#include "game/objects/pigs/Pig.h"

namespace Brask::Tezra::Run {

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

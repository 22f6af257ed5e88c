#pragma once
// What the run's destructibles use of the pigs, hazards and level objects: the quantum pig of a
// linked object. Its link logic is a stand-in until the functional pigs bring it; it keeps the part
// the destructibles rely on.
//
// Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "game/objects/hazards/WindTunnelAffectee.h"
#include "game/objects/pigs/Pig.h"

namespace Brask::Tezra::Run {

class QuantumPigLinkedObject;
class RoomItem;

// A pig linked to one object of its room: when either dies, the other follows.
class QuantumPig : public Pig {
public:
    QuantumPig();
    PigType GetPigType() const override { return PigType::Grubling; }
    // The linked object died: the pig dies (through its destructible, scored) 1 second later.
    virtual void OnObjectDestroy();
    // Links the pig to a room item: the item's object gets the linked-object component, kept as
    // the pig's linked object.
    virtual QuantumPigLinkedObject* CreateLinkedObjectComponent(RoomItem* item);
    QuantumPigLinkedObject* LinkedObject() const noexcept { return m_linkedObject.Get(); }

private:
    void DieFromLink();

    Engine::Ref<QuantumPigLinkedObject> m_linkedObject;
};

}  // namespace Brask::Tezra::Run

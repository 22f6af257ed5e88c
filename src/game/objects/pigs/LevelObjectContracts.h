#pragma once
// What the run's destructibles use of the pigs, hazards and level objects of subsystem 13 that is
// not built yet: the components a reset removes and the quantum pig of a linked object. That
// subsystem replaces them; each keeps the part the destructibles rely on.
//
// Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"

namespace Brask::Tezra::Run {

class QuantumPigLinkedObject;
class RoomItem;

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
    // Links the pig to a room item: the item's object gets the linked-object component, kept as
    // the pig's linked object.
    virtual QuantumPigLinkedObject* CreateLinkedObjectComponent(RoomItem* item);
    QuantumPigLinkedObject* LinkedObject() const noexcept { return m_linkedObject.Get(); }

private:
    void DieFromLink();

    Engine::Ref<QuantumPigLinkedObject> m_linkedObject;
};

}  // namespace Brask::Tezra::Run

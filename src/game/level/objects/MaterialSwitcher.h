#pragma once
// What the pigs use of the level's material switcher, which turns the current room's convertible
// blocks into another material. Its conversion is the level objects' own and comes with them; until
// then a switcher converts nothing.
//
// Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "game/run/DestructibleEvents.h"

namespace Brask::Tezra::Run {

class MaterialSwitcher : public KXBehaviour {
public:
    // Turns every convertible block of the current room that has another material into `material`
    // (Wood, Rock or Ice).
    virtual void TransformAllBlocksInRoom(DestructibleMaterial material) { (void)material; }
};

}  // namespace Brask::Tezra::Run

#pragma once
// The damageable part of blocks, props, TNT boxes and pigs as a launched bird sees it when it
// breaks one: its material (which chooses the bird's factors) and its 2D collider. The run,
// rooms and scoring subsystem (10) brings the health, damage states and listeners; until then a
// destructible is this much.
//
// Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "game/run/DestructibleEvents.h"

namespace Brask::Tezra::Run {

class Destructible : public KXBehaviour {
public:
    DestructibleMaterial m_destructibleMaterial = DestructibleMaterial::Wood;
};

}  // namespace Brask::Tezra::Run

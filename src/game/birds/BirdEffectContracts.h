#pragma once
// What the run's destructibles use of the birds and abilities, by the names they use: the visual
// effect a reset ends, the pink bird's bubble that may hold an object, and the mark of an object
// the absorbing ability is swallowing.
//
// Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "game/birds/abilities/PinkaBubble.h"
#include "game/birds/abilities/lyssa/Absorbable.h"
#include "game/birds/effects/VisualEffect.h"

namespace Brask::Tezra::Run {

using Gameplay::VFX::VisualEffect;
using Gameplay::VFX::VisualEffectPlayEventArgs;

// On an object that the absorbing bird ability is swallowing.
using Birds::Abilities::Lyssa::Absorb::Absorbable;

}  // namespace Brask::Tezra::Run

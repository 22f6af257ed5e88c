#pragma once
// What the run's destructibles use of the birds and abilities: the visual effect a reset ends (the
// real one, from effects/VisualEffect.h), and, not built yet, the mark of an object the absorbing
// ability is swallowing (the pink bird's bubble is the real one, from abilities/PinkaBubble.h). The abilities code
// replaces those; each keeps the part the destructibles rely on.
//
// Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "game/birds/abilities/PinkaBubble.h"
#include "game/birds/effects/VisualEffect.h"

namespace Brask::Tezra::Run {

using Gameplay::VFX::VisualEffect;
using Gameplay::VFX::VisualEffectPlayEventArgs;

// On an object that the absorbing bird ability is swallowing.
class Absorbable : public KXBehaviour {};

}  // namespace Brask::Tezra::Run

#pragma once
// What the run's destructibles use of the birds and abilities: the visual effect a reset ends (the
// real one, from effects/VisualEffect.h), and, not built yet, the pink bird's bubble that may hold
// an object and the mark of an object the absorbing ability is swallowing. The abilities code
// replaces those; each keeps the part the destructibles rely on.
//
// Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "game/birds/effects/VisualEffect.h"

namespace Brask::Tezra::Run {

using Gameplay::VFX::VisualEffect;
using Gameplay::VFX::VisualEffectPlayEventArgs;

// The pink bird's bubble holding an object.
class PinkaObjectBubble : public KXBehaviour {};
// The animator of that bubble; its whole scene object goes with it.
class PinkaBubbleAnimator : public KXBehaviour {};

// On an object that the absorbing bird ability is swallowing.
class Absorbable : public KXBehaviour {};

}  // namespace Brask::Tezra::Run

#pragma once
// What the run's destructibles use of the birds and abilities that is not built yet: the visual
// effect a reset ends, the pink bird's bubble that may hold an object, and the mark of an object
// the absorbing ability is swallowing. The effects and abilities code replaces them; each keeps
// the part the destructibles rely on.
//
// Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "game/objects/cameras/CameraShakeType.h"

namespace Brask::Tezra::Run {

// A visual effect instance.
class VisualEffect : public KXBehaviour {
public:
    // Ends the effect at once (without an effect pool: destroys its scene object).
    virtual void Kill();

    // The camera shake its playing asks for, after m_cameraShakeDelay seconds.
    Gameplay::VFX::CameraShakeType m_cameraShake = Gameplay::VFX::CameraShakeType::None;
    float m_cameraShakeDelay = 0.0f;
};

// A visual effect started playing.
struct VisualEffectPlayEventArgs {
    Tezra::Run::VisualEffect* VisualEffect = nullptr;
};

// The pink bird's bubble holding an object.
class PinkaObjectBubble : public KXBehaviour {};
// The animator of that bubble; its whole scene object goes with it.
class PinkaBubbleAnimator : public KXBehaviour {};

// On an object that the absorbing bird ability is swallowing.
class Absorbable : public KXBehaviour {};

}  // namespace Brask::Tezra::Run

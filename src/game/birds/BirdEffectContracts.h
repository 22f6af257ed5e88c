#pragma once
// What the run's destructibles use of the birds and abilities that is not built yet: the visual
// effect a reset ends and the mark of an object
// the absorbing ability is swallowing. The effects and abilities code replaces them; each keeps
// the part the destructibles rely on.
//
// Main thread only.

#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "game/objects/cameras/CameraShakeType.h"
#include "game/birds/abilities/PinkaBubble.h"

namespace Brask::Tezra::Run {

// A visual effect instance (or template): the particle systems and animators below its object.
class VisualEffect : public KXBehaviour {
public:
    // Ends the effect at once (without an effect pool: destroys its scene object).
    virtual void Kill();
    // Plays the particle systems below the object, enables its animators and announces the play
    // (VisualEffectPlayEventArgs, which carries the sound event name).
    virtual void Play();
    // Stops emitting; live particles play out.
    virtual void Stop();
    // Tints the particles' start colour; ignored unless m_useTint is set.
    void SetTint(Engine::Color tint);
    bool IsPlaying() const noexcept { return m_playing; }

    std::string m_soundEventName;
    bool m_useTint = false;
    bool m_inheritRotation = true;
    bool m_childToCamera = false;

    // The camera shake its playing asks for, after m_cameraShakeDelay seconds.
    Gameplay::VFX::CameraShakeType m_cameraShake = Gameplay::VFX::CameraShakeType::None;
    float m_cameraShakeDelay = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_soundEventName", s.m_soundEventName);
        v("m_useTint", s.m_useTint);
        v("m_inheritRotation", s.m_inheritRotation);
        v("m_childToCamera", s.m_childToCamera);
        v("m_cameraShake", s.m_cameraShake);
        v("m_cameraShakeDelay", s.m_cameraShakeDelay);
    }

private:
    bool m_playing = false;
};

// A visual effect started playing.
struct VisualEffectPlayEventArgs {
    Tezra::Run::VisualEffect* VisualEffect = nullptr;
};

// On an object that the absorbing bird ability is swallowing.
class Absorbable : public KXBehaviour {};

}  // namespace Brask::Tezra::Run

#pragma once
// VisualEffect: the component on every visual-effect object. It plays and stops the particle
// systems and animators it found at creation, tints them, announces each play on the event bus
// (for its sound and camera shake) and, when it belongs to a pool, goes back to the pool once its
// particles have died out. AutoDestroyParticles removes an unpooled effect object the same way.
//
// The play announcement is one VisualEffectPlayEventArgs shared by every effect and refilled for
// each play: listeners read it during the call and keep nothing of it.
//
// Main thread only.

#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "game/objects/cameras/CameraShakeType.h"

namespace Engine {
class Animator;
class ParticleSystem;
class TextMesh;
}  // namespace Engine

namespace Brask::Tezra::Gameplay::VFX {

class VisualEffectPool;

class VisualEffect : public KXBehaviour {
public:
    bool IsInitializedForPooling() const noexcept { return m_isInitializedForPooling; }
    bool InheritRotation() const noexcept { return m_inheritRotation; }
    bool ChildToCamera() const noexcept { return m_childToCamera; }
    CameraShakeType CameraShake() const noexcept { return m_cameraShake; }
    float CameraShakeDelay() const noexcept { return m_cameraShakeDelay; }

    // Plays every particle system, enables every animator and announces the play.
    virtual void Play();
    // Stops every particle system and disables every animator.
    virtual void Stop();
    // Sets the particles' start colour and the text mesh's colour; nothing unless m_useTint.
    void SetTint(Engine::Color color);
    // The pool this copy belongs to; a copy whose pool is gone (null) destroys itself when killed.
    void InitializeForPooling(VisualEffectPool* pool);
    // A pooled copy returns to its pool under its own name; an unpooled effect destroys its object.
    virtual void Kill();

    bool m_useTint = false;
    bool m_inheritRotation = true;
    bool m_childToCamera = false;
    std::string m_soundEventName;
    bool m_playSoundIfOffscreen = false;
    CameraShakeType m_cameraShake = CameraShakeType::None;
    float m_cameraShakeDelay = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_useTint", s.m_useTint);
        v("m_inheritRotation", s.m_inheritRotation);
        v("m_childToCamera", s.m_childToCamera);
        v("m_soundEventName", s.m_soundEventName);
        v("m_playSoundIfOffscreen", s.m_playSoundIfOffscreen);
        v("m_cameraShake", s.m_cameraShake);
        v("m_cameraShakeDelay", s.m_cameraShakeDelay);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    bool m_isInitializedForPooling = false;
    VisualEffectPool* m_effectPool = nullptr;
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_particleSystems;
    std::vector<Engine::Ref<Engine::Animator>> m_animators;
    Engine::Ref<Engine::TextMesh> m_textMesh;
};

// A visual effect started playing. Not a GameBaseEventArgs: it carries its own sender.
struct VisualEffectPlayEventArgs {
    Gameplay::VFX::VisualEffect* VisualEffect = nullptr;
    std::string SoundEventName;
    bool PlaySoundIfOffscreen = false;

    void Set(Gameplay::VFX::VisualEffect* visualEffect, const std::string& soundEventName, bool playSoundIfOffscreen) {
        VisualEffect = visualEffect;
        SoundEventName = soundEventName;
        PlaySoundIfOffscreen = playSoundIfOffscreen;
    }
};

// Destroys its object once none of the particle systems it found at creation is alive.
class AutoDestroyParticles : public KXBehaviour {
protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_particleSystems;
};

}  // namespace Brask::Tezra::Gameplay::VFX

#pragma once
// The pink bird's bubbles: the drawing (PinkaBubbleAnimator, on the bubble template, with the
// toolkit's scale tween whose target its owners set) and the bubble that holds a caught body
// (PinkaObjectBubble, added to the caught collider's object). A caught body floats against its
// gravity for its duration, then its bubble pops. A destructible that dies removes both kinds
// among its descendants.
//
// Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Animator;
class GameObject;
class ParticleSystem;
class Rigidbody2D;
}  // namespace Engine

namespace Brask::Tezra::Run {

class PinkaBubbleAnimator : public KXBehaviour {
public:
    static constexpr const char* kExplodeTrigger = "Explode";
    static constexpr const char* kPopSound = "Birds/Pink/BubblePop";

    // Pops: the animator's "Explode", the pop sound on this object, and the object goes
    // m_timeToLiveAfterPop seconds of game time later. `flip`: the pop particles run backwards.
    void TriggerEnd(bool flip);
    // Spawns the pop particles under the bubble (the pop animation calls it).
    void ShowParticles();
    // Sets the target of the scale tween on this object, if it has one.
    void SetTargetScale(float scale);

    Engine::ParticleSystem* Particles() const noexcept { return m_particles.Get(); }
    bool FlipGravity() const noexcept { return m_flipGravity; }

    // A particle-system template.
    Engine::Ref<Engine::GameObject> m_particlePrefab;
    float m_timeToLiveAfterPop = 1.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_particlePrefab", s.m_particlePrefab);
        v("m_timeToLiveAfterPop", s.m_timeToLiveAfterPop);
    }

protected:
    void Start() override;

private:
    Engine::Ref<Engine::Animator> m_animator;
    Engine::Ref<Engine::ParticleSystem> m_particles;
    bool m_flipGravity = false;
};

class PinkaObjectBubble : public KXBehaviour {
public:
    // False (and the component removes itself) when its own object has no 2D rigid body; else the
    // bubble is drawn around the body and it floats for `duration` seconds.
    bool Init(PinkaBubbleAnimator* bubbleTemplate, float duration, float gravityScale, float horizontalVelocity);

    Engine::Rigidbody2D* AttachedBody() const noexcept { return m_rigidBody.Get(); }
    PinkaBubbleAnimator* Bubble() const noexcept { return m_bubble.Get(); }
    bool FloatingEnabled() const noexcept { return m_floatingEnabled; }
    float Duration() const noexcept { return m_duration; }
    float HorizontalVelocity() const noexcept { return m_horizontalVelocity; }

protected:
    void FixedUpdate() override;

private:
    Engine::Ref<Engine::Rigidbody2D> m_rigidBody;
    Engine::Ref<PinkaBubbleAnimator> m_bubble;
    float m_bubbleGravityScale = 0.0f;
    float m_duration = 0.0f;
    float m_timePassed = 0.0f;
    bool m_floatingEnabled = false;
    float m_horizontalVelocity = 0.0f;
    float m_gravityMagnitude = 0.0f;
};

// True when the body carries a GravityZoneAffectee whose gravity points up.
bool IsInReversedGravity(const Engine::Rigidbody2D* body);

// An active copy of `original` at that pose (templates are inactive prototypes).
Engine::GameObject* SpawnCopy(const Engine::GameObject* original, Engine::Vector3 position);

}  // namespace Brask::Tezra::Run

#pragma once
// The pink bird's bubble: activated in mid-air, or by itself m_timeToActivateAfterCollision
// seconds (physics steps) after the first damaging collision, the bubble lifts the bird against its
// gravity along m_gravityScaleCurve for m_totalActiveTime, slows its horizontal speed, and catches
// every loose body its trigger touches in a PinkaObjectBubble of its own. CalculateForce is the
// one lift rule of the bird and the caught bodies.
//
// An activation by the countdown is neither counted nor announced as a triggered ability.
// Main thread only.

#include <cstdint>

#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Ref.h"
#include "game/birds/abilities/PinkaBubble.h"
#include "game/birds/abilities/ShootableAbility.h"
#include "runtime/Event.h"

namespace Engine {
class CircleCollider2D;
class Collider2D;
class GameObject;
class Rigidbody2D;
}  // namespace Engine

namespace Brask::Tezra::Run {

struct PinkaBubbleCollidedEventArgs {
    Engine::Collider2D* OtherCollider = nullptr;
};

// The bubble's trigger; reports what enters it once initialised.
class PinkaBubbleCollisionDetection : public KXBehaviour, public Engine::ICollisionHandler2D {
public:
    Runtime::EventSource<const PinkaBubbleCollidedEventArgs&>& OnCollision() { return m_onCollision; }

    // Takes the circle collider of its object, sets its radius and disables it.
    void Init(float radius);
    // Enabling also reports every collider overlapping the circle right now, in the order found.
    void SetCollisionEnabled(bool enabled);
    bool IsInitialized() const noexcept { return m_isInitialized; }

    void OnTriggerEnter2D(Engine::Collider2D& other) override;

private:
    void Report(Engine::Collider2D* collider);

    Runtime::Event<const PinkaBubbleCollidedEventArgs&> m_onCollision;
    PinkaBubbleCollidedEventArgs m_event;
    Engine::Ref<Engine::CircleCollider2D> m_collider;
    bool m_isInitialized = false;
};

// Sent at activation with the bird's object.
struct PinkBirdAbilityEventArgs : GameStates::GameBaseEventArgs {
    using GameStates::GameBaseEventArgs::GameBaseEventArgs;
};
// The bird audio plays the bubble sound on `go`.
struct PinkaBubbleAudioEventArgs {
    Engine::GameObject* go = nullptr;
};

class PinkBirdAbility : public ShootableAbility {
public:
    enum class AbilityState : int32_t { Idle = 0, Triggered = 1, Active = 2, Inactive = 3 };

    // The force that lifts `body` by `gravityScale` times the gravity's pull (along its gravity
    // zone's direction, else down), cancels its own gravity and wind push, and pushes it by
    // `horizontalForce` per unit of mass along x.
    static Engine::Vector2 CalculateForce(const Engine::Rigidbody2D* body, float gravityMagnitude, float gravityScale,
                                          float horizontalForce);

    bool ClickedInMidAir() override;
    // Replaces the base: only an idle bubble starts its countdown.
    void DisableAbilityBecauseOfCollision() override;

    AbilityState State() const noexcept { return m_state; }
    bool ActivatedDueToCollision() const noexcept { return m_activatedDueToCollision; }
    PinkaBubbleAnimator* InitialBubble() const noexcept { return m_initialBubble.Get(); }

    float m_radius = 0.0f;
    Engine::Ref<PinkaBubbleAnimator> m_bubblePrefab;
    Engine::Ref<Engine::GameObject> m_particlesPrefab;
    float m_timeToActivateAfterCollision = 0.0f;
    float m_totalActiveTime = 0.0f;
    float m_slowdownTime = 0.2f;
    float m_horizontalVelocityDampener = 0.5f;
    float m_collisionGravityMultiplier = 0.5f;
    Engine::AnimationCurve m_gravityScaleCurve;
    float m_bubbleDuration = 2.0f;
    float m_maxBubbleRandomTimeOffset = 2.0f;
    float m_bubbleGravityScale = 0.0f;
    float m_bubbleHorizontalVelocityMultiplier = 1.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        ShootableAbility::SceneFields(v, s);
        v("m_radius", s.m_radius);
        v("m_bubblePrefab", s.m_bubblePrefab);
        v("m_particlesPrefab", s.m_particlesPrefab);
        v("m_timeToActivateAfterCollision", s.m_timeToActivateAfterCollision);
        v("m_totalActiveTime", s.m_totalActiveTime);
        v("m_slowdownTime", s.m_slowdownTime);
        v("m_horizontalVelocityDampener", s.m_horizontalVelocityDampener);
        v("m_collisionGravityMultiplier", s.m_collisionGravityMultiplier);
        v("m_gravityScaleCurve", s.m_gravityScaleCurve);
        v("m_bubbleDuration", s.m_bubbleDuration);
        v("m_maxBubbleRandomTimeOffset", s.m_maxBubbleRandomTimeOffset);
        v("m_bubbleGravityScale", s.m_bubbleGravityScale);
        v("m_bubbleHorizontalVelocityMultiplier", s.m_bubbleHorizontalVelocityMultiplier);
    }

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void ActivateAbility();
    void StepActive();
    void OnPinkaBubbleCollision(const PinkaBubbleCollidedEventArgs& args);

    float m_elapsedTime = 0.0f;
    float m_initialHorizontalVelocity = 0.0f;
    float m_gravityMagnitude = 0.0f;
    Engine::Ref<PinkaBubbleAnimator> m_initialBubble;
    AbilityState m_state = AbilityState::Idle;
    bool m_activatedDueToCollision = false;
    Engine::Ref<PinkaBubbleCollisionDetection> m_bubbleCollisionDetection;
    Runtime::Connection m_collisionConnection;
};

}  // namespace Brask::Tezra::Run

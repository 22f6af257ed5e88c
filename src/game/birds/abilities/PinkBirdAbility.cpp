/*
 * Runs the bubble as a one-way state machine: Idle, optionally Triggered, then Active, then
 * Inactive. A mid-air click or a collision starts it, and the physics step counts down, pushes the
 * bird and ends the effect. Contacts travel from the trigger component through an event to the
 * ability, which gives a qualifying body its own floating component. Awake has to come first,
 * because it prepares the trigger, subscribes to it and reads the gravity strength used for the
 * lift.
 */
#include "game/birds/abilities/PinkBirdAbility.h"

#include <algorithm>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "game/level/objects/GravityScaleZone.h"
#include "game/objects/hazards/WindTunnelAffectee.h"

namespace Brask::Tezra::Run {

// ---- PinkaBubbleCollisionDetection -----------------------------------------------------------

void PinkaBubbleCollisionDetection::Init(float radius) {
    // The reference is stored even when no collider exists; SetCollisionEnabled then returns
    // early, so a missing collider disables detection without an error.
    auto* collider = GetComponent<Engine::CircleCollider2D>();
    m_collider = collider;
    if (collider != nullptr) {
        collider->SetRadius(radius);
        collider->SetEnabled(false);
    }
    m_event = PinkaBubbleCollidedEventArgs{};
    m_isInitialized = true;
}

void PinkaBubbleCollisionDetection::SetCollisionEnabled(bool enabled) {
    Engine::CircleCollider2D* collider = m_collider.Get();
    if (collider == nullptr) return;
    collider->SetEnabled(enabled);
    // Disabling stops here. Enabling goes on to query the circle around this object's x and y; z
    // plays no part in the 2D physics.
    if (!enabled) return;
    Engine::Vector3 position = Transform()->Position();
    for (Engine::Collider2D* found :
         Engine::Physics2D::OverlapCircleAll(Engine::Vector2(position.x, position.y), collider->Radius())) {
        Report(found);
    }
}

void PinkaBubbleCollisionDetection::OnTriggerEnter2D(Engine::Collider2D& other) {
    // Contacts that arrive before Init are dropped.
    if (m_isInitialized) Report(&other);
}

void PinkaBubbleCollisionDetection::Report(Engine::Collider2D* collider) {
    // One argument object is reused for every report and passed by reference, so a subscriber must
    // read the collider during the call and not keep the reference.
    m_event.OtherCollider = collider;
    if (m_onCollision.HasSubscribers()) m_onCollision.Raise(m_event);
}

// ---- PinkBirdAbility ------------------------------------------------------------------------

Engine::Vector2 PinkBirdAbility::CalculateForce(const Engine::Rigidbody2D* body, float gravityMagnitude,
                                                float gravityScale, float horizontalForce) {
    // The result is zero without a body. Otherwise the body's own gravity scale is added to the
    // requested one, so the first part cancels its weight and the rest is net lift. With gravity
    // 10 pointing down, gravityScale 0.5, body scale 1, mass 2 and no wind, the force is 10 * 1.5
    // * 2 = 30 up against a weight of 20, leaving 10 up. Wind is subtracted after the mass factor,
    // so it is not scaled by mass.
    if (body == nullptr) return Engine::Vector2::Zero();
    Engine::Vector2 direction(0.0f, -1.0f);
    if (const auto* affectee = body->GetComponent<GravityZoneAffectee>()) {
        // The zone's vector is used as it is, without normalising, so its length scales the lift
        // as well as its direction.
        Engine::Vector3 zone = affectee->GravityDirection();
        direction = Engine::Vector2(zone.x, zone.y);
    }
    Engine::Vector2 gravity = direction * gravityMagnitude;
    Engine::Vector2 wind = Engine::Vector2::Zero();
    if (const auto* affectee = body->GetComponent<WindTunnelAffectee>()) wind = affectee->GetWindTunnelEffect();
    return (-gravity * (gravityScale + body->GravityScale()) + Engine::Vector2(horizontalForce, 0.0f)) * body->Mass() -
           wind;
}

void PinkBirdAbility::Awake() {
    m_state = AbilityState::Idle;
    m_activatedDueToCollision = false;
    auto* detection = GetComponentInChildren<PinkaBubbleCollisionDetection>(true);
    m_bubbleCollisionDetection = detection;
    if (detection != nullptr) {
        // Init comes before the subscription, so the collider has its radius and is switched off
        // by the time the handler is connected.
        detection->Init(m_radius);
        m_collisionConnection = detection->OnCollision().Subscribe(
            [this](const PinkaBubbleCollidedEventArgs& args) { OnPinkaBubbleCollision(args); });
    }
    // Gravity strength is read once; a later change to the global gravity does not reach this
    // ability.
    m_gravityMagnitude = Engine::Physics2D::Gravity().Magnitude();
}

void PinkBirdAbility::OnDestroy() {
    m_state = AbilityState::Inactive;
    // The handler captures this, so the connection is given up before the object goes. The
    // Inactive state also makes the handler ignore a late contact.
    m_collisionConnection = {};
}

bool PinkBirdAbility::ClickedInMidAir() {
    // The base decides and counts first. A click during the countdown activates at once but keeps
    // m_activatedDueToCollision, so the reduced lift still applies. A click accepted while Active
    // or Inactive is counted and returns true without making a second bubble.
    if (!ShootableAbility::ClickedInMidAir()) return false;
    if (m_state == AbilityState::Idle || m_state == AbilityState::Triggered) ActivateAbility();
    return true;
}

void PinkBirdAbility::DisableAbilityBecauseOfCollision() {
    // A further collision neither restarts the countdown nor weakens a bubble already active. The
    // base's collision flag stays unset here, so a click can still be accepted during the
    // countdown.
    if (m_state != AbilityState::Idle) return;
    m_activatedDueToCollision = true;
    m_state = AbilityState::Triggered;
}

void PinkBirdAbility::ActivateAbility() {
    // The qualified call skips this class's override and sets the base's collision flag. From here
    // IsEnabled is false, and further clicks are refused when m_disableOnCollision is set.
    ShootableAbility::DisableAbilityBecauseOfCollision();
    Engine::Transform* bird = m_shootable != nullptr ? m_shootable->Transform() : Transform();
    Engine::Vector3 position = bird->Position();
    if (PinkaBubbleAnimator* prefab = m_bubblePrefab.Get()) {
        Engine::GameObject* copy = SpawnCopy(prefab->GameObject(), position);
        auto* bubble = copy->GetComponent<PinkaBubbleAnimator>();
        m_initialBubble = bubble;
        // The target is a diameter: a radius of 1.5 gives a scale of 3.
        if (bubble != nullptr) bubble->SetTargetScale(2.0f * m_radius);
        copy->Transform()->SetParent(bird, true);
        copy->Transform()->SetLocalPosition(Engine::Vector3::Zero());
        if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service()) {
            events->Send(PinkaBubbleAudioEventArgs{bird->GameObject()});
        }
    }
    if (Engine::GameObject* particles = m_particlesPrefab.Get()) SpawnCopy(particles, position);
    Engine::Rigidbody2D* body = m_shootable != nullptr ? m_shootable->Rigidbody2D() : nullptr;
    // This speed is kept as the fixed start of the slowdown. Blending from the current speed
    // instead would apply the damping again at every step.
    m_initialHorizontalVelocity = body != nullptr ? body->Velocity().x : 0.0f;
    if (PinkaBubbleCollisionDetection* detection = m_bubbleCollisionDetection.Get()) {
        detection->SetCollisionEnabled(true);
    }
    m_state = AbilityState::Active;
    if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service()) {
        events->Send(PinkBirdAbilityEventArgs(bird->GameObject()));
    }
}

void PinkBirdAbility::FixedUpdate() {
    switch (m_state) {
        case AbilityState::Triggered:
            // The setting itself is used as the counter and is not restored. With 0.05 seconds and
            // steps of 0.02 it goes 0.03, 0.01, -0.01 and activates on the third step; StepActive
            // first runs on the following one.
            m_timeToActivateAfterCollision -= Engine::Time::FixedDeltaTime();
            if (m_timeToActivateAfterCollision <= 0.0f) ActivateAbility();
            break;
        case AbilityState::Active:
            StepActive();
            break;
        case AbilityState::Idle:
        case AbilityState::Inactive:
            break;
    }
}

void PinkBirdAbility::StepActive() {
    Engine::Rigidbody2D* body = m_shootable != nullptr ? m_shootable->Rigidbody2D() : nullptr;
    // Time advances even without a body, so the active phase still ends.
    m_elapsedTime += Engine::Time::FixedDeltaTime();
    float t = m_elapsedTime;
    if (body != nullptr) {
        // The blend runs from the starting speed to its damped value. With v0 = 10, dampener 0.5
        // and slowdown time 0.2, the speed is 7.5 at 0.1 seconds and 5 from 0.2 on. A slowdown
        // time of zero or less damps at once. Horizontal velocity is overwritten each step, while
        // vertical velocity is left to the forces.
        float s = m_slowdownTime > 0.0f ? std::clamp(t / m_slowdownTime, 0.0f, 1.0f) : 1.0f;
        float v0 = m_initialHorizontalVelocity;
        body->SetVelocity(Engine::Vector2(v0 + s * (v0 * m_horizontalVelocityDampener - v0), body->Velocity().y));
        // The curve is read at the elapsed fraction of the active time, which can slightly exceed
        // 1 on the last step. A total time of zero reads it at 1, pushes once and ends in the same
        // step.
        float k = m_gravityScaleCurve.Evaluate(m_totalActiveTime > 0.0f ? t / m_totalActiveTime : 1.0f);
        if (m_activatedDueToCollision) k *= m_collisionGravityMultiplier;
        body->AddForce(CalculateForce(body, m_gravityMagnitude, k, 0.0f));
    }
    if (m_elapsedTime < m_totalActiveTime) return;
    m_state = AbilityState::Inactive;
    if (PinkaBubbleCollisionDetection* detection = m_bubbleCollisionDetection.Get()) {
        detection->SetCollisionEnabled(false);
    }
    if (PinkaBubbleAnimator* bubble = m_initialBubble.Get()) bubble->TriggerEnd(IsInReversedGravity(body));
}

void PinkBirdAbility::OnPinkaBubbleCollision(const PinkaBubbleCollidedEventArgs& args) {
    // Contacts outside the Active state are ignored. The checks below pass only non-trigger
    // colliders on dynamic bodies that do not already carry a bubble, so a body with several
    // colliders is not caught again through each of them.
    if (m_state != AbilityState::Active) return;
    Engine::Collider2D* other = args.OtherCollider;
    if (other == nullptr) return;
    Engine::Rigidbody2D* body = other->AttachedRigidbody();
    if (body == nullptr || body->BodyType() != Engine::RigidbodyType2D::Dynamic) return;
    if (body->GetComponent<PinkaObjectBubble>() != nullptr || other->IsTrigger()) return;
    auto* objectBubble = other->GameObject()->AddComponent<PinkaObjectBubble>();
    // The random extra spreads the pops out: a base of 2 and a maximum offset of 2 give between 2
    // and 4 seconds.
    float duration = m_bubbleDuration + Engine::Random::Range(0.0f, m_maxBubbleRandomTimeOffset);
    Engine::Rigidbody2D* bird = m_shootable != nullptr ? m_shootable->Rigidbody2D() : nullptr;
    float birdVelocityX = bird != nullptr ? bird->Velocity().x : 0.0f;
    objectBubble->Init(m_bubblePrefab.Get(), duration, m_bubbleGravityScale,
                       birdVelocityX * m_bubbleHorizontalVelocityMultiplier);
}

}  // namespace Brask::Tezra::Run

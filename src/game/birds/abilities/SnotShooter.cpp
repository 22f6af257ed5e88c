/*
 * A mid-air click that the base class accepts runs through one chain: start the spin on the first
 * shot, create a projectile from a template, launch it along the bird's right axis, then replace
 * the bird's velocity with a recoil. From then on each physics step renews the spin while the body
 * is dynamic. A tutorial trigger freezes the body and caches its motion, and the next shot has to
 * restore that motion before it reads the bird's velocity. The projectile covers nearby blocks,
 * announces its burst and removes itself. Event handlers live from Awake to OnDestroy.
 */
#include "game/birds/abilities/SnotShooter.h"

#include <functional>

#include "commons/system/ServiceLocator.h"
#include "engine/Random.h"
#include "engine/animation/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "game/birds/ShootableEvents.h"
#include "game/level/objects/Explosion.h"
#include "game/level/objects/SmallBehaviours.h"
#include "game/objects/ports/LevelObjectPorts.h"
#include "game/objects/triggers/Triggers.h"
#include "game/objects/visuals/DecorativeVisuals.h"
#include "game/orchestration/sounds/DestructionSounds.h"
#include "game/run/Destructible.h"

namespace Brask::Tezra::Run {

// ---- SnotBomb ------------------------------------------------------------------------------

void SnotBomb::Awake() { m_rigidbody = GetComponent<Engine::Rigidbody2D>(); }

// Needs the body stored by Awake; a call made earlier finds none and does nothing. The z component
// is dropped.
void SnotBomb::SetVelocity(Engine::Vector3 velocity) {
    if (Engine::Rigidbody2D* body = m_rigidbody.Get()) body->SetVelocity(Engine::Vector2(velocity.x, velocity.y));
}

bool SnotBomb::SupportsSnotShader(const Engine::Rigidbody2D* body) { return body != nullptr && !body->IsKinematic(); }

void SnotBomb::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    Engine::Collider2D* other = collision.collider.Get();
    // Contact with such a collider leaves the bomb intact for a later hit. A contact that has no
    // collider still splashes.
    if (other != nullptr && other->GetComponent<NoDamageCollider>() != nullptr) return;
    Engine::Rigidbody2D* body = m_rigidbody.Get();
    // Read before Explode, which requests this object's destruction; the splash sound is placed
    // here afterwards.
    Engine::Vector2 at = body != nullptr ? body->Position() : Engine::Vector2(Transform()->Position());
    Explode();
    if (BirdAudioKiller* killer = BirdAudioKiller::Instance()) {
        killer->RegisterEvent(Engine::Vector3(at.x, at.y, 0.0f), kSplashSound, 0.0f);
    }
}

// Also called without a collision: SnotShooter bursts its impact bomb this way.
void SnotBomb::Explode() {
    Engine::Vector3 position = Transform()->Position();
    for (Engine::Collider2D* collider :
         Engine::Physics2D::OverlapCircleAll(Engine::Vector2(position.x, position.y), m_radius)) {
        auto* body = collider->GetComponent<Engine::Rigidbody2D>();
        if (body != nullptr && !body->IsKinematic()) CoverWithSnot(collider);
    }
    if (Explosion* explosion = m_explosion.Get()) explosion->Explode();
    if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service()) {
        SnotBombExplodedEventArgs exploded;
        // The event carries a raw pointer to this bomb, so it is sent before destruction is
        // requested below. A handler must not keep it.
        exploded.SnotBomb = this;
        events->Send(exploded);
    }
    Engine::Object::Destroy(GameObject());
}

void SnotBomb::CoverWithSnot(Engine::Collider2D* collider) {
    auto* destructible = collider->GetComponent<Destructible>();
    if (destructible == nullptr) return;
    DestructibleType type = destructible->DestructibleType();
    // Past this test the type is Default or Roof, so the choice between 0.5 and 1.0 below covers
    // both cases.
    if (type != DestructibleType::Default && type != DestructibleType::Roof) return;
    // An object may own several colliders in the circle or be hit by several bombs; the component
    // already present prevents a second layer.
    if (collider->GetComponent<ProceduralSnot>() != nullptr) return;
    auto* snot = collider->GameObject()->AddComponent<ProceduralSnot>();
    snot->Initialize(m_slimyPhysicsMaterial, m_snotMaterial, type == DestructibleType::Roof ? 0.5f : 1.0f);
}

// ---- SnotShooter ---------------------------------------------------------------------------

void SnotShooter::Awake() {
    // Without an event manager the bird can still shoot, but nothing here shows the aim indicator
    // or reacts to tutorial triggers.
    m_events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!m_events) return;
    m_firedKey = m_events->RegisterHandler<ShootableFiredEventArgs>(std::function<void(const ShootableFiredEventArgs&)>(
        [this](const ShootableFiredEventArgs& e) { OnShootableFired(e); }));
    m_tutorialKey = m_events->RegisterHandler<TutorialTriggerEnterEventArgs>(
        std::function<void(const TutorialTriggerEnterEventArgs&)>(
            [this](const TutorialTriggerEnterEventArgs& e) { OnTutorialTriggerEnter(e); }));
}

// Both handlers capture this, so they must go before the object does. The manager kept since Awake
// is the one that issued the keys.
void SnotShooter::OnDestroy() {
    if (!m_events) return;
    m_events->RemoveHandler<ShootableFiredEventArgs>(m_firedKey);
    m_events->RemoveHandler<TutorialTriggerEnterEventArgs>(m_tutorialKey);
    m_events.reset();
}

void SnotShooter::OnShootableFired(const ShootableFiredEventArgs& e) {
    // The event may concern another bird. The null test comes first so that an empty event cannot
    // match a shooter without a bird.
    if (e.Shootable == nullptr || e.Shootable != m_shootable) return;
    StartCoroutine(ShowAimIndicator());
}

Engine::Routine SnotShooter::ShowAimIndicator() {
    Engine::WaitForSeconds wait(0.1f);
    co_yield wait;
    // Looked up after the wait, since the indicator may have gone in the meantime.
    if (Engine::GameObject* indicator = m_aimIndicator.Get()) indicator->SetActive(true);
}

bool SnotShooter::ClickedInMidAir() {
    if (!ShootableAbility::ClickedInMidAir()) return false;
    // Relies on ClickCount already including this click, so the first shot reads 1.
    if (ClickCount() == 1) StartSpin();
    if (IsUsedUp()) {
        if (Engine::GameObject* indicator = m_aimIndicator.Get()) indicator->SetActive(false);
    }
    FireBomb();
    return true;
}

void SnotShooter::DisableAbilityBecauseOfCollision() {
    ShootableAbility::DisableAbilityBecauseOfCollision();
    if (SnotBomb* impact = m_impactSnotBomb.Get()) impact->Explode();
    if (m_shootable != nullptr) m_shootable->Die(false);
}

// Equal bounds give every later shot the same speed: 10 and 20 both become 15. The old bounds are
// not kept.
void SnotShooter::MakeSnotBombSpeedConstant() {
    float mean = (m_snotBombSpeedMin + m_snotBombSpeedMax) * 0.5f;
    m_snotBombSpeedMin = mean;
    m_snotBombSpeedMax = mean;
}

void SnotShooter::OnTutorialTriggerEnter(const TutorialTriggerEnterEventArgs& e) {
    if (m_shootable == nullptr || e.Collider == nullptr || e.Collider != m_shootable->Collider2D()) return;
    MakeSnotBombSpeedConstant();
    // Held before the angle is set, so that leftover rotation cannot turn the bird away from it.
    HoldStill();
    // An id the angle table does not cover leaves the bird's angle as it is.
    if (e.Trigger >= 0 && static_cast<size_t>(e.Trigger) < m_tutorialAngles.size()) {
        m_shootable->SetRotation(m_tutorialAngles[static_cast<size_t>(e.Trigger)]);
    }
}

// The caller must have checked m_shootable, which is used here without a test.
void SnotShooter::HoldStill() {
    Engine::Rigidbody2D* body = m_shootable->Rigidbody2D();
    if (body == nullptr) return;
    // Saved before the setters below wipe it. A filled value also tells FireBomb to make the body
    // dynamic again.
    m_cachedVelocity = Vel{body->Velocity(), body->AngularVelocity()};
    body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    body->SetVelocity(Engine::Vector2::Zero());
    body->SetAngularVelocity(0.0f);
}

// Removes angular drag so that nothing slows the spin between steps, and takes the first step at
// once. After a tutorial hold, FireBomb overwrites that step with the cached rate and FixedUpdate
// carries on from there.
void SnotShooter::StartSpin() {
    m_spinning = true;
    if (Engine::Rigidbody2D* body = m_shootable != nullptr ? m_shootable->Rigidbody2D() : nullptr) {
        body->SetAngularDrag(0.0f);
    }
    StepSpin();
}

void SnotShooter::StepSpin() {
    Engine::Rigidbody2D* body = m_shootable != nullptr ? m_shootable->Rigidbody2D() : nullptr;
    if (body == nullptr) return;
    float omega = body->AngularVelocity();
    // Closes 30% of the gap per call: towards 100 from rest the rate goes 30, 51, 65.7, so it
    // nears the target without overshooting.
    body->SetAngularVelocity(omega + (m_angularVelocity - omega) * 0.3f);
}

void SnotShooter::FixedUpdate() {
    if (!m_spinning || m_shootable == nullptr) return;
    Engine::Rigidbody2D* body = m_shootable->Rigidbody2D();
    // A held bird is kinematic and is skipped, which keeps its tutorial angle.
    if (body != nullptr && body->BodyType() == Engine::RigidbodyType2D::Dynamic) StepSpin();
}

void SnotShooter::FireBomb() {
    if (m_shootable == nullptr) return;
    Engine::Rigidbody2D* body = m_shootable->Rigidbody2D();
    // Must precede the velocity read below. Otherwise a held bird would report zero, and the shot
    // would have neither inherited speed nor recoil.
    if (m_cachedVelocity && body != nullptr) {
        body->SetBodyType(Engine::RigidbodyType2D::Dynamic);
        body->SetVelocity(m_cachedVelocity->velocity);
        body->SetAngularVelocity(m_cachedVelocity->angularVelocity);
    }
    m_cachedVelocity.reset();
    if (auto audio = ::ServiceLocator<Audio::ILevelAudio>::Service()) {
        audio->PostEvent(kShootSound, m_shootable->GameObject(), Audio::AudioAction::Play);
    }
    if (auto* animator = m_shootable->GetComponentInChildren<Engine::Animator>()) animator->SetTrigger(kShotTrigger);
    Engine::Transform* bird = m_shootable->Transform();
    Engine::Vector3 nose = bird->Right().Normalized();
    Engine::Vector2 birdVelocity = body != nullptr ? body->Velocity() : Engine::Vector2::Zero();
    if (SnotBomb* bombTemplate = m_shootableSnotPrefab.Get()) {
        Engine::GameObject* instance = Engine::Object::Instantiate(
            bombTemplate->GameObject(), bird->Position() + nose * m_fireDistance, Engine::Quaternion::Identity());
        // Activated before SetVelocity, which does nothing until Awake has stored the body.
        instance->SetActive(true);
        if (auto* bomb = instance->GetComponent<SnotBomb>()) {
            float speed = Engine::Random::Range(m_snotBombSpeedMin, m_snotBombSpeedMax);
            Engine::Vector3 inherited(birdVelocity.x, birdVelocity.y, 0.0f);
            // With nose (1, 0), speed 20, bird velocity (10, 5) and factor 0.5 the bomb leaves at
            // (25, 2.5).
            bomb->SetVelocity(nose * speed + inherited * m_inheritVelocityFactor);
        }
    }
    int32_t count = ClickCount();
    // The lower bound keeps a count of 0 from indexing entry -1. With two factors, shot 2 uses
    // entry 1 and shot 3 uses 1.
    float keep = count >= 1 && static_cast<size_t>(count) <= m_velocityDecayFactors.size()
                     ? m_velocityDecayFactors[static_cast<size_t>(count - 1)]
                     : 1.0f;
    if (body != nullptr) {
        // Only the magnitude of the old velocity survives; its direction is replaced. Velocity (3,
        // 4) has speed 5, so with nose (0, 1) and keep 0.5 the result is (0, -2.5).
        Engine::Vector3 recoil = -nose * keep * birdVelocity.Magnitude();
        body->SetVelocity(Engine::Vector2(recoil.x, recoil.y));
    }
}

}  // namespace Brask::Tezra::Run

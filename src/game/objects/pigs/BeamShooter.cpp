/*
 * Runs the beam as a switch between waiting and shooting. While waiting, Update counts the
 * cooldown and looks for a target; while shooting, it counts the timers and ends the beam.
 * FixedUpdate only applies forces, reading the timer that Update advances. StartShooting and
 * StopShooting alone change m_isShooting and return early when there is nothing to change, so
 * start and stop events alternate.
 */
#include "game/objects/pigs/BeamShooter.h"

#include "engine/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "game/objects/pigs/PigAIContracts.h"
#include "game/run/ShootableTracker.h"
#include "player/sections/flock/cards/Card.h"

namespace Brask::Tezra::Run {

namespace {

Engine::Vector2 UnitOrZero(Engine::Vector2 v) {
    const float length = v.Magnitude();
    return length > 1e-5f ? v / length : Engine::Vector2::Zero();
}

}  // namespace

void ContinuousBeamShooter::Awake() {
    FunctionalPig::Awake();
    m_shootableTracker = GetComponentInChildren<ShootableTracker>(true);
    m_aiControllerPig = GetComponentInChildren<IPigAIState>(true);
}

void ContinuousBeamShooter::Start() { m_gunVisual = GetComponentInChildren<IBeamerGunVisual>(true); }

void ContinuousBeamShooter::OnDestroy() {
    // Ends a running beam first, so that the visuals are switched off and the stop event goes out.
    StopShooting();
    FunctionalPig::OnDestroy();
}

bool ContinuousBeamShooter::IsLineOfSightToShootableClear(const Shootable& shootable) const {
    const Engine::Vector3 from = m_spawnPoint.Get() != nullptr ? m_spawnPoint->Position() : Transform()->Position();
    const Engine::Vector3 offset = shootable.Transform()->Position() - from;
    const float distance = offset.Magnitude();
    const Engine::Vector3 direction = distance > 1e-5f ? offset / distance : Engine::Vector3::Zero();
    return !Engine::Physics2D::Raycast(from, direction, distance, m_layerMask);
}

void ContinuousBeamShooter::Update() {
    const float delta = Engine::Time::DeltaTime();
    if (m_isShooting) {
        Shootable* target = m_targetShootable.Get();
        if (target == nullptr) {
            StopShooting();
            return;
        }
        m_shootTimer += delta;
        // Only an unbroken stretch without sight counts. With m_timeBeforeRelease at 1.5, one
        // second blocked, one clear frame and another second blocked do not break the beam, as the
        // clear frame sets the timer back to 0.
        m_releaseTimer = IsLineOfSightToShootableClear(*target) ? 0.0f : m_releaseTimer + delta;
        if (m_releaseTimer > m_timeBeforeRelease || m_shootTimer > m_totalTime) {
            StopShooting();
            return;
        }
        const auto* birdBody = target->GetComponent<Engine::Rigidbody2D>();
        const Engine::Rigidbody2D* pigBody = m_rigidbody.Get();
        if (birdBody != nullptr && pigBody != nullptr) {
            const float distance = (birdBody->WorldCenterOfMass() - pigBody->WorldCenterOfMass()).Magnitude();
            if (distance > m_maxDistance || distance < m_minDistance) StopShooting();
        }
        return;
    }
    m_cooldownTimer += delta;
    if (m_cooldownTimer <= m_cooldown) return;
    if (m_gunVisual != nullptr) m_gunVisual->SetReady(true);
    ShootableTracker* tracker = m_shootableTracker.Get();
    Shootable* bird = tracker != nullptr ? tracker->GetFirstShootable() : nullptr;
    const bool sleeping = m_aiControllerPig != nullptr && m_aiControllerPig->IsSleeping();
    if (bird != nullptr && IsLineOfSightToShootableClear(*bird) && !sleeping) {
        // Set before StartShooting, which reads it to aim the gun.
        m_targetShootable = bird;
        StartShooting();
    }
}

void ContinuousBeamShooter::StartShooting() {
    if (m_isShooting) return;
    if (m_gunVisual != nullptr) {
        m_gunVisual->SetParticlesActive(true);
        Shootable* target = m_targetShootable.Get();
        m_gunVisual->TrackTarget(target != nullptr ? target->Transform() : nullptr);
    }
    m_shootTimer = 0.0f;
    m_isShooting = true;
    BusSubscriptions::Send(BeamShooterTriggerAudioEventArgs{GameObject(), true});
}

void ContinuousBeamShooter::StopShooting() {
    if (!m_isShooting) return;
    if (m_gunVisual != nullptr) {
        m_gunVisual->SetParticlesActive(false);
        m_gunVisual->TrackTarget(nullptr);
        m_gunVisual->SetReady(false);
    }
    m_isShooting = false;
    m_targetShootable = nullptr;
    // The cooldown counts from the end of a beam, not from its start.
    m_cooldownTimer = 0.0f;
    BusSubscriptions::Send(BeamShooterTriggerAudioEventArgs{GameObject(), false});
}

void ContinuousBeamShooter::FixedUpdate() {
    if (!m_isShooting) return;
    Shootable* target = m_targetShootable.Get();
    auto* birdBody = target != nullptr ? target->GetComponent<Engine::Rigidbody2D>() : nullptr;
    Engine::Rigidbody2D* pigBody = m_rigidbody.Get();
    if (birdBody == nullptr || pigBody == nullptr) return;
    // The share of the beam's time used, at which the curves are read: 1.25 of 2.5 seconds gives
    // 0.5. A total time of 0 reads them at 1 instead of dividing by zero.
    const float t = m_totalTime > 0.0f ? m_shootTimer / m_totalTime : 1.0f;
    const Engine::Vector2 velocity = birdBody->Velocity();
    const Engine::Vector2 d = UnitOrZero(birdBody->Position() - pigBody->Position());
    // d points from the pig to the bird, so e is the speed at which the bird moves away, negative
    // when it closes in.
    const float e = Engine::Vector2::Dot(d, velocity);
    Engine::Vector2 force = Engine::Vector2::Zero();
    // Damping acts only on a bird that is moving away; the constant 5 adds an upward part to it.
    if (e > 0.0f) force += (Engine::Vector2(0.0f, 5.0f) - velocity * m_dampingForce) * m_dampingCurve.Evaluate(t);
    // The pull lasts until the bird closes in fast enough. With m_targetInwardsVelocity at 5.2, a
    // bird closing at 4 (e = -4) is still pulled, and one closing at 6 is not.
    if (e > -m_targetInwardsVelocity) force -= d * (m_constantForce * m_springCurve.Evaluate(t));
    force += UnitOrZero(velocity) * (m_boostCurve.Evaluate(t) * m_pushForce);
    birdBody->AddForce(force);
    const bool brumble = target->Card != nullptr && target->Card->CardTemplateIdentifier() == kBrumbleBirdId;
    // The minus sign turns the bird's force around: at a factor of 0.5, (-10, 0) on the bird gives
    // the pig (5, 0). A bird without a card counts as one of the others.
    pigBody->AddForce(force * -(brumble ? m_brumblePullFactor : m_otherBirdsPullFactor));
    BusSubscriptions::Send(BeamShooterLoopAudioEventArgs{velocity.Magnitude(), force.Magnitude(), GameObject()});
}

}  // namespace Brask::Tezra::Run

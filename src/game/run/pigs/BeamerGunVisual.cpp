/*
 * Aims the gun's root object at a target in Update and switches three groups of particle systems
 * gathered once in Start. TrackTarget sets the target or requests a stop; after a stop request
 * Update keeps aiming until the delay has passed, then drops the target. Without a target the root
 * eases back to its resting rotation and the tracker and beam particles are held off.
 */
#include "game/run/pigs/BeamerGunVisual.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Brask::Tezra::Run {

namespace {

constexpr float kRadiansToDegrees = 57.29577951308232f;

}  // namespace

BeamerGunVisual::Systems BeamerGunVisual::Collect(const Engine::GameObject* root) {
    Systems systems;
    if (root == nullptr) return systems;
    for (Engine::ParticleSystem* system : root->GetComponentsInChildren<Engine::ParticleSystem>(true)) {
        systems.emplace_back(system);
    }
    return systems;
}

void BeamerGunVisual::Start() {
    // Rest is stored as a local rotation, so it stays relative to the parent when the whole
    // character turns.
    if (Engine::GameObject* root = m_rootObject.Get()) m_idleRotation = root->Transform()->LocalRotation();
    m_targetTrackerParticleSystems = Collect(m_targetTracker.Get());
    m_activeBeamParticleSystems = Collect(m_beamActiveFxRoot.Get());
    m_idleGunParticleSystems = Collect(m_idleFxRoot.Get());
    SetParticlesActive(false);
}

void BeamerGunVisual::Update() {
    Engine::GameObject* root = m_rootObject.Get();
    Engine::Transform* target = m_target.Get();
    if (target == nullptr) {
        if (root != nullptr) {
            // Each frame covers a share of the remaining turn, so the motion slows near rest: at
            // speed 1 a frame of 0.02 s covers 2 percent.
            root->Transform()->SetLocalRotation(Engine::Quaternion::Slerp(
                root->Transform()->LocalRotation(), m_idleRotation, Engine::Time::DeltaTime() * m_goBackToIdleSpeed));
        }
        // Runs in each frame without a target, so particles switched on in that state go off again
        // at the next Update.
        SetParticlesActive(false);
        return;
    }
    if (root != nullptr) {
        const Engine::Vector3 direction = target->Position() - root->Transform()->Position();
        // The half turn makes the root's negative x axis face the target: a target straight to the
        // right gives 0 + 180 = 180 degrees.
        const float angle = std::atan2(direction.y, direction.x) * kRadiansToDegrees + 180.0f;
        const Engine::Quaternion rotation = Engine::Quaternion::Euler(0.0f, 0.0f, angle);
        root->Transform()->SetRotation(rotation);
        if (Engine::GameObject* tracker = m_targetTracker.Get()) {
            tracker->Transform()->SetPosition(target->Position());
            tracker->Transform()->SetRotation(rotation);
        }
    }
    if (m_stopTracking) {
        m_stopTrackingTimer += Engine::Time::DeltaTime();
        if (m_stopTrackingTimer > m_stopTrackingDelay) {
            m_stopTracking = false;
            m_target = nullptr;
        }
    }
}

// Clearing the flag matters as much as setting the target, since a pending stop would otherwise
// drop the new target.
void BeamerGunVisual::StartTracking(Engine::Transform* target) {
    m_target = target;
    m_stopTracking = false;
    m_stopTrackingTimer = 0.0f;
}

void BeamerGunVisual::TrackTarget(Engine::Transform* target) {
    if (target != nullptr) {
        StartTracking(target);
    } else {
        StopTracking();
    }
}

void BeamerGunVisual::StopTracking() {
    m_stopTracking = true;
    m_stopTrackingTimer = 0.0f;
}

void BeamerGunVisual::Switch(const Systems& systems, bool active) const {
    for (const Engine::Ref<Engine::ParticleSystem>& listed : systems) {
        Engine::ParticleSystem* system = listed.Get();
        if (system == nullptr) continue;
        if (m_toggleObjects) {
            system->GameObject()->SetActive(active);
        } else {
            system->SetEmissionEnabled(active);
        }
    }
}

void BeamerGunVisual::SetParticlesActive(bool active) {
    Switch(m_targetTrackerParticleSystems, active);
    Switch(m_activeBeamParticleSystems, active);
}

void BeamerGunVisual::ToogleCooldown(bool isReadyToFire) {
    // The state starts as true, so a first call with true switches nothing.
    if (isReadyToFire == m_cooldownState) return;
    Switch(m_idleGunParticleSystems, isReadyToFire);
    m_cooldownState = isReadyToFire;
}

}  // namespace Brask::Tezra::Run

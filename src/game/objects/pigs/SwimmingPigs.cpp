/*
 * Moves two kinds of pig through water with physics kicks, driven by trigger callbacks and a
 * countdown. OnTriggerStay2D and OnTriggerExit2D set and clear m_isUnderwater and retune the
 * balancer; Update reads that flag and calls Kick when the interval has run out. For ScubaPig,
 * Awake has to collect and shuffle the destinations before Start picks a home from them, because
 * each of its kicks is aimed around that home. SwimmerPig keeps no home and only alternates its
 * direction.
 */
#include "game/objects/pigs/SwimmingPigs.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "commons/system/ServiceLocator.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/level/objects/ScubaPigDestination.h"
#include "game/objects/hazards/Water.h"
#include "game/objects/pigs/PigBalancer.h"
#include "game/run/IRoom.h"
#include "game/run/RunInfo.h"

namespace Brask::Tezra::Run {

namespace {

// A solid collider does not count, even on an object that has Water.
bool IsWater(const Engine::Collider2D& other) { return other.IsTrigger() && other.GetComponent<Water>() != nullptr; }

void EnterWater(IPigBalancer* balancer, float maxOffset, float balanceForce) {
    if (balancer == nullptr) return;
    balancer->SetMaxOffsetBeforeIgnoring(maxOffset);
    balancer->SetBalanceForceP(balanceForce);
}

void LeaveWater(IPigBalancer* balancer) {
    if (balancer != nullptr) balancer->Reset();
}

void SetPlaying(Engine::ParticleSystem* system, bool playing) {
    if (system == nullptr) return;
    if (playing) {
        system->Play();
    } else {
        system->Stop();
    }
}

}  // namespace

void ScubaPig::Awake() {
    FunctionalPig::Awake();
    m_autoBalancer = GetComponent<IPigBalancer>();
    m_kickTimer = m_kickInterval;
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    m_room = runInfo ? runInfo->CurrentRoom() : nullptr;
    m_teleportDestinations.clear();
    Engine::GameObject* roomObject = m_room != nullptr ? m_room->SceneObject() : nullptr;
    if (roomObject != nullptr) {
        for (ScubaPigDestination* destination : roomObject->GetComponentsInChildren<ScubaPigDestination>()) {
            m_teleportDestinations.emplace_back(destination);
        }
    }
    // A fresh generator of its own: the order does not replay from the run's seed.
    std::mt19937 generator{std::random_device{}()};
    // Shuffling once here turns the first-free walk in TeleportToVacantScubaPigDestination into a
    // random choice.
    std::shuffle(m_teleportDestinations.begin(), m_teleportDestinations.end(), generator);
}

// The spawn point is stored first as the fallback home; a successful teleport then overwrites it.
// Without water m_surfaceTransform stays null, and Update leaves the surface bubbles where they
// are.
void ScubaPig::Start() {
    if (const Engine::Rigidbody2D* body = m_rigidbody.Get()) {
        m_originalPosition = body->Position();
    } else {
        m_originalPosition = Transform()->Position();
    }
    TeleportToVacantScubaPigDestination();
    Water* water = m_room != nullptr && m_room->HasWater() ? m_room->Water() : nullptr;
    if (water != nullptr) {
        m_surfaceTransform = water->SurfaceTransform();
        if (Engine::ParticleSystem* bubbles = m_bubbles.Get()) bubbles->SetCollisionPlane(0, m_surfaceTransform.Get());
    }
}

void ScubaPig::TeleportToVacantScubaPigDestination() {
    for (const auto& destination : m_teleportDestinations) {
        ScubaPigDestination* free = destination.Get();
        if (free == nullptr || free->IsOccupied()) continue;
        free->TeleportHere(*GameObject());
        m_originalPosition = free->Transform()->Position();
        return;
    }
}

void ScubaPig::Update() {
    if (!m_isUnderwater) return;
    // An interval of 0 or less never arms the timer, so the pig does not kick. Overshoot is
    // dropped: with an interval of 1 and frames of 0.3 the timer reaches -0.2 on the fourth frame,
    // so kicks come 1.2 apart.
    if (m_kickTimer > 0.0f) {
        m_kickTimer -= Engine::Time::DeltaTime();
        if (m_kickTimer <= 0.0f) {
            Kick();
            m_kickTimer = m_kickInterval;
        }
    }
    const Engine::Transform* surface = m_surfaceTransform.Get();
    Engine::ParticleSystem* surfaceBubbles = m_surfaceBubbles.Get();
    if (surface != nullptr && surfaceBubbles != nullptr) {
        const Engine::Vector3 pig = Transform()->Position();
        surfaceBubbles->Transform()->SetPositionAndRotation({pig.x, surface->Position().y, pig.z},
                                                            Engine::Quaternion::Identity());
    }
}

void ScubaPig::Kick() {
    m_targetPosition =
        m_originalPosition + Engine::Vector2(Engine::Random::Range(-1.0f, 1.0f), Engine::Random::Range(-1.0f, 1.0f));
    Engine::Rigidbody2D* body = m_rigidbody.Get();
    if (body == nullptr) return;
    const Engine::Vector2 position = body->Position();
    // A pig at or above the target skips the kick and keeps its torque sign. With home at y 5 and
    // an offset of -0.5 the target is 4.5, so a pig at 4.7 is left to sink.
    if (position.y >= m_targetPosition.y) return;
    const Engine::Vector2 toTarget = m_targetPosition - position;
    const float length = toTarget.Magnitude();
    const Engine::Vector2 direction = length > 1e-5f ? toTarget / length : Engine::Vector2::Zero();
    const float distance = (m_targetPosition - Engine::Vector2(Transform()->Position())).Magnitude();
    // The push grows with the distance up to kMaxKick, and the mass factor gives heavy and light
    // pigs the same acceleration. With power 1 and mass 2, a distance of 3 gives 6 and a distance
    // of 25 gives 20.
    const float magnitude = std::min(distance, kMaxKick) * m_kickPower_P * body->Mass();
    body->AddForce(direction * magnitude);
    body->AddTorque(m_kickTorque * body->Mass());
    m_kickTorque = -m_kickTorque;
}

// Stay repeats while the pig is in the water, so the flag limits the effects and the event to one
// per entry. If the pig leaves one of two overlapping waters, the next stay from the other puts it
// back under water.
void ScubaPig::OnTriggerStay2D(Engine::Collider2D& other) {
    if (m_isUnderwater || !IsWater(other)) return;
    SetPlaying(m_bubbles.Get(), true);
    SetPlaying(m_surfaceBubbles.Get(), true);
    m_isUnderwater = true;
    EnterWater(m_autoBalancer, kUnderwaterMaxOffset, kUnderwaterBalanceForce);
    BusSubscriptions::Send(ScubaPigWaterEventArgs{GameObject(), true});
}

void ScubaPig::OnTriggerExit2D(Engine::Collider2D& other) {
    if (!IsWater(other)) return;
    SetPlaying(m_bubbles.Get(), false);
    SetPlaying(m_surfaceBubbles.Get(), false);
    m_isUnderwater = false;
    LeaveWater(m_autoBalancer);
    BusSubscriptions::Send(ScubaPigWaterEventArgs{GameObject(), false});
}

void ScubaPig::OnDestroy() {
    m_room = nullptr;
    FunctionalPig::OnDestroy();
}

// The first kick comes a full interval after entering the water. With the default interval of 0
// the timer never starts and the pig does not kick.
void SwimmerPig::Start() {
    m_autoBalancer = GetComponent<IPigBalancer>();
    m_kickTimer = m_kickInterval;
}

void SwimmerPig::Update() {
    if (m_kickTimer <= 0.0f || !m_isUnderwater) return;
    m_kickTimer -= Engine::Time::DeltaTime();
    if (m_kickTimer <= 0.0f) {
        Kick();
        m_kickTimer = m_kickInterval;
    }
}

void SwimmerPig::Kick() {
    const int32_t d = m_kickDirection;
    m_kickDirection = -d;
    if (Engine::Rigidbody2D* body = m_rigidbody.Get()) {
        // The vector (±1, 1) has length √2, so the division makes the force exactly m_kickPower:
        // power 10 gives (-7.07, 7.07), then (7.07, 7.07). Mass is not factored in, so a heavier
        // pig moves less.
        body->AddForce(Engine::Vector2(static_cast<float>(-d), 1.0f) * (m_kickPower / std::sqrt(2.0f)));
    }
}

void SwimmerPig::OnTriggerStay2D(Engine::Collider2D& other) {
    if (m_isUnderwater || !IsWater(other)) return;
    m_isUnderwater = true;
    EnterWater(m_autoBalancer, kUnderwaterMaxOffset, kUnderwaterBalanceForce);
}

void SwimmerPig::OnTriggerExit2D(Engine::Collider2D& other) {
    if (!IsWater(other)) return;
    m_isUnderwater = false;
    LeaveWater(m_autoBalancer);
}

}  // namespace Brask::Tezra::Run

/*
 * Flies thrusters and targeted rockets, and turns a destroyed box into a salvo. An engine starts
 * through Launch, at once or from a delayed routine; FixedUpdate then applies the thrust while
 * Update uses up the shared burn time. Both the engine and the box hook into their destructible's
 * die listeners and must unhook before they go. The box instantiates its rockets and hands each a
 * target and a travel time through Init. From then on each rocket computes its place from elapsed
 * time alone, without forces, and explodes on arrival.
 */
#include "game/level/objects/Rockets.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "game/level/construction/TowerSlotRandomizer.h"
#include "game/level/objects/Explosion.h"
#include "game/level/objects/TargetedRocket.h"
#include "game/run/Destructible.h"

namespace Brask::Tezra::Run {

// --- RocketEngine ---

void RocketEngine::SetAfterburner(bool on) {
    for (const auto& flame : m_afterburner) {
        if (Engine::ParticleSystem* particles = flame.Get()) particles->SetEmissionEnabled(on);
    }
}

void RocketEngine::Awake() {
    SetAfterburner(false);
    m_explosion = GetComponent<Explosion>();
    m_destructible = GetComponent<Destructible>();
    if (Destructible* destructible = m_destructible.Get()) {
        // The returned token is the handle OnDestroy needs to take this listener off again. A
        // silent death sets off no explosion.
        m_diedToken = destructible->AddOnDieListener([this](bool silently) {
            if (silently) return;
            if (Explosion* explosion = m_explosion.Get()) explosion->Explode();
        });
    }
    // Decided once here, so the spin keeps one direction for the whole burn: a torque of 12 stays
    // 12 or becomes -12, about half the time each.
    if (m_randomSpinDirection && Engine::Random::Value() > 0.5f) m_torque = -m_torque;
}

void RocketEngine::StartDelayedLaunch(float delay) { StartCoroutine(DelayedLaunch(delay)); }

Engine::Routine RocketEngine::DelayedLaunch(float delay) {
    co_yield Engine::WaitForSeconds(delay);
    Launch();
}

void RocketEngine::Launch() {
    // The joints holding this object have to go, or the thrust would drag along whatever it is
    // still fixed to.
    for (Engine::Joint2D* joint : GetComponents<Engine::Joint2D>()) Engine::Object::Destroy(joint);
    m_isStarted = true;
    SetAfterburner(true);
    if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service()) {
        bus->Send(RocketLaunchedEventArgs(GameObject()));
    }
}

void RocketEngine::FixedUpdate() {
    // Both update methods use this same test, so thrust ends as soon as Update has run m_burnTime
    // down to 0 or below.
    if (!m_isStarted || !(m_burnTime > 0.0f)) return;
    auto* body = GetComponent<Engine::Rigidbody2D>();
    if (body == nullptr) return;
    // m_force is in the object's own axes, so the push turns with the body: (0, 10) on a body
    // turned 90 degrees anticlockwise pushes along (-10, 0).
    const Engine::Vector3 world = Transform()->TransformDirection({m_force.x, m_force.y, 0.0f});
    body->AddForce({world.x, world.y});
    body->AddTorque(m_torque);
}

void RocketEngine::Update() {
    if (!m_isStarted || !(m_burnTime > 0.0f)) return;
    // Burn time runs on frame time. With 0.01 s left and a 0.016 s frame it falls to -0.006 and
    // the shutdown below runs; the test at the top then returns on later frames, so it runs once.
    m_burnTime -= Engine::Time::DeltaTime();
    if (m_burnTime > 0.0f) return;
    SetAfterburner(false);
    if (Destructible* destructible = m_destructible.Get(); destructible != nullptr && m_destroyWhenOutOfFuel) {
        // If this damage kills the destructible, the listener added in Awake sets off the
        // explosion.
        destructible->DealDamage(kOutOfFuelDamage, false);
    }
}

void RocketEngine::OnDestroy() {
    // The listener captures this, so leaving it registered would let the destructible call into a
    // destroyed engine.
    if (Destructible* destructible = m_destructible.Get()) destructible->RemoveOnDieListener(m_diedToken);
}

// --- RocketBox ---

void RocketBox::Start() {
    m_destructible = GetComponent<Destructible>();
    if (Destructible* destructible = m_destructible.Get()) {
        m_diedToken = destructible->AddOnDieListener([this](bool silently) {
            if (silently) return;
            FireRockets();
            if (Destructible* own = m_destructible.Get()) own->RemoveOnDieListener(m_diedToken);
            // -1 marks the listener as already removed, which OnDestroy checks so that it does not
            // remove the token twice.
            m_diedToken = -1;
        });
    }
}

void RocketBox::OnDestroy() {
    if (Destructible* destructible = m_destructible.Get(); destructible != nullptr && m_diedToken >= 0) {
        destructible->RemoveOnDieListener(m_diedToken);
    }
}

void RocketBox::FireRockets() {
    // Positions are copied, not the blocks themselves, so a rocket still flies to where its block
    // stood if that block is gone by then. Several rockets may draw the same entry.
    std::vector<Engine::Vector3> targets;
    for (Level::TowerSlot* slot : Engine::Object::FindObjectsOfType<Level::TowerSlot>()) {
        for (Destructible* block : slot->GetComponentsInChildren<Destructible>()) {
            targets.push_back(block->Transform()->Position());
        }
    }
    const TargetedRocket* prefab = m_rocketPrefab.Get();
    if (prefab == nullptr) return;
    const Engine::Vector3 origin = Transform()->Position();
    for (int32_t i = 0; i < m_numRockets; ++i) {
        Engine::GameObject* object =
            Engine::Object::Instantiate(prefab->GameObject(), origin, Engine::Quaternion::Identity());
        // Rockets become siblings of the box, not children, so removing the box's object does not
        // take them along.
        object->Transform()->SetParent(Transform()->Parent(), true);
        object->SetActive(true);  // templates are kept inactive
        Engine::Vector3 target;
        if (!targets.empty()) {
            target = targets[static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(targets.size())))];
        } else {
            // With no blocks to aim at, each rocket gets a random point within 10 units of the
            // box, at the box's own depth.
            const Engine::Vector2 scatter = Engine::Random::InsideUnitCircle() * kScatterWithoutTargets;
            target = origin + Engine::Vector3{scatter.x, scatter.y, 0.0f};
        }
        if (auto* rocket = object->GetComponent<TargetedRocket>()) {
            // Arrivals are staggered: with the default 3.0 and 0.4 the three rockets take 3.0, 3.4
            // and 3.8 seconds.
            rocket->Init(target, m_travelTime + m_travelTimeIncr * static_cast<float>(i));
        }
    }
}

// --- TargetedRocket ---

TargetedRocket::Settings TargetedRocket::GetCurrentValues(const Settings& min, const Settings& max) {
    // Each value is drawn independently between its two bounds, so rockets fired together fly
    // different curves.
    Settings values;
    values.spinOffset = Engine::Random::Range(min.spinOffset, max.spinOffset);
    values.spinAmplX = Engine::Random::Range(min.spinAmplX, max.spinAmplX);
    values.spinAmplY = Engine::Random::Range(min.spinAmplY, max.spinAmplY);
    values.spinFreqX = Engine::Random::Range(min.spinFreqX, max.spinFreqX);
    values.spinFreqY = Engine::Random::Range(min.spinFreqY, max.spinFreqY);
    values.overshootFactor = Engine::Random::Range(min.overshootFactor, max.overshootFactor);
    values.distanceFactor = Engine::Random::Range(min.distanceFactor, max.distanceFactor);
    values.directionLookAhead = Engine::Random::Range(min.directionLookAhead, max.directionLookAhead);
    return values;
}

void TargetedRocket::Init(Engine::Vector3 target, float travelTime) {
    // The flight starts from the current position, so the rocket must be placed before Init is
    // called.
    m_startPos = Transform()->Position();
    m_targetPos = target;
    m_travelTime = travelTime;
    m_timer = 0.0f;
    if (Engine::Camera* camera = Engine::Camera::Main()) m_cameraPos = camera->Transform()->Position();
    if (Engine::Transform* marker = m_targetVisualizer.Get()) {
        // Placed beside the rocket in the hierarchy, the marker stays on the target while the
        // rocket moves.
        marker->SetParent(Transform()->Parent(), true);
        marker->SetPosition(target);
    }
    m_currentValues = GetCurrentValues(m_minValues, m_maxValues);
    m_initialized = true;
}

Engine::Vector3 TargetedRocket::GetFlightPosition(float t) const {
    const float c = std::clamp(t, 0.0f, 1.0f);
    // A quadratic Bezier curve from start to target with the camera position as control point.
    // Halfway, the base is a quarter start, half camera and a quarter target.
    const Engine::Vector3 a1 = m_startPos + (m_cameraPos - m_startPos) * c;
    const Engine::Vector3 a2 = m_cameraPos + (m_targetPos - m_cameraPos) * c;
    const Engine::Vector3 base = a1 + (a2 - a1) * c;
    // The weight fades the offset in and out: 0 at t = 0, 0.5 at t = 0.25, 1 at t = 0.5 and 0
    // again at t = 1, so the spin and overshoot leave both ends of the path in place.
    const float weight = (1.0f - std::cos(2.0f * std::numbers::pi_v<float> * t)) / 2.0f;
    const Settings& v = m_currentValues;
    const Engine::Vector3 middle = (m_startPos + m_targetPos) * 0.5f;
    Engine::Vector3 offset{v.spinAmplX * std::cos(v.spinOffset + v.spinFreqX * t),
                           v.spinAmplY * std::sin(v.spinOffset + v.spinFreqY * t), 0.0f};
    offset.x += (m_cameraPos.x - middle.x) * v.overshootFactor;
    offset.y += (m_cameraPos.y - middle.y) * v.overshootFactor;
    offset.z += (m_cameraPos.z - middle.z) * v.distanceFactor;
    return base + offset * weight;
}

void TargetedRocket::GetFlightTransform(float t, Engine::Vector3& position, Engine::Quaternion& rotation) const {
    position = GetFlightPosition(t);
    // The nose points at the place the rocket will reach directionLookAhead later, as a share of
    // the whole flight.
    const Engine::Vector3 ahead = GetFlightPosition(std::clamp(t + m_currentValues.directionLookAhead, 0.0f, 1.0f));
    rotation = Engine::Quaternion::LookRotation(ahead - position, Engine::Vector3::Up());
}

void TargetedRocket::FixedUpdate() {
    if (!m_initialized) return;
    // A flight of no length arrives on its first step (it would never reach t = 1 otherwise).
    const bool instant = !(m_travelTime > 0.0f);
    const float before = instant ? 0.0f : m_timer / m_travelTime;
    m_timer += Engine::Time::FixedDeltaTime();
    const float now = instant ? 1.0f : m_timer / m_travelTime;
    if (Engine::Transform* marker = m_targetVisualizer.Get()) {
        // The marker keeps full size until 0.4 s before arrival, then shrinks: with 0.2 s left its
        // scale is 0.5.
        const float scale = std::clamp((m_travelTime - m_timer) * 2.5f, 0.0f, 1.0f);
        marker->SetLocalScale({scale, scale, scale});
    }
    Engine::Vector3 position;
    Engine::Quaternion rotation;
    GetFlightTransform(now, position, rotation);
    Transform()->SetPositionAndRotation(position, rotation);
    // Arrival is the step that crosses t = 1, for example from 0.995 to 1.002.
    if (before < 1.0f && now >= 1.0f) {
        if (Engine::GameObject* trail = m_trail.Get()) {
            // Detached first, the trail outlives the rocket and can fade for 2.5 seconds.
            trail->Transform()->SetParent(Transform()->Parent(), true);
            Engine::Object::Destroy(trail, 2.5f);
        }
        if (auto* explosion = GetComponent<Explosion>()) explosion->Explode();
        Engine::Object::Destroy(GameObject());
    }
}

void TargetedRocket::OnDestroy() {
    // The marker is not a child of the rocket after Init, so it has to be destroyed explicitly.
    if (Engine::Transform* marker = m_targetVisualizer.Get()) Engine::Object::Destroy(marker->GameObject());
}

}  // namespace Brask::Tezra::Run

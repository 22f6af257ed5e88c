/*
 * Flies a rocket off the screen and then damages chosen blocks at intervals. Update derives
 * m_velocity from the change in position since the last frame, and the states use it: the launch
 * delay only to orient the visual part, the flight also to compute the next position. That makes
 * m_velocity a distance per frame, carried from one frame to the next by the position itself.
 * Explode fills m_blocksToAffect, HitBlocks empties it, and the object is destroyed once nothing
 * is left in it.
 */
#include "game/birds/spells/Fireworks.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/math/Plane.h"
#include "engine/math/Quaternion.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "game/birds/effects/VisualEffect.h"
#include "game/level/construction/TowerSlotRandomizer.h"
#include "game/run/Destructible.h"

namespace Brask::Tezra::Run {

namespace {

// `current` turned towards the direction of `target` by at most `maxRadians`, in the plane the two
// span, keeping its length; a vector pointing straight away turns through the x axis.
Engine::Vector3 TurnTowards(Engine::Vector3 current, Engine::Vector3 target, float maxRadians) {
    const float length = current.Magnitude();
    const Engine::Vector3 to = target.Normalized();
    if (length < 0.00001f || to == Engine::Vector3::Zero()) return current;
    const Engine::Vector3 from = current / length;
    // Rounding can push the dot product just past 1, where acos gives NaN.
    const float cosine = std::clamp(Engine::Vector3::Dot(from, to), -1.0f, 1.0f);
    const float angle = std::acos(cosine);
    if (angle <= maxRadians) return to * length;
    // The part of the target direction at right angles to `from`; mixed by cosine and sine it
    // gives a unit vector again. From (1, 0, 0) towards (0, 1, 0) by 0.1 rad gives about (0.995,
    // 0.0998, 0).
    Engine::Vector3 across = (to - from * cosine).Normalized();
    // Opposite directions leave no such part, so the x axis supplies it: (0, -1, 0) turns by way
    // of (1, 0, 0).
    if (across == Engine::Vector3::Zero())
        across = Engine::Vector3::Cross(Engine::Vector3::Cross(from, {1.0f, 0.0f, 0.0f}), from).Normalized();
    return (from * std::cos(maxRadians) + across * std::sin(maxRadians)) * length;
}

}  // namespace

void Fireworks::Start() {
    m_state = State::None;
    m_timeOutsideScreen = 0.0f;
}

void Fireworks::Update() {
    if (m_visualPartTransform.Get() == nullptr) {
        // The visual part is the first mesh among the children; without one the rocket itself.
        auto* renderer = GetComponentInChildren<Engine::MeshRenderer>(true);
        m_visualPartRenderer = renderer;
        m_visualPartTransform = renderer != nullptr ? renderer->Transform() : Transform();
        // The rest waits for the next frame. The first difference measured then is against the
        // initial m_previousPosition and is no real motion, but state None does not read it.
        return;
    }
    const Engine::Vector3 position = Transform()->Position();
    m_velocity = position - m_previousPosition;
    m_previousPosition = position;
    switch (m_state) {
        case State::None:
            if (IsShootableFired()) m_state = State::LaunchDelay;
            break;
        case State::LaunchDelay:
            m_triggerAfterSeconds -= Engine::Time::DeltaTime();
            if (m_triggerAfterSeconds <= 0.0f) TriggerSpell();
            OrientVisualPart();
            break;
        case State::FlyUp:
            Fly();
            OrientVisualPart();
            break;
        case State::DealDamage:
            HitBlocks();
            break;
    }
}

void Fireworks::TriggerSpell() {
    if (m_state != State::LaunchDelay) return;
    ShootableSpell::TriggerSpell();
    StopBody();
    m_state = State::FlyUp;
}

void Fireworks::OrientVisualPart() {
    Engine::Transform* visual = m_visualPartTransform.Get();
    if (visual == nullptr) return;
    const Engine::Vector3 n = m_velocity.Normalized();
    // The normal of the flight direction, with the sign chosen so that it never points down: both
    // (1, 0) and (-1, 0) give (0, 1).
    const Engine::Vector3 up =
        m_velocity.x > 0.0f ? Engine::Vector3(-n.y, n.x, 0.0f) : Engine::Vector3(n.y, -n.x, 0.0f);
    visual->SetRotation(Engine::Quaternion::LookRotation(Engine::Vector3::Forward(), up));
    visual->Rotate(Engine::Vector3::Forward(), kVisualTurnDegrees);
}

void Fireworks::Fly() {
    const float deltaTime = Engine::Time::DeltaTime();
    // m_rotationSpeed is the largest turn per frame in radians; it is not scaled by deltaTime.
    m_velocity = TurnTowards(m_velocity, Engine::Vector3::Up(), m_rotationSpeed);
    const float growth = m_flyAcceleration * deltaTime;
    m_velocity = m_velocity + Engine::Vector3(growth, growth, growth);
    Transform()->SetPosition(Transform()->Position() + m_velocity);
    if (IsVisualPartVisible()) {
        m_timeOutsideScreen = 0.0f;
    } else {
        m_timeOutsideScreen += deltaTime;
    }
    if (m_timeOutsideScreen > m_timeOutsideScreenBeforeDestroy) Explode();
}

bool Fireworks::IsVisualPartVisible() const {
    const Engine::Renderer* renderer = m_visualPartRenderer.Get();
    const Engine::Camera* camera = Engine::Camera::Main();
    // Counting as out of view without a renderer or a main camera lets the flight still time out.
    if (renderer == nullptr || camera == nullptr) return false;
    std::array<Engine::Plane, 6> planes;
    camera->CalculateFrustumPlanes(planes);
    return Engine::TestPlanesAABB(planes, renderer->Bounds());
}

void Fireworks::Explode() {
    m_blocksToAffect.clear();
    for (Destructible* block : ChooseBlocks()) m_blocksToAffect.emplace_back(block);
    // 1.5 s for three blocks gives 0.5 s each; an empty list must not reach the division.
    m_damageTimePart = m_blocksToAffect.empty() ? 0.0f : m_damageTime / static_cast<float>(m_blocksToAffect.size());
    m_damageTimer = 0.0f;
    if (const Gameplay::VFX::VisualEffect* effect = m_worldEffect.Get()) {
        if (const Engine::Camera* camera = Engine::Camera::Main()) {
            SpawnEffect(effect,
                        camera->Transform()->Position() + Engine::Vector3(0.0f, 0.0f, kEffectDistanceFromCamera));
        }
    }
    m_state = State::DealDamage;
    if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service()) {
        bus->Send(FireworksExplodeEventArgs(GameObject()));
    }
    // HitBlocks returns early on an empty list and would never destroy the object, so it is done
    // here.
    if (m_blocksToAffect.empty()) Engine::Object::Destroy(GameObject());
}

std::vector<Destructible*> Fireworks::ChooseBlocks() const {
    const auto limit = static_cast<size_t>(std::max(m_blocksAffected, 0));
    std::vector<Destructible*> chosen;
    for (const Level::TowerSlot* slot : Engine::Object::FindObjectsOfType<Level::TowerSlot>()) {
        if (slot->m_towerType == Level::TowerType::Floating) continue;
        for (Destructible* block : slot->GameObject()->GetComponentsInChildren<Destructible>()) {
            if (block->DestructibleMaterial() != DestructibleMaterial::Wood) continue;
            const float height = block->Transform()->Position().y;
            const size_t considered = std::min(chosen.size(), limit);
            const bool higher =
                std::any_of(chosen.begin(), chosen.begin() + static_cast<std::ptrdiff_t>(considered),
                            [height](const Destructible* other) { return height > other->Transform()->Position().y; });
            // Until the limit is reached every wooden block enters; after that only one higher
            // than some chosen block, and the lowest then drops out. With a limit of 3, heights 1,
            // 4, 2 followed by 3 end as 4, 2, 3. An equal height displaces nothing, and a limit of
            // 0 admits none.
            if (chosen.size() >= limit && !higher) continue;
            chosen.push_back(block);
            if (chosen.size() <= limit) continue;
            auto lowest =
                std::min_element(chosen.begin(), chosen.end(), [](const Destructible* a, const Destructible* b) {
                    return a->Transform()->Position().y < b->Transform()->Position().y;
                });
            chosen.erase(lowest);
        }
    }
    return chosen;
}

void Fireworks::HitBlocks() {
    if (m_blocksToAffect.empty()) return;
    m_damageTimer += Engine::Time::DeltaTime();
    // The timer starts at 0, so the first hit also waits a full interval, and at most one block is
    // hit per frame.
    if (m_damageTimer < m_damageTimePart) return;
    // A block that is gone since the choice gives null; it still uses up its turn.
    if (Destructible* block = m_blocksToAffect.front().Get()) {
        block->DealDamage(static_cast<float>(m_damage) + kExtraDamage, false);
    }
    m_blocksToAffect.erase(m_blocksToAffect.begin());
    m_damageTimer = 0.0f;
    if (m_blocksToAffect.empty()) Engine::Object::Destroy(GameObject());
}

}  // namespace Brask::Tezra::Run

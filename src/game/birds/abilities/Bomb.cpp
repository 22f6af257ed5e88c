/*
 * Implements two powers that start from an accepted mid-air click: one detonates the bird, the
 * other splits it. For Bomb, the click, the burnt-down fuse and the bird's death event all lead to
 * DoExplode, whose flag lets only the first through. For ClusterBomb, SpawnReplicas creates one
 * copy on each side of the flight line, announces the split, then starts a coroutine that suspends
 * collisions among the three for a short while.
 */
#include "game/birds/abilities/Bomb.h"

#include <functional>

#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "game/birds/ShootableEvents.h"
#include "game/level/objects/Explosion.h"

namespace Brask::Tezra::Run {

// ---- Bomb ----------------------------------------------------------------------------------

void Bomb::Awake() {
    m_events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (m_events) {
        // The handler captures a bare this, so it must not outlive the component; the stored key
        // is what lets OnDestroy remove it.
        m_diedKey =
            m_events->RegisterHandler<ShootableDiedEventArgs>(std::function<void(const ShootableDiedEventArgs&)>(
                [this](const ShootableDiedEventArgs& e) { OnShootableDied(e); }));
    }
    m_explosion = GetComponent<Explosion>();
}

void Bomb::OnDestroy() {
    if (m_events) m_events->RemoveHandler<ShootableDiedEventArgs>(m_diedKey);
    m_events.reset();
}

bool Bomb::ClickedInMidAir() {
    if (!ShootableAbility::ClickedInMidAir()) return false;
    DoExplode();
    return true;
}

void Bomb::DisableAbilityBecauseOfCollision() { m_isFuseLit = true; }

void Bomb::Update() {
    ShootableAbility::Update();
    if (!m_isFuseLit || m_hasExploded) return;
    if (m_shootable != nullptr) {
        if (auto* renderer = m_shootable->GetComponentInChildren<Engine::MeshRenderer>()) {
            renderer->Material()->SetColor(Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
        }
    }
    m_explosionTimerAfterImpact -= Engine::Time::DeltaTime();
    // The comparison is strict, so a timer at exactly zero waits one more update: 1.5 s with 0.5 s
    // frames goes 1.0, 0.5, 0.0, -0.5 and detonates on the fourth.
    if (m_explosionTimerAfterImpact < 0.0f) DoExplode();
}

void Bomb::OnShootableDied(const ShootableDiedEventArgs& e) {
    // The event can concern another bird, hence the comparison. The null check keeps an event
    // without a bird from matching an ability without one.
    if (e.Shootable == m_shootable && m_shootable != nullptr && !m_isDefused) DoExplode();
}

void Bomb::DoExplode() {
    if (m_hasExploded) return;
    // Set before the calls below, because Die can lead back here through OnShootableDied while
    // this call is still running.
    m_hasExploded = true;
    Engine::GameObject* bird = m_shootable != nullptr ? m_shootable->GameObject() : nullptr;
    if (m_events) m_events->Send(BombTriggeredEventArgs(bird));
    if (Explosion* explosion = m_explosion.Get()) explosion->Explode();
    // Death comes last, after the trigger event and the explosion have had the bird to work with.
    if (m_shootable != nullptr) m_shootable->Die(false);
}

// ---- ClusterBomb ---------------------------------------------------------------------------

bool ClusterBomb::ClickedInMidAir() {
    if (!ShootableAbility::ClickedInMidAir()) return false;
    SpawnReplicas();
    return true;
}

void ClusterBomb::SpawnReplicas() {
    if (m_shootable == nullptr) return;
    Engine::Rigidbody2D* body = m_shootable->Rigidbody2D();
    Engine::Vector2 velocity = body != nullptr ? body->Velocity() : Engine::Vector2::Zero();
    // Velocity turned a quarter clockwise, at unit length: flying along (10, 0) gives (0, -1), so
    // the first copy starts one unit above the bird and the second one unit below.
    Engine::Vector2 right = Engine::Vector2(velocity.y, -velocity.x).Normalized();
    Engine::Vector3 side(right.x, right.y, 0.0f);
    Engine::GameObject* one = SpawnReplica(velocity, -side);
    Engine::GameObject* two = SpawnReplica(velocity, side);
    if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service()) {
        events->Send(ClusterBombEnabledEventArgs(m_shootable->GameObject(), one, two));
    }
    StartCoroutine(PreventSplitCollisions(one, two));
}

Engine::GameObject* ClusterBomb::SpawnReplica(Engine::Vector2 velocity, Engine::Vector3 offset) {
    Engine::GameObject* replicaTemplate = m_replicaPrefab.Get();
    // Without a template there are no copies, yet the caller still sends its event, with null for
    // both.
    if (replicaTemplate == nullptr) return nullptr;
    Engine::Transform* bird = m_shootable->Transform();
    Engine::GameObject* instance =
        Engine::Object::Instantiate(replicaTemplate, bird->Position() + offset, bird->Rotation());
    instance->Transform()->SetLocalScale(bird->LocalScale());
    instance->SetActive(true);
    auto* copy = instance->GetComponent<Shootable>();
    if (copy == nullptr) return instance;
    copy->Card = m_shootable->Card;
    // The copy keeps the bird's speed and only its direction fans out. With velocity (10, 0),
    // offset (0, 1) and spread 7 the direction is (10, 7), about 35 degrees up; at speed 5 it
    // would be about 54, so slower birds split wider.
    Engine::Vector2 direction = (velocity + Engine::Vector2(offset.x, offset.y) * m_spread).Normalized();
    copy->InitAfterSpawnedInMidair(direction * velocity.Magnitude());
    instance->Transform()->SetParent(bird->Parent(), true);
    copy->IsReplica = true;
    if (m_shootable->IsSwimmingInLava) {
        // A copy born inside lava takes over the bird's current lava state directly.
        copy->OnEnterLava(m_shootable->CurrentLavaSpeedModifier, m_shootable->CurrentFireExplosivePrefab.Get());
        if (Engine::Collider2D* own = m_shootable->Collider2D()) {
            own->SetEnabled(false);
            own->SetEnabled(true);
        }
    }
    return instance;
}

// The references are taken by value so that they live in the coroutine across the wait, and are
// resolved again afterwards, since any of the three objects may be destroyed meanwhile.
Engine::Routine ClusterBomb::PreventSplitCollisions(Engine::Ref<Engine::GameObject> one,
                                                    Engine::Ref<Engine::GameObject> two) {
    auto colliders = [this, one, two](Engine::Collider2D*& bird, Engine::Collider2D*& first,
                                      Engine::Collider2D*& second) {
        bird = m_shootable != nullptr ? m_shootable->Collider2D() : nullptr;
        first = one.Get() != nullptr ? one.Get()->GetComponent<Engine::Collider2D>() : nullptr;
        second = two.Get() != nullptr ? two.Get()->GetComponent<Engine::Collider2D>() : nullptr;
        return bird != nullptr && first != nullptr && second != nullptr;
    };
    Engine::Collider2D* bird = nullptr;
    Engine::Collider2D* first = nullptr;
    Engine::Collider2D* second = nullptr;
    // The pairs change only when all three colliders are present; one missing copy leaves the
    // other collisions as they were.
    if (colliders(bird, first, second)) {
        Engine::Physics2D::IgnoreCollision(bird, first, true);
        Engine::Physics2D::IgnoreCollision(bird, second, true);
        Engine::Physics2D::IgnoreCollision(first, second, true);
    }
    Engine::WaitForSeconds wait(m_shootable != nullptr ? m_shootable->Transform()->LocalScale().x * 0.2f : 0.0f);
    co_yield wait;
    if (colliders(bird, first, second)) {
        Engine::Physics2D::IgnoreCollision(bird, first, false);
        Engine::Physics2D::IgnoreCollision(bird, second, false);
        Engine::Physics2D::IgnoreCollision(first, second, false);
    }
}

}  // namespace Brask::Tezra::Run

/*
 * Turns a hook's hit into a rope and simulates that rope by hand, with velocity changes and forces
 * instead of a physics joint. Hook funnels collisions and triggers into HitBy, which spawns a
 * HookLine from the prefab and calls its Init. From then on the line runs by itself: FixedUpdate
 * moves the bodies, Update only draws, and the line's object goes when either body is gone.
 */
#include "game/level/objects/Hooks.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/rendering/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "game/objects/props/Throwable.h"

namespace Brask::Tezra::Run {

// --- HookLine ---

void HookLine::Awake() { m_lineRenderer = GetComponent<Engine::LineRenderer>(); }

void HookLine::Init(Engine::GameObject* a, Engine::GameObject* b) {
    m_bodyA = a != nullptr ? a->GetComponent<Engine::Rigidbody2D>() : nullptr;
    m_bodyB = b != nullptr ? b->GetComponent<Engine::Rigidbody2D>() : nullptr;
    // m_tied stays false on this path, so FixedUpdate leaves the bodies alone even if it still
    // runs before the object is gone.
    if (m_bodyA.Get() == nullptr || m_bodyB.Get() == nullptr) {
        Engine::Object::Destroy(GameObject());
        return;
    }
    m_distance = std::max(m_minDistance, Engine::Vector2::Distance(m_bodyA->Position(), m_bodyB->Position()));
    m_tied = true;
}

void HookLine::Update() {
    Engine::LineRenderer* line = m_lineRenderer.Get();
    const Engine::Rigidbody2D* a = m_bodyA.Get();
    const Engine::Rigidbody2D* b = m_bodyB.Get();
    if (line == nullptr || a == nullptr || b == nullptr) return;
    line->SetPosition(0, a->Transform()->Position());
    line->SetPosition(1, b->Transform()->Position());
}

void HookLine::FixedUpdate() {
    if (!m_tied) return;
    Engine::Rigidbody2D* a = m_bodyA.Get();
    Engine::Rigidbody2D* b = m_bodyB.Get();
    if (a == nullptr || b == nullptr) {
        Engine::Object::Destroy(GameObject());
        m_tied = false;
        return;
    }
    const Engine::Vector2 offset = a->Position() - b->Position();
    const float d = offset.Magnitude();
    if (d > m_distance) {
        const Engine::Vector2 n = offset.Normalized();
        // n points from b to a, so s is half the speed at which the bodies separate, and negative
        // when they approach. Separating at 4 gives s = 2: a loses 0.3 and b gains 1.7 along n,
        // which halves the separation to 2. The larger share falls on b, the bird.
        const float s = Engine::Vector2::Dot(n, a->Velocity() - b->Velocity()) * 0.5f;
        if (s > 0.0f) {
            a->SetVelocity(a->Velocity() - n * (s * 0.15f));
            b->SetVelocity(b->Velocity() + n * (s * 0.85f));
        }
        // A spring on the stretch alone: 12 apart on a rope of 8 with stiffness 10 gives 20 on
        // each end, in opposite directions.
        const float f = (d - m_distance) * 0.5f * m_stiffness;
        a->AddForce(n * -f);
        b->AddForce(n * f);
    } else if (m_distance > m_minDistance) {
        m_distance -= kReelInSpeed * Engine::Time::FixedDeltaTime();
    }
}

// --- Hook ---

void Hook::Awake() { m_throwable = GetComponent<Throwable>(); }

void Hook::OnCollisionEnter2D(const Engine::Collision2D& collision) { HitBy(collision.collider.Get()); }

void Hook::OnTriggerEnter2D(Engine::Collider2D& other) { HitBy(&other); }

void Hook::HitBy(Engine::Collider2D* collider) {
    if (collider == nullptr) return;
    auto* bird = collider->GetComponent<Shootable>();
    if (bird == nullptr) return;
    if (Throwable* throwable = m_throwable.Get()) throwable->Die();
    AttachHook(bird->GameObject());
}

void Hook::AttachHook(Engine::GameObject* target) {
    const HookLine* prefab = m_hookLinePrefab.Get();
    if (prefab == nullptr) return;
    Engine::GameObject* object = Engine::Object::Instantiate(prefab->GameObject());
    object->SetActive(true);  // templates are kept inactive
    auto* line = object->GetComponent<HookLine>();
    const Throwable* throwable = m_throwable.Get();
    // Without a throwable or a thrower Init receives null and destroys the new line again.
    line->Init(throwable != nullptr ? throwable->SourceThrower() : nullptr, target);
}

}  // namespace Brask::Tezra::Run

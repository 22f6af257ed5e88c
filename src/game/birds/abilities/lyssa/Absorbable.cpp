/*
 * Decides which bodies may be absorbed and carries a caught body through its states, from
 * absorbing to absorbed or released and finally destroyed. While it is pulled in, its colliders
 * are off and its size follows its distance from the absorber; leaving by release or death gives
 * both back. Destroyed means that this behaviour is finished, not that the body is gone: a
 * released body lives on without it. Initialize must run before any state is set, since the
 * limits, the speed and the boss exception come from there.
 */
#include "game/birds/abilities/lyssa/Absorbable.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "game/birds/abilities/lyssa/LyssaSupport.h"
#include "game/objects/props/Prop.h"
#include "game/objects/props/Throwable.h"
#include "game/run/Destructible.h"
#include "game/run/blocks/RoomBlocks.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Birds::Abilities::Lyssa::Absorb {

bool AbsorbableEvaluator::IsAbsorbable(const Engine::Collider2D* collider, const Engine::Rigidbody2D* rigidbody) const {
    if (collider == nullptr || rigidbody == nullptr) return false;
    if (collider->IsTrigger()) return false;
    Engine::GameObject* body = rigidbody->GameObject();
    if (body->GetComponent<Run::Destructible>() == nullptr && body->GetComponent<Run::Prop>() == nullptr &&
        body->GetComponent<Run::Throwable>() == nullptr) {
        return false;
    }
    // A bird that can be shot is refused even if it is also destructible, a prop or throwable.
    if (body->GetComponent<Run::Shootable>() != nullptr) return false;
    Engine::GameObject* absorber = m_absorber.Get();
    if (collider->GameObject() == absorber) return false;
    // Only the first collider found under the body is compared with the absorber; a body without
    // one passes.
    auto* first = rigidbody->GetComponentInChildren<Engine::Collider2D>();
    return first == nullptr || first->GameObject() != absorber;
}

void Absorbable::Awake() {
    m_rigidbody = GetComponent<Engine::Rigidbody2D>();
    for (Engine::Collider2D* collider : GetComponentsInChildren<Engine::Collider2D>(true)) {
        m_colliders.emplace_back(collider);
    }
    m_destructible = GetComponent<Run::Destructible>();
    m_block = GetComponent<Run::Block>();
    auto* scaler = GetComponent<Lyssa::TransformScaler>();
    m_scaler = scaler != nullptr ? scaler : GameObject()->AddComponent<Lyssa::TransformScaler>();
}

void Absorbable::OnDestroy() {
    // RemoveAbsorbableBehaviour has already restored the body in this state; the rest is for an
    // object destroyed by another route.
    if (m_state == State::Destroyed) return;
    m_state = State::Destroyed;
    RestoreAttributes(false);
}

Run::Destructible* Absorbable::Destructible() const { return m_destructible.Get(); }
Engine::Rigidbody2D* Absorbable::Rigidbody() const { return m_rigidbody.Get(); }
Lyssa::TransformScaler* Absorbable::Scaler() const { return m_scaler.Get(); }
bool Absorbable::IsBlock() const { return m_block.Get() != nullptr; }
Engine::Vector2 Absorbable::Position() const { return Engine::Vector2(Transform()->Position()); }

std::vector<Engine::Collider2D*> Absorbable::LiveColliders() const {
    std::vector<Engine::Collider2D*> live;
    for (const auto& collider : m_colliders) {
        // Colliders are collected once in Awake, so some may have been destroyed since; those are
        // skipped.
        if (Engine::Collider2D* c = collider.Get()) live.push_back(c);
    }
    return live;
}

void Absorbable::Initialize(Engine::Collider2D* absorberCollider, const AbsorbConfiguration& configuration,
                            const DestructiblePowerScaleProvider& powerScaleProvider) {
    m_absorberCollider = absorberCollider;
    m_configuration = configuration;
    // Both radii are kept squared to match the squared distances passed in each step: a minimum
    // distance of 0.5 is stored as 0.25.
    m_minDistanceToAbsorbSqr = configuration.minDistanceToAbsorbObjects * configuration.minDistanceToAbsorbObjects;
    m_startScalingRadiusSqr = configuration.startScalingRadius * configuration.startScalingRadius;
    // Used directly as a speed by ApplyAttraction: a force of 10 with a power scale of 1.5 pulls
    // at 15 units a second.
    m_attractionForce = configuration.force * powerScaleProvider.GetPowerScale(Destructible());
    if (Lyssa::TransformScaler* scaler = Scaler()) scaler->Initialize(configuration.maxAbsorbScalingSpeed);
    const Run::Destructible* destructible = Destructible();
    // A boss is pulled but never stored: it keeps its colliders and size, and the absorber
    // releases it on arrival.
    IsSpecialNotAbsorbableBody =
        destructible != nullptr && destructible->DestructibleMaterial() == Run::DestructibleMaterial::Boss;
}

void Absorbable::SetCollidersEnabled(bool enabled) {
    for (Engine::Collider2D* collider : LiveColliders()) collider->SetEnabled(enabled);
}

void Absorbable::SetAbsorbingState() {
    m_state = State::Absorbing;
    if (!IsSpecialNotAbsorbableBody) SetCollidersEnabled(false);
    if (Run::Destructible* destructible = Destructible()) destructible->KillJoints();
}

void Absorbable::ApplyAttraction(Engine::Vector2 direction, float sqrDistance) {
    // Replaces the velocity instead of adding a force, so mass and earlier motion don't matter and
    // the body heads straight for the absorber's current position.
    if (Engine::Rigidbody2D* body = Rigidbody()) body->SetVelocity(direction * m_attractionForce);
    m_lastSqrDistance = sqrDistance;
    UpdateScaleIfApplicable(sqrDistance, nullptr);
}

bool Absorbable::IsAtAbsorbingDistance(float sqrDistance) const {
    // The second test catches a body that is getting further away, for example after overshooting
    // between two steps. With a stored minimum of 0.25, a last value of 1.0 and a new one of 1.44
    // count as arrived. On the first step there is no last value, so only the minimum counts.
    return sqrDistance <= m_minDistanceToAbsorbSqr || (m_lastSqrDistance && *m_lastSqrDistance < sqrDistance);
}

void Absorbable::UpdateScaleIfApplicable(float sqrDistance, std::function<void()> onScaled) {
    if (IsSpecialNotAbsorbableBody) return;
    Lyssa::TransformScaler* scaler = Scaler();
    if (scaler == nullptr) return;
    // Without a scaling radius a body keeps its size until it is absorbed.
    const float t =
        m_startScalingRadiusSqr > 0.0f ? std::min(1.0f, std::sqrt(sqrDistance / m_startScalingRadiusSqr)) : 1.0f;
    // With a scaling radius of 4 (stored as 16), a squared distance of 4 gives t = 0.5 and half
    // the starting size; 36 would give 1.5 and is capped at full size.
    scaler->SetTargetScale(scaler->StartingScale * t, false, std::move(onScaled));
}

void Absorbable::SetAbsorbedState() {
    m_state = State::Absorbed;
    Lyssa::TransformScaler* scaler = Scaler();
    // The shrink can outlast the body, so the callback holds a reference it can test, not a bare
    // pointer.
    Engine::Ref<Absorbable> self(this);
    auto deactivate = [self]() {
        Absorbable* absorbable = self.Get();
        // A body destroyed during the shrink has its size and colliders back and must not be
        // switched off by a late callback.
        if (absorbable == nullptr || absorbable->IsDestroyed()) return;
        if (Run::Destructible* destructible = absorbable->Destructible()) {
            destructible->Deactivate();
        } else {
            absorbable->GameObject()->SetActive(false);
        }
    };
    if (scaler == nullptr) {
        deactivate();
        return;
    }
    scaler->SetTargetScale(Engine::Vector3(), false, deactivate);
}

void Absorbable::RestoreAttributes(bool gradually) {
    if (Lyssa::TransformScaler* scaler = Scaler()) scaler->SetTargetScale(scaler->StartingScale, !gradually);
    SetCollidersEnabled(true);
}

void Absorbable::SetReleasedStateAndRemoveBehaviour() {
    m_state = State::Released;
    // A stored body may be inactive, and a coroutine needs an active object to start on.
    GameObject()->SetActive(true);
    RestoreAttributes(true);
    StartCoroutine(ReleaseRoutine(!IsSpecialNotAbsorbableBody, m_configuration.notEatenObjectsCollisionIgnoreTime));
}

Engine::Routine Absorbable::ReleaseRoutine(bool ignoreAbsorber, float ignoreTime) {
    if (ignoreAbsorber) {
        if (Engine::Collider2D* absorber = m_absorberCollider.Get()) {
            // The colliders have just been switched on while the body may still overlap the
            // absorber; ignoring the pair for a while keeps the two from pushing each other apart.
            for (Engine::Collider2D* collider : LiveColliders()) {
                Engine::Physics2D::IgnoreCollision(collider, absorber, true);
            }
        }
        Engine::WaitForSeconds wait(ignoreTime);
        co_yield wait;
        // Looked up again because the absorber may have vanished during the wait.
        if (Engine::Collider2D* stillThere = m_absorberCollider.Get()) {
            for (Engine::Collider2D* collider : LiveColliders()) {
                Engine::Physics2D::IgnoreCollision(collider, stillThere, false);
            }
        }
    }
    RemoveAbsorbableBehaviour();
}

void Absorbable::RemoveAbsorbableBehaviour() {
    if (m_state == State::Destroyed) return;
    // Set before the Destroy calls, so that OnDestroy and a repeated call find the work done.
    m_state = State::Destroyed;
    // Restored at once, not gradually, because the scaler that would carry out a gradual change is
    // destroyed next.
    RestoreAttributes(false);
    if (Lyssa::TransformScaler* scaler = Scaler()) Engine::Object::Destroy(scaler);
    Engine::Object::Destroy(this);
}

void Absorbable::SetDestroyedState(bool generateScore) {
    if (m_state == State::Destroyed) return;
    if (m_state != State::Absorbed) {
        throw Runtime::InvalidOperationException("Only absorbed object can be destroyed using SetDestroyedState");
    }
    // Comes before the death so that the body dies at its starting size with its colliders on.
    RemoveAbsorbableBehaviour();
    Run::Destructible* destructible = Destructible();
    if (destructible == nullptr) {
        Engine::Object::Destroy(GameObject());
        return;
    }
    // The body dies where the absorber is now, not where it was swallowed; without an absorber it
    // dies where it stands.
    if (Engine::Collider2D* absorber = m_absorberCollider.Get()) {
        const Engine::Vector3 at = absorber->Transform()->Position();
        if (Engine::Rigidbody2D* body = Rigidbody()) body->SetPosition(Engine::Vector2(at));
        Transform()->SetPosition(at);
    }
    destructible->Die(0.0f, false, true, generateScore);
}

}  // namespace Brask::Tezra::Birds::Abilities::Lyssa::Absorb

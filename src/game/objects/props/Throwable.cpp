/*
 * Runs the life of a thrown object, plus a few small level components. Throw pushes the body,
 * contacts are announced from the physics callback, and Update then handles the lifetime and any
 * pending collider switch-off. Both the lifetime and outside callers end it through Die, which
 * acts once. Other systems learn of all this through events on the event bus.
 */
#include "game/objects/props/Throwable.h"

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "game/level/objects/LevelObjectMarkers.h"
#include "game/run/IRoom.h"
#include "game/run/RunInfo.h"

namespace Brask::Tezra::Run {

namespace {

template <class T>
void ThrowableSend(const T& event) {
    // Without a registered event manager the event is dropped and the throwable carries on.
    if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service()) bus->Send(event);
}

Engine::Vector3 Direction(Engine::Vector2 v) {
    const float length = v.Magnitude();
    // Keeps the division away from zero. (3, 4) has length 5 and gives (0.6, 0.8, 0).
    if (length <= Throwable::kMinimumThrow) return Engine::Vector3::Zero();
    return {v.x / length, v.y / length, 0.0f};
}

}  // namespace

void Throwable::Awake() {
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    m_room = runInfo ? runInfo->CurrentRoom() : nullptr;
    // Passing true keeps the world pose, so the throwable does not jump when it changes parent.
    if (m_room != nullptr && m_room->Transform() != nullptr) Transform()->SetParent(m_room->Transform(), true);
}

void Throwable::OnDestroy() { m_room = nullptr; }

void Throwable::Throw(Engine::Vector2 v, Engine::GameObject* thrower) {
    m_sourceThrower = thrower;
    ThrowableSend(ThrowableThrownEventArgs{this, Direction(v)});
    // Multiplying by the mass cancels it out: v = (300, 0) on a mass of 2 gives a force of 600 and
    // an acceleration of 300, the same as for any other mass.
    if (Engine::Rigidbody2D* body = Rigidbody2D()) body->AddForce(v * body->Mass());
}

void Throwable::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    const Engine::Collider2D* other = collision.collider.Get();
    Shootable* shootable = other != nullptr ? other->GetComponent<Shootable>() : nullptr;
    ThrowableSend(ThrowableCollidesEventArgs{this, shootable, collision, false});
    // Only a flag is set, so the collider stays on for the other contacts of this physics step. A
    // contact whose collider is gone counts as a damaging one, and a later harmless contact does
    // not clear the flag.
    if (other == nullptr || other->GetComponent<NoDamageCollider>() == nullptr) m_shouldDisableCollision = true;
}

void Throwable::Update() {
    // A lifetime that starts at 0 never enters this branch. One of 0.01 in a 0.016 s frame drops
    // to -0.006, calls Die and is not counted again.
    if (m_lifeTime > 0.0f) {
        m_lifeTime -= Engine::Time::DeltaTime();
        if (m_lifeTime <= 0.0f) Die();
    }
    if (m_shouldDisableCollision) {
        DisableCollision();
        m_shouldDisableCollision = false;
    }
}

void Throwable::Die() {
    if (m_isDead) return;
    // Set before the event goes out, so a listener that calls Die again returns at once.
    m_isDead = true;
    if (const Engine::Rigidbody2D* body = Rigidbody2D()) {
        const Engine::Vector2 velocity = body->Velocity();
        if (velocity.Magnitude() > 0.0f) ThrowableSend(ThrowableDestroyedEventArgs{this, Direction(velocity)});
    }
    Engine::Object::Destroy(GameObject());
}

void Throwable::DisableCollision() {
    if (auto* collider = Collider2D()) collider->SetEnabled(false);
}

void Umbrella::Start() {
    const Engine::Vector3 position = Transform()->Position();
    const Engine::Vector3 up = Transform()->Up();
    const Engine::Vector3 right = Transform()->Right();
    // Follows the umbrella's rotation but not its scale. With the default pos, an upright umbrella
    // at (10, 2) checks around (10, 8.7).
    const Engine::Vector3 point = position + up * pos.y + right * pos.x;
    a = {point.x, point.y};
    const Engine::Collider2D* hit = Engine::Physics2D::OverlapCircle(a, r);
    if (hit != nullptr && !hit->IsTrigger()) Engine::Object::Destroy(GameObject());
}

void SpeedUpDeathZone::OnTriggerStay2D(Engine::Collider2D& other) {
    if (auto* shootable = other.GetComponent<Shootable>()) shootable->SpeedUpDeath(m_deathSpeedupMultiplier);
}

void VisualToggle::Toggle(bool active) {
    // The first Toggle(true) returns here even if the objects are inactive, because m_state starts
    // as true.
    if (active == m_state) return;
    for (const auto& entry : m_sceneObjectsToToggle) {
        if (Engine::GameObject* object = entry.Get()) object->SetActive(active);
    }
    m_state = active;
}

}  // namespace Brask::Tezra::Run

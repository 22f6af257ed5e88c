/*
 * Turns a mid-air activation into a dropped explosive plus a kick for the bird, and later lets the
 * two collide again. ClickedInMidAir asks the base class first, then DropGrenade spawns and pushes
 * the grenade, sends two events and replaces the bird's velocity. The timer on the grenade adds up
 * frame time, then switches its object off and on once and destroys itself.
 */
#include "game/birds/abilities/Grenade.h"

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "game/level/objects/Explosion.h"

namespace Brask::Tezra::Run {

bool Grenade::ClickedInMidAir() {
    if (!ShootableAbility::ClickedInMidAir()) return false;
    if (m_shootable != nullptr) {
        m_shootable->CancelLavaSwim();
        DropGrenade();
    }
    return true;
}

void Grenade::DropGrenade() {
    Engine::Transform* bird = m_shootable->Transform();
    float scale = bird->LocalScale().x;
    Engine::GameObject* grenade = nullptr;
    if (Engine::GameObject* grenadeTemplate = m_grenadePrefab.Get()) {
        grenade = Engine::Object::Instantiate(grenadeTemplate, bird->Position() + Engine::Vector3(0.0f, -1.0f, 0.0f),
                                              Engine::Quaternion::Identity());
        grenade->Transform()->SetLocalScale(bird->LocalScale());
        grenade->SetActive(true);
        Engine::Collider2D* own = m_shootable->Collider2D();
        auto* theirs = grenade->GetComponent<Engine::Collider2D>();
        if (own != nullptr && theirs != nullptr) Engine::Physics2D::IgnoreCollision(own, theirs, true);
        // Push force and mass both grow with the bird's x scale: at scale 1.5 a mass of 2 becomes
        // 3.
        if (auto* explosion = grenade->GetComponent<Explosion>())
            explosion->SetPushForce(explosion->PushForce() * scale);
        if (auto* body = grenade->GetComponent<Engine::Rigidbody2D>()) {
            // The mass must be set first, because the force reads it back: mass 3 and boost 100
            // give 300 downwards, so the acceleration stays the same at every scale.
            body->SetMass(body->Mass() * scale);
            body->AddForce(Engine::Vector2(0.0f, -body->Mass() * m_grenadeBoostPower));
        }
    }
    if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service()) {
        events->Send(DropGrenadeEventArgs(m_shootable->GameObject()));
        events->Send(GrenadeFallsEventArgs(grenade));
    }
    Engine::Rigidbody2D* body = m_shootable->Rigidbody2D();
    if (body == nullptr) return;
    // A bird with no horizontal speed counts as flying towards +x.
    float x = body->Velocity().x < 0.0f ? -m_birdBoostSpeed.x : m_birdBoostSpeed.x;
    body->SetVelocity(Engine::Vector2(x, m_birdBoostSpeed.y));
    if (x != 0.0f) body->AddTorque(-m_birdRotateSpeed);
}

void GrenadeColliderTimer::Start() { m_rigidBody2D = GetComponent<Engine::Rigidbody2D>(); }

void GrenadeColliderTimer::Update() {
    m_timeCounter += Engine::Time::DeltaTime();
    if (m_timeCounter <= m_timeToIgnoreColliders) return;
    Engine::Rigidbody2D* body = m_rigidBody2D.Get();
    // Motion is read before the switch and written back after it, so the grenade falls on with the
    // same speed and spin.
    Engine::Vector2 velocity = body != nullptr ? body->Velocity() : Engine::Vector2::Zero();
    float angularVelocity = body != nullptr ? body->AngularVelocity() : 0.0f;
    GameObject()->SetActive(false);
    GameObject()->SetActive(true);
    if (body != nullptr) {
        body->SetVelocity(velocity);
        body->SetAngularVelocity(angularVelocity);
    }
    Engine::Object::Destroy(this);
}

}  // namespace Brask::Tezra::Run

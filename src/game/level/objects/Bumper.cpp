/*
 * Throws physics bodies off two kinds of level object. Bumper overwrites a body's velocity: its
 * trigger path serves shootables with a direction function that Awake picks from the collider's
 * shape, while its collision path goes through CalculateNewDirection. FlipperBumper instead keeps
 * a list of the bodies in its trigger zone and pushes them all with forces when Flip runs, and
 * m_isBusy prevents a second flip from starting before the pivot is back.
 */
#include "game/level/objects/Bumper.h"

#include <algorithm>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/LayerMask.h"
#include "game/birds/Shootable.h"
#include "game/level/objects/BossCheck.h"
#include "game/level/objects/SmallBehaviours.h"
#include "game/level/objects/SoftBodyPhysics.h"
#include "game/objects/pigs/Pig.h"
#include "game/objects/props/Throwable.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/run/IRoom.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Run {

namespace {

void SendHit(Engine::GameObject* bumper) {
    // With no event manager registered the hit simply goes unreported.
    if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service())
        bus->Send(BumperHitCollisionEventArgs{bumper});
}

}  // namespace

// Yields the layer's index, not a bit mask, which is why OnTriggerEnter2D can compare it directly
// with Layer().
int32_t Bumper::ShootableLayerMask() { return Engine::LayerMask::NameToLayer("Shootables"); }

// Mirrors the vector at the surface; the normal must have length 1. For (3, -4) and normal (0, 1)
// the dot product is -4, so (0, -8) is subtracted and the result is (3, 4).
Engine::Vector2 Bumper::Reflect(Engine::Vector2 vector, Engine::Vector2 normal) {
    return vector - normal * (2.0f * Engine::Vector2::Dot(vector, normal));
}

Engine::Vector2 Bumper::Up() const {
    const Engine::Vector3 up = Transform()->Up();
    return {up.x, up.y};
}

void Bumper::Awake() {
    m_roomEvents.Follow([this](const GameStates::GameRoomEventArgs& e) {
        if (e.EventType == GameStates::GameRoomEventType::RoomFundamentalsLoaded) {
            if (e.Room != nullptr) e.Room->AddBumper(this);
        } else if (RoomEventFollower::IsRoomEnd(e)) {
            // Stops following first, so that no later room event reaches a bumper that is being
            // destroyed.
            m_roomEvents.Stop();
            Engine::Object::Destroy(this);
        }
    });
    // Every branch sets the direction function, so OnTriggerEnter2D can call it unchecked. A
    // missing collider fails both casts and gets the straight variant, with m_type left at its
    // default.
    Engine::Collider2D* trigger = m_triggerCollider.Get();
    if (dynamic_cast<Engine::BoxCollider2D*>(trigger) != nullptr) {
        m_type = BumperType::Box;
        m_calculateBirdDirection = [this](Engine::Vector2 p, Engine::Vector2 v) { return BoxDirection(p, v); };
    } else if (dynamic_cast<Engine::CircleCollider2D*>(trigger) != nullptr) {
        m_type = BumperType::Circle;
        m_calculateBirdDirection = [this](Engine::Vector2 p, Engine::Vector2 v) { return CircleDirection(p, v); };
    } else {
        m_calculateBirdDirection = [this](Engine::Vector2 p, Engine::Vector2 v) { return StraightDirection(p, v); };
    }
}

// The incoming speed affects the angle but not the result's length, which is Multiplier. A body
// directly above the centre with velocity (3, -4) is reflected to (3, 4); a modifier of 1 makes
// that (3, 5) before scaling.
Engine::Vector2 Bumper::CircleDirection(Engine::Vector2 position, Engine::Vector2 velocity) const {
    const Engine::Vector3 centre = Transform()->Position();
    const Engine::Vector2 normal = (position - Engine::Vector2{centre.x, centre.y}).Normalized();
    const Engine::Vector2 reflected = Reflect(velocity, normal);
    return (reflected + normal * m_birdAngleModifier).Normalized() * Multiplier;
}

Engine::Vector2 Bumper::BoxDirection(Engine::Vector2, Engine::Vector2 velocity) const {
    const Engine::Vector2 up = Up();
    float modifier = 5.0f * m_birdAngleModifier;
    // A body moving against the up direction is reflected and nudged lightly; one already moving
    // along it keeps its course but is pulled upwards five times as strongly. With up (0, 1) and
    // modifier 1, (3, -4) becomes (3, 5) and (3, 4) becomes (3, 9) before scaling.
    if (Engine::Vector2::Dot(velocity, up) < 0.0f) {
        velocity = Reflect(velocity, up);
        modifier = m_birdAngleModifier;
    }
    return (velocity + up * modifier).Normalized() * Multiplier;
}

Engine::Vector2 Bumper::StraightDirection(Engine::Vector2, Engine::Vector2) const { return Up() * Multiplier; }

void Bumper::OnTriggerEnter2D(Engine::Collider2D& other) {
    if (other.GameObject()->Layer() != ShootableLayerMask()) return;
    Engine::Rigidbody2D* body = other.AttachedRigidbody();
    if (body == nullptr) return;
    if (auto* shootable = other.GameObject()->GetComponent<Shootable>()) shootable->CollidedWithBumper();
    body->SetVelocity(m_calculateBirdDirection(body->Position(), body->Velocity()));
    Highlight();
    SendHit(GameObject());
}

void Bumper::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    Engine::GameObject* other = collision.gameObject.Get();
    Engine::Rigidbody2D* body = collision.rigidbody.Get();
    if (other == nullptr || body == nullptr) return;
    // Call this once per collision, because it also sends the hit event.
    const Engine::Vector2 velocity = CalculateNewDirection(*other, *body);
    const SoftBodyPart* part = other->GetComponent<SoftBodyPart>();
    if (part != nullptr) {
        // A soft body consists of several parts, so the velocity goes to their common handler
        // instead of to the one part that was touched.
        if (ISoftBodyPhysicsHandler* handler = part->PhysicsHandler()) handler->OnHitBumperWithVelocity(velocity);
    } else {
        body->SetVelocity(velocity);
    }
    Highlight();
}

// Keeps the body's direction of travel and replaces its speed, except that a boss is sent straight
// up if StraightBossBump is set. Throwables leave at half speed and send no hit event: with a
// Multiplier of 40 they get 20.
Engine::Vector2 Bumper::CalculateNewDirection(Engine::GameObject& other, const Engine::Rigidbody2D& body) {
    const Engine::Vector2 direction = body.Velocity().Normalized();
    if (StraightBossBump && IsBossObject(other)) {
        SendHit(GameObject());
        return Up() * Multiplier;
    }
    if (other.GetComponent<Throwable>() != nullptr) return direction * Multiplier * 0.5f;
    SendHit(GameObject());
    return direction * Multiplier;
}

void Bumper::Highlight() {
    Engine::Animator* animator = m_animator.Get();
    if (animator == nullptr) return;
    // Box and straight bumpers share the second animation. The start time of 0 plays it from the
    // beginning on each hit.
    animator->Play(m_type == BumperType::Circle ? "Bumper1" : "Bumper2", 0, 0.0f);
}

void FlipperBumper::OnTriggerEnter2D(Engine::Collider2D& other) {
    const auto* body = other.GetComponent<Engine::Rigidbody2D>();
    if (body == nullptr || body->IsKinematic()) return;
    objectsInTriggerZone.emplace_back(other.GameObject());
}

void FlipperBumper::OnTriggerExit2D(Engine::Collider2D& other) {
    Engine::GameObject* object = other.GameObject();
    // Removes one entry per exit, matching the one added per enter, so an object with two
    // colliders in the zone stays listed until both have left.
    auto found = std::find_if(objectsInTriggerZone.begin(), objectsInTriggerZone.end(),
                              [object](const auto& entry) { return entry.Get() == object; });
    if (found != objectsInTriggerZone.end()) objectsInTriggerZone.erase(found);
}

void FlipperBumper::OnTriggerStay2D(Engine::Collider2D& other) {
    const auto* body = other.GetComponent<Engine::Rigidbody2D>();
    // This callback repeats while a body stays inside, so the busy flag is what limits it to one
    // flip at a time.
    if (body == nullptr || body->IsKinematic() || m_isBusy) return;
    StartCoroutine(Flip());
}

void FlipperBumper::SetPivotAngle(float angle) {
    // The angle is recorded even when there is no pivot to turn.
    m_currentZAngle = angle;
    Engine::GameObject* pivot = bumperPivot.Get();
    if (pivot == nullptr) return;
    const Engine::Vector3 euler = pivot->Transform()->LocalEulerAngles();
    pivot->Transform()->SetLocalEulerAngles({euler.x, euler.y, angle});
}

Engine::Routine FlipperBumper::Flip() {
    m_isBusy = true;
    Engine::Vector2 direction;
    if (Engine::GameObject* aim = aimDirectionPosition.Get()) {
        const Engine::Vector3 towards = aim->Transform()->Position() - Transform()->Position();
        direction = Engine::Vector2{towards.x, towards.y}.Normalized();
    }
    // There is no yield inside this loop, so trigger callbacks cannot change the list while it is
    // being walked. Entries of destroyed objects read as null and are skipped.
    for (const auto& entry : objectsInTriggerZone) {
        Engine::GameObject* object = entry.Get();
        if (object == nullptr) continue;
        auto* body = object->GetComponent<Engine::Rigidbody2D>();
        if (body == nullptr) continue;
        // Clearing the old velocity first makes the throw independent of how the body came in.
        body->SetVelocity({0.0f, 0.0f});
        body->AddTorque(Engine::Random::Range(-100.0f, 100.0f) * 20.0f * body->Mass());
        // Scaling by mass cancels the body's own mass: with applyForce 100, a mass of 2 gets 200
        // and a mass of 5 gets 500, and both accelerate alike.
        body->AddForce(direction * applyForce * body->Mass());
        const Engine::Vector2 kick = direction * applyForce;
        Engine::Debug::Log(Runtime::Format("Apply force! ({0}, {1})", kick.x, kick.y));
    }
    // Swings the pivot from idle to maximum in about 1 / m_attackMultiplier seconds, so 4 means a
    // quarter of a second. With idle 0 and maximum 60, a counter of 0.25 gives 15. The multiplier
    // must be positive, or the loop never ends and the flipper stays busy.
    for (float counter = 0.0f; counter < 1.0f;) {
        counter += Engine::Time::DeltaTime() * m_attackMultiplier;
        SetPivotAngle(m_idleZAngle * (1.0f - counter) + m_maxZAngle * counter);
        Engine::WaitForEndOfFrame endOfFrame;
        co_yield endOfFrame;
    }
    // The same blend in reverse, with its own speed; m_decayMultiplier must be positive too.
    for (float counter = 0.0f; counter < 1.0f;) {
        counter += Engine::Time::DeltaTime() * m_decayMultiplier;
        SetPivotAngle(m_maxZAngle * (1.0f - counter) + m_idleZAngle * counter);
        Engine::WaitForEndOfFrame endOfFrame;
        co_yield endOfFrame;
    }
    // Reset only after the return swing, so a body still in the zone can now start the next flip.
    m_isBusy = false;
}

}  // namespace Brask::Tezra::Run

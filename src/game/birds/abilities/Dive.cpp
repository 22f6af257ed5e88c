/*
 * Flies a bird through a scripted loop and a vertical dive, driven by a small state machine. A
 * mid-air click enters LowerLoop, or Dive directly under a ceiling; FixedUpdate then advances
 * LowerLoop to UpperLoop to Dive, and damage, a bumper or a launcher ends the move in Crashed.
 * During the loop the code owns the position through m_position and m_direction, while in the dive
 * physics moves the body. Update handles only the per-frame timers for the trail and the
 * remembered contact.
 */
#include "game/birds/abilities/Dive.h"

#include <cmath>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "game/birds/abilities/dive/DiveStates.h"
#include "game/birds/abilities/dive/EarthquakeController.h"
#include "game/level/objects/LevelObjectMarkers.h"

namespace Brask::Tezra::Run {

namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr float kDegToRad = 0.01745329f;
constexpr float kContactMemory = 0.25f;

Engine::Vector3 Normalised(Engine::Vector3 v) {
    float length = v.Magnitude();
    // Very short vectors become zero instead of being divided by a tiny length; atan2 then yields
    // an angle of 0 for them.
    return length > 1e-5f ? v * (1.0f / length) : Engine::Vector3::Zero();
}

void SetAngle(Engine::Transform* transform, float degrees) {
    transform->SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, degrees));
}

template <class T>
void SendEvent(T event) {
    // Without an event manager the event is dropped and the move carries on.
    if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service()) events->Send(event);
}

}  // namespace

void Dive::Awake() {
    m_lastColliderContactPoint = Engine::Vector2::Zero();
    m_state = State::Flight;
    auto events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!events) return;
    auto key = events->RegisterHandler<LauncherAttachEventArgs>(
        std::function<void(const LauncherAttachEventArgs&)>([this](const LauncherAttachEventArgs& e) {
            if (m_shootable == nullptr || e.Launchable != m_shootable->GameObject()) return;
            // Attaching to a launcher stops a running loop or dive. A bird still in Flight keeps
            // that state, so its power is not spent by the launcher.
            if (m_state != State::Flight) m_state = State::Crashed;
        }));
    // Captures the manager and key used to register, so removal goes to that same manager. The
    // handler holds a bare `this` and has to be gone before the component is.
    m_removeLauncherHandler = [events, key] { events->RemoveHandler<LauncherAttachEventArgs>(key); };
}

void Dive::OnDestroy() {
    if (m_removeLauncherHandler) m_removeLauncherHandler();
    m_removeLauncherHandler = {};
}

void Dive::Update() {
    ShootableAbility::Update();
    UpdateTrail();
    // Each contact restarts this countdown, so the flag outlives the last touch by 0.25 s, about
    // 15 frames at 60 frames per second.
    if (m_contactWithColliderTimer > 0.0f) {
        m_contactWithColliderTimer -= Engine::Time::DeltaTime();
        if (m_contactWithColliderTimer <= 0.0f) m_hasContactWithCollider = false;
    }
}

void Dive::UpdateTrail() {
    Engine::TrailRenderer* trail = m_trailRenderer.Get();
    if (trail == nullptr) return;
    if (m_trailRendererPauseTime > 0.0f) m_trailRendererPauseTime -= Engine::Time::DeltaTime();
    trail->SetEnabled(m_trailRendererPauseTime <= 0.0f && InLoopOrDive());
}

void Dive::RecordContact(const Engine::Collision2D& collision) {
    if (collision.ContactCount() == 0) {
        m_hasContactWithCollider = false;
        return;
    }
    m_hasContactWithCollider = true;
    m_contactWithColliderTimer = kContactMemory;
    m_lastColliderContactPoint = collision.GetContact(0).point;
}

bool Dive::ClickedInMidAir() {
    if (!ShootableAbility::ClickedInMidAir()) return false;
    // The base class has already accepted the activation, so the click counts as used even without
    // a bird to move.
    if (m_shootable == nullptr) return true;
    m_shootable->CancelLavaSwim();
    Engine::Transform* bird = m_shootable->Transform();
    Engine::Vector3 position = bird->Position();
    // A recent contact above the bird's centre leaves no room to loop. With the bird at y 10 and
    // the contact at 10.5, it is put at y 7 and dives; a contact at 9.5 lets it loop.
    if (m_hasContactWithCollider && m_lastColliderContactPoint.y > position.y) {
        bird->SetPosition(Engine::Vector3(position.x, position.y - 3.0f, position.z));
        StartDive();
    } else {
        StartLoop();
    }
    return true;
}

void Dive::CollidedWithNoDamageCollider() {
    if (InLoopOrDive()) m_state = State::Crashed;
}

void Dive::EnteredBumperTrigger() {
    if (InLoopOrDive()) m_state = State::Crashed;
}

void Dive::AboutToGetTeleported() {
    Engine::TrailRenderer* trail = m_trailRenderer.Get();
    // Hiding the trail for its own point lifetime lets the old points expire, so no streak is
    // drawn between the two portals.
    m_trailRendererPauseTime = trail != nullptr ? trail->Time() : 0.0f;
}

void Dive::JustGotTeleported(Engine::Vector3 directionOfReceivingPortal) {
    // Only a loop is broken off, since its scripted path would pull the bird back to the entry
    // side. A dive goes on unchanged.
    if (m_state != State::LowerLoop && m_state != State::UpperLoop) return;
    if (m_shootable == nullptr) return;
    Engine::Vector3 d = Normalised(directionOfReceivingPortal);
    SetAngle(m_shootable->Transform(), std::atan2(d.y, d.x) * kRadToDeg);
    if (Engine::Rigidbody2D* body = m_shootable->Rigidbody2D()) {
        float speed = body->Velocity().Magnitude();
        // Leaves along the portal's direction, a quarter faster: speed 8 towards (0, 1) becomes
        // velocity (0, 10).
        body->SetVelocity(Engine::Vector2(d.x, d.y) * (speed * 1.25f));
    }
    m_state = State::Flight;
}

void Dive::StartLoop() {
    Engine::Transform* bird = m_shootable->Transform();
    SendEvent(Gameplay::Abilities::Dive::States::Events::DiveLoopEventArgs{bird->GameObject()});
    if (Engine::GameObject* particles = m_boostParticles.Get()) {
        Engine::Object::Instantiate(particles, bird->Position(), bird->Rotation())->SetActive(true);
    }
    Engine::Rigidbody2D* body = m_shootable->Rigidbody2D();
    Engine::Vector2 velocity = body != nullptr ? body->Velocity() : Engine::Vector2::Zero();
    if (body != nullptr) body->SetMass(body->Mass() * m_diveMassFactor);
    m_xPosAtLowerLoopStart = bird->Position().x;
    // Zero horizontal speed counts as leftward, so a bird moving straight up or down loops with
    // sign -1.
    m_directionSign = velocity.x > 0.0f ? 1.0f : -1.0f;
    Engine::Vector3 heading = Normalised(Engine::Vector3(velocity.x, velocity.y, 0.0f));
    SetAngle(bird, std::atan2(heading.y, heading.x) * kRadToDeg);
    // Read after SetAngle, so the path starts along the flight direction, which the nose now
    // shares.
    m_direction = bird->Right();
    m_position = bird->Position();
    m_state = State::LowerLoop;
}

void Dive::StartDive() {
    SetAngle(m_shootable->Transform(), -90.0f);
    if (Engine::Rigidbody2D* body = m_shootable->Rigidbody2D()) body->SetVelocity({0.0f, -m_diveSpeed});
    m_state = State::Dive;
}

void Dive::FixedUpdate() {
    if (m_shootable == nullptr) return;
    bool damaged = m_shootable->HasCollidedWithDamageCollider;
    switch (m_state) {
        case State::Crashed:
            return;
        case State::Dive:
            if (damaged) {
                // Goes off once per dive, as the Crashed state set next makes later steps return
                // at once.
                Earthquake();
                m_state = State::Crashed;
            }
            return;
        case State::Flight:
            if (damaged) m_state = State::Crashed;
            return;
        case State::LowerLoop:
        case State::UpperLoop:
            if (damaged) {
                if (Engine::Rigidbody2D* body = m_shootable->Rigidbody2D()) {
                    // The body kept its own velocity during the loop, so it is given one along the
                    // nose; otherwise the bird would fly off in an unrelated direction.
                    Engine::Vector3 nose = m_shootable->Transform()->Right() * m_exitLoopSpeed;
                    body->SetVelocity(Engine::Vector2(nose.x, nose.y));
                }
                m_state = State::Crashed;
                return;
            }
            UpdateLoop(m_state == State::UpperLoop);
            return;
    }
}

// Moves the loop on by one physics step: choose the heading, advance the position, then test for
// the next phase. Callers must have checked m_shootable.
void Dive::UpdateLoop(bool upper) {
    Engine::Transform* bird = m_shootable->Transform();
    float dt = Engine::Time::FixedDeltaTime();
    float s = m_directionSign;
    bool turn = true;
    if (upper) {
        // t is the share of the way back to the start x. With the start at 10 and a length of 4, x
        // 13 gives 0.25 and x 11 gives 0.75. A zero length gives 1, which avoids the division and
        // leads straight to the dive.
        float t = m_upperLoopLength > 0.0f
                      ? std::min(1.0f - std::abs(m_xPosAtLowerLoopStart - bird->Position().x) / m_upperLoopLength, 1.0f)
                      : 1.0f;
        if (t > 0.5f) {
            // In the second half of the way back the angle follows position, not time, so the nose
            // points down on reaching the start x. For sign 1, t 0.5 gives 180 degrees and t 1
            // gives 270; for sign -1 they give 0 and -90.
            SetAngle(bird, t * s * 180.0f + 90.0f);
            m_direction = bird->Right();
            turn = false;
        }
    }
    if (turn) {
        // m_rotationSpeed is in turns per second: 0.5 with a 0.02 s step turns 3.6 degrees.
        float a = s * dt * m_rotationSpeed * 360.0f;
        bird->Rotate(Engine::Vector3(0.0f, 0.0f, a));
        float r = a * kDegToRad;
        // Turns the path direction by the same angle as the transform, keeping the two in step.
        m_direction = Engine::Vector3(m_direction.x * std::cos(r) - m_direction.y * std::sin(r),
                                      m_direction.x * std::sin(r) + m_direction.y * std::cos(r), m_direction.z);
    }
    m_position += Normalised(m_direction) * (m_loopSpeed * dt);
    // Overwrites whatever physics did to the position, because the path is summed up in m_position
    // alone.
    bird->SetPosition(m_position);
    float x = bird->Position().x;
    if (!upper) {
        float g = std::fmod(bird->EulerAngles().z, 360.0f);
        // Folds the angle into -180 to 180 before taking its size, so 190 degrees becomes 170. The
        // lower half ends once the nose passes vertical: above 90 for a rightward start, below 90
        // for a leftward one.
        if (g > 180.0f) g -= 360.0f;
        if (g <= -180.0f) g += 360.0f;
        g = std::abs(g);
        if ((s > 0.0f && g > 90.0f) || (s < 0.0f && g < 90.0f)) {
            m_upperLoopLength = std::abs(m_xPosAtLowerLoopStart - x);
            m_state = State::UpperLoop;
        }
        return;
    }
    bool backPastStart = s > 0.0f ? x < m_xPosAtLowerLoopStart : x > m_xPosAtLowerLoopStart;
    // 0.98 is the cosine of about 11.5 degrees, so the dive begins once the nose is that close to
    // straight down, even short of the start x.
    if (backPastStart || Engine::Vector3::Dot(bird->Right(), Engine::Vector3(0.0f, -1.0f, 0.0f)) > 0.98f) StartDive();
}

void Dive::Earthquake() {
    Engine::Transform* bird = m_shootable->Transform();
    Engine::Vector3 position = bird->Position();
    Engine::BoxCollider2D* shape = m_earthquakeShape.Get();
    // Only the shape's size is used; the box is centred on the bird and not rotated.
    Engine::Vector2 size = shape != nullptr ? shape->Size() : Engine::Vector2::Zero();
    Engine::Rigidbody2D* own = m_shootable->Rigidbody2D();
    for (Engine::Collider2D* collider :
         Engine::Physics2D::OverlapBoxAll(Engine::Vector2(position.x, position.y), size, 0.0f)) {
        auto* body = collider->GetComponent<Engine::Rigidbody2D>();
        if (body == nullptr || body == own) continue;
        // Scaling by mass gives light and heavy bodies the same acceleration. With
        // m_earthquakeForce 100, mass 2, an offset of -1.5 and a multiplier of 0.5, the force is
        // 200 up and 150 to the left.
        float force = m_earthquakeForce * body->Mass();
        float lateral = (body->Transform()->Position().x - position.x) * m_lateralForceMultiplier * force;
        body->AddForce(Engine::Vector2(lateral, force));
    }
    SendEvent(Gameplay::Abilities::Dive::Earthquake::Events::EarthQuakeForceEventArgs{bird->GameObject()});
}

}  // namespace Brask::Tezra::Run

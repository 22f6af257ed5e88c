/*
 * Moves a loose piece onto a socket over several frames, then finishes with an exact placement and
 * effects. A trigger contact or a direct Attract call only stores the attractor on the piece; the
 * piece's own Update does the moving from then on. The stored attractor starts that work and the
 * snapped flag ends it, so the effects follow one arrival and not every later frame.
 */
#include "game/level/objects/SnapAttractor.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Brask::Tezra::Run {

namespace {

constexpr float kArrivalDistance = 0.01f;
constexpr float kArrivalDegrees = 0.01f;

// Degrees between two rotations; 0 when they are the same within the dot-product tolerance.
float AngleBetween(Engine::Quaternion a, Engine::Quaternion b) {
    // The absolute value is there because q and -q are the same rotation. For unit quaternions a
    // dot above 0.999999 means less than about 0.16 degrees apart, which Update then sees as 0.
    if (std::fabs(Engine::Quaternion::Dot(a, b)) > 1.0f - 1e-6f) return 0.0f;
    return Engine::Quaternion::Angle(a, b);
}

}  // namespace

void SnapAttractor::Attract(SnapAttractable& attractable) { attractable.ActivateAttraction(*this); }

void SnapAttractor::OnTriggerEnter2D(Engine::Collider2D& other) {
    auto* attractable = other.GameObject()->GetComponent<SnapAttractable>();
    if (attractable == nullptr || attractable->AttractableID() != m_attractableID) return;
    attractable->ActivateAttraction(*this);
}

void SnapAttractable::ActivateAttraction(SnapAttractor& attractor) {
    // A kinematic body ignores gravity and forces, which would otherwise work against the
    // positions Update writes.
    if (auto* body = GetComponent<Engine::Rigidbody2D>()) body->SetIsKinematic(true);
    // A later call replaces the attractor but leaves the snapped flag as it is, so a piece already
    // snapped does not start moving again.
    m_snapAttractor = &attractor;
}

void SnapAttractable::Update() {
    SnapAttractor* attractor = m_snapAttractor.Get();
    if (attractor == nullptr || m_snappedToAttractor) return;
    Engine::Transform* socket = attractor->Socket();
    if (socket == nullptr) return;
    Engine::Transform* own = Transform();
    const Engine::Vector3 position = own->Position();
    const Engine::Quaternion rotation = own->Rotation();
    const float distance = (position - socket->Position()).Magnitude();
    const float angle = AngleBetween(rotation, socket->Rotation());
    if (distance > kArrivalDistance || angle > kArrivalDegrees) {
        // At speed 5 and a 0.02 s frame the share is 0.1: a piece 1 unit away is at 0.9, then
        // 0.81. The clamp makes frames of 0.2 s or longer land on the socket instead of passing
        // it.
        const float positionShare = std::clamp(m_snapSpeedPos * Engine::Time::DeltaTime(), 0.0f, 1.0f);
        const float rotationShare = std::clamp(m_snapSpeedRot * Engine::Time::DeltaTime(), 0.0f, 1.0f);
        own->SetPositionAndRotation(Engine::Vector3::Lerp(position, socket->Position(), positionShare),
                                    Engine::Quaternion::Slerp(rotation, socket->Rotation(), rotationShare));
        // Arrival is tested before moving, so even a full step snaps only on the next Update.
        return;
    }
    SnapToAttractor();
}

void SnapAttractable::SnapToAttractor() {
    if (SnapAttractor* attractor = m_snapAttractor.Get()) {
        if (Engine::Transform* socket = attractor->Socket()) {
            Transform()->SetPositionAndRotation(socket->Position(), socket->Rotation());
        }
    }
    // Comes after the placement because the effect is created at the piece's current position and
    // rotation. It also runs when there is no attractor or socket.
    PlaySnapEffects();
    m_snappedToAttractor = true;
}

void SnapAttractable::PlaySnapEffects() {
    if (const Engine::GameObject* effect = m_particleEffectPrefab.Get()) {
        Engine::Object::Instantiate(effect, Transform()->Position(), Transform()->Rotation());
    }
    if (m_snapSfx) {
        if (auto* source = GetComponent<Engine::AudioSource>()) {
            source->SetClip(m_snapSfx);
            source->Play();
        }
    }
}

}  // namespace Brask::Tezra::Run

/*
 * Passes a body's settings, pose, velocities and forces to its Box2D body, converting units to
 * solver metres and degrees to radians, and back when reading. Settings are stored in the
 * component first and pushed on only if the record m_body exists, so they can be set before there
 * is a solver body. Poses, velocities and forces are not stored: without a solver body those calls
 * do nothing. Most access goes through LiveBody, which finishes pending builds first. Unusable
 * numbers are logged and ignored, leaving the old value in place.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>
#include <string>

#include "engine/Debug.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/detail/Simulation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

using Detail::kDegrees;
using Detail::kToSolver;
using Detail::kToUnits;
using Detail::Simulation;
using Detail::ToSolver;
using Detail::ToUnits;

// Zero and negative masses are raised to this, so a body's mass stays above 0.
constexpr float kMinimumMass = 0.0001f;

bool Rigidbody2DFinite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// `what` starts the message's clause, as in "the mass is not a finite number". The callers here
// return on their own and do not use the result.
bool Refuse(const Rigidbody2D& body, const char* what) {
    Debug::LogError(std::string("Rigidbody2D on '") + body.Name() + "': " + what +
                    " is not a finite number; it was ignored.");
    return false;
}

}  // namespace

// The live solver body, after pending builds; null while there is none.
static b2Body* LiveBody(Detail::PhysicsBody* record) {
    // The flush must come before `body` is read, since a build may set it. The caller fetched
    // `record` before the flush, so a flush must leave existing records at their address.
    if (Simulation* simulation = Simulation::Find()) simulation->Flush();
    return record != nullptr ? record->body : nullptr;
}

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() {
    // Uses Find, as the component may outlive the simulation; an exception from Require would
    // leave a destructor and end the program. OnDestroy makes the same call, so RemoveBody has to
    // accept a body that is already removed.
    if (Simulation* simulation = Simulation::Find()) simulation->RemoveBody(*this);
}

void Rigidbody2D::OnEnable() { Simulation::Require().EnableBody(*this); }

void Rigidbody2D::OnDisable() {
    if (Simulation* simulation = Simulation::Find()) simulation->DisableBody(*this);
}

void Rigidbody2D::OnDestroy() {
    if (Simulation* simulation = Simulation::Find()) simulation->RemoveBody(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (m_type == type) return;
    m_type = type;
    if (m_body != nullptr) Simulation::Require().ApplyBodySettings(*this);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (m_simulated == simulated) return;
    m_simulated = simulated;
    if (m_body != nullptr) Simulation::Require().ApplyBodySettings(*this);
}

void Rigidbody2D::SetMass(float mass) {
    if (std::isnan(mass)) {
        Refuse(*this, "the mass");
        return;
    }
    // Infinity is not refused but limited: it becomes 1000000, while 0 becomes 0.0001.
    m_mass = mass > kMinimumMass ? std::fmin(mass, 1.0e6f) : kMinimumMass;
    if (m_body != nullptr && LiveBody(m_body) != nullptr) Simulation::Require().ApplyMass(*m_body);
}

// Box2D gives the inertia about the body's origin, so the parallel axis term is taken off to get
// it about the centre of mass. With inertia 20, mass 2 and a centre 3 m away this leaves 20 - 2 *
// 9 = 2; at 2 units per metre that is 2 * 4 = 8 in world units.
float Rigidbody2D::Inertia() const {
    b2Body* body = LiveBody(m_body);
    if (body == nullptr) return 0.0f;
    b2Vec2 centre = body->GetLocalCenter();
    float inertia = body->GetInertia() - body->GetMass() * b2Dot(centre, centre);
    return inertia * kToUnits * kToUnits;
}

Vector2 Rigidbody2D::CenterOfMass() const {
    b2Body* body = LiveBody(m_body);
    // Without a solver body only a centre set by code is known; one derived from the colliders is
    // not, so zero is answered.
    if (body == nullptr) return m_customCenter ? m_center : Vector2::Zero();
    return ToUnits(body->GetLocalCenter());
}

void Rigidbody2D::SetCenterOfMass(Vector2 center) {
    if (!Rigidbody2DFinite(center)) {
        Refuse(*this, "the centre of mass");
        return;
    }
    // The flag tells a centre chosen by code, which may be (0, 0), from one worked out from the
    // colliders.
    m_customCenter = true;
    m_center = center;
    if (m_body != nullptr && LiveBody(m_body) != nullptr) Simulation::Require().ApplyMass(*m_body);
}

void Rigidbody2D::ResetCenterOfMass() {
    m_customCenter = false;
    if (m_body != nullptr && LiveBody(m_body) != nullptr) Simulation::Require().ApplyMass(*m_body);
}

Vector2 Rigidbody2D::WorldCenterOfMass() const {
    b2Body* body = LiveBody(m_body);
    return body != nullptr ? ToUnits(body->GetWorldCenter()) : Vector2(Transform()->Position());
}

void Rigidbody2D::SetDrag(float drag) {
    if (std::isnan(drag)) {
        Refuse(*this, "the drag");
        return;
    }
    // NaN is refused above because this comparison would quietly turn it into 0.
    m_drag = drag > 0.0f ? drag : 0.0f;
    if (m_body != nullptr) Simulation::Require().ApplyBodySettings(*this);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    if (std::isnan(drag)) {
        Refuse(*this, "the angular drag");
        return;
    }
    m_angularDrag = drag > 0.0f ? drag : 0.0f;
    if (m_body != nullptr) Simulation::Require().ApplyBodySettings(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (!std::isfinite(scale)) {
        Refuse(*this, "the gravity scale");
        return;
    }
    m_gravityScale = scale;
    if (m_body != nullptr) Simulation::Require().ApplyBodySettings(*this);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    m_freezeRotation = freeze;
    if (m_body != nullptr) Simulation::Require().ApplyBodySettings(*this);
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
    m_detection = mode;
    if (m_body != nullptr) Simulation::Require().ApplyBodySettings(*this);
}

void Rigidbody2D::SetSleepingAllowed(bool allowed) {
    m_sleepingAllowed = allowed;
    if (m_body != nullptr) Simulation::Require().ApplyBodySettings(*this);
}

void Rigidbody2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
    // There is no early return for the same material: assigning it again is how changed friction
    // or bounciness reaches the colliders.
    m_material = std::move(material);
    if (m_body != nullptr && LiveBody(m_body) != nullptr) Simulation::Require().ApplyMaterials(*m_body);
}

Vector2 Rigidbody2D::Position() const {
    b2Body* body = LiveBody(m_body);
    return body != nullptr ? ToUnits(body->GetPosition()) : Vector2(Transform()->Position());
}

void Rigidbody2D::SetPosition(Vector2 position) {
    if (!Rigidbody2DFinite(position)) {
        Refuse(*this, "the position");
        return;
    }
    b2Body* body = LiveBody(m_body);
    if (body == nullptr) return;
    // A jump, not a movement: the velocity stays as it was and nothing between the two places is
    // met. SetTransform does not wake a sleeping body, so that is done separately.
    body->SetTransform(ToSolver(position), body->GetAngle());
    body->SetAwake(true);
}

float Rigidbody2D::Rotation() const {
    b2Body* body = LiveBody(m_body);
    return body != nullptr ? body->GetAngle() * kDegrees : Transform()->EulerAngles().z;
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!std::isfinite(degrees)) {
        Refuse(*this, "the rotation");
        return;
    }
    b2Body* body = LiveBody(m_body);
    if (body == nullptr) return;
    body->SetTransform(body->GetPosition(), degrees / kDegrees);
    body->SetAwake(true);
}

Vector2 Rigidbody2D::Velocity() const {
    b2Body* body = LiveBody(m_body);
    return body != nullptr ? ToUnits(body->GetLinearVelocity()) : Vector2::Zero();
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    if (!Rigidbody2DFinite(velocity)) {
        Refuse(*this, "the velocity");
        return;
    }
    // Box2D ignores this for static bodies, and wakes a sleeping body only if the velocity is not
    // zero.
    if (b2Body* body = LiveBody(m_body)) body->SetLinearVelocity(ToSolver(velocity));
}

float Rigidbody2D::AngularVelocity() const {
    b2Body* body = LiveBody(m_body);
    return body != nullptr ? body->GetAngularVelocity() * kDegrees : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) {
        Refuse(*this, "the angular velocity");
        return;
    }
    if (b2Body* body = LiveBody(m_body)) body->SetAngularVelocity(degreesPerSecond / kDegrees);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!Rigidbody2DFinite(force)) {
        Refuse(*this, "the force");
        return;
    }
    b2Body* body = LiveBody(m_body);
    if (body == nullptr) return;
    // An impulse changes the velocity at once, while a force gathers until the next step. Lengths
    // are scaled but mass is not, so results hold in units: force 10 on mass 2 becomes 5 in the
    // solver, accelerates by 2.5 m/s², and that is 5 units/s².
    if (mode == ForceMode2D::Impulse) {
        body->ApplyLinearImpulseToCenter(ToSolver(force), true);
    } else {
        body->ApplyForceToCenter(ToSolver(force), true);
    }
}

void Rigidbody2D::AddRelativeForce(Vector2 force, ForceMode2D mode) {
    if (!Rigidbody2DFinite(force)) {
        Refuse(*this, "the force");
        return;
    }
    b2Body* body = LiveBody(m_body);
    if (body == nullptr) return;
    // The rotated force is turned back into units because AddForce scales it again; passing the
    // solver value would halve it.
    AddForce(ToUnits(body->GetWorldVector(ToSolver(force))), mode);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode) {
    if (!Rigidbody2DFinite(force) || !Rigidbody2DFinite(position)) {
        Refuse(*this, "the force or its point");
        return;
    }
    b2Body* body = LiveBody(m_body);
    if (body == nullptr) return;
    if (mode == ForceMode2D::Impulse) {
        // Applied away from the centre of mass, this also changes the spin. The point is in world
        // space.
        body->ApplyLinearImpulse(ToSolver(force), ToSolver(position), true);
    } else {
        body->ApplyForce(ToSolver(force), ToSolver(position), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!std::isfinite(torque)) {
        Refuse(*this, "the torque");
        return;
    }
    b2Body* body = LiveBody(m_body);
    if (body == nullptr) return;
    // Torque holds length twice, as force times arm, so it is scaled twice: 8 becomes 8 * 0.5 *
    // 0.5 = 2.
    float solverTorque = torque * kToSolver * kToSolver;
    if (mode == ForceMode2D::Impulse) {
        body->ApplyAngularImpulse(solverTorque, true);
    } else {
        body->ApplyTorque(solverTorque, true);
    }
}

void Rigidbody2D::MovePosition(Vector2 position) {
    if (!Rigidbody2DFinite(position)) {
        Refuse(*this, "the position");
        return;
    }
    if (LiveBody(m_body) == nullptr) return;
    // Only records the target, so Position still answers the old place after this call, and a
    // second call replaces the first target. LiveBody has shown that both the record and its body
    // exist. The target stays in world units.
    m_body->movePosition = true;
    m_body->moveTarget = position;
    m_body->body->SetAwake(true);
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!std::isfinite(degrees)) {
        Refuse(*this, "the rotation");
        return;
    }
    if (LiveBody(m_body) == nullptr) return;
    m_body->moveRotation = true;
    // Unlike moveTarget, the angle is stored in solver form, as radians.
    m_body->moveAngle = degrees / kDegrees;
    m_body->body->SetAwake(true);
}

bool Rigidbody2D::IsAwake() const {
    b2Body* body = LiveBody(m_body);
    return body != nullptr && body->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (b2Body* body = LiveBody(m_body)) body->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    // Putting a body to sleep in Box2D also clears its velocities and pending forces, so waking it
    // does not resume the motion.
    if (b2Body* body = LiveBody(m_body)) body->SetAwake(false);
}

Vector2 Rigidbody2D::GetPointVelocity(Vector2 worldPoint) const {
    b2Body* body = LiveBody(m_body);
    // The linear velocity plus the part that the spin adds at that point.
    return body != nullptr ? ToUnits(body->GetLinearVelocityFromWorldPoint(ToSolver(worldPoint))) : Vector2::Zero();
}

// From the body's space to the world; GetPoint goes the other way. A solver body has a position
// and an angle but no scale, so the object's scale plays no part.
Vector2 Rigidbody2D::GetRelativePoint(Vector2 localPoint) const {
    b2Body* body = LiveBody(m_body);
    return body != nullptr ? ToUnits(body->GetWorldPoint(ToSolver(localPoint))) : localPoint;
}

Vector2 Rigidbody2D::GetPoint(Vector2 worldPoint) const {
    b2Body* body = LiveBody(m_body);
    return body != nullptr ? ToUnits(body->GetLocalPoint(ToSolver(worldPoint))) : worldPoint;
}

int32_t Rigidbody2D::GetAttachedColliders(std::vector<Collider2D*>& colliders) const {
    // Cleared before the check, so a body that is not built leaves an empty list and no stale
    // entries.
    colliders.clear();
    if (LiveBody(m_body) == nullptr) return 0;
    for (Detail::PhysicsCollider* collider : m_body->colliders) colliders.push_back(collider->component);
    return static_cast<int32_t>(colliders.size());
}

int32_t Rigidbody2D::GetContacts(std::span<Collider2D*> colliders) const {
    // LiveBody may answer null here and it is passed on unchecked, so TouchingColliders, like
    // TouchingPoints below, has to accept a null body.
    return Simulation::TouchingColliders(LiveBody(m_body), nullptr, colliders);
}

int32_t Rigidbody2D::GetContacts(std::span<ContactPoint2D> contacts) const {
    return Simulation::TouchingPoints(LiveBody(m_body), nullptr, contacts);
}

}  // namespace Engine

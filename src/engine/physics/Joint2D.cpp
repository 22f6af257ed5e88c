/*
 * Holds the settings of the 2D joints and passes changes on to the simulation that makes the Box2D
 * joints. Changes take one of two routes: MarkChanged queues the joint to be made again, for
 * whatever is fixed at creation, while MarkTuned hands new values to the existing joint. Both do
 * nothing without a record, when only the stored field changes. The readers of angle, speed and
 * translation go through the record to the Box2D joint and convert its units.
 */
#include "engine/physics/Joint2D.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/Debug.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/Simulation.h"

namespace Engine {

namespace {

using Detail::Simulation;

bool Joint2DFinite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Logs and answers false for a value that is not a finite number.
bool Accept(const Joint2D& joint, bool finite, const char* what) {
    // Takes the result of the test rather than the value, so the same function serves vectors,
    // single numbers and pairs. Setters return on false before they store anything.
    if (!finite)
        Debug::LogError(std::string("The joint on '") + joint.Name() + "': " + what +
                        " is not a finite number; it was ignored.");
    return finite;
}

}  // namespace

// Infinite limits mean the joint does not break, since no finite reaction exceeds them.
Joint2D::Joint2D(bool autoConnectedAnchor)
    : m_autoConnectedAnchor(autoConnectedAnchor),
      m_breakForce(std::numeric_limits<float>::infinity()),
      m_breakTorque(std::numeric_limits<float>::infinity()) {}

// Repeats the removal in OnDestroy, so RemoveJoint may be called twice for one joint and must
// accept that.
Joint2D::~Joint2D() {
    if (Simulation* simulation = Simulation::Find()) simulation->RemoveJoint(*this);
}

void Joint2D::OnEnable() { Simulation::Require().EnableJoint(*this); }

void Joint2D::OnDisable() {
    if (Simulation* simulation = Simulation::Find()) simulation->DisableJoint(*this);
}

void Joint2D::OnDestroy() {
    if (Simulation* simulation = Simulation::Find()) simulation->RemoveJoint(*this);
}

void Joint2D::MarkChanged() {
    if (m_record != nullptr) Simulation::Require().QueueJoint(*this);
}

// Making the joint again here could take the current pose as the new zero for angles and limits;
// tuning leaves that reference alone.
void Joint2D::MarkTuned() {
    if (m_record != nullptr) Simulation::Require().TuneJoint(*this);
}

Rigidbody2D* Joint2D::AttachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    m_connected = Ref<Rigidbody2D>(body);
    // A Box2D joint keeps the two bodies it was created with, so another body needs another joint.
    MarkChanged();
}

void Joint2D::SetEnableCollision(bool enable) {
    m_enableCollision = enable;
    // Whether the joined bodies collide is likewise settled when a Box2D joint is created.
    MarkChanged();
}

void Joint2D::SetAnchor(Vector2 anchor) {
    if (!Accept(*this, Joint2DFinite(anchor), "the anchor")) return;
    m_anchor = anchor;
    MarkChanged();
}

void Joint2D::SetConnectedAnchor(Vector2 anchor) {
    if (!Accept(*this, Joint2DFinite(anchor), "the connected anchor")) return;
    m_connectedAnchor = anchor;
    MarkChanged();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool automatic) {
    m_autoConnectedAnchor = automatic;
    MarkChanged();
}

void Joint2D::SetBreakForce(float force) {
    // Infinity has to pass because it stands for unbreakable, so Accept is not used. NaN is
    // dropped, as every comparison with it is false. Box2D joints have no break limit of their
    // own, hence no call to MarkTuned.
    if (std::isnan(force)) return;
    m_breakForce = force;
}

void Joint2D::SetBreakTorque(float torque) {
    if (std::isnan(torque)) return;
    m_breakTorque = torque;
}

void DistanceJoint2D::SetDistance(float distance) {
    if (!Accept(*this, std::isfinite(distance), "the distance")) return;
    // A negative distance becomes 0, so -2 puts the anchors on the same point.
    m_distance = distance > 0.0f ? distance : 0.0f;
    MarkTuned();
}

void DistanceJoint2D::SetAutoConfigureDistance(bool automatic) {
    m_autoDistance = automatic;
    // The automatic distance is measured while the joint is made, so switching it takes effect
    // only through a remake.
    MarkChanged();
}

void DistanceJoint2D::SetMaxDistanceOnly(bool maxOnly) {
    m_maxOnly = maxOnly;
    MarkTuned();
}

void SpringJoint2D::SetDistance(float distance) {
    if (!Accept(*this, std::isfinite(distance), "the distance")) return;
    m_distance = distance > 0.0f ? distance : 0.0f;
    MarkTuned();
}

void SpringJoint2D::SetAutoConfigureDistance(bool automatic) {
    m_autoDistance = automatic;
    // Remade for the same reason as a distance joint: the rest length is measured at creation.
    MarkChanged();
}

void SpringJoint2D::SetFrequency(float frequency) {
    if (!Accept(*this, std::isfinite(frequency), "the frequency")) return;
    // Negative values become 0, which is the rigid setting and not a very soft spring.
    m_frequency = frequency > 0.0f ? frequency : 0.0f;
    MarkTuned();
}

void SpringJoint2D::SetDampingRatio(float ratio) {
    if (!Accept(*this, std::isfinite(ratio), "the damping ratio")) return;
    m_dampingRatio = ratio > 0.0f ? ratio : 0.0f;
    MarkTuned();
}

void HingeJoint2D::SetUseMotor(bool use) {
    m_useMotor = use;
    MarkTuned();
}

void HingeJoint2D::SetMotor(JointMotor2D motor) {
    // Speed and torque are accepted or refused together, so one bad number leaves the whole
    // previous motor in place.
    if (!Accept(*this, std::isfinite(motor.motorSpeed) && std::isfinite(motor.maxMotorTorque), "the motor")) return;
    m_motor = motor;
    MarkTuned();
}

void HingeJoint2D::SetUseLimits(bool use) {
    m_useLimits = use;
    MarkTuned();
}

void HingeJoint2D::SetLimits(JointLimits2D limits) {
    if (!Accept(*this, std::isfinite(limits.min) && std::isfinite(limits.max), "the limits")) return;
    m_limits = limits;
    MarkTuned();
}

float HingeJoint2D::JointAngle() const {
    Detail::PhysicsJoint* record = Record();
    // Makes a queued joint first. The joint pointer is read from the record only after this, since
    // the flush may create or replace it.
    if (Simulation* simulation = Simulation::Find()) simulation->Flush();
    if (record == nullptr || record->joint == nullptr) return 0.0f;
    // The cast relies on a hinge's record holding a revolute joint. Box2D measures in radians, so
    // a quarter turn of about 1.571 comes out as 90.
    return static_cast<b2RevoluteJoint*>(record->joint)->GetJointAngle() * Detail::kDegrees;
}

float HingeJoint2D::JointSpeed() const {
    Detail::PhysicsJoint* record = Record();
    if (record == nullptr || record->joint == nullptr) return 0.0f;
    return static_cast<b2RevoluteJoint*>(record->joint)->GetJointSpeed() * Detail::kDegrees;
}

void SliderJoint2D::SetAngle(float degrees) {
    if (!Accept(*this, std::isfinite(degrees), "the angle")) return;
    m_angle = degrees;
    // The axis of a prismatic joint is set at creation, so a new angle needs a remake, unlike the
    // motor and limits below.
    MarkChanged();
}

void SliderJoint2D::SetUseMotor(bool use) {
    m_useMotor = use;
    MarkTuned();
}

void SliderJoint2D::SetMotor(JointMotor2D motor) {
    if (!Accept(*this, std::isfinite(motor.motorSpeed) && std::isfinite(motor.maxMotorTorque), "the motor")) return;
    m_motor = motor;
    MarkTuned();
}

void SliderJoint2D::SetUseLimits(bool use) {
    m_useLimits = use;
    MarkTuned();
}

void SliderJoint2D::SetLimits(JointLimits2D limits) {
    if (!Accept(*this, std::isfinite(limits.min) && std::isfinite(limits.max), "the limits")) return;
    m_limits = limits;
    MarkTuned();
}

float SliderJoint2D::JointTranslation() const {
    Detail::PhysicsJoint* record = Record();
    if (record == nullptr || record->joint == nullptr) return 0.0f;
    // Box2D's translation is in solver lengths and is scaled to engine units. The cast relies on a
    // slider's record holding a prismatic joint.
    return static_cast<b2PrismaticJoint*>(record->joint)->GetJointTranslation() * Detail::kToUnits;
}

void FixedJoint2D::SetFrequency(float frequency) {
    if (!Accept(*this, std::isfinite(frequency), "the frequency")) return;
    // At 0 the angular hold is rigid, so a negative frequency gives a stiff joint.
    m_frequency = frequency > 0.0f ? frequency : 0.0f;
    MarkTuned();
}

void FixedJoint2D::SetDampingRatio(float ratio) {
    if (!Accept(*this, std::isfinite(ratio), "the damping ratio")) return;
    m_dampingRatio = ratio > 0.0f ? ratio : 0.0f;
    MarkTuned();
}

void FrictionJoint2D::SetMaxForce(float force) {
    if (!Accept(*this, std::isfinite(force), "the force")) return;
    // Box2D requires a friction joint's limits to be non-negative. A limit of 0 leaves the joint
    // in place but without any hold on sliding.
    m_maxForce = force > 0.0f ? force : 0.0f;
    MarkTuned();
}

void FrictionJoint2D::SetMaxTorque(float torque) {
    if (!Accept(*this, std::isfinite(torque), "the torque")) return;
    // Clamped like the force; at 0 the bodies turn freely against each other.
    m_maxTorque = torque > 0.0f ? torque : 0.0f;
    MarkTuned();
}

}  // namespace Engine

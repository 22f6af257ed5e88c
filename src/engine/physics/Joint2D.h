#pragma once
// Joints of the 2D physics. A joint sits on an object with a Rigidbody2D
// (body A) and ties it to the connected body or, with none, to a fixed point
// in the world. It acts while it is enabled and its object is active. It goes
// with either of its bodies: destroying the connected body destroys the joint
// component too (handles then read empty), it is never left tied to the
// world in its place.
//
// Anchors: `Anchor` is in body A's local space; `ConnectedAnchor` in the
// connected body's (or in the world without one). With
// AutoConfigureConnectedAnchor the connected anchor is placed where the
// anchor is when the joint is made (from the transforms' poses then); it is
// on by default for hinge, slider, fixed and friction joints, off for
// distance and spring joints (whose connected anchor is then the connected
// body's origin by default). Changing bodies or anchors remakes the
// joint before the next step; motor, limit and spring values act at the next
// step.
//
// Breaking: when the reaction over a step exceeds BreakForce or BreakTorque
// (infinite by default), the joint stops acting, OnJointBreak2D goes to the
// handlers on its object (see Collision2D.h) and the component is destroyed
// at the end of the frame.
//
// Threads: main thread only.

#include <cstdint>

#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {

class Rigidbody2D;

namespace Detail {
struct PhysicsJoint;
class Simulation;
}  // namespace Detail

class Joint2D : public Behaviour {
public:
    ~Joint2D() override;

    // Body A (the Rigidbody2D of this object), or null.
    Rigidbody2D* AttachedRigidbody() const;
    Rigidbody2D* ConnectedBody() const noexcept { return m_connected.Get(); }
    void SetConnectedBody(Rigidbody2D* body);
    bool EnableCollision() const noexcept { return m_enableCollision; }
    void SetEnableCollision(bool enable);
    Vector2 Anchor() const noexcept { return m_anchor; }
    void SetAnchor(Vector2 anchor);
    Vector2 ConnectedAnchor() const noexcept { return m_connectedAnchor; }
    void SetConnectedAnchor(Vector2 anchor);
    bool AutoConfigureConnectedAnchor() const noexcept { return m_autoConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool automatic);

    float BreakForce() const noexcept { return m_breakForce; }
    void SetBreakForce(float force);
    float BreakTorque() const noexcept { return m_breakTorque; }
    void SetBreakTorque(float torque);
    // What the joint exerted on body A over the last step.
    Vector2 ReactionForce() const noexcept { return m_reactionForce; }
    float ReactionTorque() const noexcept { return m_reactionTorque; }
    // Whether the joint is acting in the simulation now.
    bool IsActing() const noexcept { return m_record != nullptr && m_acting; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_connected", s.m_connected);
        v("m_enableCollision", s.m_enableCollision);
        v("m_anchor", s.m_anchor);
        v("m_connectedAnchor", s.m_connectedAnchor);
        v("m_autoConnectedAnchor", s.m_autoConnectedAnchor);
        v("m_breakForce", s.m_breakForce);
        v("m_breakTorque", s.m_breakTorque);
    }

protected:
    explicit Joint2D(bool autoConnectedAnchor);
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The joint must be made again before the next step.
    void MarkChanged();
    // Values that the live joint takes at once.
    void MarkTuned();
    Detail::PhysicsJoint* Record() const noexcept { return m_record; }

private:
    friend class Detail::Simulation;

    Ref<Rigidbody2D> m_connected;
    bool m_enableCollision = false;
    Vector2 m_anchor;
    Vector2 m_connectedAnchor;
    bool m_autoConnectedAnchor;
    float m_breakForce;
    float m_breakTorque;
    Vector2 m_reactionForce;
    float m_reactionTorque = 0.0f;
    bool m_acting = false;
    Detail::PhysicsJoint* m_record = nullptr;
};

// Keeps the anchors at a distance: rigidly, or with MaxDistanceOnly at most
// that far (they may come closer).
class DistanceJoint2D : public Joint2D {
public:
    DistanceJoint2D() : Joint2D(false) {}
    float Distance() const noexcept { return m_distance; }
    void SetDistance(float distance);
    // The distance is taken from the anchors when the joint is made.
    bool AutoConfigureDistance() const noexcept { return m_autoDistance; }
    void SetAutoConfigureDistance(bool automatic);
    bool MaxDistanceOnly() const noexcept { return m_maxOnly; }
    void SetMaxDistanceOnly(bool maxOnly);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Joint2D::SceneFields(v, s);
        v("m_distance", s.m_distance);
        v("m_autoDistance", s.m_autoDistance);
        v("m_maxOnly", s.m_maxOnly);
    }

private:
    friend class Detail::Simulation;
    float m_distance = 1.0f;
    bool m_autoDistance = true;
    bool m_maxOnly = false;
};

// A spring between the anchors: rest distance, frequency (Hz; 0 is rigid)
// and damping ratio.
class SpringJoint2D : public Joint2D {
public:
    SpringJoint2D() : Joint2D(false) {}
    float Distance() const noexcept { return m_distance; }
    void SetDistance(float distance);
    bool AutoConfigureDistance() const noexcept { return m_autoDistance; }
    void SetAutoConfigureDistance(bool automatic);
    float Frequency() const noexcept { return m_frequency; }
    void SetFrequency(float frequency);
    float DampingRatio() const noexcept { return m_dampingRatio; }
    void SetDampingRatio(float ratio);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Joint2D::SceneFields(v, s);
        v("m_distance", s.m_distance);
        v("m_autoDistance", s.m_autoDistance);
        v("m_frequency", s.m_frequency);
        v("m_dampingRatio", s.m_dampingRatio);
    }

private:
    friend class Detail::Simulation;
    float m_distance = 1.0f;
    bool m_autoDistance = true;
    float m_frequency = 1.0f;
    float m_dampingRatio = 0.0f;
};

struct JointMotor2D {
    // Degrees per second (hinge) or units per second (slider).
    float motorSpeed = 0.0f;
    // kg·units²/s² (hinge) or kg·units/s² (slider).
    float maxMotorTorque = 10000.0f;
};

// Limits relative to the pose at creation: degrees (hinge) or units along
// the axis (slider).
struct JointLimits2D {
    float min = 0.0f;
    float max = 0.0f;
};

// Lets the bodies turn about the anchor.
class HingeJoint2D : public Joint2D {
public:
    HingeJoint2D() : Joint2D(true) {}
    bool UseMotor() const noexcept { return m_useMotor; }
    void SetUseMotor(bool use);
    JointMotor2D Motor() const noexcept { return m_motor; }
    void SetMotor(JointMotor2D motor);
    bool UseLimits() const noexcept { return m_useLimits; }
    void SetUseLimits(bool use);
    JointLimits2D Limits() const noexcept { return m_limits; }
    void SetLimits(JointLimits2D limits);
    // Body B's angle less body A's, less that at creation, in degrees.
    float JointAngle() const;
    float JointSpeed() const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Joint2D::SceneFields(v, s);
        v("m_useMotor", s.m_useMotor);
        v("m_motor", s.m_motor);
        v("m_useLimits", s.m_useLimits);
        v("m_limits", s.m_limits);
    }

private:
    friend class Detail::Simulation;
    bool m_useMotor = false;
    JointMotor2D m_motor;
    bool m_useLimits = false;
    JointLimits2D m_limits;
};

// Lets the bodies slide along an axis (degrees from body A's x axis).
class SliderJoint2D : public Joint2D {
public:
    SliderJoint2D() : Joint2D(true) {}
    float Angle() const noexcept { return m_angle; }
    void SetAngle(float degrees);
    bool UseMotor() const noexcept { return m_useMotor; }
    void SetUseMotor(bool use);
    JointMotor2D Motor() const noexcept { return m_motor; }
    void SetMotor(JointMotor2D motor);
    bool UseLimits() const noexcept { return m_useLimits; }
    void SetUseLimits(bool use);
    JointLimits2D Limits() const noexcept { return m_limits; }
    void SetLimits(JointLimits2D limits);
    float JointTranslation() const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Joint2D::SceneFields(v, s);
        v("m_angle", s.m_angle);
        v("m_useMotor", s.m_useMotor);
        v("m_motor", s.m_motor);
        v("m_useLimits", s.m_useLimits);
        v("m_limits", s.m_limits);
    }

private:
    friend class Detail::Simulation;
    float m_angle = 0.0f;
    bool m_useMotor = false;
    JointMotor2D m_motor;
    bool m_useLimits = false;
    JointLimits2D m_limits;
};

// Holds the bodies in their relative pose at creation; a frequency above 0
// makes the angular hold springy.
class FixedJoint2D : public Joint2D {
public:
    FixedJoint2D() : Joint2D(true) {}
    float Frequency() const noexcept { return m_frequency; }
    void SetFrequency(float frequency);
    float DampingRatio() const noexcept { return m_dampingRatio; }
    void SetDampingRatio(float ratio);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Joint2D::SceneFields(v, s);
        v("m_frequency", s.m_frequency);
        v("m_dampingRatio", s.m_dampingRatio);
    }

private:
    friend class Detail::Simulation;
    float m_frequency = 0.0f;
    float m_dampingRatio = 0.0f;
};

// Slows the relative motion of the bodies, up to a force and a torque.
class FrictionJoint2D : public Joint2D {
public:
    FrictionJoint2D() : Joint2D(true) {}
    float MaxForce() const noexcept { return m_maxForce; }
    void SetMaxForce(float force);
    float MaxTorque() const noexcept { return m_maxTorque; }
    void SetMaxTorque(float torque);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Joint2D::SceneFields(v, s);
        v("m_maxForce", s.m_maxForce);
        v("m_maxTorque", s.m_maxTorque);
    }

private:
    friend class Detail::Simulation;
    float m_maxForce = 1.0f;
    float m_maxTorque = 1.0f;
};

}  // namespace Engine

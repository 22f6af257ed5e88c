#pragma once
// Rigidbody2D: puts its object under the 2D physics. The colliders of the
// object and of its descendants (up to the next body below) make its shape.
// After each physics step the body's pose is written to the transform (z and
// the other axes of rotation are left as they are: the rotation becomes the
// body's angle about z); a transform moved by code is read back before the
// next step.
//
// Units: lengths in world units, speeds in units per second, angles in
// degrees, masses in kilograms, forces in kg·units/s², torques in
// kg·units²/s². Bad input (non-finite numbers) is refused with an error
// logged and changes nothing; a mass of 0 or less is kept as 0.0001 and a
// negative drag as 0.
//
// The body exists while its object is active; `Simulated` off takes it out
// of the simulation (no contacts, no movement) while it keeps its state.
// Destroying it destroys the joints on it and those connected to it.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace Engine {

class Collider2D;
class PhysicsMaterial2D;
struct ContactPoint2D;

namespace Detail {
struct PhysicsBody;
class Simulation;
}  // namespace Detail

enum class RigidbodyType2D : int32_t {
    Dynamic = 0,
    Kinematic = 1,
    Static = 2,
};

enum class ForceMode2D : int32_t {
    // Applied over the next step.
    Force = 0,
    // A change of momentum at once.
    Impulse = 1,
};

enum class CollisionDetectionMode2D : int32_t {
    Discrete = 0,
    Continuous = 1,
};

class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const noexcept { return m_type; }
    void SetBodyType(RigidbodyType2D type);
    bool IsKinematic() const noexcept { return m_type == RigidbodyType2D::Kinematic; }
    // True: kinematic; false: dynamic.
    void SetIsKinematic(bool kinematic) {
        SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }
    bool Simulated() const noexcept { return m_simulated; }
    void SetSimulated(bool simulated);

    // Set directly (1 by default); the rotational inertia follows the shape
    // scaled to this mass, also when the colliders change.
    float Mass() const noexcept { return m_mass; }
    void SetMass(float mass);
    // About the centre of mass.
    float Inertia() const;
    // In the body's local space; automatic (from the colliders) until set.
    Vector2 CenterOfMass() const;
    void SetCenterOfMass(Vector2 center);
    void ResetCenterOfMass();
    Vector2 WorldCenterOfMass() const;

    float Drag() const noexcept { return m_drag; }
    void SetDrag(float drag);
    float AngularDrag() const noexcept { return m_angularDrag; }
    void SetAngularDrag(float drag);
    float GravityScale() const noexcept { return m_gravityScale; }
    void SetGravityScale(float scale);
    bool FreezeRotation() const noexcept { return m_freezeRotation; }
    void SetFreezeRotation(bool freeze);
    CollisionDetectionMode2D CollisionDetectionMode() const noexcept { return m_detection; }
    void SetCollisionDetectionMode(CollisionDetectionMode2D mode);
    // The material of its colliders that have none of their own.
    const std::shared_ptr<PhysicsMaterial2D>& SharedMaterial() const noexcept { return m_material; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);

    Vector2 Position() const;
    void SetPosition(Vector2 position);
    // Degrees.
    float Rotation() const;
    void SetRotation(float degrees);
    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);
    // Degrees per second.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    // In the body's own axes.
    void AddRelativeForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Moves the body there during the next step (it sweeps, pushing what is
    // in the way), then its earlier velocity returns.
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);

    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    void WakeUp();
    void Sleep();
    bool SleepingAllowed() const noexcept { return m_sleepingAllowed; }
    void SetSleepingAllowed(bool allowed);

    // The point's velocity in world units per second.
    Vector2 GetPointVelocity(Vector2 worldPoint) const;
    Vector2 GetRelativePoint(Vector2 localPoint) const;
    Vector2 GetPoint(Vector2 worldPoint) const;

    // The enabled colliders attached to it, in creation order (the buffer is
    // cleared first); answers how many.
    int32_t GetAttachedColliders(std::vector<Collider2D*>& colliders) const;
    // The colliders touching this body's colliders, each once / the contact
    // points; as many as fit. Answers how many were written.
    int32_t GetContacts(std::span<Collider2D*> colliders) const;
    int32_t GetContacts(std::span<ContactPoint2D> contacts) const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_type", s.m_type);
        v("m_simulated", s.m_simulated);
        v("m_mass", s.m_mass);
        v("m_drag", s.m_drag);
        v("m_angularDrag", s.m_angularDrag);
        v("m_gravityScale", s.m_gravityScale);
        v("m_freezeRotation", s.m_freezeRotation);
        v("m_detection", s.m_detection);
        v("m_sleepingAllowed", s.m_sleepingAllowed);
        v("m_material", s.m_material);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Detail::Simulation;

    RigidbodyType2D m_type = RigidbodyType2D::Dynamic;
    bool m_simulated = true;
    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    float m_gravityScale = 1.0f;
    bool m_freezeRotation = false;
    CollisionDetectionMode2D m_detection = CollisionDetectionMode2D::Discrete;
    bool m_sleepingAllowed = true;
    bool m_customCenter = false;
    Vector2 m_center;
    std::shared_ptr<PhysicsMaterial2D> m_material;
    Detail::PhysicsBody* m_body = nullptr;
};

}  // namespace Engine

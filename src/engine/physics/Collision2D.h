#pragma once
// What the 2D physics tells components about contacts.
//
// Delivery: after each physics step (see Physics2D.h), per pair of colliders
// that touch (however many pieces each has): one enter when they start
// touching, one stay on every later step while they touch and at least one
// of their bodies is awake (a static body never is), one exit when
// touching ends for any reason (separation, a collider disabled or destroyed,
// its object deactivated, a layer or ignore change). Pairs go in the order
// they began. Each side's calls go to the enabled components that implement
// ICollisionHandler2D on the collider's own object and, when different, on
// the object of the body it is attached to. A pair where either collider is
// a trigger gets the trigger calls, the others the collision calls. Handlers
// may destroy, create, retype and move bodies and add joints; calls for a
// collider destroyed meanwhile are dropped.

#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

namespace Engine {

class GameObject;
class Transform;
class Collider2D;
class Rigidbody2D;
class Joint2D;

struct ContactPoint2D {
    // World point and the normal that points from the other collider into
    // this one.
    Vector2 point;
    Vector2 normal;
    // Negative while the shapes overlap.
    float separation = 0.0f;
    // The other collider's velocity at the point less this one's.
    Vector2 relativeVelocity;
    // The other side, and this side.
    Ref<Engine::Collider2D> collider;
    Ref<Engine::Collider2D> otherCollider;
    Ref<Engine::Rigidbody2D> rigidbody;
    Ref<Engine::Rigidbody2D> otherRigidbody;
};

// A value: it may be kept after the call; its handles read empty once what
// they lead to is destroyed.
struct Collision2D {
    // The incoming side (the other collider, its body and object), as the
    // receiving component sees it.
    Ref<Engine::Collider2D> collider;
    Ref<Engine::Rigidbody2D> rigidbody;
    Ref<Engine::GameObject> gameObject;
    // The receiving side.
    Ref<Engine::Collider2D> otherCollider;
    Ref<Engine::Rigidbody2D> otherRigidbody;
    // At the first contact point (for an enter: before the step resolved it).
    Vector2 relativeVelocity;
    std::vector<ContactPoint2D> contacts;

    int32_t ContactCount() const noexcept { return static_cast<int32_t>(contacts.size()); }
    // Throws ArgumentOutOfRangeException outside 0..ContactCount()-1.
    const ContactPoint2D& GetContact(int32_t index) const;
};

// Implemented by components that want contact calls (next to their engine
// base, e.g. `class Pickup : public Engine::Behaviour, public
// Engine::ICollisionHandler2D`). Everything defaults to nothing.
class ICollisionHandler2D {
public:
    virtual ~ICollisionHandler2D() = default;
    virtual void OnCollisionEnter2D(const Collision2D& collision) { (void)collision; }
    virtual void OnCollisionStay2D(const Collision2D& collision) { (void)collision; }
    virtual void OnCollisionExit2D(const Collision2D& collision) { (void)collision; }
    virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
    virtual void OnTriggerStay2D(Collider2D& other) { (void)other; }
    virtual void OnTriggerExit2D(Collider2D& other) { (void)other; }
    // A joint on this object broke (after the step; the joint is destroyed at
    // the end of the frame).
    virtual void OnJointBreak2D(Joint2D& joint) { (void)joint; }
};

}  // namespace Engine

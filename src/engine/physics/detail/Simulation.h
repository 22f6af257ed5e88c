#pragma once
// Internal: the solver world behind the 2D physics components, one per
// EngineLoop (kept in Detail::World::physics). Only physics sources include
// this header.

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Ref.h"
#include "runtime/Event.h"

namespace Engine {
class Behaviour;
class Collider2D;
class Component;
class ConstantForce2D;
class EngineLoop;
class GameObject;
class Joint2D;
class Rigidbody2D;
class Transform;
}  // namespace Engine

namespace Engine::Detail {

struct ObjectLife;
struct PhysicsCollider;

constexpr float kToSolver = 0.5f;  // metres per unit
constexpr float kToUnits = 2.0f;
constexpr float kDegrees = 57.2957795130823f;

inline b2Vec2 ToSolver(Vector2 v) { return {v.x * kToSolver, v.y * kToSolver}; }
inline Vector2 ToUnits(b2Vec2 v) { return {v.x * kToUnits, v.y * kToUnits}; }

// A transform's world pose as it stood when a check found its object in step
// with the solver, named by its generation (Transform::WorldGeneration). While
// the generation is the same nothing on the transform or above it changed, so
// the check would find the same again and need not be made.
class PoseChain {
public:
    bool Matches(const Transform& transform) const;
    void Capture(const Transform& transform);
    void Clear() noexcept { m_generation = 0; }

private:
    uint64_t m_generation = 0;
};

// The world frame of a transform's parent, kept while nothing along the
// parent's line of parents changed. The poses of the transform below it are
// worked out from it as Transform works them out, to the bit, with one product
// instead of a walk up to the root. Follow before each use: a write above may
// have moved the parent.
class ParentFrame {
public:
    void Follow(const Transform& transform);
    Vector3 Position(const Transform& transform) const;
    Quaternion Rotation(const Transform& transform) const;
    // The local scale at the root, the lossy scale below it.
    Vector3 Scale(const Transform& transform) const;
    void SetPosition(Transform& transform, Vector3 position) const;
    void SetRotation(Transform& transform, Quaternion rotation) const;

private:
    bool m_root = true;
    PoseChain m_parentChain;
    Matrix4x4 m_world;
    Matrix4x4 m_inverse;
    Quaternion m_rotation;
};

// One solver body: a Rigidbody2D's, or the static one of a collider without.
struct PhysicsBody {
    b2Body* body = nullptr;
    Rigidbody2D* component = nullptr;
    PhysicsCollider* owner = nullptr;
    GameObject* object = nullptr;
    // The transform's pose when last written or read; a difference before a
    // step means code moved it.
    Vector3 stampPosition;
    Quaternion stampRotation;
    bool stamped = false;
    PoseChain stampChain;      // the transform's line of parents at the stamp
    ParentFrame frame;         // the transform's parent, for writing poses out
    bool poseRefused = false;  // a non-finite pose was logged
    b2Vec2 outPosition{0.0f, 0.0f};
    float outAngle = 0.0f;
    std::vector<PhysicsCollider*> colliders;
    bool massDirty = false;
    bool queued = false;
    // MovePosition / MoveRotation for the next step.
    bool movePosition = false;
    bool moveRotation = false;
    Vector2 moveTarget;
    float moveAngle = 0.0f;
    bool restoreVelocity = false;
    b2Vec2 savedVelocity{0.0f, 0.0f};
    float savedAngularVelocity = 0.0f;
};

struct ContactHandler {
    ICollisionHandler2D* handler = nullptr;
    Component* component = nullptr;
    Behaviour* behaviour = nullptr;
    std::shared_ptr<ObjectLife> life;
};

struct PhysicsCollider {
    Collider2D* component = nullptr;
    PhysicsBody* attached = nullptr;
    std::unique_ptr<PhysicsBody> own;
    std::vector<b2Fixture*> fixtures;
    int32_t layer = 0;
    Vector3 bakedScale;
    // For a collider below its body's object: its pose in the body's space.
    bool child = false;
    Vector2 childPosition;
    float childAngle = 0.0f;
    // The lines of parents of the collider's object and of its body's object
    // when the shape was last found to fit them.
    PoseChain fitChain;
    PoseChain fitBodyChain;
    ParentFrame frame;    // the collider's parent, for reading its scale
    bool active = false;  // enabled and on an active object
    bool queued = false;
    uint64_t handlersVersion = UINT64_MAX;
    std::vector<ContactHandler> handlers;
};

struct PhysicsJoint {
    Joint2D* component = nullptr;
    b2Joint* joint = nullptr;
    PhysicsBody* a = nullptr;
    PhysicsBody* b = nullptr;  // null: tied to the world
    bool queued = false;
    bool broken = false;
};

// Two colliders touching through one or more fixture contacts.
struct ContactPair {
    PhysicsCollider* a = nullptr;  // the one created first
    PhysicsCollider* b = nullptr;
    uint64_t key = 0;
    std::vector<b2Contact*> contacts;
    bool trigger = false;
    bool entered = false;
    bool enterPending = false;
    bool exitPending = false;
    // From a's side, at the beginning: normal from a to b, b's velocity less a's.
    std::vector<ContactPoint2D> beginPoints;
    Vector2 beginNormal;
    Vector2 beginRelativeVelocity;
    // What exits tell when a collider is gone by then.
    Ref<Collider2D> colliderA, colliderB;
    Ref<Rigidbody2D> bodyA, bodyB;
    Ref<GameObject> objectA, objectB;
};

class Simulation final : public b2ContactFilter, public b2ContactListener {
public:
    explicit Simulation(EngineLoop& loop);
    ~Simulation() override;
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // The current loop's world, made on first use; InvalidOperationException
    // without a loop.
    static Simulation& Require();
    // The current loop's world if it has one.
    static Simulation* Find() noexcept;

    b2World& World() noexcept { return m_world; }
    // Carries out pending builds (bodies, shapes, masses, joints).
    void Flush();
    void Step(float seconds);

    // Settings.
    Vector2 Gravity() const noexcept { return m_gravity; }
    void SetGravity(Vector2 gravity);
    bool queriesHitTriggers = true;
    void SetLayerCollision(int32_t layer1, int32_t layer2, bool collide);
    bool LayersCollide(int32_t layer1, int32_t layer2) const noexcept;
    void SetIgnored(Collider2D& a, Collider2D& b, bool ignore);
    bool IsIgnored(const Collider2D& a, const Collider2D& b) const;

    // Components.
    void EnableBody(Rigidbody2D& body);
    void DisableBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void ApplyBodySettings(Rigidbody2D& body);
    void ApplyMass(PhysicsBody& body);
    void EnableCollider(Collider2D& collider);
    void DisableCollider(Collider2D& collider);
    // `tellOthers`: touching colliders hear their exit now, while this one
    // still exists (not from a destructor).
    void RemoveCollider(Collider2D& collider, bool tellOthers);
    void QueueCollider(PhysicsCollider& collider);
    void ApplyMaterial(PhysicsCollider& collider);
    void ApplyMaterials(PhysicsBody& body);
    void EnableJoint(Joint2D& joint);
    void DisableJoint(Joint2D& joint);
    void RemoveJoint(Joint2D& joint);
    void QueueJoint(Joint2D& joint);
    void TuneJoint(Joint2D& joint);
    void AddConstantForce(ConstantForce2D& force);
    void RemoveConstantForce(ConstantForce2D& force);

    // b2ContactFilter / b2ContactListener (they only record).
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // What touches a body (or only one collider of it) now, each collider
    // once / each point; as many as fit.
    static int32_t TouchingColliders(b2Body* body, const PhysicsCollider* only, std::span<Collider2D*> out);
    static int32_t TouchingPoints(b2Body* body, const PhysicsCollider* only, std::span<ContactPoint2D> out);

    static PhysicsCollider* RecordOf(b2Fixture* fixture) {
        // The solver keeps a fixture's user data as an integer.
        return reinterpret_cast<PhysicsCollider*>(fixture->GetUserData().pointer);  // NOLINT(performance-no-int-to-ptr)
    }

private:
    void ResolveAttachments();
    PhysicsBody* ResolveBody(PhysicsCollider& collider);
    void CreateBody(PhysicsBody& body);
    void DestroyBody(PhysicsBody& body);
    void BuildCollider(PhysicsCollider& collider);
    void DestroyFixtures(PhysicsCollider& collider);
    void Detach(PhysicsCollider& collider);
    void BuildJoint(PhysicsJoint& joint);
    void DestroyJointOf(PhysicsJoint& joint);
    void RemoveJointsOf(PhysicsBody& body);
    b2Body* Ground();
    void Refilter(PhysicsCollider& collider);
    void ForgetIgnores(const Collider2D& collider);

    void FollowTransform(PhysicsBody& body);
    void ReadTransforms(float seconds);
    void WriteTransforms();
    void BreakJoints(float seconds);
    void DeliverContacts();
    void DeliverSide(ContactPair& pair, bool sideA, int phase);
    const std::vector<ContactHandler>& HandlersOf(PhysicsCollider& collider);
    ContactPair* PairOf(b2Contact* contact, bool create);

    b2World m_world;
    Vector2 m_gravity{0.0f, -9.81f};
    uint32_t m_layerMasks[32];
    std::unordered_set<uint64_t> m_ignored;
    b2Body* m_ground = nullptr;

    std::vector<std::unique_ptr<PhysicsBody>> m_bodies;
    std::vector<std::unique_ptr<PhysicsCollider>> m_colliders;
    std::vector<std::unique_ptr<PhysicsJoint>> m_joints;
    std::vector<ConstantForce2D*> m_constantForces;
    std::vector<PhysicsBody*> m_pendingBodies;
    std::vector<PhysicsCollider*> m_pendingColliders;
    std::vector<PhysicsJoint*> m_pendingJoints;
    bool m_pending = false;
    bool m_resolveAll = false;
    uint64_t m_knownVersion = 0;

    std::vector<std::unique_ptr<ContactPair>> m_pairs;
    std::unordered_map<uint64_t, ContactPair*> m_pairIndex;

    Runtime::Connection m_subscription;
};

}  // namespace Engine::Detail

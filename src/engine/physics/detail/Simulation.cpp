/*
 * Keeps a Box2D world in step with the scene's bodies, colliders, joints and constant forces. A
 * component enabled for the first time gets a record and a place in a queue; Flush later builds
 * the solver objects in the order bodies, colliders, masses, joints. Step runs one round: flush,
 * read the transforms, flush again, advance the solver, write the poses back, break joints, tell
 * the contact handlers. Solver callbacks gather touches in contact pairs, so that handlers run
 * after the solver has finished. Components hold plain pointers to their records, which are
 * cleared when a record goes.
 */
#include "engine/physics/detail/Simulation.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/Debug.h"
#include "engine/EngineLoop.h"
#include "engine/detail/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/Outline.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine::Detail {

namespace {

// One key for a pair in either order: the smaller index goes to the upper 32 bits, so (7, 3) and
// (3, 7) both give (3 << 32) | 7. ForgetIgnores relies on this layout.
uint64_t PairKey(uint64_t a, uint64_t b) {
    if (a > b) std::swap(a, b);
    return (a << 32) | (b & 0xffffffffu);
}

bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

// A derived scale wavers in its last bits as its object turns (0.99999994 for 1): a shape is made
// anew only once a part of the scale moved by more than this share of itself.
constexpr float kScaleTolerance = 1e-5f;

// Relative to the larger of the two: 1 and 0.99999994 are near, 1 and 1.001 are not. Two zeros are
// near as well.
bool NearScale(float a, float b) { return std::fabs(a - b) <= kScaleTolerance * std::max(std::fabs(a), std::fabs(b)); }

// Shapes take the scale in x and y only.
bool NearScale(Vector3 a, Vector3 b) { return NearScale(a.x, b.x) && NearScale(a.y, b.y); }

// The angle about z, in radians.
float AngleOf(Quaternion rotation) {
    // A turn about z alone is read straight from the half angle: z = w = 0.7071 gives 2 * atan2 =
    // pi / 2. This undoes the quaternion that WriteTransforms builds. With x or y involved, the
    // Euler angle about z is taken.
    if (rotation.x == 0.0f && rotation.y == 0.0f) return 2.0f * std::atan2(rotation.z, rotation.w);
    return rotation.EulerAngles().z / kDegrees;
}

Vector3 ScaleOf(const Transform& transform) {
    return transform.Parent() == nullptr ? transform.LocalScale() : transform.LossyScale();
}

GameObject* ParentOf(const GameObject* object) {
    Transform* parent = object->Transform()->Parent();
    return parent != nullptr ? parent->GameObject() : nullptr;
}

b2BodyType SolverType(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

b2Vec2 Rotate(b2Vec2 v, float angle) {
    float c = std::cos(angle);
    float s = std::sin(angle);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Logs the reason a collider makes no shape.
void RefuseShape(const Collider2D& collider, const char* reason) {
    Debug::LogError(std::string("Collider2D on '") + collider.Name() + "': " + reason + "; it makes no shape.");
}

// Neither body of the pair is awake (a static body never is): the solver leaves their contacts as
// they stand, and the pair hears no stay until one of them wakes.
bool Asleep(const ContactPair& pair) {
    b2Contact* contact = pair.contacts.front();
    return !contact->GetFixtureA()->GetBody()->IsAwake() && !contact->GetFixtureB()->GetBody()->IsAwake();
}

// A handler's exception is logged; delivery goes on.
void Deliver(const std::function<void()>& call) {
    // Without the catch, one throwing handler would end the loop in DeliverContacts and leave the
    // remaining pairs unheard.
    try {
        call();
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

}  // namespace

// Pose chains -----------------------------------------------------------------

bool PoseChain::Matches(const Transform& transform) const {
    return m_generation != 0 && transform.WorldGeneration() == m_generation;
}

void PoseChain::Capture(const Transform& transform) { m_generation = transform.WorldGeneration(); }

// Loads what the conversions below need from the parent: both matrices and its rotation. They are
// read again only when the parent's generation has changed. Callers run this before Position,
// Rotation, Scale or a setter; otherwise those work with an earlier pose of the parent.
void ParentFrame::Follow(const Transform& transform) {
    const Transform* parent = transform.Parent();
    if (parent == nullptr) {
        m_root = true;
        m_parentChain.Clear();
        return;
    }
    if (!m_root && m_parentChain.Matches(*parent)) return;
    m_root = false;
    m_world = parent->LocalToWorldMatrix();
    m_inverse = parent->WorldToLocalMatrix();
    m_rotation = parent->Rotation();
    m_parentChain.Capture(*parent);
}

Vector3 ParentFrame::Position(const Transform& transform) const {
    return m_root ? transform.LocalPosition() : m_world.MultiplyPoint3x4(transform.LocalPosition());
}

Quaternion ParentFrame::Rotation(const Transform& transform) const {
    return m_root ? transform.LocalRotation() : m_rotation * transform.LocalRotation();
}

Vector3 ParentFrame::Scale(const Transform& transform) const {
    if (m_root) return transform.LocalScale();
    // The scale left once the world rotation is taken out of the world matrix.
    Matrix4x4 world =
        m_world * Matrix4x4::TRS(transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale());
    // With the rotation undone, the scale sits on the diagonal. Skew, as from a turned child under
    // an unevenly scaled parent, lies off the diagonal and is dropped.
    Matrix4x4 scale = Matrix4x4::Rotate(Quaternion::Inverse(Rotation(transform))) * world;
    return {scale.m00, scale.m11, scale.m22};
}

// Takes a world position: under a parent at (5, 0) without turn or scale, world (7, 1) is stored
// as local (2, 1).
void ParentFrame::SetPosition(Transform& transform, Vector3 position) const {
    transform.SetLocalPosition(m_root ? position : m_inverse.MultiplyPoint3x4(position));
}

void ParentFrame::SetRotation(Transform& transform, Quaternion rotation) const {
    transform.SetLocalRotation(m_root ? rotation : Quaternion::Inverse(m_rotation) * rotation);
}

// Setup -----------------------------------------------------------------------

Simulation::Simulation(EngineLoop& loop) : m_world(ToSolver(Vector2(0.0f, -9.81f))) {
    std::fill(std::begin(m_layerMasks), std::end(m_layerMasks), 0xffffffffu);
    m_world.SetContactFilter(this);
    m_world.SetContactListener(this);
    m_subscription = loop.PhysicsUpdate().Subscribe([this](float seconds) { Step(seconds); });
}

Simulation::~Simulation() {
    // Components can outlive the simulation, so their pointers are cleared before the records are
    // freed with the members. The listener goes first, so no contact callback runs meanwhile.
    m_world.SetContactListener(nullptr);
    for (auto& collider : m_colliders) {
        if (collider->component != nullptr) collider->component->m_record = nullptr;
    }
    for (auto& body : m_bodies) {
        if (body->component != nullptr) body->component->m_body = nullptr;
    }
    for (auto& joint : m_joints) {
        if (joint->component != nullptr) joint->component->m_record = nullptr;
    }
}

// Makes the simulation at first use and leaves it with the engine's world. Find is for callers
// that must not bring one into being: it answers null when there is no world or no simulation yet.
Simulation& Simulation::Require() {
    Engine::Detail::World& world = Engine::Detail::World::Require();
    if (!world.physics) world.physics = std::make_shared<Simulation>(world.Loop());
    return *static_cast<Simulation*>(world.physics.get());
}

Simulation* Simulation::Find() noexcept {
    Engine::Detail::World* world = Engine::Detail::World::Current();
    return world != nullptr && world->physics ? static_cast<Simulation*>(world->physics.get()) : nullptr;
}

void Simulation::SetGravity(Vector2 gravity) {
    m_gravity = gravity;
    m_world.SetGravity(ToSolver(gravity));
}

// Both layers must lie in 0 to 31, since they are shifted into 32 bits. For layers 2 and 5, bit 5
// changes in mask 2 and bit 2 in mask 5. The table thus stays symmetric, and ShouldCollide needs
// to look at one side only.
void Simulation::SetLayerCollision(int32_t layer1, int32_t layer2, bool collide) {
    uint32_t bit1 = 1u << layer1;
    uint32_t bit2 = 1u << layer2;
    if (collide) {
        m_layerMasks[layer1] |= bit2;
        m_layerMasks[layer2] |= bit1;
    } else {
        m_layerMasks[layer1] &= ~bit2;
        m_layerMasks[layer2] &= ~bit1;
    }
    // Existing contacts were filtered under the old masks; refiltering makes the solver ask
    // ShouldCollide about them again in the next step.
    for (auto& collider : m_colliders) Refilter(*collider);
}

bool Simulation::LayersCollide(int32_t layer1, int32_t layer2) const noexcept {
    return (m_layerMasks[layer1] & (1u << layer2)) != 0;
}

void Simulation::SetIgnored(Collider2D& a, Collider2D& b, bool ignore) {
    // Only enabled colliders keep an ignore: disabling forgets it.
    if (a.m_record == nullptr || b.m_record == nullptr || !a.m_record->active || !b.m_record->active) return;
    uint64_t key = PairKey(a.m_creationIndex, b.m_creationIndex);
    bool changed = ignore ? m_ignored.insert(key).second : m_ignored.erase(key) > 0;
    if (!changed) return;
    Refilter(*a.m_record);
    Refilter(*b.m_record);
}

bool Simulation::IsIgnored(const Collider2D& a, const Collider2D& b) const {
    return m_ignored.count(PairKey(a.m_creationIndex, b.m_creationIndex)) > 0;
}

// The index may sit in either half of a key, so both halves are compared, cut to 32 bits as
// PairKey does.
void Simulation::ForgetIgnores(const Collider2D& collider) {
    if (m_ignored.empty()) return;
    uint64_t index = collider.m_creationIndex & 0xffffffffu;
    std::erase_if(m_ignored, [index](uint64_t key) { return (key >> 32) == index || (key & 0xffffffffu) == index; });
}

void Simulation::Refilter(PhysicsCollider& collider) {
    for (b2Fixture* fixture : collider.fixtures) fixture->Refilter();
}

// Bodies ----------------------------------------------------------------------

void Simulation::EnableBody(Rigidbody2D& component) {
    // The first enable makes a record and queues it; the solver body comes with a later Flush.
    // Enabling again finds the body that DisableBody left and switches it on, as far as Simulated
    // allows, with its velocity kept.
    if (component.m_body == nullptr) {
        auto record = std::make_unique<PhysicsBody>();
        record->component = &component;
        record->object = component.GameObject();
        record->queued = true;
        component.m_body = record.get();
        m_pendingBodies.push_back(record.get());
        m_bodies.push_back(std::move(record));
    } else if (component.m_body->body != nullptr) {
        component.m_body->body->SetEnabled(component.m_simulated);
    }
    // The new body may stand between a collider and the body it hangs on now, so Flush looks up
    // the attachments afresh.
    m_resolveAll = true;
    m_pending = true;
}

void Simulation::DisableBody(Rigidbody2D& component) {
    if (component.m_body != nullptr && component.m_body->body != nullptr) component.m_body->body->SetEnabled(false);
}

// The order matters: joints first, since Box2D frees a body's joints with it; then the fixtures,
// which are reached through `attached`; then the body, and the record last. `record` must not be
// used after the erase from m_bodies.
void Simulation::RemoveBody(Rigidbody2D& component) {
    PhysicsBody* record = component.m_body;
    if (record == nullptr) return;
    std::erase(m_pendingBodies, record);
    RemoveJointsOf(*record);
    // A copy, because Detach erases from record->colliders while the loop runs.
    std::vector<PhysicsCollider*> colliders = record->colliders;
    for (PhysicsCollider* collider : colliders) {
        DestroyFixtures(*collider);
        Detach(*collider);
        // Active colliders are built again at a later Flush, on the next body up or on a static
        // body of their own. By then m_body is null, so ResolveBody passes this component over.
        if (collider->active) QueueCollider(*collider);
    }
    DestroyBody(*record);
    component.m_body = nullptr;
    std::erase_if(m_bodies, [record](const std::unique_ptr<PhysicsBody>& item) { return item.get() == record; });
    m_resolveAll = true;
    m_pending = true;
}

void Simulation::CreateBody(PhysicsBody& record) {
    if (record.body != nullptr) return;
    Transform* transform = record.object->Transform();
    Vector3 position = transform->Position();
    Quaternion rotation = transform->Rotation();
    b2BodyDef def;
    def.position = ToSolver(Vector2(position));
    def.angle = AngleOf(rotation);
    if (Rigidbody2D* component = record.component) {
        def.type = SolverType(component->m_type);
        def.linearDamping = component->m_drag;
        def.angularDamping = component->m_angularDrag;
        def.gravityScale = component->m_gravityScale;
        def.fixedRotation = component->m_freezeRotation;
        def.bullet = component->m_detection == CollisionDetectionMode2D::Continuous;
        def.allowSleep = component->m_sleepingAllowed;
        def.enabled = component->m_simulated;
    } else {
        def.type = b2_staticBody;
    }
    record.body = m_world.CreateBody(&def);
    record.body->GetUserData().pointer = reinterpret_cast<uintptr_t>(&record);
    // The same pose is kept twice: the stamp as the transform has it, the out values as the solver
    // has it. FollowTransform compares with the first to notice moves made by code,
    // WriteTransforms with the second to notice moves made by the solver. Filling both here keeps
    // a body at rest from writing its transform.
    record.stampPosition = position;
    record.stampRotation = rotation;
    record.stamped = true;
    record.stampChain.Capture(*transform);
    record.outPosition = record.body->GetPosition();
    record.outAngle = record.body->GetAngle();
    record.massDirty = record.component != nullptr;
}

void Simulation::DestroyBody(PhysicsBody& record) {
    if (record.body == nullptr) return;
    // Box2D frees a body's joints together with the body. Taking them down first clears the
    // pointers in the joint records, which would otherwise dangle.
    for (auto& joint : m_joints) {
        if (joint->a == &record || joint->b == &record) DestroyJointOf(*joint);
    }
    m_world.DestroyBody(record.body);
    record.body = nullptr;
}

void Simulation::ApplyBodySettings(Rigidbody2D& component) {
    // A body enabled just before may still be queued; flushing gives it a solver body to receive
    // the settings. If there still is none, CreateBody reads the same fields from the component
    // later.
    Flush();
    PhysicsBody* record = component.m_body;
    if (record == nullptr || record->body == nullptr) return;
    b2Body* body = record->body;
    b2BodyType type = SolverType(component.m_type);
    // Done only on a real change: Box2D's SetType throws away the body's contacts and works the
    // mass out anew from the fixtures, which loses the mass that was set. massDirty brings it back
    // below.
    if (body->GetType() != type) {
        body->SetType(type);
        record->massDirty = true;
    }
    body->SetLinearDamping(component.m_drag);
    body->SetAngularDamping(component.m_angularDrag);
    body->SetGravityScale(component.m_gravityScale);
    if (body->IsFixedRotation() != component.m_freezeRotation) {
        body->SetFixedRotation(component.m_freezeRotation);
        record->massDirty = true;
    }
    body->SetBullet(component.m_detection == CollisionDetectionMode2D::Continuous);
    body->SetSleepingAllowed(component.m_sleepingAllowed);
    bool enabled = component.m_simulated && component.GameObject()->ActiveInHierarchy();
    if (body->IsEnabled() != enabled) body->SetEnabled(enabled);
    if (record->massDirty) ApplyMass(*record);
}

void Simulation::ApplyMass(PhysicsBody& record) {
    record.massDirty = false;
    b2Body* body = record.body;
    Rigidbody2D* component = record.component;
    if (body == nullptr || component == nullptr || body->GetType() != b2_dynamicBody) return;
    // The shape's own mass spread, scaled to the mass that was set.
    body->ResetMassData();
    b2MassData shape;
    body->GetMassData(&shape);
    // GetMassData gives the inertia about the body's origin. The parallel axis term is taken off
    // to get it about the centre, where it scales with the mass. A shape of mass 4 with inertia 8
    // about its centre, set to mass 1, gets 8 * (1 / 4) = 2.
    float inertiaAtCentre = shape.I - shape.mass * b2Dot(shape.center, shape.center);
    float mass = component->m_mass;
    b2Vec2 centre = component->m_customCenter ? ToSolver(component->m_center) : shape.center;
    float inertia = shape.mass > 0.0f ? inertiaAtCentre * (mass / shape.mass) : 0.0f;
    b2MassData data;
    data.mass = mass;
    data.center = centre;
    // SetMassData expects the inertia about the origin as well: 2 about the centre, mass 1 and a
    // centre 3 away give 2 + 1 * 9 = 11.
    data.I = inertia + mass * b2Dot(centre, centre);
    body->SetMassData(&data);
}

// Colliders -------------------------------------------------------------------

void Simulation::EnableCollider(Collider2D& component) {
    PhysicsCollider* record = component.m_record;
    if (record == nullptr) {
        auto owned = std::make_unique<PhysicsCollider>();
        owned->component = &component;
        record = owned.get();
        component.m_record = record;
        m_colliders.push_back(std::move(owned));
    }
    record->active = true;
    QueueCollider(*record);
}

// Takes the solver side down but keeps the record for the next enable. Fixtures go before Detach,
// because DestroyFixtures finds their body through `attached`; the private body goes after both.
// Destroying touching fixtures makes the solver call EndContact, which marks the pairs for their
// exit.
void Simulation::DisableCollider(Collider2D& component) {
    PhysicsCollider* record = component.m_record;
    if (record == nullptr) return;
    record->active = false;
    DestroyFixtures(*record);
    Detach(*record);
    if (record->own) {
        DestroyBody(*record->own);
        record->own.reset();
    }
    if (record->queued) {
        record->queued = false;
        std::erase(m_pendingColliders, record);
    }
    ForgetIgnores(component);
}

void Simulation::RemoveCollider(Collider2D& component, bool tellOthers) {
    PhysicsCollider* record = component.m_record;
    if (record == nullptr) return;
    DisableCollider(component);
    // The others hear the end now: after the next step this collider is gone.
    for (size_t i = 0; tellOthers && i < m_pairs.size(); ++i) {
        // DisableCollider has set exitPending through EndContact. The flags are cleared before the
        // delivery, so DeliverContacts does not tell the same end twice. A pair whose start went
        // unheard is left out.
        ContactPair& pair = *m_pairs[i];
        if ((pair.a != record && pair.b != record) || !pair.exitPending || !pair.entered) continue;
        pair.exitPending = false;
        pair.entered = false;
        // The side to tell is the one that is not this collider: if the record is b, sideA is true
        // and a hears it.
        DeliverSide(pair, pair.a != record, 2);
    }
    // The pair stays until DeliverContacts drops it; null tells DeliverSide that this side is
    // gone.
    for (auto& pair : m_pairs) {
        if (pair->a == record) pair->a = nullptr;
        if (pair->b == record) pair->b = nullptr;
    }
    component.m_record = nullptr;
    std::erase_if(m_colliders, [record](const std::unique_ptr<PhysicsCollider>& item) { return item.get() == record; });
}

void Simulation::QueueCollider(PhysicsCollider& collider) {
    if (!collider.queued) {
        collider.queued = true;
        m_pendingColliders.push_back(&collider);
    }
    m_pending = true;
}

// Fixtures must be down already, since DestroyFixtures needs `attached` to find them. The handler
// list included those on the body's object and is therefore voided, with UINT64_MAX standing for
// not collected.
void Simulation::Detach(PhysicsCollider& collider) {
    PhysicsBody* body = collider.attached;
    if (body == nullptr) return;
    std::erase(body->colliders, &collider);
    if (body->component != nullptr) {
        body->massDirty = true;
        m_pending = true;
    }
    collider.attached = nullptr;
    collider.handlersVersion = UINT64_MAX;
}

void Simulation::DestroyFixtures(PhysicsCollider& collider) {
    if (collider.fixtures.empty()) return;
    // Without a solver body the fixtures went down with it, and just the pointers are left to
    // forget.
    b2Body* body = collider.attached != nullptr ? collider.attached->body : nullptr;
    if (body != nullptr) {
        for (b2Fixture* fixture : collider.fixtures) body->DestroyFixture(fixture);
        if (collider.attached->component != nullptr) {
            collider.attached->massDirty = true;
            m_pending = true;
        }
    }
    collider.fixtures.clear();
}

PhysicsBody* Simulation::ResolveBody(PhysicsCollider& collider) {
    // Starts at the collider's own object and climbs, so the nearest body wins. A Rigidbody2D
    // without a record is passed over; a disabled one keeps its record and still counts. Null
    // means the collider needs a static body of its own.
    for (GameObject* object = collider.component->GameObject(); object != nullptr; object = ParentOf(object)) {
        Rigidbody2D* body = object->GetComponent<Rigidbody2D>();
        if (body != nullptr && body->m_body != nullptr) return body->m_body;
    }
    return nullptr;
}

void Simulation::ResolveAttachments() {
    // Queues the colliders whose nearest body is no longer the one they hang on; the rest keep
    // their fixtures and contacts. Queued ones are left out, as BuildCollider resolves their body
    // itself.
    for (auto& collider : m_colliders) {
        if (!collider->active || collider->queued) continue;
        PhysicsBody* target = ResolveBody(*collider);
        bool same = target != nullptr ? collider->attached == target
                                      : collider->own != nullptr && collider->attached == collider->own.get();
        if (!same) QueueCollider(*collider);
        collider->handlersVersion = UINT64_MAX;
    }
}

void Simulation::ApplyMaterial(PhysicsCollider& collider) {
    float friction = collider.component->Friction();
    float bounciness = collider.component->Bounciness();
    for (b2Fixture* fixture : collider.fixtures) {
        fixture->SetFriction(friction);
        fixture->SetRestitution(bounciness);
        // Contacts mix the values when they start; touching ones mix again.
        for (b2ContactEdge* edge = fixture->GetBody()->GetContactList(); edge != nullptr; edge = edge->next) {
            b2Contact* contact = edge->contact;
            // The list holds the contacts of the whole body, so those of its other fixtures are
            // passed over.
            if (contact->GetFixtureA() == fixture || contact->GetFixtureB() == fixture) {
                contact->ResetFriction();
                contact->ResetRestitution();
            }
        }
    }
}

void Simulation::ApplyMaterials(PhysicsBody& body) {
    for (PhysicsCollider* collider : body.colliders) ApplyMaterial(*collider);
}

void Simulation::BuildCollider(PhysicsCollider& collider) {
    // Cleared first, so that a later change can queue the collider again. The fit chains go with
    // it, so ReadTransforms measures the new shape once before it relies on them.
    collider.queued = false;
    collider.fitChain.Clear();
    collider.fitBodyChain.Clear();
    if (!collider.active) return;
    Collider2D& component = *collider.component;
    DestroyFixtures(collider);

    PhysicsBody* target = ResolveBody(collider);
    if (target != nullptr) {
        // A body has appeared above, so the private static one goes. It is detached before it is
        // freed, or `attached` would dangle.
        if (collider.own) {
            if (collider.attached == collider.own.get()) Detach(collider);
            DestroyBody(*collider.own);
            collider.own.reset();
        }
        if (target->body == nullptr) CreateBody(*target);
    } else {
        if (!collider.own) {
            if (collider.attached != nullptr) Detach(collider);
            collider.own = std::make_unique<PhysicsBody>();
            collider.own->owner = &collider;
            collider.own->object = component.GameObject();
            CreateBody(*collider.own);
        }
        target = collider.own.get();
    }
    // A collider rebuilt on the same body keeps its place in the list. A new one goes in by
    // creation index, so the order does not depend on when colliders were enabled.
    if (collider.attached != target) {
        Detach(collider);
        collider.attached = target;
        auto place = std::lower_bound(target->colliders.begin(), target->colliders.end(), &collider,
                                      [](const PhysicsCollider* a, const PhysicsCollider* b) {
                                          return a->component->m_creationIndex < b->component->m_creationIndex;
                                      });
        target->colliders.insert(place, &collider);
    }
    collider.handlersVersion = UINT64_MAX;
    collider.layer = component.GameObject()->Layer();

    // Where the collider's scaled local space lies in the body's space.
    Transform* transform = component.Transform();
    // The solver knows no scale, so it is baked into the shapes. ReadTransforms compares the
    // current scale with this copy and queues a rebuild when they part.
    Vector3 scale = ScaleOf(*transform);
    collider.bakedScale = scale;
    collider.child = target->object != component.GameObject();
    b2Vec2 shift(0.0f, 0.0f);
    float turn = 0.0f;
    // A collider below the body's object needs its offset and turn in the body's axes. Body at
    // (10, 0) turned 90 degrees, child at (10, 2): the delta (0, 2) turned by -90 gives the shift
    // (2, 0). Both are stored, so ReadTransforms can notice when the child moves against its body.
    if (collider.child) {
        Transform* bodyTransform = target->object->Transform();
        float bodyAngle = AngleOf(bodyTransform->Rotation());
        Vector2 delta = Vector2(transform->Position()) - Vector2(bodyTransform->Position());
        shift = Rotate(ToSolver(delta), -bodyAngle);
        turn = AngleOf(transform->Rotation()) - bodyAngle;
        collider.childPosition = ToUnits(shift);
        collider.childAngle = turn;
    }
    // Scale, then turn, then shift, since the scale runs along the collider's own axes. Leaving
    // the unit conversion aside, scale (2, 1), a turn of 90 degrees and shift (5, 0) take (1, 0)
    // to (2, 0), (0, 2) and (5, 2).
    auto map = [&](Vector2 local) {
        b2Vec2 point = ToSolver(Vector2(local.x * scale.x, local.y * scale.y));
        return collider.child ? Rotate(point, turn) + shift : point;
    };
    // A circle stays a circle under uneven scale and takes the larger part: radius 0.5 at scale
    // (2, -3) becomes 1.5.
    float sizeScale = std::max(std::fabs(scale.x), std::fabs(scale.y));

    std::vector<std::unique_ptr<b2Shape>> shapes;
    auto addBox = [&](Vector2 centre, Vector2 size) {
        auto polygon = std::make_unique<b2PolygonShape>();
        // SetAsBox wants positive half sizes, so a mirrored box goes through its corners, as does
        // a box on a child object. Set builds the hull itself, so the corner order reversed by a
        // negative scale does not matter.
        if (!collider.child && scale.x > 0.0f && scale.y > 0.0f) {
            polygon->SetAsBox(size.x * 0.5f * scale.x * kToSolver, size.y * 0.5f * scale.y * kToSolver, map(centre),
                              0.0f);
        } else {
            Vector2 h = size * 0.5f;
            b2Vec2 corners[4] = {map(centre + Vector2(-h.x, -h.y)), map(centre + Vector2(h.x, -h.y)),
                                 map(centre + Vector2(h.x, h.y)), map(centre + Vector2(-h.x, h.y))};
            polygon->Set(corners, 4);
        }
        shapes.push_back(std::move(polygon));
    };
    auto addCircle = [&](Vector2 centre, float radius) {
        auto circle = std::make_unique<b2CircleShape>();
        circle->m_p = map(centre);
        circle->m_radius = radius * sizeScale * kToSolver;
        shapes.push_back(std::move(circle));
    };
    auto finite = [](Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); };
    Vector2 offset = component.m_offset;
    bool scaleUsable = std::isfinite(scale.x) && std::isfinite(scale.y) && scale.x != 0.0f && scale.y != 0.0f;

    if (auto* box = dynamic_cast<BoxCollider2D*>(&component)) {
        Vector2 size = box->Size();
        if (!scaleUsable || !finite(size) || !finite(offset) || !(size.x > 0.0f) || !(size.y > 0.0f)) {
            RefuseShape(component, "the box has a zero or invalid size");
        } else {
            addBox(offset, size);
        }
    } else if (auto* circle = dynamic_cast<CircleCollider2D*>(&component)) {
        float radius = circle->Radius();
        if (!scaleUsable || !finite(offset) || !std::isfinite(radius) || !(radius > 0.0f)) {
            RefuseShape(component, "the circle has a zero or invalid radius");
        } else {
            addCircle(offset, radius);
        }
    } else if (auto* capsule = dynamic_cast<CapsuleCollider2D*>(&component)) {
        Vector2 size = capsule->Size();
        if (!scaleUsable || !finite(size) || !finite(offset) || !(size.x > 0.0f) || !(size.y > 0.0f)) {
            RefuseShape(component, "the capsule has a zero or invalid size");
        } else {
            // A capsule is a box with a circle at each end. Vertical with size (1, 3): radius 0.5,
            // reach (3 - 1) / 2 = 1, a box of 1 by 2 and circles 1 above and 1 below the offset.
            // If the length does not exceed the width, a single circle remains.
            bool vertical = capsule->Direction() == CapsuleDirection2D::Vertical;
            float width = vertical ? size.x : size.y;
            float length = vertical ? size.y : size.x;
            float radius = width * 0.5f;
            if (length <= width) {
                addCircle(offset, radius);
            } else {
                float reach = (length - width) * 0.5f;
                Vector2 axis = vertical ? Vector2(0.0f, reach) : Vector2(reach, 0.0f);
                addBox(offset, vertical ? Vector2(width, length - width) : Vector2(length - width, width));
                addCircle(offset + axis, radius);
                addCircle(offset - axis, radius);
            }
        }
    } else if (auto* polygon = dynamic_cast<PolygonCollider2D*>(&component)) {
        bool anyPiece = false;
        bool complete = true;
        for (int32_t p = 0; p < polygon->PathCount() && scaleUsable; ++p) {
            std::vector<Vector2> outline;
            for (Vector2 point : polygon->GetPath(p)) {
                // Points are mapped before welding and splitting, so the slop tolerances apply in
                // solver units at the final size. The winding that a mirroring scale reverses is
                // put right by SplitConvex.
                b2Vec2 mapped = map(point + offset);
                outline.emplace_back(mapped.x, mapped.y);
            }
            outline = WeldOutline(outline, 0.5f * b2_linearSlop);
            bool pathComplete = true;
            // SplitConvex holds a piece to b2_maxPolygonVertices points, which is what the fixed
            // array below can take. A path with a non-finite point was emptied by WeldOutline and
            // yields no piece, while other paths still count.
            for (const std::vector<Vector2>& piece :
                 SplitConvex(outline, b2_maxPolygonVertices, b2_linearSlop * b2_linearSlop, pathComplete)) {
                b2Vec2 points[b2_maxPolygonVertices];
                for (size_t i = 0; i < piece.size(); ++i) points[i] = b2Vec2(piece[i].x, piece[i].y);
                auto shape = std::make_unique<b2PolygonShape>();
                shape->Set(points, static_cast<int32>(piece.size()));
                shapes.push_back(std::move(shape));
                anyPiece = true;
            }
            complete = complete && pathComplete;
        }
        if (!anyPiece) {
            RefuseShape(component, "the outline has fewer than three distinct points or no area");
        } else if (!complete) {
            Debug::LogError("Collider2D on '" + component.Name() +
                            "': the outline crosses itself; only the part that could be split is used.");
        }
    } else if (auto* edge = dynamic_cast<EdgeCollider2D*>(&component)) {
        const std::vector<Vector2>& points = edge->Points();
        // Counting with i + 1 copes with an empty list, where size() - 1 would wrap round to a
        // huge number.
        for (size_t i = 0; i + 1 < points.size() && scaleUsable; ++i) {
            if (!finite(points[i]) || !finite(points[i + 1])) continue;
            b2Vec2 a = map(points[i] + offset);
            b2Vec2 b = map(points[i + 1] + offset);
            // The square of half the linear slop; segments no longer than that are left out.
            if (b2DistanceSquared(a, b) <= 0.25f * b2_linearSlop * b2_linearSlop) continue;
            auto segment = std::make_unique<b2EdgeShape>();
            segment->SetTwoSided(a, b);
            shapes.push_back(std::move(segment));
        }
        if (shapes.empty()) RefuseShape(component, "the edge has no segment of any length");
    }

    b2FixtureDef def;
    // Density 1 gives the spread of mass over the shape's area; ApplyMass scales it to the
    // component's mass afterwards.
    def.density = 1.0f;
    def.friction = component.Friction();
    def.restitution = component.Bounciness();
    def.isSensor = component.m_isTrigger;
    // The collider record must keep its address while the fixtures exist, which holds since
    // m_colliders stores unique pointers.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    for (auto& shape : shapes) {
        def.shape = shape.get();
        // CreateFixture copies the shape, so the local ones can go at the end of the function. It
        // also makes Box2D work the mass out afresh, so the set mass has to go back on.
        collider.fixtures.push_back(target->body->CreateFixture(&def));
    }
    if (target->component != nullptr) {
        target->massDirty = true;
        m_pending = true;
    }
}

// Joints ----------------------------------------------------------------------

void Simulation::EnableJoint(Joint2D& component) {
    // The record is made once. Building waits for Flush, because the joint needs the solver bodies
    // of both ends, which may still be queued themselves.
    if (component.m_record == nullptr) {
        auto record = std::make_unique<PhysicsJoint>();
        record->component = &component;
        component.m_record = record.get();
        m_joints.push_back(std::move(record));
    }
    QueueJoint(component);
}

void Simulation::QueueJoint(Joint2D& component) {
    PhysicsJoint* record = component.m_record;
    if (record == nullptr) return;
    if (!record->queued) {
        record->queued = true;
        m_pendingJoints.push_back(record);
    }
    m_pending = true;
}

void Simulation::DisableJoint(Joint2D& component) {
    PhysicsJoint* record = component.m_record;
    if (record == nullptr) return;
    DestroyJointOf(*record);
    if (record->queued) {
        record->queued = false;
        std::erase(m_pendingJoints, record);
    }
}

void Simulation::RemoveJoint(Joint2D& component) {
    PhysicsJoint* record = component.m_record;
    if (record == nullptr) return;
    DisableJoint(component);
    component.m_record = nullptr;
    std::erase_if(m_joints, [record](const std::unique_ptr<PhysicsJoint>& item) { return item.get() == record; });
}

void Simulation::DestroyJointOf(PhysicsJoint& record) {
    if (record.joint != nullptr) {
        m_world.DestroyJoint(record.joint);
        record.joint = nullptr;
    }
    record.a = nullptr;
    record.b = nullptr;
    if (record.component != nullptr) record.component->m_acting = false;
}

void Simulation::RemoveJointsOf(PhysicsBody& body) {
    // A joint goes with either of its bodies.
    std::vector<Joint2D*> doomed;
    for (auto& joint : m_joints) {
        // The third test finds joints that name this body as connected but are not built, and so
        // have no `b`.
        bool onBody = joint->a == &body || joint->b == &body ||
                      (body.component != nullptr && joint->component->m_connected.Get() == body.component);
        if (!onBody) continue;
        DestroyJointOf(*joint);
        // Marked broken so that BuildJoint leaves it alone until the component is gone. The
        // components are destroyed after the loop, so that m_joints does not change under it.
        joint->broken = true;
        doomed.push_back(joint->component);
    }
    for (Joint2D* joint : doomed) Object::Destroy(joint);
}

b2Body* Simulation::Ground() {
    // Stands for the world when a joint names no connected body. It is made once, static at the
    // origin and unturned, so its local points are world points.
    if (m_ground == nullptr) {
        b2BodyDef def;
        m_ground = m_world.CreateBody(&def);
    }
    return m_ground;
}

void Simulation::BuildJoint(PhysicsJoint& record) {
    record.queued = false;
    DestroyJointOf(record);
    Joint2D& component = *record.component;
    if (record.broken || !component.IsActiveAndEnabled()) return;
    Rigidbody2D* bodyA = component.GetComponent<Rigidbody2D>();
    if (bodyA == nullptr || bodyA->m_body == nullptr || bodyA->m_body->body == nullptr) {
        Debug::LogError("The joint on '" + component.Name() + "' needs a Rigidbody2D on its object; it holds nothing.");
        return;
    }
    Rigidbody2D* bodyB = component.m_connected.Get();
    if (bodyB != nullptr && (bodyB->m_body == nullptr || bodyB->m_body->body == nullptr)) return;
    if (bodyB == bodyA) {
        Debug::LogError("The joint on '" + component.Name() + "' cannot connect its body to itself.");
        return;
    }
    // Automatic anchors come from the poses the transforms have now.
    FollowTransform(*bodyA->m_body);
    if (bodyB != nullptr) FollowTransform(*bodyB->m_body);
    b2Body* a = bodyA->m_body->body;
    b2Body* b = bodyB != nullptr ? bodyB->m_body->body : Ground();
    b2Vec2 localA = ToSolver(component.m_anchor);
    b2Vec2 worldA = a->GetWorldPoint(localA);
    b2Vec2 localB;
    // The connected anchor becomes the point where the first anchor lies now, seen from b, and is
    // stored on the component. Unturned bodies at (0, 0) and (3, 0) with anchor (1, 0) give (-2,
    // 0).
    if (component.m_autoConnectedAnchor) {
        localB = b->GetLocalPoint(worldA);
        component.m_connectedAnchor = ToUnits(localB);
    } else {
        localB = ToSolver(component.m_connectedAnchor);
    }
    b2Vec2 worldB = b->GetWorldPoint(localB);
    // The angle between the bodies now counts as the joint's zero: limits are measured from the
    // pose at build time, and a fixed joint holds that pose.
    float referenceAngle = b->GetAngle() - a->GetAngle();

    auto fill = [&](b2JointDef& def) {
        def.bodyA = a;
        def.bodyB = b;
        def.collideConnected = component.m_enableCollision;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&record);
    };
    b2Joint* joint = nullptr;
    if (auto* distance = dynamic_cast<DistanceJoint2D*>(&component)) {
        // The automatic length is the present distance between the anchors, stored in world units.
        // TuneJoint reads it from the component, so it must be set before that call.
        if (distance->m_autoDistance) distance->m_distance = b2Distance(worldA, worldB) * kToUnits;
        b2DistanceJointDef def;
        fill(def);
        def.localAnchorA = localA;
        def.localAnchorB = localB;
        joint = m_world.CreateJoint(&def);
    } else if (auto* spring = dynamic_cast<SpringJoint2D*>(&component)) {
        if (spring->m_autoDistance) spring->m_distance = b2Distance(worldA, worldB) * kToUnits;
        b2DistanceJointDef def;
        fill(def);
        def.localAnchorA = localA;
        def.localAnchorB = localB;
        joint = m_world.CreateJoint(&def);
    } else if (dynamic_cast<HingeJoint2D*>(&component) != nullptr) {
        b2RevoluteJointDef def;
        fill(def);
        def.localAnchorA = localA;
        def.localAnchorB = localB;
        def.referenceAngle = referenceAngle;
        joint = m_world.CreateJoint(&def);
    } else if (auto* slider = dynamic_cast<SliderJoint2D*>(&component)) {
        b2PrismaticJointDef def;
        fill(def);
        def.localAnchorA = localA;
        def.localAnchorB = localB;
        float angle = slider->m_angle / kDegrees;
        // The axis lies in body A's own axes and turns with it: 0 degrees is (1, 0), 90 is (0, 1).
        def.localAxisA = b2Vec2(std::cos(angle), std::sin(angle));
        def.referenceAngle = referenceAngle;
        joint = m_world.CreateJoint(&def);
    } else if (dynamic_cast<FixedJoint2D*>(&component) != nullptr) {
        b2WeldJointDef def;
        fill(def);
        def.localAnchorA = localA;
        def.localAnchorB = localB;
        def.referenceAngle = referenceAngle;
        joint = m_world.CreateJoint(&def);
    } else if (dynamic_cast<FrictionJoint2D*>(&component) != nullptr) {
        b2FrictionJointDef def;
        fill(def);
        def.localAnchorA = localA;
        def.localAnchorB = localB;
        joint = m_world.CreateJoint(&def);
    }
    if (joint == nullptr) return;
    record.joint = joint;
    record.a = bodyA->m_body;
    record.b = bodyB != nullptr ? bodyB->m_body : nullptr;
    component.m_acting = true;
    component.m_reactionForce = Vector2::Zero();
    component.m_reactionTorque = 0.0f;
    TuneJoint(component);
}

void Simulation::TuneJoint(Joint2D& component) {
    PhysicsJoint* record = component.m_record;
    if (record == nullptr || record->joint == nullptr) return;
    b2Joint* joint = record->joint;
    constexpr float kArea = kToSolver * kToSolver;
    // Box2D clamps the minimum to the current maximum and the maximum to the current minimum.
    // Going from 5 to 2, setting the maximum first would leave it at 5; from 2 to 5, setting the
    // minimum first would leave it at 2. Dropping the minimum to the slop beforehand makes both
    // directions work.
    auto setLengths = [](b2DistanceJoint* distance, float length, float minLength, float maxLength) {
        distance->SetMinLength(b2_linearSlop);
        distance->SetMaxLength(maxLength);
        distance->SetMinLength(minLength);
        distance->SetLength(length);
    };
    if (auto* distance = dynamic_cast<DistanceJoint2D*>(&component)) {
        float length = std::max(distance->m_distance * kToSolver, b2_linearSlop);
        // With equal limits the joint is a stiff rod; with the slop as minimum it is a rope that
        // may go slack but not stretch past its length.
        setLengths(static_cast<b2DistanceJoint*>(joint), length, distance->m_maxOnly ? b2_linearSlop : length, length);
        static_cast<b2DistanceJoint*>(joint)->SetStiffness(0.0f);
        static_cast<b2DistanceJoint*>(joint)->SetDamping(0.0f);
    } else if (auto* spring = dynamic_cast<SpringJoint2D*>(&component)) {
        auto* solver = static_cast<b2DistanceJoint*>(joint);
        float length = std::max(spring->m_distance * kToSolver, b2_linearSlop);
        // A spring gets wide limits so that stiffness alone pulls it to its length. Frequency 0
        // would give no pull, so the joint becomes a stiff rod instead. b2LinearStiffness uses the
        // masses the bodies have now, so Flush must apply masses before it builds joints.
        if (spring->m_frequency > 0.0f) {
            float stiffness = 0.0f;
            float damping = 0.0f;
            b2LinearStiffness(stiffness, damping, spring->m_frequency, spring->m_dampingRatio, joint->GetBodyA(),
                              joint->GetBodyB());
            setLengths(solver, length, b2_linearSlop, b2_maxFloat);
            solver->SetStiffness(stiffness);
            solver->SetDamping(damping);
        } else {
            setLengths(solver, length, length, length);
            solver->SetStiffness(0.0f);
            solver->SetDamping(0.0f);
        }
    } else if (auto* hinge = dynamic_cast<HingeJoint2D*>(&component)) {
        auto* solver = static_cast<b2RevoluteJoint*>(joint);
        // Sorted because SetLimits asserts that lower does not exceed upper; limits entered as 30
        // and -30 work as -30 to 30.
        float lower = std::min(hinge->m_limits.min, hinge->m_limits.max) / kDegrees;
        float upper = std::max(hinge->m_limits.min, hinge->m_limits.max) / kDegrees;
        solver->SetLimits(lower, upper);
        solver->EnableLimit(hinge->m_useLimits);
        solver->SetMotorSpeed(hinge->m_motor.motorSpeed / kDegrees);
        solver->SetMaxMotorTorque(hinge->m_motor.maxMotorTorque * kArea);
        solver->EnableMotor(hinge->m_useMotor);
    } else if (auto* slider = dynamic_cast<SliderJoint2D*>(&component)) {
        auto* solver = static_cast<b2PrismaticJoint*>(joint);
        float lower = std::min(slider->m_limits.min, slider->m_limits.max) * kToSolver;
        float upper = std::max(slider->m_limits.min, slider->m_limits.max) * kToSolver;
        solver->SetLimits(lower, upper);
        solver->EnableLimit(slider->m_useLimits);
        solver->SetMotorSpeed(slider->m_motor.motorSpeed * kToSolver);
        // On a slider the motor pushes along a line, so maxMotorTorque acts as a force and is
        // scaled once, not twice.
        solver->SetMaxMotorForce(slider->m_motor.maxMotorTorque * kToSolver);
        solver->EnableMotor(slider->m_useMotor);
    } else if (auto* fixed = dynamic_cast<FixedJoint2D*>(&component)) {
        auto* solver = static_cast<b2WeldJoint*>(joint);
        // Stiffness 0 is a rigid weld for Box2D, so frequency 0 keeps both values at 0.
        float stiffness = 0.0f;
        float damping = 0.0f;
        if (fixed->m_frequency > 0.0f) {
            b2AngularStiffness(stiffness, damping, fixed->m_frequency, fixed->m_dampingRatio, joint->GetBodyA(),
                               joint->GetBodyB());
        }
        solver->SetStiffness(stiffness);
        solver->SetDamping(damping);
    } else if (auto* friction = dynamic_cast<FrictionJoint2D*>(&component)) {
        auto* solver = static_cast<b2FrictionJoint*>(joint);
        solver->SetMaxForce(friction->m_maxForce * kToSolver);
        solver->SetMaxTorque(friction->m_maxTorque * kArea);
    }
    // A sleeping body is not solved, so new limits or motor speeds would show no effect until
    // something woke it.
    joint->GetBodyA()->SetAwake(true);
    joint->GetBodyB()->SetAwake(true);
}

// Constant forces -------------------------------------------------------------

void Simulation::AddConstantForce(ConstantForce2D& force) {
    // A force listed twice would push twice per step. The list holds plain pointers, so a force
    // must be removed before its component is freed.
    if (std::find(m_constantForces.begin(), m_constantForces.end(), &force) == m_constantForces.end()) {
        m_constantForces.push_back(&force);
    }
}

void Simulation::RemoveConstantForce(ConstantForce2D& force) { std::erase(m_constantForces, &force); }

// Flush and step --------------------------------------------------------------

void Simulation::Flush() {
    Engine::Detail::World* world = Engine::Detail::World::Current();
    uint64_t version = world != nullptr ? world->StructureVersion() : m_knownVersion;
    if (!m_pending && version == m_knownVersion) return;
    // The solver forbids making or freeing objects during its step, which is when its contact
    // callbacks run. m_pending stays as it is, so the work falls to a later Flush.
    if (m_world.IsLocked()) return;
    if (version != m_knownVersion || m_resolveAll) {
        m_knownVersion = version;
        m_resolveAll = false;
        ResolveAttachments();
    }
    // Cleared before the builds, which set it again as they mark masses; the last line works out
    // its value from the queues, the masses being applied by then.
    m_pending = false;
    std::vector<PhysicsBody*> bodies;
    // Bodies come before the colliders that put fixtures on them. Swapping the list out sends
    // anything queued during the loop to a fresh one.
    bodies.swap(m_pendingBodies);
    for (PhysicsBody* body : bodies) {
        body->queued = false;
        CreateBody(*body);
    }
    while (!m_pendingColliders.empty()) {
        std::vector<PhysicsCollider*> colliders;
        colliders.swap(m_pendingColliders);
        for (PhysicsCollider* collider : colliders) {
            if (collider->queued) BuildCollider(*collider);
        }
    }
    // One pass after the colliders, so a body with ten new fixtures gets its mass once. Private
    // static bodies are not in m_bodies and need none.
    for (auto& body : m_bodies) {
        if (body->massDirty) ApplyMass(*body);
    }
    std::vector<PhysicsJoint*> joints;
    joints.swap(m_pendingJoints);
    for (PhysicsJoint* joint : joints) {
        if (joint->queued) BuildJoint(*joint);
    }
    m_pending = !m_pendingBodies.empty() || !m_pendingColliders.empty() || !m_pendingJoints.empty();
}

void Simulation::Step(float seconds) {
    // The negated test turns away 0, negative steps and NaN alike; later code divides by
    // `seconds`.
    if (!(seconds > 0.0f)) return;
    // The first flush makes the bodies before their transforms are read. Reading may queue
    // colliders whose scale or place has changed, and the second flush builds them before the
    // solver moves.
    Flush();
    ReadTransforms(seconds);
    Flush();
    m_world.Step(seconds, 8, 3);
    // Poses are written before the handlers run, so these see the transforms where the step left
    // them. The solver is unlocked again by then, and handlers may change bodies.
    WriteTransforms();
    BreakJoints(seconds);
    DeliverContacts();
}

void Simulation::FollowTransform(PhysicsBody& record) {
    if (record.body == nullptr) return;
    Transform* transform = record.object->Transform();
    // Nothing it stands on moved since the stamp: the pose is the stamp.
    if (record.stamped && record.stampChain.Matches(*transform)) return;
    Vector3 position = transform->Position();
    Quaternion rotation = transform->Rotation();
    // Something in the chain was touched but the pose came out the same. The solver body is left
    // alone and the new generation taken, so the next call can end at the first test.
    if (record.stamped && Same(position, record.stampPosition) && Same(rotation, record.stampRotation)) {
        record.stampChain.Capture(*transform);
        return;
    }
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(rotation.z) ||
        !std::isfinite(rotation.w)) {
        // Logged once per run of bad poses; a finite pose resets the flag.
        if (!record.poseRefused) {
            Debug::LogError("The transform of '" + record.object->Name() +
                            "' is not a finite pose; its body stays where it was.");
        }
        record.poseRefused = true;
        return;
    }
    record.poseRefused = false;
    // This is a jump: nothing between the old place and the new one is hit, and the velocity
    // stays.
    record.body->SetTransform(ToSolver(Vector2(position)), AngleOf(rotation));
    record.stampPosition = position;
    record.stampRotation = rotation;
    record.stamped = true;
    record.stampChain.Capture(*transform);
    // Read back after the conversion, so WriteTransforms does not take the jump for solver
    // movement.
    record.outPosition = record.body->GetPosition();
    record.outAngle = record.body->GetAngle();
}

void Simulation::ReadTransforms(float seconds) {
    for (auto& owned : m_bodies) {
        PhysicsBody& record = *owned;
        if (record.body == nullptr || !record.body->IsEnabled()) continue;
        FollowTransform(record);
        if (record.movePosition || record.moveRotation) {
            b2Body* body = record.body;
            // Turns a requested move into the velocity that covers it in one step: 0.1 away with a
            // step of 0.02 s gives 50 * 0.1 = 5 per second. The part that was not asked for is
            // held at 0. WriteTransforms puts the saved velocities back after the step.
            record.savedVelocity = body->GetLinearVelocity();
            record.savedAngularVelocity = body->GetAngularVelocity();
            record.restoreVelocity = true;
            float rate = 1.0f / seconds;
            body->SetLinearVelocity(record.movePosition ? rate * (ToSolver(record.moveTarget) - body->GetPosition())
                                                        : b2Vec2(0.0f, 0.0f));
            body->SetAngularVelocity(record.moveRotation ? rate * (record.moveAngle - body->GetAngle()) : 0.0f);
            record.movePosition = false;
            record.moveRotation = false;
        }
    }
    for (auto& owned : m_colliders) {
        PhysicsCollider& collider = *owned;
        if (!collider.active || collider.attached == nullptr) continue;
        // Private static bodies are not in m_bodies, so their transforms are read here.
        if (collider.own) FollowTransform(*collider.own);
        GameObject* object = collider.component->GameObject();
        if (object->Layer() != collider.layer) {
            collider.layer = object->Layer();
            Refilter(collider);
        }
        Transform* transform = object->Transform();
        Transform* bodyTransform = collider.attached->object->Transform();
        // Neither the collider's chain nor, for a child, the body's has changed since the shape
        // was last found to fit.
        if (collider.fitChain.Matches(*transform) &&
            (!collider.child || collider.fitBodyChain.Matches(*bodyTransform))) {
            continue;
        }
        bool fits = true;
        collider.frame.Follow(*transform);
        if (!NearScale(collider.frame.Scale(*transform), collider.bakedScale)) {
            fits = false;
        } else if (collider.child) {
            // This must stay the same arithmetic as in BuildCollider: the angle is compared
            // exactly, and another formula could differ in the last bit and queue a rebuild at
            // each step.
            float bodyAngle = AngleOf(bodyTransform->Rotation());
            Vector2 delta = Vector2(transform->Position()) - Vector2(bodyTransform->Position());
            Vector2 position = ToUnits(Rotate(ToSolver(delta), -bodyAngle));
            float angle = AngleOf(transform->Rotation()) - bodyAngle;
            fits = position.Equals(collider.childPosition) && angle == collider.childAngle;
        }
        if (!fits) {
            QueueCollider(collider);
        } else {
            collider.fitChain.Capture(*transform);
            if (collider.child) collider.fitBodyChain.Capture(*bodyTransform);
        }
    }
    for (ConstantForce2D* force : m_constantForces) {
        if (!force->IsActiveAndEnabled()) continue;
        Rigidbody2D* component = force->GetComponent<Rigidbody2D>();
        if (component == nullptr || component->m_body == nullptr || component->m_body->body == nullptr) continue;
        b2Body* body = component->m_body->body;
        // Box2D clears forces after a step, so they are applied again before the next. The first
        // is in world axes, the second turns with the body. `true` wakes the body, so a dynamic
        // one under an active force does not fall asleep.
        body->ApplyForceToCenter(ToSolver(force->m_force), true);
        body->ApplyForceToCenter(body->GetWorldVector(ToSolver(force->m_relativeForce)), true);
        body->ApplyTorque(force->m_torque * kToSolver * kToSolver, true);
    }
}

void Simulation::WriteTransforms() {
    for (auto& owned : m_bodies) {
        PhysicsBody& record = *owned;
        b2Body* body = record.body;
        if (body == nullptr) continue;
        // Ends the move begun in ReadTransforms. It comes before the tests below, so the earlier
        // velocity returns even when the body has not moved.
        if (record.restoreVelocity) {
            record.restoreVelocity = false;
            body->SetLinearVelocity(record.savedVelocity);
            body->SetAngularVelocity(record.savedAngularVelocity);
        }
        if (body->GetType() == b2_staticBody || !body->IsEnabled()) continue;
        b2Vec2 position = body->GetPosition();
        float angle = body->GetAngle();
        // A resting body leaves its transform untouched, so the transform does not count as
        // changed.
        if (position.x == record.outPosition.x && position.y == record.outPosition.y && angle == record.outAngle)
            continue;
        Transform* transform = record.object->Transform();
        ParentFrame& frame = record.frame;
        frame.Follow(*transform);
        frame.SetPosition(*transform, Vector3(position.x * kToUnits, position.y * kToUnits, record.stampPosition.z));
        // Writing the rotation replaces it by a pure turn about z, so a body that merely slides
        // keeps a tilt about x or y.
        if (angle != record.outAngle) {
            frame.SetRotation(*transform, Quaternion(0.0f, 0.0f, std::sin(0.5f * angle), std::cos(0.5f * angle)));
        }
        // The stamp is read back through the parent frame, not copied from the solver: the trip
        // through local space rounds, and FollowTransform compares exactly. With the solver's own
        // values it could take the difference for a move made by code.
        record.stampPosition = frame.Position(*transform);
        record.stampRotation = frame.Rotation(*transform);
        record.stampChain.Capture(*transform);
        record.outPosition = position;
        record.outAngle = angle;
    }
}

void Simulation::BreakJoints(float seconds) {
    float rate = 1.0f / seconds;
    std::vector<PhysicsJoint*> broken;
    for (auto& owned : m_joints) {
        PhysicsJoint& record = *owned;
        if (record.joint == nullptr) continue;
        Joint2D& component = *record.component;
        // The solver answers what acts on body B; body A feels the opposite.
        component.m_reactionForce = ToUnits(-record.joint->GetReactionForce(rate));
        component.m_reactionTorque = -record.joint->GetReactionTorque(rate) * kToUnits * kToUnits;
        // Gathered first and broken afterwards, so that m_joints is not walked while handlers run.
        if (component.m_reactionForce.Magnitude() > component.m_breakForce ||
            std::fabs(component.m_reactionTorque) > component.m_breakTorque) {
            broken.push_back(&record);
        }
    }
    for (PhysicsJoint* record : broken) {
        Joint2D* component = record->component;
        // The joint is down and marked before the handlers run, so they find it no longer acting
        // and a Flush cannot rebuild it.
        DestroyJointOf(*record);
        record->broken = true;
        // A handler may destroy the joint itself; the Ref notices, which ends the round and spares
        // a second Destroy.
        Ref<Joint2D> joint(component);
        std::vector<ICollisionHandler2D*> handlers = component->GetComponents<ICollisionHandler2D>();
        for (ICollisionHandler2D* handler : handlers) {
            if (!joint) break;
            auto* behaviour = dynamic_cast<Behaviour*>(handler);
            if (behaviour != nullptr && !behaviour->IsActiveAndEnabled()) continue;
            Deliver([&] { handler->OnJointBreak2D(*component); });
        }
        if (joint) Object::Destroy(component);
    }
}

// Contacts --------------------------------------------------------------------

bool Simulation::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    PhysicsCollider* a = RecordOf(fixtureA);
    PhysicsCollider* b = RecordOf(fixtureB);
    if (a == nullptr || b == nullptr) return true;
    if ((m_layerMasks[a->layer] & (1u << b->layer)) == 0) return false;
    if (!m_ignored.empty() &&
        m_ignored.count(PairKey(a->component->m_creationIndex, b->component->m_creationIndex)) > 0) {
        return false;
    }
    return true;
}

ContactPair* Simulation::PairOf(b2Contact* contact, bool create) {
    PhysicsCollider* a = RecordOf(contact->GetFixtureA());
    PhysicsCollider* b = RecordOf(contact->GetFixtureB());
    if (a == nullptr || b == nullptr) return nullptr;
    uint64_t key = PairKey(a->component->m_creationIndex, b->component->m_creationIndex);
    auto found = m_pairIndex.find(key);
    if (found != m_pairIndex.end()) return found->second;
    if (!create) return nullptr;
    // The collider with the lower index becomes a, whichever fixture the solver names first, so
    // the sides stay the same for the pair's whole life.
    if (b->component->m_creationIndex < a->component->m_creationIndex) std::swap(a, b);
    auto pair = std::make_unique<ContactPair>();
    pair->a = a;
    pair->b = b;
    pair->key = key;
    // References are stored besides the records: an exit can be due after a collider is gone, and
    // the collision is then filled from these.
    pair->colliderA = Ref<Collider2D>(a->component);
    pair->colliderB = Ref<Collider2D>(b->component);
    pair->bodyA = Ref<Rigidbody2D>(a->attached != nullptr ? a->attached->component : nullptr);
    pair->bodyB = Ref<Rigidbody2D>(b->attached != nullptr ? b->attached->component : nullptr);
    pair->objectA = Ref<GameObject>(a->component->GameObject());
    pair->objectB = Ref<GameObject>(b->component->GameObject());
    ContactPair* result = pair.get();
    m_pairIndex.emplace(key, result);
    m_pairs.push_back(std::move(pair));
    return result;
}

namespace {

// The points of a contact from the pair's first collider, normal towards the second.
void ReadPoints(b2Contact* contact, const PhysicsCollider* first, std::vector<ContactPoint2D>& points, Vector2& normal,
                Vector2& relativeVelocity, bool& any) {
    int32 count = contact->GetManifold()->pointCount;
    if (count == 0) return;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    // The solver's normal runs from fixture A to fixture B. If the pair's first collider holds
    // fixture B, the bodies change places and (1, 0) becomes (-1, 0).
    bool flip = Simulation::RecordOf(contact->GetFixtureA()) != first;
    b2Body* bodyFirst = flip ? contact->GetFixtureB()->GetBody() : contact->GetFixtureA()->GetBody();
    b2Body* bodySecond = flip ? contact->GetFixtureA()->GetBody() : contact->GetFixtureB()->GetBody();
    Vector2 n = flip ? Vector2(-manifold.normal.x, -manifold.normal.y) : Vector2(manifold.normal.x, manifold.normal.y);
    for (int32 i = 0; i < count; ++i) {
        b2Vec2 at = manifold.points[i];
        b2Vec2 speed = bodySecond->GetLinearVelocityFromWorldPoint(at) - bodyFirst->GetLinearVelocityFromWorldPoint(at);
        ContactPoint2D point;
        point.point = ToUnits(at);
        point.normal = n;
        point.separation = manifold.separations[i] * kToUnits;
        point.relativeVelocity = ToUnits(speed);
        if (!any) {
            normal = n;
            relativeVelocity = point.relativeVelocity;
            any = true;
        }
        points.push_back(point);
    }
}

}  // namespace

void Simulation::BeginContact(b2Contact* contact) {
    ContactPair* pair = PairOf(contact, true);
    if (pair == nullptr) return;
    pair->contacts.push_back(contact);
    // Further fixtures of the same two colliders join a touch that is already known.
    if (pair->contacts.size() != 1) return;
    pair->trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    if (pair->exitPending) {
        // Touching again before anyone heard that it ended.
        pair->exitPending = false;
        return;
    }
    if (pair->entered || pair->enterPending) return;
    pair->enterPending = true;
    pair->beginPoints.clear();
    bool any = false;
    // Read now, before this contact is solved, so the speed is that of the approach; by the time
    // of delivery the bounce has changed it.
    ReadPoints(contact, pair->a, pair->beginPoints, pair->beginNormal, pair->beginRelativeVelocity, any);
}

void Simulation::EndContact(b2Contact* contact) {
    ContactPair* pair = PairOf(contact, false);
    if (pair == nullptr) return;
    std::erase(pair->contacts, contact);
    // The pair ends with its last contact. enterPending is left standing, so a touch that starts
    // and ends within one step is still told, first as enter, then as exit.
    if (pair->contacts.empty() && (pair->entered || pair->enterPending)) pair->exitPending = true;
}

int32_t Simulation::TouchingColliders(b2Body* body, const PhysicsCollider* only, std::span<Collider2D*> out) {
    if (body == nullptr) return 0;
    // With `only` null the whole body counts, otherwise one of its colliders. The search through
    // what is written already gives a collider that touches with several fixtures one entry.
    size_t written = 0;
    for (b2ContactEdge* edge = body->GetContactList(); edge != nullptr && written < out.size(); edge = edge->next) {
        b2Contact* contact = edge->contact;
        if (!contact->IsTouching()) continue;
        bool mine = contact->GetFixtureA()->GetBody() == body;
        PhysicsCollider* self = RecordOf(mine ? contact->GetFixtureA() : contact->GetFixtureB());
        PhysicsCollider* other = RecordOf(mine ? contact->GetFixtureB() : contact->GetFixtureA());
        if (self == nullptr || other == nullptr || (only != nullptr && self != only)) continue;
        auto end = out.begin() + static_cast<std::ptrdiff_t>(written);
        if (std::find(out.begin(), end, other->component) != end) continue;
        out[written++] = other->component;
    }
    return static_cast<int32_t>(written);
}

int32_t Simulation::TouchingPoints(b2Body* body, const PhysicsCollider* only, std::span<ContactPoint2D> out) {
    if (body == nullptr) return 0;
    size_t written = 0;
    for (b2ContactEdge* edge = body->GetContactList(); edge != nullptr && written < out.size(); edge = edge->next) {
        b2Contact* contact = edge->contact;
        if (!contact->IsTouching()) continue;
        bool mine = contact->GetFixtureA()->GetBody() == body;
        PhysicsCollider* self = RecordOf(mine ? contact->GetFixtureA() : contact->GetFixtureB());
        PhysicsCollider* other = RecordOf(mine ? contact->GetFixtureB() : contact->GetFixtureA());
        if (self == nullptr || other == nullptr || (only != nullptr && self != only)) continue;
        std::vector<ContactPoint2D> points;
        Vector2 normal;
        Vector2 relative;
        bool any = false;
        // From the other collider's side, then turned round to this one's.
        ReadPoints(contact, other, points, normal, relative, any);
        for (ContactPoint2D& point : points) {
            if (written == out.size()) break;
            point.collider = Ref<Collider2D>(other->component);
            point.otherCollider = Ref<Collider2D>(self->component);
            point.rigidbody = Ref<Rigidbody2D>(other->attached != nullptr ? other->attached->component : nullptr);
            point.otherRigidbody = Ref<Rigidbody2D>(self->attached != nullptr ? self->attached->component : nullptr);
            // ReadPoints gave self minus other; negated it is other minus self, as handlers get it
            // in a Collision2D. The normal already runs from the other collider towards this one.
            point.relativeVelocity = point.relativeVelocity * -1.0f;
            out[written++] = point;
        }
    }
    return static_cast<int32_t>(written);
}

const std::vector<ContactHandler>& Simulation::HandlersOf(PhysicsCollider& collider) {
    Engine::Detail::World* world = Engine::Detail::World::Current();
    uint64_t version = world != nullptr ? world->StructureVersion() : 0;
    // Collected once per structure version, since contacts ask for the list at each step. The
    // collider's own object comes first, then the object of its body if that is another one.
    if (collider.handlersVersion == version) return collider.handlers;
    collider.handlersVersion = version;
    collider.handlers.clear();
    auto collect = [&](GameObject* object) {
        for (ICollisionHandler2D* handler : object->GetComponents<ICollisionHandler2D>()) {
            auto* component = dynamic_cast<Component*>(handler);
            if (component == nullptr) continue;
            collider.handlers.push_back(
                ContactHandler{handler, component, dynamic_cast<Behaviour*>(handler), component->Life()});
        }
    };
    GameObject* own = collider.component->GameObject();
    collect(own);
    if (collider.attached != nullptr && collider.attached->object != own) collect(collider.attached->object);
    return collider.handlers;
}

void Simulation::DeliverSide(ContactPair& pair, bool sideA, int phase) {
    // `phase` is 0 for enter, 1 for stay and 2 for exit; `sideA` picks the collider whose handlers
    // are told. Without handlers the contact data is not read.
    PhysicsCollider* self = sideA ? pair.a : pair.b;
    if (self == nullptr || HandlersOf(*self).empty()) return;
    // Copied: a handler may add or remove components.
    std::vector<ContactHandler> handlers = HandlersOf(*self);
    auto live = [](const ContactHandler& entry) {
        // The token is asked first, since the other pointers dangle once the component is
        // destroyed.
        if (!entry.life->alive) return false;
        if (entry.behaviour != nullptr) return entry.behaviour->IsActiveAndEnabled();
        return entry.component->GameObject()->ActiveInHierarchy();
    };
    if (pair.trigger) {
        for (const ContactHandler& entry : handlers) {
            // Both sides are looked up again for each handler, because the one before may have
            // destroyed a collider, and RemoveCollider then nulls its side.
            PhysicsCollider* other = sideA ? pair.b : pair.a;
            if ((sideA ? pair.a : pair.b) == nullptr || other == nullptr) return;
            if (!live(entry)) continue;
            Collider2D& otherCollider = *other->component;
            Deliver([&] {
                if (phase == 0) entry.handler->OnTriggerEnter2D(otherCollider);
                if (phase == 1) entry.handler->OnTriggerStay2D(otherCollider);
                if (phase == 2) entry.handler->OnTriggerExit2D(otherCollider);
            });
        }
        return;
    }
    Collision2D collision;
    collision.collider = sideA ? pair.colliderB : pair.colliderA;
    collision.rigidbody = sideA ? pair.bodyB : pair.bodyA;
    collision.gameObject = sideA ? pair.objectB : pair.objectA;
    collision.otherCollider = sideA ? pair.colliderA : pair.colliderB;
    collision.otherRigidbody = sideA ? pair.bodyA : pair.bodyB;
    std::vector<ContactPoint2D> points;
    Vector2 normal;
    Vector2 relative;
    if (phase == 0) {
        points = pair.beginPoints;
        relative = pair.beginRelativeVelocity;
    } else if (phase == 1) {
        bool any = false;
        for (b2Contact* contact : pair.contacts) {
            if (contact->IsTouching()) ReadPoints(contact, pair.a, points, normal, relative, any);
        }
    } else if (pair.a != nullptr && pair.b != nullptr && pair.a->attached != nullptr && pair.b->attached != nullptr &&
               pair.a->attached->body != nullptr && pair.b->attached->body != nullptr) {
        // At the exit no contact is left to give points, so the speed comes from the linear
        // velocities of the two bodies, spin left out.
        relative = ToUnits(pair.b->attached->body->GetLinearVelocity() - pair.a->attached->body->GetLinearVelocity());
    }
    // Stored from the first collider's side: turn it round for that side.
    float sign = sideA ? -1.0f : 1.0f;
    // A side is told the other's velocity minus its own and a normal from the other towards
    // itself. With a to the left of b the stored normal is (1, 0): side a gets (-1, 0), side b
    // keeps (1, 0). The stored speed is b minus a, so it is negated for side b.
    collision.relativeVelocity = sideA ? relative : relative * -1.0f;
    for (ContactPoint2D& point : points) {
        point.normal = point.normal * sign;
        if (!sideA) point.relativeVelocity = point.relativeVelocity * -1.0f;
        point.collider = collision.collider;
        point.otherCollider = collision.otherCollider;
        point.rigidbody = collision.rigidbody;
        point.otherRigidbody = collision.otherRigidbody;
    }
    collision.contacts = std::move(points);
    for (const ContactHandler& entry : handlers) {
        if ((sideA ? pair.a : pair.b) == nullptr) return;
        // An exit may name a collider that is gone, since the collision holds references; enter
        // and stay need both sides.
        if (phase != 2 && (sideA ? pair.b : pair.a) == nullptr) return;
        if (!live(entry)) continue;
        Deliver([&] {
            if (phase == 0) entry.handler->OnCollisionEnter2D(collision);
            if (phase == 1) entry.handler->OnCollisionStay2D(collision);
            if (phase == 2) entry.handler->OnCollisionExit2D(collision);
        });
    }
}

void Simulation::DeliverContacts() {
    // Handlers cannot start contacts (only a step does), so the list only
    // grows between deliveries; ends they cause are heard after the next step.
    size_t count = m_pairs.size();
    std::vector<ContactPair*> finished;
    for (size_t i = 0; i < count; ++i) {
        ContactPair& pair = *m_pairs[i];
        // A pair gets enter or stay in one round, not both, and the exit test comes after. A touch
        // that is over within the step is thus told in full: enter, then exit.
        if (pair.enterPending) {
            pair.enterPending = false;
            pair.entered = true;
            DeliverSide(pair, true, 0);
            DeliverSide(pair, false, 0);
        } else if (pair.entered && !pair.exitPending && !pair.contacts.empty() && !Asleep(pair)) {
            DeliverSide(pair, true, 1);
            DeliverSide(pair, false, 1);
        }
        if (pair.exitPending) {
            pair.exitPending = false;
            if (pair.entered) {
                DeliverSide(pair, true, 2);
                DeliverSide(pair, false, 2);
            }
            pair.entered = false;
        }
        if (pair.contacts.empty() && !pair.enterPending && !pair.exitPending) finished.push_back(&pair);
    }
    if (finished.empty()) return;
    for (ContactPair* pair : finished) {
        // A pair that started again since keeps its place.
        if (!pair->contacts.empty() || pair->enterPending || pair->exitPending) continue;
        m_pairIndex.erase(pair->key);
        // The index entry went first, while the key was still right. Now the key serves as the
        // mark for removal, so the list is swept once however many pairs ended.
        pair->key = UINT64_MAX;
    }
    std::erase_if(m_pairs, [](const std::unique_ptr<ContactPair>& pair) { return pair->key == UINT64_MAX; });
}

}  // namespace Engine::Detail

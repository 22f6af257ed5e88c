/*
 * Ties the 2D collider components to the simulation that holds their solver fixtures. A setter
 * stores its value and, for a shape change, queues the collider's record; pending builds run in
 * the simulation's Flush. Geometry and contact queries call that through Built before they read
 * fixtures, so they answer for the latest change. Lifecycle calls enable, disable and remove the
 * collider there. Vectors stay in engine units here and are converted where they meet the solver.
 */
#include "engine/physics/Collider2D.h"

#include <atomic>
#include <cmath>

#include "engine/Debug.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/Simulation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "runtime/Exception.h"

namespace Engine {

namespace {

using Detail::Simulation;

// Starts at 1 and is only ever incremented, so colliders constructed later sort later and 0 is
// never the first number given out.
std::atomic<uint64_t> g_nextCollider{1};

// Used when neither the collider nor its body has a material.
constexpr float kDefaultFriction = 0.4f;

// The collider's record after pending builds, or null.
Detail::PhysicsCollider* Built(Detail::PhysicsCollider* record) {
    // The caller reads the record pointer before this flush, so Flush has to update records in
    // place; replacing one would leave the caller with a stale pointer. Without a simulation the
    // record is returned as it stands.
    if (Simulation* simulation = Simulation::Find()) simulation->Flush();
    return record;
}

// Null both without a record and with a record that is not attached yet. The contact queries hand
// that null on to the simulation untested.
b2Body* BodyOf(const Detail::PhysicsCollider* record) {
    return record != nullptr && record->attached != nullptr ? record->attached->body : nullptr;
}

// The exact world box of one fixture (without the solver's skin).
b2AABB TightBox(b2Fixture* fixture) {
    const b2Transform& transform = fixture->GetBody()->GetTransform();
    b2Shape* shape = fixture->GetShape();
    b2AABB box;
    // Each known shape is measured from its own geometry because Box2D's ComputeAABB widens
    // polygons and edges by their skin radius, which would make Bounds slightly too large.
    switch (shape->GetType()) {
        case b2Shape::e_circle: {
            auto* circle = static_cast<b2CircleShape*>(shape);
            b2Vec2 centre = b2Mul(transform, circle->m_p);
            b2Vec2 reach(circle->m_radius, circle->m_radius);
            // A circle's radius is real extent, not skin, so it counts in full: a world centre of
            // (2, 1) with radius 0.5 gives (1.5, 0.5) to (2.5, 1.5).
            box.lowerBound = centre - reach;
            box.upperBound = centre + reach;
            return box;
        }
        case b2Shape::e_polygon: {
            auto* polygon = static_cast<b2PolygonShape*>(shape);
            // Seeded with the first vertex, since a box started at zero would stretch to the world
            // origin. Vertices are transformed before the minimum and maximum are taken, so a unit
            // square turned by 45 degrees reaches about 0.707 from its centre, not 0.5.
            box.lowerBound = box.upperBound = b2Mul(transform, polygon->m_vertices[0]);
            for (int32 i = 1; i < polygon->m_count; ++i) {
                b2Vec2 point = b2Mul(transform, polygon->m_vertices[i]);
                box.lowerBound = b2Min(box.lowerBound, point);
                box.upperBound = b2Max(box.upperBound, point);
            }
            return box;
        }
        case b2Shape::e_edge: {
            auto* edge = static_cast<b2EdgeShape*>(shape);
            b2Vec2 a = b2Mul(transform, edge->m_vertex1);
            b2Vec2 b = b2Mul(transform, edge->m_vertex2);
            // The end points may come in either order, so each axis is sorted on its own. A level
            // edge gives a box of zero height.
            box.lowerBound = b2Min(a, b);
            box.upperBound = b2Max(a, b);
            return box;
        }
        default:
            shape->ComputeAABB(&box, transform, 0);
            return box;
    }
}

}  // namespace

Collider2D::Collider2D() : m_creationIndex(g_nextCollider++) {}

// If OnDestroy ran earlier, this is a second RemoveCollider call for the same collider, so that
// call must cope with one already removed. The flag tells the two apart: true from OnDestroy,
// false from here.
Collider2D::~Collider2D() {
    if (Simulation* simulation = Simulation::Find()) simulation->RemoveCollider(*this, false);
}

// Enabling needs a simulation, hence Require. The calls that only take the collider away use Find
// and do nothing when there is none.
void Collider2D::OnEnable() { Simulation::Require().EnableCollider(*this); }

void Collider2D::OnDisable() {
    if (Simulation* simulation = Simulation::Find()) simulation->DisableCollider(*this);
}

void Collider2D::OnDestroy() {
    if (Simulation* simulation = Simulation::Find()) simulation->RemoveCollider(*this, true);
}

// Without an active record nothing is queued and only the field the setter stored has changed.
void Collider2D::MarkShapeChanged() {
    if (m_record != nullptr && m_record->active) Simulation::Require().QueueCollider(*m_record);
}

void Collider2D::SetOffset(Vector2 offset) {
    // A NaN or infinite part rejects the whole vector: the old offset stays and no rebuild is
    // queued.
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) {
        Debug::LogError("Collider2D on '" + Name() + "': the offset is not a finite number; it was ignored.");
        return;
    }
    m_offset = offset;
    MarkShapeChanged();
}

void Collider2D::SetIsTrigger(bool trigger) {
    // Setting the same value again would otherwise queue a needless rebuild.
    if (m_isTrigger == trigger) return;
    m_isTrigger = trigger;
    MarkShapeChanged();
}

void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
    // Stored before the flush below, because shapes built in that flush look up their material.
    // Fixtures that already exist then get it from ApplyMaterial, without a rebuild.
    m_material = std::move(material);
    if (Detail::PhysicsCollider* record = Built(m_record)) Simulation::Require().ApplyMaterial(*record);
}

// The first material found decides: the collider's own, then its body's, then the default. With no
// material of its own and a body material of friction 0.1 the answer is 0.1; with neither it is
// 0.4.
float Collider2D::Friction() const {
    if (m_material) return m_material->Friction();
    Rigidbody2D* body = AttachedRigidbody();
    if (body != nullptr && body->SharedMaterial()) return body->SharedMaterial()->Friction();
    return kDefaultFriction;
}

// Same order as Friction, ending at 0, so a collider without any material does not bounce.
float Collider2D::Bounciness() const {
    if (m_material) return m_material->Bounciness();
    Rigidbody2D* body = AttachedRigidbody();
    if (body != nullptr && body->SharedMaterial()) return body->SharedMaterial()->Bounciness();
    return 0.0f;
}

// An attached record answers with its body's component, which is null for a static body of the
// collider's own. Before attachment the hierarchy is searched instead.
Rigidbody2D* Collider2D::AttachedRigidbody() const {
    // Read without building: the material lookup runs while shapes are built.
    return m_record != nullptr && m_record->attached != nullptr ? m_record->attached->component
                                                                : GetComponentInParent<Rigidbody2D>();
}

Engine::Bounds Collider2D::Bounds() const {
    Detail::PhysicsCollider* record = Built(m_record);
    Vector3 position = Transform()->Position();
    // Also keeps front() below from being called on an empty list, as happens when a degenerate
    // shape made no fixture.
    if (record == nullptr || record->fixtures.empty()) return Engine::Bounds(position, Vector3::Zero());
    b2AABB box = TightBox(record->fixtures.front());
    // One collider may have several fixtures, such as a capsule's box and two circles, so their
    // boxes are merged. Combining the first one with itself changes nothing.
    for (b2Fixture* fixture : record->fixtures) box.Combine(TightBox(fixture));
    Vector2 lower = Detail::ToUnits(box.lowerBound);
    Vector2 upper = Detail::ToUnits(box.upperBound);
    Engine::Bounds bounds;
    // The solver has no depth, so both corners take the object's z and the box is flat.
    bounds.SetMinMax(Vector3(lower.x, lower.y, position.z), Vector3(upper.x, upper.y, position.z));
    return bounds;
}

// True as soon as one piece holds the point. Edges have no inside, so Box2D's TestPoint answers
// false for them.
bool Collider2D::OverlapPoint(Vector2 point) const {
    Detail::PhysicsCollider* record = Built(m_record);
    if (record == nullptr) return false;
    b2Vec2 at = Detail::ToSolver(point);
    for (b2Fixture* fixture : record->fixtures) {
        if (fixture->TestPoint(at)) return true;
    }
    return false;
}

int32_t Collider2D::GetContacts(std::span<Collider2D*> colliders) const {
    // The flush must come before BodyOf, since a pending build can change which body the record is
    // attached to.
    Detail::PhysicsCollider* record = Built(m_record);
    return Simulation::TouchingColliders(BodyOf(record), record, colliders);
}

int32_t Collider2D::GetContacts(std::span<ContactPoint2D> contacts) const {
    Detail::PhysicsCollider* record = Built(m_record);
    return Simulation::TouchingPoints(BodyOf(record), record, contacts);
}

// Searches the same list that GetContacts fills, matching by address.
bool Collider2D::IsTouching(const Collider2D& other) const {
    Detail::PhysicsCollider* record = Built(m_record);
    Collider2D* touching[64];
    int32_t count = Simulation::TouchingColliders(BodyOf(record), record, touching);
    for (int32_t i = 0; i < count; ++i) {
        if (touching[i] == &other) return true;
    }
    return false;
}

void BoxCollider2D::SetSize(Vector2 size) {
    m_size = size;
    MarkShapeChanged();
}

void CircleCollider2D::SetRadius(float radius) {
    m_radius = radius;
    MarkShapeChanged();
}

void CapsuleCollider2D::SetSize(Vector2 size) {
    m_size = size;
    MarkShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    m_direction = direction;
    MarkShapeChanged();
}

// One path: a unit square centred on the origin, counterclockwise, the same outline as a default
// BoxCollider2D.
PolygonCollider2D::PolygonCollider2D()
    : m_paths{{Vector2(-0.5f, -0.5f), Vector2(0.5f, -0.5f), Vector2(0.5f, 0.5f), Vector2(-0.5f, 0.5f)}} {}

void PolygonCollider2D::SetPathCount(int32_t count) {
    // Checked before the cast, which would turn -1 into an enormous size.
    if (count < 0) throw Runtime::ArgumentOutOfRangeException("count", "A collider cannot have fewer than 0 paths.");
    m_paths.resize(static_cast<size_t>(count));
    MarkShapeChanged();
}

// The reference points into the collider's own storage, so changing the paths can invalidate it.
// Points() comes through here with index 0 and therefore throws when there are no paths.
const std::vector<Vector2>& PolygonCollider2D::GetPath(int32_t index) const {
    if (index < 0 || index >= PathCount()) {
        throw Runtime::ArgumentOutOfRangeException("index", "The path index is outside the collider's paths.");
    }
    return m_paths[static_cast<size_t>(index)];
}

// Replaces an existing path and cannot append: with two paths, index 2 throws until
// SetPathCount(3) has made room.
void PolygonCollider2D::SetPath(int32_t index, std::vector<Vector2> points) {
    if (index < 0 || index >= PathCount()) {
        throw Runtime::ArgumentOutOfRangeException("index", "The path index is outside the collider's paths.");
    }
    m_paths[static_cast<size_t>(index)] = std::move(points);
    MarkShapeChanged();
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    // Drops all the paths, not just the first, so PathCount is 1 afterwards even when the new
    // outline is empty.
    m_paths.clear();
    m_paths.push_back(std::move(points));
    MarkShapeChanged();
}

// Starts as a level segment one unit long, centred on the origin.
EdgeCollider2D::EdgeCollider2D() : m_points{Vector2(-0.5f, 0.0f), Vector2(0.5f, 0.0f)} {}

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    m_points = std::move(points);
    MarkShapeChanged();
}

}  // namespace Engine

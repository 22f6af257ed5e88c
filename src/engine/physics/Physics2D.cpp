/*
 * Answers ray and overlap queries against the Box2D world, and checks arguments before stepping it
 * or changing its settings. A query that reaches the world first goes through Ready, converts its
 * input from units to solver metres, and lets a Box2D callback collect what Seen admits. CastRay
 * serves the ray queries, and OverlapPoints, OverlapCircles and OverlapBoxes serve the overlap
 * ones. Their lists come back sorted, so the single-result calls just take the front. Settings and
 * ignored pairs live in the Simulation; the only state kept here is the flag that stops a step
 * from starting within a step.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SolverWorld.h"
#include "engine/physics/detail/Simulation.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayerMask.h"
#include "runtime/Exception.h"

namespace Engine {

namespace {

using Detail::PhysicsCollider;
using Detail::Simulation;
using Detail::ToSolver;
using Detail::ToUnits;

// Longest ray the world is asked about, in units.
constexpr float kLongestRay = 100000.0f;

// Flushes pending builds before handing out the simulation, so that a query does not miss a
// collider whose fixtures are still waiting to be built. Plain settings use Simulation::Require
// directly, as they do not depend on fixtures.
Simulation& Ready() {
    Simulation& simulation = Simulation::Require();
    simulation.Flush();
    return simulation;
}

void CheckLayer(int32_t layer, const char* name) {
    if (layer < 0 || layer > 31) throw Runtime::ArgumentOutOfRangeException(name, "A layer must be in 0..31.");
}

// A fixture without a record belongs to no collider and is rejected first. The collectors rely on
// this: they dereference RecordOf without a check once a fixture has passed here.
bool Seen(const Simulation& simulation, b2Fixture* fixture, int32_t layerMask) {
    PhysicsCollider* record = Simulation::RecordOf(fixture);
    if (record == nullptr) return false;
    if (fixture->IsSensor() && !simulation.queriesHitTriggers) return false;
    return LayerMask::Contains(layerMask, record->component->GameObject()->Layer());
}

// `distance` and `length` are in units while `point` is in solver metres. The normal is a
// direction of length 1, so it is copied without scaling.
RaycastHit2D MakeHit(PhysicsCollider& record, b2Vec2 point, b2Vec2 normal, float distance, float length) {
    RaycastHit2D hit;
    hit.collider = Ref<Collider2D>(record.component);
    hit.rigidbody = Ref<Rigidbody2D>(record.attached != nullptr ? record.attached->component : nullptr);
    hit.point = ToUnits(point);
    hit.normal = Vector2(normal.x, normal.y);
    hit.distance = distance;
    // A ray of length 0 would divide by zero, so its fraction is 0. For a ray of unlimited
    // distance the length is the cut one: a hit at 50 units gives 50 / 100000 = 0.0005.
    hit.fraction = length > 0.0f ? distance / length : 0.0f;
    return hit;
}

// Gathers what a ray meets, one entry per collider. `length` must be the length in units of the
// segment given to Box2D, because the reported fraction is turned into a distance with it.
class RayCollector final : public b2RayCastCallback {
public:
    RayCollector(const Simulation& simulation, int32_t mask, float length)
        : m_simulation(simulation), m_mask(mask), m_length(length) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (Seen(m_simulation, fixture, m_mask)) {
            Add(MakeHit(*Simulation::RecordOf(fixture), point, normal, fraction * m_length, m_length));
        }
        // Returning 1 keeps the ray at full length. Returning `fraction` would clip it there and
        // lose the farther hits that RaycastAll needs.
        return 1.0f;
    }
    // Keeps the nearest hit of each collider.
    void Add(RaycastHit2D hit) {
        for (RaycastHit2D& kept : hits) {
            if (kept.collider.Get() == hit.collider.Get()) {
                if (hit.distance < kept.distance) kept = hit;
                return;
            }
        }
        hits.push_back(std::move(hit));
    }
    std::vector<RaycastHit2D> hits;

private:
    const Simulation& m_simulation;
    int32_t m_mask;
    float m_length;
};

// Collects the colliders of the fixtures that `accept` admits. A collider made of several fixtures
// is reported once for each, hence the search before adding. `accept` must reject fixtures without
// a record, which the callers do by calling Seen first.
class BoxCollector final : public b2QueryCallback {
public:
    explicit BoxCollector(std::function<bool(b2Fixture*)> accept) : m_accept(std::move(accept)) {}
    bool ReportFixture(b2Fixture* fixture) override {
        if (m_accept(fixture)) {
            Collider2D* collider = Simulation::RecordOf(fixture)->component;
            if (std::find(found.begin(), found.end(), collider) == found.end()) found.push_back(collider);
        }
        // True asks Box2D to go on; false would end the query at the first candidate.
        return true;
    }
    std::vector<Collider2D*> found;

private:
    std::function<bool(b2Fixture*)> m_accept;
};

// Shared by all the ray queries. With origin (0, 0), direction (3, 4) and distance 10, the length
// is 5, the unit vector (0.6, 0.8) and the end (6, 8) units, or (3, 4) solver metres. A hit
// reported at fraction 0.25 then lies at 2.5 units.
std::vector<RaycastHit2D> CastRay(Vector2 origin, Vector2 direction, float distance, int32_t layerMask) {
    Simulation& simulation = Ready();
    float length = direction.Magnitude();
    // A direction of length 0 would divide by zero below. An infinite distance is allowed, as it
    // is cut to kLongestRay; NaN and negative distances meet nothing.
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(length) || length == 0.0f ||
        std::isnan(distance) || distance < 0.0f) {
        return {};
    }
    Vector2 unit = direction / length;
    float reach = std::min(distance, kLongestRay);
    b2Vec2 start = ToSolver(origin);
    b2Vec2 end = ToSolver(origin + unit * reach);
    RayCollector collector(simulation, layerMask, reach);
    // A ray that starts inside a collider meets it where it starts.
    b2AABB here;
    here.lowerBound = start - b2Vec2(b2_epsilon, b2_epsilon);
    here.upperBound = start + b2Vec2(b2_epsilon, b2_epsilon);
    // Box2D's ray test does not report a circle or polygon that holds the start, so these are
    // found with a point test. They keep the default distance and fraction of 0 and, having no
    // surface point, take the reversed ray as normal. Added first, they win over a later hit on
    // another fixture of the same collider.
    BoxCollector inside(
        [&](b2Fixture* fixture) { return Seen(simulation, fixture, layerMask) && fixture->TestPoint(start); });
    simulation.World().QueryAABB(&inside, here);
    for (Collider2D* collider : inside.found) {
        RaycastHit2D hit;
        hit.collider = Ref<Collider2D>(collider);
        hit.rigidbody = Ref<Rigidbody2D>(collider->AttachedRigidbody());
        hit.point = origin;
        hit.normal = unit * -1.0f;
        collector.Add(std::move(hit));
    }
    // Box2D asserts that a ray has a length, so a distance of 0 only tests the start point.
    if (reach > 0.0f) simulation.World().RayCast(&collector, start, end);
    std::vector<RaycastHit2D> hits = std::move(collector.hits);
    // Equal distances, such as several colliders around the start, are ordered by creation so that
    // the answer does not depend on the broad phase.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->CreationIndex() < b.collider->CreationIndex();
    });
    return hits;
}

// `shape` must already be placed in solver world coordinates, as it is tested with an identity
// transform. The box query only yields candidates, since Box2D's tree stores enlarged boxes;
// b2TestOverlap then decides.
std::vector<Collider2D*> Overlap(const b2Shape& shape, int32_t layerMask) {
    Simulation& simulation = Ready();
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    shape.ComputeAABB(&box, identity, 0);
    BoxCollector collector([&](b2Fixture* fixture) {
        if (!Seen(simulation, fixture, layerMask)) return false;
        const b2Shape* other = fixture->GetShape();
        // A chain shape has one child per edge, so each child is tested until one overlaps.
        for (int32 child = 0; child < other->GetChildCount(); ++child) {
            if (b2TestOverlap(&shape, 0, other, child, identity, fixture->GetBody()->GetTransform())) return true;
        }
        return false;
    });
    simulation.World().QueryAABB(&collector, box);
    std::vector<Collider2D*> found = std::move(collector.found);
    std::sort(found.begin(), found.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->CreationIndex() < b->CreationIndex(); });
    return found;
}

std::vector<Collider2D*> OverlapPoints(Vector2 point, int32_t layerMask) {
    Simulation& simulation = Ready();
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return {};
    b2Vec2 at = ToSolver(point);
    b2AABB box;
    // Point queries need a box too; this tiny one finds the candidates and TestPoint decides.
    box.lowerBound = at - b2Vec2(b2_epsilon, b2_epsilon);
    box.upperBound = at + b2Vec2(b2_epsilon, b2_epsilon);
    BoxCollector collector(
        [&](b2Fixture* fixture) { return Seen(simulation, fixture, layerMask) && fixture->TestPoint(at); });
    simulation.World().QueryAABB(&collector, box);
    std::vector<Collider2D*> found = std::move(collector.found);
    std::sort(found.begin(), found.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->CreationIndex() < b->CreationIndex(); });
    return found;
}

std::vector<Collider2D*> OverlapCircles(Vector2 point, float radius, int32_t layerMask) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(radius) || radius < 0.0f) return {};
    b2CircleShape circle;
    circle.m_p = ToSolver(point);
    circle.m_radius = radius * Detail::kToSolver;
    return Overlap(circle, layerMask);
}

std::vector<Collider2D*> OverlapBoxes(Vector2 point, Vector2 size, float angle, int32_t layerMask) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(size.x) || !std::isfinite(size.y) ||
        !std::isfinite(angle) || !(size.x > 0.0f) || !(size.y > 0.0f)) {
        return {};
    }
    b2PolygonShape box;
    // SetAsBox takes half extents and radians. At 0.5 m per unit, a size of 4 by 2 units becomes
    // half extents of 1 and 0.5 m.
    box.SetAsBox(size.x * 0.5f * Detail::kToSolver, size.y * 0.5f * Detail::kToSolver, ToSolver(point),
                 angle / Detail::kDegrees);
    return Overlap(box, layerMask);
}

// The lists are sorted by creation, so this is the earliest created match, not the nearest.
Collider2D* First(const std::vector<Collider2D*>& found) { return found.empty() ? nullptr : found.front(); }

}  // namespace

void Physics2D::Simulate(float step) {
    // Written as a negated comparison so that NaN is refused as well.
    if (!(step > 0.0f) || std::isinf(step))
        throw Runtime::ArgumentOutOfRangeException("step", "The step must be a finite number of seconds above 0.");
    static bool stepping = false;
    if (stepping) throw Runtime::InvalidOperationException("The physics cannot be stepped from within a step.");
    stepping = true;
    // Clears the flag on every way out, including an exception from Step; otherwise one failed
    // step would block all later ones.
    struct Done {
        ~Done() { stepping = false; }
    } done;
    Simulation::Require().Step(step);
}

Vector2 Physics2D::Gravity() { return Simulation::Require().Gravity(); }

void Physics2D::SetGravity(Vector2 gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y)) {
        throw Runtime::ArgumentException("The gravity must be a finite vector.", "gravity");
    }
    Simulation::Require().SetGravity(gravity);
}

bool Physics2D::QueriesHitTriggers() { return Simulation::Require().queriesHitTriggers; }

void Physics2D::SetQueriesHitTriggers(bool hit) { Simulation::Require().queriesHitTriggers = hit; }

void Physics2D::IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore) {
    CheckLayer(layer1, "layer1");
    CheckLayer(layer2, "layer2");
    // The matrix stores which layers collide, the opposite of what callers pass, so the flag is
    // inverted here and again when read.
    Simulation::Require().SetLayerCollision(layer1, layer2, !ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int32_t layer1, int32_t layer2) {
    CheckLayer(layer1, "layer1");
    CheckLayer(layer2, "layer2");
    return !Simulation::Require().LayersCollide(layer1, layer2);
}

void Physics2D::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
    if (a == nullptr) throw Runtime::ArgumentNullException("a");
    if (b == nullptr) throw Runtime::ArgumentNullException("b");
    Simulation& simulation = Ready();
    simulation.SetIgnored(*a, *b, ignore);
}

bool Physics2D::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) {
    if (a == nullptr) throw Runtime::ArgumentNullException("a");
    if (b == nullptr) throw Runtime::ArgumentNullException("b");
    return Simulation::Require().IsIgnored(*a, *b);
}

// The hits are sorted by distance, so the front one is the nearest. The default hit has no
// collider and tests false.
RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask) {
    std::vector<RaycastHit2D> hits = CastRay(origin, direction, distance, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int32_t layerMask) {
    return CastRay(origin, direction, distance, layerMask);
}

RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, int32_t layerMask) {
    Vector2 span = end - start;
    // The span serves as both direction and distance, so nothing beyond `end` is met. If both ends
    // coincide there is no direction and the hit is empty.
    return Raycast(start, span, span.Magnitude(), layerMask);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int32_t layerMask) { return First(OverlapPoints(point, layerMask)); }

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int32_t layerMask) {
    return OverlapPoints(point, layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int32_t layerMask) {
    return First(OverlapCircles(point, radius, layerMask));
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int32_t layerMask) {
    return OverlapCircles(point, radius, layerMask);
}

Collider2D* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, int32_t layerMask) {
    return First(OverlapBoxes(point, size, angle, layerMask));
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle, int32_t layerMask) {
    return OverlapBoxes(point, size, angle, layerMask);
}

const ContactPoint2D& Collision2D::GetContact(int32_t index) const {
    // The sign is checked before the cast, which would turn a negative index into a huge one.
    if (index < 0 || index >= ContactCount()) {
        throw Runtime::ArgumentOutOfRangeException("index", "The contact index is outside the collision's contacts.");
    }
    return contacts[static_cast<size_t>(index)];
}

const b2World& Physics2DSolver::World() { return Ready().World(); }

}  // namespace Engine

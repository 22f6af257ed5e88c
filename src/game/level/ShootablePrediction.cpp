/*
 * Forecasts the path of a launched body by stepping a stand-alone aim body instead of running the
 * physics. UpdateLevelObjectsThatModifyPrediction first copies the shapes of the room's
 * path-bending objects; without that snapshot only gravity acts. Calculate then describes a
 * launch, and its Enumerator does the work: Begin sets up the aim body, and each MoveNext advances
 * it by one fixed step, applies the objects in a set order and fills one record. The aim body
 * belongs to the prediction and is shared by its enumerations and by StepAimBody, while the lava,
 * portal and bumper state belongs to the enumerator.
 */
#include "game/level/ShootablePrediction.h"

#include <cmath>
#include <exception>
#include <utility>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/level/objects/Bumper.h"
#include "game/level/objects/GravityScaleZone.h"
#include "game/level/objects/Lava.h"
#include "game/level/objects/Portal.h"
#include "game/objects/hazards/Vortex.h"
#include "game/objects/hazards/WindTunnel.h"
#include "game/run/IRoom.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Run {
namespace {

// A static inside the function is built at first use, so a factory can be installed even while
// other statics are still being initialised.
ShootablePredictionFactory& Factory() {
    static ShootablePredictionFactory factory;
    return factory;
}

// Inside lava a body is this much slower and lighter; leaving undoes it.
constexpr float kLavaFactor = 0.6f;
// The reciprocal of kLavaFactor: a speed of 10 becomes 6 on entry and 10 again on exit, if nothing
// else changed it between. Change both together.
constexpr float kLavaExitFactor = 1.6666666f;

Engine::Vector3 Lift(Engine::Vector2 point) { return {point.x, point.y, 0.0f}; }

// Null entries are skipped because a container reads its object at once. The list is built aside
// and moved in at the end, so an exception on the way leaves the former one whole.
template <class T>
void Take(const std::vector<T*>& objects,
          std::optional<std::vector<ShootablePrediction::CollisionObjectContainer<T>>>& into) {
    std::vector<ShootablePrediction::CollisionObjectContainer<T>> taken;
    taken.reserve(objects.size());
    for (T* object : objects) {
        if (object != nullptr) taken.emplace_back(*object);
    }
    into = std::move(taken);
}

template <class T>
const std::vector<ShootablePrediction::CollisionObjectContainer<T>>& Or(
    const std::optional<std::vector<ShootablePrediction::CollisionObjectContainer<T>>>& snapshot) {
    // A static empty list lets the function return a reference in both cases, and callers can loop
    // without asking whether a snapshot was taken.
    static const std::vector<ShootablePrediction::CollisionObjectContainer<T>> none;
    return snapshot ? *snapshot : none;
}

std::string StackTraceOf(const std::exception& error) {
    if (const auto* known = dynamic_cast<const Runtime::Exception*>(&error)) return known->StackTrace();
    return std::string();
}

}  // namespace

void SetShootablePredictionFactory(ShootablePredictionFactory factory) { Factory() = std::move(factory); }

// Gives null while no factory is installed, so callers must test the result.
std::unique_ptr<IShootablePrediction> CreateShootablePrediction() { return Factory() ? Factory()() : nullptr; }

// AimBody

ShootablePrediction::AimBody::AimBody() {
    Engine::GameObject* object = Engine::GameObject::Create("AimBody");
    auto* body = object->AddComponent<Engine::Rigidbody2D>();
    // Kinematic, so that gravity and forces of the engine do not act on it in addition to the
    // steps computed here.
    body->SetIsKinematic(true);
    m_simulationBody = body;
    m_simulationBodyTransform = object->Transform();
}

ShootablePrediction::AimBody::~AimBody() = default;

Engine::Vector2 ShootablePrediction::AimBody::Velocity() const {
    const Engine::Rigidbody2D* body = m_simulationBody.Get();
    // A body that is gone reads as standing still, and the setters then do nothing.
    return body != nullptr ? body->Velocity() : Engine::Vector2{};
}

void ShootablePrediction::AimBody::SetVelocity(Engine::Vector2 velocity) {
    if (Engine::Rigidbody2D* body = m_simulationBody.Get()) body->SetVelocity(velocity);
}

Engine::Vector3 ShootablePrediction::AimBody::Position() const {
    const Engine::Transform* transform = m_simulationBodyTransform.Get();
    return transform != nullptr ? transform->Position() : Engine::Vector3{};
}

void ShootablePrediction::AimBody::ApplyForce(Engine::Vector2 force) {
    // The force acts as an impulse, with no time in it: force 4 on mass 2 adds a speed of 2.
    // Callers with a lasting force multiply it by the time step first. The test keeps a mass of 0
    // from dividing.
    if (m_mass > 0.0f) SetVelocity(Velocity() + force * (1.0f / m_mass));
}

void ShootablePrediction::AimBody::SetAttachedBody(Engine::Rigidbody2D* body) {
    // Without a body the former mass and radius stay in use; both are 1 at the start.
    if (body == nullptr) return;
    m_attachedBody = body;
    m_attachedBodyTransform = body->Transform();
    m_mass = body->Mass();
    if (Engine::Rigidbody2D* simulation = m_simulationBody.Get()) {
        simulation->SetMass(body->Mass());
        simulation->SetDrag(body->Drag());
    }
    std::vector<Engine::Collider2D*> colliders;
    body->GetAttachedColliders(colliders);
    if (!colliders.empty()) {
        // Only the first collider is looked at. Its radius is scaled by the local x scale: 0.5 at
        // scale 2 gives 1.
        if (const auto* circle = dynamic_cast<const Engine::CircleCollider2D*>(colliders.front())) {
            m_simulationBodyColliderRadius = circle->Radius() * body->Transform()->LocalScale().x;
        }
    }
    UpdateBody();
}

void ShootablePrediction::AimBody::UpdateBody() {
    const Engine::Transform* attached = m_attachedBodyTransform.Get();
    Engine::Transform* own = m_simulationBodyTransform.Get();
    if (attached != nullptr && own != nullptr) own->SetPosition(attached->Position());
}

Engine::Vector2 ShootablePrediction::AimBody::StepAimSimulation(float timeStep, float gravityScale,
                                                                Engine::Vector2 gravity) {
    const Engine::Rigidbody2D* body = m_simulationBody.Get();
    const float ownScale = body != nullptr ? body->GravityScale() : 1.0f;
    // The new velocity is used for the move below, not the old one. From velocity (2, 0) with
    // gravity (0, -10), both scales 1 and a step of 0.02, the velocity becomes (2, -0.2) and the
    // body moves by (0.04, -0.004). Swapping the two would shift the path away from what the
    // physics does.
    const Engine::Vector2 velocity = Velocity() + gravity * (ownScale * gravityScale * timeStep);
    Engine::Vector3 position = Position();
    position.x += velocity.x * timeStep;
    position.y += velocity.y * timeStep;
    SetVelocity(velocity);
    if (Engine::Transform* own = m_simulationBodyTransform.Get()) own->SetPosition(position);
    return {position.x, position.y};
}

void ShootablePrediction::AimBody::SetAtPoint(const TrajectoryPoint& point) {
    if (Engine::Transform* own = m_simulationBodyTransform.Get()) own->SetPosition(point.Position);
    SetVelocity(point.Velocity);
}

void ShootablePrediction::AimBody::Clear() { SetVelocity({0.0f, 0.0f}); }

void ShootablePrediction::AimBody::Destroy() {
    // Destroys the whole scene object, which takes the body and the transform with it.
    if (Engine::Transform* own = m_simulationBodyTransform.Get()) Engine::Object::Destroy(own->GameObject());
}

// CollisionObjectContainer

template <class T>
ShootablePrediction::CollisionObjectContainer<T>::CollisionObjectContainer(T& object) : m_object(&object) {
    // The shape and the matrix are copied here, so the intersection tests don't read the collider
    // again. The object itself is held by a Ref, which lets the simulation notice that it is gone.
    Engine::Collider2D* collider = object.PredictableCollider();
    // A collider that is neither box nor circle, or a missing one, leaves both pointers null, and
    // the object then intersects nothing.
    m_boxCollider = dynamic_cast<const Engine::BoxCollider2D*>(collider);
    m_circleCollider = m_boxCollider != nullptr ? nullptr : dynamic_cast<const Engine::CircleCollider2D*>(collider);
    m_matrix = object.PredictableTransform()->WorldToLocalMatrix();
    if (m_boxCollider != nullptr) {
        m_boxOffset = m_boxCollider->Offset();
        m_boxHalfExtents = m_boxCollider->Size() * 0.5f;
    }
    if (m_circleCollider != nullptr) m_circleRadius = m_circleCollider->Radius();
}

// The point must already be in the object's local space, through TransformToLocalSpace of the same
// container.
template <class T>
bool ShootablePrediction::CollisionObjectContainer<T>::Intersects(Engine::Vector3 localPoint, float radius) const {
    if (m_boxCollider != nullptr) return CustomCircleBoxIntersection(localPoint, radius);
    return CustomCircleCircleIntersection(localPoint, radius);
}

template <class T>
bool ShootablePrediction::CollisionObjectContainer<T>::CustomCircleBoxIntersection(Engine::Vector3 localPoint,
                                                                                   float radius) const {
    if (m_boxCollider == nullptr) return false;
    // Taking absolute distances from the box centre folds the four quadrants into one, so a single
    // corner has to be tested.
    const float dx = std::fabs(localPoint.x - m_boxOffset.x);
    const float dy = std::fabs(localPoint.y - m_boxOffset.y);
    const float hx = m_boxHalfExtents.x;
    const float hy = m_boxHalfExtents.y;
    if (dx > hx + radius || dy > hy + radius) return false;
    // Past the rejection above, a centre level with a side is close enough to touch it. What
    // remains lies diagonally off a corner.
    if (dx <= hx || dy <= hy) return true;
    const float cx = dx - hx;
    const float cy = dy - hy;
    // Half extents 2 and 1 with radius 1 and distances 2.9 and 1.9 pass the rejection, but the
    // corner is 0.9 away on each axis: 1.62 is more than 1, so no hit. Touching counts as a hit.
    return cx * cx + cy * cy <= radius * radius;
}

template <class T>
bool ShootablePrediction::CollisionObjectContainer<T>::CustomCircleCircleIntersection(Engine::Vector3 localPoint,
                                                                                      float radius) const {
    if (m_circleCollider == nullptr) return false;
    // Squares are compared to avoid a root. Radii 2 and 1 reach 3, so a point at (3, 0) gives 9 -
    // 9 = 0 and still hits. The distance is measured from the local origin.
    const float reach = m_circleRadius + radius;
    return localPoint.x * localPoint.x + localPoint.y * localPoint.y + localPoint.z * localPoint.z - reach * reach <=
           0.0f;
}

// The member templates are defined in this source file, so other files can link only against the
// types listed here. A new kind of object needs its own line, and must offer PredictableCollider
// and PredictableTransform.
template class ShootablePrediction::CollisionObjectContainer<WindTunnel>;
template class ShootablePrediction::CollisionObjectContainer<Portal>;
template class ShootablePrediction::CollisionObjectContainer<Bumper>;
template class ShootablePrediction::CollisionObjectContainer<Vortex>;
template class ShootablePrediction::CollisionObjectContainer<GravityScaleZone>;
template class ShootablePrediction::CollisionObjectContainer<Lava>;

// The prediction

ShootablePrediction::ShootablePrediction() = default;

ShootablePrediction::~ShootablePrediction() = default;

void ShootablePrediction::UpdateLevelObjectsThatModifyPrediction() {
    // One try covers all six lists: if any of them fails, all are dropped, so a forecast does not
    // mix objects of two rooms.
    try {
        auto runInfo = ::ServiceLocator<RunInfo>::Service();
        IRun* run = runInfo ? runInfo->CurrentRun() : nullptr;
        IRoom* room = run != nullptr ? run->CurrentRoom() : nullptr;
        // A missing service, run or room all end here, and the handler below logs them the same
        // way.
        if (room == nullptr) throw Runtime::InvalidOperationException("There is no current room");
        Take(room->WindTunnels(), m_windTunnels);
        Take(room->Portals(), m_portals);
        Take(room->Lavas(), m_lavas);
        Take(room->Vortexes(), m_vortexes);
        Take(room->Bumpers(), m_bumpers);
        Take(room->GravityScaleZones(), m_gravityScaleZones);
    } catch (const std::exception& error) {
        Engine::Debug::LogError("ShootablePrediction failed. " + Runtime::MessageOf(error) + "\n" +
                                StackTraceOf(error) + "\n");
        m_windTunnels.reset();
        m_portals.reset();
        m_lavas.reset();
        m_vortexes.reset();
        m_bumpers.reset();
        m_gravityScaleZones.reset();
    }
}

ShootablePrediction::Simulation ShootablePrediction::Calculate(Engine::Rigidbody2D* body, Engine::Vector2 startPosition,
                                                               Engine::Vector2 force, int32_t numFramesToSimulate,
                                                               int32_t stepsToSkip) {
    // Nothing is simulated yet. The result keeps a pointer to this prediction, which has to
    // outlive it.
    return Simulation(*this, body, startPosition, force, numFramesToSimulate, stepsToSkip);
}

void ShootablePrediction::Simulate(Engine::Rigidbody2D* body, Engine::Vector2 start, Engine::Vector3 force,
                                   int32_t frames, int32_t skipSteps, const FrameCallback& onFrame) {
    // The z of the force is dropped. Without a callback the steps still run and move the aim body.
    for (const SimulationFrameData& frame : Calculate(body, start, {force.x, force.y}, frames, skipSteps)) {
        if (onFrame) onFrame(frame.frameIndex, frame.position, frame.previousPosition, frame.velocity);
    }
}

Engine::Vector2 ShootablePrediction::StepAimBody(const TrajectoryPoint& point, float seconds) {
    // This overwrites position and velocity of the shared aim body, so calling it in the middle of
    // an enumeration would derail that forecast.
    m_aimBody.SetAtPoint(point);
    return m_aimBody.StepAimSimulation(seconds, 1.0f, Engine::Physics2D::Gravity());
}

// The sequence

ShootablePrediction::Simulation::Simulation(ShootablePrediction& owner, Engine::Rigidbody2D* body,
                                            Engine::Vector2 startPosition, Engine::Vector2 force,
                                            int32_t numFramesToSimulate, int32_t stepsToSkip)
    : m_owner(&owner),
      m_body(body),
      m_startPosition(startPosition),
      m_force(force),
      m_numFramesToSimulate(numFramesToSimulate),
      m_stepsToSkip(stepsToSkip) {}

ShootablePrediction::Enumerator ShootablePrediction::Simulation::GetEnumerator() const { return Enumerator(*this); }

ShootablePrediction::Simulation::Iterator ShootablePrediction::Simulation::begin() const {
    // The iterator's constructor calls MoveNext, so begin() already sets up the aim body and
    // simulates the first frame.
    return Iterator(GetEnumerator());
}

void ShootablePrediction::Enumerator::Reset() {
    throw Runtime::NotSupportedException("A forecast cannot be reset; enumerate it again instead");
}

void ShootablePrediction::Enumerator::Begin() {
    AimBody& aim = m_simulation.m_owner->m_aimBody;
    m_deltaTime = Engine::Time::FixedDeltaTime();
    m_gravity = Engine::Physics2D::Gravity();
    // The order matters: the mass must be known before the force is applied, and the velocity of
    // an earlier enumeration must be cleared first, or it would add to the launch.
    aim.SetAttachedBody(m_simulation.m_body.Get());
    aim.Clear();
    aim.ApplyForce(m_simulation.m_force);
    // Replaces the position taken from the attached body by the requested start, and keeps the
    // launch velocity just computed.
    aim.SetAtPoint({Lift(m_simulation.m_startPosition), aim.Velocity()});
    // Skipped steps feel plain gravity only; no level object acts on them.
    for (int32_t step = 0; step < m_simulation.m_stepsToSkip; ++step)
        aim.StepAimSimulation(m_deltaTime, 1.0f, m_gravity);
    const Engine::Vector3 position = aim.Position();
    // A record before frame 0 with both positions equal. Frame 0 takes its previous position from
    // it, and frames 0 and 1 both test the gravity zones at this point.
    m_record = {-1, {position.x, position.y}, {position.x, position.y}, aim.Velocity()};
    m_exitPortal = nullptr;
    m_lastBumper = nullptr;
    m_inLava = false;
    m_gravityScale = 1.0f;
    m_frameIndex = 0;
}

bool ShootablePrediction::Enumerator::MoveNext() {
    if (m_finished) return false;
    if (!m_started) {
        m_started = true;
        Begin();
    }
    ShootablePrediction& owner = *m_simulation.m_owner;
    AimBody& aim = owner.m_aimBody;
    // A frame count of 0 or less ends here on the first call, without a frame. Only this exit
    // clears the aim body; a loop left early keeps its last velocity until the next Begin.
    if (m_frameIndex >= m_simulation.m_numFramesToSimulate) {
        m_finished = true;
        m_exitPortal = nullptr;
        m_lastBumper = nullptr;
        aim.Clear();
        return false;
    }
    const float radius = aim.CircleRadius();
    const float mass = aim.Mass();

    const auto& zones = Or(owner.m_gravityScaleZones);
    if (!zones.empty()) {
        // With zones in the room the scale is worked out anew each step. If several overlap, the
        // last in the list decides; their scales are not multiplied. Without zones the scale is
        // left alone, so a value set by lava lasts until the exit.
        m_gravityScale = 1.0f;
        for (const auto& zone : zones) {
            GravityScaleZone* live = zone.Object();
            if (live == nullptr) continue;
            // Tested at the position one step before the latest, so a zone acts one step late.
            if (zone.Intersects(zone.TransformToLocalSpace(Lift(m_record.previousPosition)), radius)) {
                m_gravityScale = live->Scale();
            }
        }
    }

    // The position of this step is settled here. The pushes below change only the velocity and
    // show in the position one step later; a portal is the exception.
    const Engine::Vector2 stepped = aim.StepAimSimulation(m_deltaTime, m_gravityScale, m_gravity);
    Engine::Vector3 point = Lift(stepped);

    for (const auto& tunnel : Or(owner.m_windTunnels)) {
        WindTunnel* live = tunnel.Object();
        if (live == nullptr) continue;
        const Engine::Vector3 local = tunnel.TransformToLocalSpace(point);
        if (!tunnel.Intersects(local, radius)) continue;
        // Multiplying by the step turns the lasting force into an impulse: force 50 at 0.02 is 1,
        // which adds a speed of 0.5 to mass 2. The tunnel is given the local point.
        Engine::Vector2 force = live->CalculateForceVector(local, mass) * Engine::Time::FixedDeltaTime();
        // Lava is tested further down, so this flag still tells the state of the previous step.
        if (m_inLava) force = force * kLavaFactor;
        aim.ApplyForce(force);
    }

    bool inAnyLava = false;
    for (const auto& lava : Or(owner.m_lavas)) {
        if (lava.Object() == nullptr || !lava.Intersects(lava.TransformToLocalSpace(point), radius)) continue;
        inAnyLava = true;
        // The slowdown applies on entry only; repeated each step it would soon stop the body.
        // Passing straight from one lava into an overlapping one counts as staying inside.
        if (!m_inLava) {
            m_gravityScale = kLavaFactor;
            aim.SetVelocity(aim.Velocity() * kLavaFactor);
            m_inLava = true;
        }
        break;
    }
    if (!inAnyLava && m_inLava) {
        m_gravityScale = 1.0f;
        aim.SetVelocity(aim.Velocity() * kLavaExitFactor);
        m_inLava = false;
    }

    for (const auto& vortex : Or(owner.m_vortexes)) {
        Vortex* live = vortex.Object();
        if (live == nullptr || !vortex.Intersects(vortex.TransformToLocalSpace(point), radius)) continue;
        // Unlike a wind tunnel, a vortex is given the world position. The pushes of overlapping
        // vortexes add up.
        aim.ApplyForce(live->CalculateForceVector(point.x, point.y, mass) * Engine::Time::FixedDeltaTime());
    }

    Portal* inside = nullptr;
    for (const auto& portal : Or(owner.m_portals)) {
        Portal* live = portal.Object();
        if (live != nullptr && portal.Intersects(portal.TransformToLocalSpace(point), radius)) {
            inside = live;
            break;
        }
    }
    if (inside == nullptr) {
        m_exitPortal = nullptr;
    } else if (inside != m_exitPortal && aim.SimulationTransform() != nullptr) {
        m_exitPortal = &inside->SimulateTeleport(*aim.SimulationTransform());
        // The teleport works on the aim body's transform, so the point is read again; the bumper
        // test and the record then use the place of arrival.
        point = aim.Position();
    }

    bool inAnyBumper = false;
    for (const auto& bumper : Or(owner.m_bumpers)) {
        Bumper* live = bumper.Object();
        if (live == nullptr || !bumper.Intersects(bumper.TransformToLocalSpace(point), radius)) continue;
        // Set before the test for the last bumper, so that a body still inside it does not count
        // as having left.
        inAnyBumper = true;
        if (live == m_lastBumper) continue;
        // The direction function may be empty. The velocity then stays as it is, but the bumper
        // still counts as entered.
        if (const auto& direction = live->CalculateBirdDirection()) {
            aim.SetVelocity(direction({point.x, point.y}, aim.Velocity()));
        }
        m_lastBumper = live;
    }
    // Once the body is clear of all bumpers, the same one can redirect it again.
    if (!inAnyBumper) m_lastBumper = nullptr;

    // The new record is built before it is assigned, so m_record.position is still that of the
    // frame before.
    m_record = {m_frameIndex, {point.x, point.y}, m_record.position, aim.Velocity()};
    ++m_frameIndex;
    return true;
}

}  // namespace Brask::Tezra::Run

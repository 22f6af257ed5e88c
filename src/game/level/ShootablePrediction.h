#pragma once
// The forecast of a shot's flight. It runs no physics: a point-like aim body is stepped with the
// physics' fixed step and gravity (v += g * scale * dt, then x += v * dt, no drag, the integration
// the physics uses), and the level objects that bend a path act on it by their own rules: wind
// tunnels and vortexes push it, gravity-scale zones and lava change its gravity and speed, portals
// teleport it (always to their first connection) and bumpers redirect it, each once per entry.
// Blocks, pigs and terrain are ignored: stopping a path at the first obstacle is the caller's
// business. The level objects are taken as a snapshot (UpdateLevelObjectsThatModifyPrediction) when
// a room becomes active; an object moved later is tested where it was.
//
// Calculate answers a lazy sequence: a step is simulated when its element is asked for, each
// enumeration starts afresh, and a step allocates nothing. The aim body is shared: two
// enumerations of one prediction must not be interleaved.
//
// IShootablePrediction is what the trajectory display uses; the level installs the factory.
//
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

namespace Engine {
class BoxCollider2D;
class CircleCollider2D;
class GameObject;
class Rigidbody2D;
class Transform;
}  // namespace Engine

namespace Brask::Tezra::Run {

struct TrajectoryPoint {
    Engine::Vector3 Position;
    Engine::Vector2 Velocity;
};

class IShootablePrediction {
public:
    // One simulated frame: its index, position, the previous position and the velocity.
    using FrameCallback = std::function<void(int32_t index, Engine::Vector2 position, Engine::Vector2 previous,
                                             Engine::Vector2 velocity)>;

    virtual ~IShootablePrediction() = default;
    // Simulates `frames` fixed steps of `body` launched from `start` with `force`, after discarding
    // `skipSteps` steps, calling `onFrame` for each.
    virtual void Simulate(Engine::Rigidbody2D* body, Engine::Vector2 start, Engine::Vector3 force, int32_t frames,
                          int32_t skipSteps, const FrameCallback& onFrame) = 0;
    // Where the aim body placed at `point` is after one step of `seconds`.
    virtual Engine::Vector2 StepAimBody(const TrajectoryPoint& point, float seconds) = 0;
    // Collects the level objects that bend the path in the current room.
    virtual void CollectLevelObjects() = 0;
};

// The factory every trajectory marker uses for its own prediction; empty until one is installed.
using ShootablePredictionFactory = std::function<std::unique_ptr<IShootablePrediction>()>;
void SetShootablePredictionFactory(ShootablePredictionFactory factory);
std::unique_ptr<IShootablePrediction> CreateShootablePrediction();

class WindTunnel;
class Portal;
class Bumper;
class Vortex;
class GravityScaleZone;
class Lava;

class ShootablePrediction final : public IShootablePrediction {
public:
    using TrajectoryPoint = Tezra::Run::TrajectoryPoint;

    // One simulated step.
    struct SimulationFrameData {
        int32_t frameIndex = 0;
        Engine::Vector2 position;
        // The position of the step before (for frame 0 the start position).
        Engine::Vector2 previousPosition;
        // After everything of the step was applied.
        Engine::Vector2 velocity;
    };

    // The simulated body: a kinematic body on an otherwise empty object "AimBody". The position is
    // its transform's, the velocity its body's.
    class AimBody {
    public:
        AimBody();
        ~AimBody();
        AimBody(const AimBody&) = delete;
        AimBody& operator=(const AimBody&) = delete;

        Engine::Rigidbody2D* SimulationBody() const noexcept { return m_simulationBody.Get(); }
        Engine::Transform* SimulationTransform() const noexcept { return m_simulationBodyTransform.Get(); }
        float CircleRadius() const noexcept { return m_simulationBodyColliderRadius; }
        float Mass() const noexcept { return m_mass; }
        Engine::Vector2 Velocity() const;
        void SetVelocity(Engine::Vector2 velocity);
        Engine::Vector3 Position() const;

        // velocity += force / mass.
        void ApplyForce(Engine::Vector2 force);
        // Takes the mass, drag and (for a circle) radius of a present body, then its position.
        void SetAttachedBody(Engine::Rigidbody2D* body);
        void UpdateBody();
        // One step; answers the new x and y.
        Engine::Vector2 StepAimSimulation(float timeStep, float gravityScale, Engine::Vector2 gravity);
        void SetAtPoint(const TrajectoryPoint& point);
        void Clear();
        void Destroy();

    private:
        Engine::Ref<Engine::Rigidbody2D> m_simulationBody;
        Engine::Ref<Engine::Transform> m_simulationBodyTransform;
        float m_simulationBodyColliderRadius = 1.0f;
        float m_mass = 1.0f;
        Engine::Ref<Engine::Rigidbody2D> m_attachedBody;
        Engine::Ref<Engine::Transform> m_attachedBodyTransform;
    };

    // A level object as the snapshot took it: its collider and world-to-local matrix.
    template <class T>
    class CollisionObjectContainer {
    public:
        explicit CollisionObjectContainer(T& object);

        T* Object() const noexcept { return m_object.Get(); }
        Engine::Vector3 TransformToLocalSpace(Engine::Vector3 worldPoint) const {
            return m_matrix.MultiplyPoint3x4(worldPoint);
        }
        bool Intersects(Engine::Vector3 localPoint, float radius) const;
        bool CustomCircleBoxIntersection(Engine::Vector3 localPoint, float radius) const;
        bool CustomCircleCircleIntersection(Engine::Vector3 localPoint, float radius) const;

    private:
        Engine::Ref<T> m_object;
        const Engine::BoxCollider2D* m_boxCollider = nullptr;
        const Engine::CircleCollider2D* m_circleCollider = nullptr;
        Engine::Matrix4x4 m_matrix;
        // The collider's shape as taken: offset and half size of a box, radius of a circle.
        Engine::Vector2 m_boxOffset;
        Engine::Vector2 m_boxHalfExtents;
        float m_circleRadius = 0.0f;
    };

    class Enumerator;
    class SimulationIterator;
    // The lazy sequence of one Calculate; each enumeration simulates afresh.
    class Simulation {
    public:
        using Iterator = SimulationIterator;
        Enumerator GetEnumerator() const;
        Iterator begin() const;
        std::default_sentinel_t end() const noexcept { return {}; }

    private:
        friend class ShootablePrediction;
        Simulation(ShootablePrediction& owner, Engine::Rigidbody2D* body, Engine::Vector2 startPosition,
                   Engine::Vector2 force, int32_t numFramesToSimulate, int32_t stepsToSkip);

        ShootablePrediction* m_owner;
        Engine::Ref<Engine::Rigidbody2D> m_body;
        Engine::Vector2 m_startPosition;
        Engine::Vector2 m_force;
        int32_t m_numFramesToSimulate;
        int32_t m_stepsToSkip;
    };

    class Enumerator {
    public:
        // Simulates the next step; false once the sequence is over.
        bool MoveNext();
        const SimulationFrameData& Current() const noexcept { return m_record; }
        // Not supported: raises NotSupportedException.
        [[noreturn]] void Reset();

    private:
        friend class Simulation;
        explicit Enumerator(const Simulation& simulation) : m_simulation(simulation) {}
        void Begin();

        Simulation m_simulation;
        bool m_started = false;
        bool m_finished = false;
        float m_deltaTime = 0.0f;
        Engine::Vector2 m_gravity;
        SimulationFrameData m_record;
        int32_t m_frameIndex = 0;
        Portal* m_exitPortal = nullptr;
        Bumper* m_lastBumper = nullptr;
        bool m_inLava = false;
        float m_gravityScale = 1.0f;
    };

    // Walks a Simulation (`for (const auto& frame : simulation)`).
    class SimulationIterator {
    public:
        using value_type = SimulationFrameData;
        using difference_type = std::ptrdiff_t;
        explicit SimulationIterator(Enumerator enumerator) : m_enumerator(std::move(enumerator)) {
            m_done = !m_enumerator.MoveNext();
        }
        const SimulationFrameData& operator*() const noexcept { return m_enumerator.Current(); }
        SimulationIterator& operator++() {
            m_done = !m_enumerator.MoveNext();
            return *this;
        }
        bool operator==(std::default_sentinel_t) const noexcept { return m_done; }

    private:
        Enumerator m_enumerator;
        bool m_done = false;
    };

    ShootablePrediction();
    ~ShootablePrediction() override;

    // A new snapshot of the current room's path-bending objects; a failure is logged and leaves none.
    void UpdateLevelObjectsThatModifyPrediction();
    Simulation Calculate(Engine::Rigidbody2D* body, Engine::Vector2 startPosition, Engine::Vector2 force,
                         int32_t numFramesToSimulate, int32_t stepsToSkip);
    AimBody& Body() noexcept { return m_aimBody; }

    void Simulate(Engine::Rigidbody2D* body, Engine::Vector2 start, Engine::Vector3 force, int32_t frames,
                  int32_t skipSteps, const FrameCallback& onFrame) override;
    // Puts the aim body at the point and steps it once by `seconds` with gravity scale 1, no level
    // objects; z is 0.
    Engine::Vector2 StepAimBody(const TrajectoryPoint& point, float seconds) override;
    void CollectLevelObjects() override { UpdateLevelObjectsThatModifyPrediction(); }

private:
    template <class T>
    using Snapshot = std::optional<std::vector<CollisionObjectContainer<T>>>;

    AimBody m_aimBody;
    Snapshot<WindTunnel> m_windTunnels;
    Snapshot<Portal> m_portals;
    Snapshot<Bumper> m_bumpers;
    Snapshot<Vortex> m_vortexes;
    Snapshot<GravityScaleZone> m_gravityScaleZones;
    Snapshot<Lava> m_lavas;
};

}  // namespace Brask::Tezra::Run

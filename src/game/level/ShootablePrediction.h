#pragma once
// What the trajectory display needs of the slingshot's flight prediction: simulating a shot of a
// body frame by frame and stepping the aim body from one predicted point. The slingshot subsystem
// brings the physics-accurate prediction and installs its factory; until then a marker has no
// prediction and draws nothing.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/math/Vector.h"

namespace Engine {
class Rigidbody2D;
}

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

}  // namespace Brask::Tezra::Run

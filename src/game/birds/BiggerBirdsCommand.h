#pragma once
// The bigger-birds gameplay modifier as the shootable factory hands it over: the command that
// enlarges a launched bird, and the scheduler that decides whether the modifier is active and what it
// changes. Least contracts of the birds subsystem (12) until it brings the commands; the scheduler is
// reached through the service locator (none: no bird is enlarged).
//
// Main thread only.

#include <memory>
#include <string>

#include "runtime/tasks/Task.h"

namespace Engine {
class Rigidbody2D;
class Transform;
}  // namespace Engine

namespace Brask::Tezra::Run {
struct DamageFactors;
struct VelocityFactors;
}  // namespace Brask::Tezra::Run

namespace Brask::Tezra::Gameplay {

// The BiggerBirds section of the game master data's gameplay-modifiers configuration.
struct BiggerBirdsConfiguration {
    float ScaleMultiplier = 1.0f;
};

struct BiggerBirdsCommand {
    std::string BirdIdentifier;
    Engine::Transform* Transform = nullptr;
    Engine::Rigidbody2D* Rigidbody = nullptr;
    Run::DamageFactors* DamageFactors = nullptr;
    Run::VelocityFactors* VelocityFactors = nullptr;
    BiggerBirdsConfiguration Configuration;
};

class IGameplayCommandsScheduler {
public:
    virtual ~IGameplayCommandsScheduler() = default;
    // True when the command ran.
    virtual Runtime::Task<bool> TryExecute(std::shared_ptr<BiggerBirdsCommand> command) = 0;
    // The configuration the commands read.
    virtual BiggerBirdsConfiguration BiggerBirds() const = 0;
};

}  // namespace Brask::Tezra::Gameplay

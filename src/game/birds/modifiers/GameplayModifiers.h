#pragma once
// The gameplay modifiers of a live-event run: the repository of the modifiers the run switched on,
// the commands that apply them (bigger birds per launched bird, low gravity once per run) and the
// scheduler that runs a command only when its modifier is on and disposes of the executed ones,
// in execution order, when the run ends.
//
// Main thread only. The commands' tasks are complete when returned.

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/math/Vector.h"
#include "game/birds/modifiers/GameplayModifiersConfiguration.h"
#include "runtime/tasks/Task.h"
#include "server/model/events/GameplayModifierType.h"

namespace Engine {
class Rigidbody2D;
class Transform;
}  // namespace Engine

namespace Brask::Tezra::Run {
struct DamageFactors;
struct VelocityFactors;
}  // namespace Brask::Tezra::Run

namespace Brask::Tezra::GameplayModifiers {
using GameServer::Common::Models::Events::GameplayModifierType;
}

namespace Brask::Tezra::GameplayModifiers::Repositories {

class IGameplayModifiersRepository {
public:
    virtual ~IGameplayModifiersRepository() = default;
    // A missing list (null) keeps the current one.
    virtual void SetEnabledModifiers(std::shared_ptr<std::vector<GameplayModifierType>> modifiers) = 0;
    virtual std::shared_ptr<std::vector<GameplayModifierType>> GetEnabledModifiers() const = 0;
    virtual void ClearModifiers() = 0;
};

class GameplayModifiersRepository final : public IGameplayModifiersRepository {
public:
    using Interfaces = std::tuple<IGameplayModifiersRepository>;

    void SetEnabledModifiers(std::shared_ptr<std::vector<GameplayModifierType>> modifiers) override;
    std::shared_ptr<std::vector<GameplayModifierType>> GetEnabledModifiers() const override {
        return m_enabledModifiers;
    }
    void ClearModifiers() override { m_enabledModifiers = std::make_shared<std::vector<GameplayModifierType>>(); }

private:
    std::shared_ptr<std::vector<GameplayModifierType>> m_enabledModifiers =
        std::make_shared<std::vector<GameplayModifierType>>();
};

}  // namespace Brask::Tezra::GameplayModifiers::Repositories

namespace Brask::Tezra::GameplayModifiers::Commands {

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual GameplayModifierType Type() const = 0;
    virtual Runtime::Task<void> Execute() = 0;
    virtual void Dispose() = 0;
};

class ICommandsScheduler {
public:
    virtual ~ICommandsScheduler() = default;
    // Runs the command when its modifier is enabled; otherwise a completed task and nothing else.
    virtual Runtime::Task<void> TryExecute(std::shared_ptr<ICommand> command) = 0;
    // Disposes every executed command in execution order, forgets them and clears the repository.
    virtual void Dispose() = 0;
};

class CommandsScheduler final : public ICommandsScheduler {
public:
    using Interfaces = std::tuple<ICommandsScheduler>;
    using Dependencies = std::tuple<std::shared_ptr<Repositories::IGameplayModifiersRepository>>;

    explicit CommandsScheduler(std::shared_ptr<Repositories::IGameplayModifiersRepository> repository);

    Runtime::Task<void> TryExecute(std::shared_ptr<ICommand> command) override;
    void Dispose() override;

private:
    std::vector<std::shared_ptr<ICommand>> m_executedCommands;
    std::shared_ptr<Repositories::IGameplayModifiersRepository> m_repository;
};

}  // namespace Brask::Tezra::GameplayModifiers::Commands

namespace Brask::Tezra::Gameplay::Modifiers::BiggerBirds {

class DamageFactorsMultiplier {
public:
    // All seven factors times the multiplier.
    static void Multiply(Run::DamageFactors& damageFactors, float multiplier);
};

class VelocityFactorMultiplier {
public:
    // All six factors times the multiplier.
    static void Multiply(Run::VelocityFactors& velocityFactors, float multiplier);
};

}  // namespace Brask::Tezra::Gameplay::Modifiers::BiggerBirds

namespace Brask::Tezra::GameplayModifiers::Commands::BiggerBirds {

// A bird's multipliers; a bird missing from a table logs an error and gets 1.
class BiggerBirdsConfigHandler {
public:
    explicit BiggerBirdsConfigHandler(Configs::BiggerBirdsConfig config) : m_config(std::move(config)) {}
    float GetBirdScale(const std::string& birdId) const;
    float GetBirdMass(const std::string& birdId) const;
    float GetBirdDamage(const std::string& birdId) const;
    float GetBirdVelocity(const std::string& birdId) const;

private:
    Configs::BiggerBirdsConfig m_config;
};

// Enlarges one launched bird: scale x and y, mass, damage and velocity factors. The bird's
// members must outlive the command's Execute; Dispose leaves the bird as it is (it goes with its
// changes).
class BiggerBirdsCommand final : public ICommand {
public:
    BiggerBirdsCommand(Engine::Transform* birdTransform, std::string birdId, Engine::Rigidbody2D* rigidbody2D,
                       Run::DamageFactors* damageFactors, Run::VelocityFactors* velocityFactors,
                       const Configs::GameplayModifiersConfiguration& configuration);

    GameplayModifierType Type() const override { return GameplayModifierType::BiggerBirds; }
    Runtime::Task<void> Execute() override;
    void Dispose() override {}

private:
    Engine::Transform* m_birdTransform;
    std::string m_birdId;
    Engine::Rigidbody2D* m_rigidbody2D;
    Run::DamageFactors* m_damageFactors;
    Run::VelocityFactors* m_velocityFactors;
    BiggerBirdsConfigHandler m_configHandler;
};

}  // namespace Brask::Tezra::GameplayModifiers::Commands::BiggerBirds

namespace Brask::Tezra::GameplayModifiers::Commands::LowGravity {

// Scales the physics world's gravity; Dispose puts back the very vector it found.
class LowGravityCommand final : public ICommand {
public:
    explicit LowGravityCommand(Configs::LowGravityConfig config) : m_config(config) {}

    GameplayModifierType Type() const override { return GameplayModifierType::LowGravity; }
    Runtime::Task<void> Execute() override;
    void Dispose() override;

private:
    Configs::LowGravityConfig m_config;
    Engine::Vector2 m_originalGravity;
    bool m_executed = false;
};

}  // namespace Brask::Tezra::GameplayModifiers::Commands::LowGravity

namespace Brask::Tezra::GameplayModifiers {

// The run states' part, through the service locator's repository and scheduler: at the start of
// an event run its modifiers are enabled; every run's load then tries low gravity with the
// configuration (it runs only when enabled); at an event run's end the scheduler disposes of the
// run's commands. Without a repository or scheduler nothing happens.
void StartRunModifiers(const std::vector<GameplayModifierType>& modifiers);
void TryApplyLowGravity();
void EndRunModifiers();

}  // namespace Brask::Tezra::GameplayModifiers

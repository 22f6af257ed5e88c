/*
 * Switches modifiers on for a run, applies them through commands and undoes what needs undoing at
 * the end. StartRunModifiers fills the repository, which the scheduler consults in TryExecute
 * before running a command and remembering it. EndRunModifiers disposes of the remembered commands
 * and empties the repository, so StartRunModifiers has to come before any command is tried. Bird
 * commands multiply the values of one bird, while the low gravity command changes the gravity of
 * the whole physics world.
 */
#include "game/birds/modifiers/GameplayModifiers.h"

#include <algorithm>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "runtime/tasks/FireAndForget.h"

namespace Brask::Tezra::GameplayModifiers {

namespace Repositories {

void GameplayModifiersRepository::SetEnabledModifiers(std::shared_ptr<std::vector<GameplayModifierType>> modifiers) {
    // The list is taken over, not copied, so later changes by another holder would show here;
    // StartRunModifiers therefore passes a fresh one.
    if (modifiers) m_enabledModifiers = std::move(modifiers);
}

}  // namespace Repositories

namespace Commands {

CommandsScheduler::CommandsScheduler(std::shared_ptr<Repositories::IGameplayModifiersRepository> repository)
    : m_repository(std::move(repository)) {}

Runtime::Task<void> CommandsScheduler::TryExecute(std::shared_ptr<ICommand> command) {
    // Read anew on each call, so a command is judged by the modifiers enabled at that moment.
    // Holding the shared_ptr keeps the list alive during the search.
    auto enabled = m_repository->GetEnabledModifiers();
    if (!command || !enabled || std::find(enabled->begin(), enabled->end(), command->Type()) == enabled->end()) {
        return Runtime::CompletedTask();
    }
    // Recorded before it runs, so a command whose Execute throws is still disposed of at the end
    // of the run.
    m_executedCommands.push_back(command);
    return command->Execute();
}

void CommandsScheduler::Dispose() {
    for (const auto& command : m_executedCommands) command->Dispose();
    // Drops the scheduler's hold on the commands, so a second Dispose does not dispose of them
    // again.
    m_executedCommands.clear();
    m_repository->ClearModifiers();
}

namespace BiggerBirds {
namespace {

float Lookup(const std::unordered_map<std::string, float>& table, const std::string& birdId, const char* what) {
    auto found = table.find(birdId);
    if (found != table.end()) return found->second;
    Engine::Debug::LogError(std::string("Cannot find bird ") + what + " for: " + birdId);
    // A factor of 1 leaves the multiplied value unchanged, so an unknown bird keeps its normal
    // strength for that property only; the other tables are looked up separately.
    return 1.0f;
}

}  // namespace

float BiggerBirdsConfigHandler::GetBirdScale(const std::string& birdId) const {
    return Lookup(m_config.BirdScales, birdId, "scale");
}
float BiggerBirdsConfigHandler::GetBirdMass(const std::string& birdId) const {
    return Lookup(m_config.BirdMasses, birdId, "mass");
}
float BiggerBirdsConfigHandler::GetBirdDamage(const std::string& birdId) const {
    return Lookup(m_config.DamageFactors, birdId, "damage");
}
float BiggerBirdsConfigHandler::GetBirdVelocity(const std::string& birdId) const {
    return Lookup(m_config.VelocityFactors, birdId, "velocity");
}

BiggerBirdsCommand::BiggerBirdsCommand(Engine::Transform* birdTransform, std::string birdId,
                                       Engine::Rigidbody2D* rigidbody2D, Run::DamageFactors* damageFactors,
                                       Run::VelocityFactors* velocityFactors,
                                       const Configs::GameplayModifiersConfiguration& configuration)
    : m_birdTransform(birdTransform),
      m_birdId(std::move(birdId)),
      m_rigidbody2D(rigidbody2D),
      m_damageFactors(damageFactors),
      m_velocityFactors(velocityFactors),
      m_configHandler(configuration.BiggerBirds) {}

Runtime::Task<void> BiggerBirdsCommand::Execute() {
    if (m_birdTransform != nullptr) {
        const float scale = m_configHandler.GetBirdScale(m_birdId);
        Engine::Vector3 local = m_birdTransform->LocalScale();
        // Depth is kept: a local scale of (2, 2, 1) with a factor of 1.75 becomes (3.5, 3.5, 1).
        m_birdTransform->SetLocalScale({local.x * scale, local.y * scale, local.z});
    }
    if (m_rigidbody2D != nullptr) m_rigidbody2D->SetMass(m_rigidbody2D->Mass() * m_configHandler.GetBirdMass(m_birdId));
    if (m_damageFactors != nullptr) {
        Gameplay::Modifiers::BiggerBirds::DamageFactorsMultiplier::Multiply(*m_damageFactors,
                                                                            m_configHandler.GetBirdDamage(m_birdId));
    }
    if (m_velocityFactors != nullptr) {
        Gameplay::Modifiers::BiggerBirds::VelocityFactorMultiplier::Multiply(*m_velocityFactors,
                                                                             m_configHandler.GetBirdVelocity(m_birdId));
    }
    return Runtime::CompletedTask();
}

}  // namespace BiggerBirds

namespace LowGravity {

Runtime::Task<void> LowGravityCommand::Execute() {
    // Must be read before the scaled value is set, as Dispose restores from this copy. With
    // gravity (0, -10) and a scale of 0.4 the world gets (0, -4), and Dispose sets (0, -10) again.
    // Storing the vector also works for a scale of 0, which dividing back could not undo.
    m_originalGravity = Engine::Physics2D::Gravity();
    m_executed = true;
    Engine::Physics2D::SetGravity(m_originalGravity * m_config.GravityScale);
    return Runtime::CompletedTask();
}

void LowGravityCommand::Dispose() {
    // A command that never ran has nothing to restore.
    if (m_executed) Engine::Physics2D::SetGravity(m_originalGravity);
}

}  // namespace LowGravity
}  // namespace Commands

void StartRunModifiers(const std::vector<GameplayModifierType>& modifiers) {
    if (auto repository = ::ServiceLocator<Repositories::IGameplayModifiersRepository>::Service()) {
        // An empty list is still a non-null pointer, so it replaces the previous modifiers and
        // leaves none enabled.
        repository->SetEnabledModifiers(std::make_shared<std::vector<GameplayModifierType>>(modifiers));
    }
}

void TryApplyLowGravity() {
    auto scheduler = ::ServiceLocator<Commands::ICommandsScheduler>::Service();
    if (!scheduler) return;
    using Provider = Commons::Configuration::IConfigurationDataProvider<Configs::GameplayModifiersConfiguration>;
    auto provider = ::ServiceLocator<Provider>::Service();
    // Without a provider the built-in defaults apply. The command takes its own copy of the
    // gravity settings, so this local may go out of scope.
    const Configs::GameplayModifiersConfiguration configuration =
        provider ? provider->GetConfiguration() : Configs::GameplayModifiersConfiguration();
    // The command's work is done by the time TryExecute returns, so dropping the task does not
    // delay the gravity change.
    Runtime::Forget(
        scheduler->TryExecute(std::make_shared<Commands::LowGravity::LowGravityCommand>(configuration.LowGravity)));
}

void EndRunModifiers() {
    // Goes through the scheduler alone, since its Dispose also clears the enabled modifiers.
    if (auto scheduler = ::ServiceLocator<Commands::ICommandsScheduler>::Service()) scheduler->Dispose();
}

}  // namespace Brask::Tezra::GameplayModifiers

namespace Brask::Tezra::Gameplay::Modifiers::BiggerBirds {

void DamageFactorsMultiplier::Multiply(Run::DamageFactors& f, float multiplier) {
    // The list holds pointers so that the loop changes the fields themselves; a factor left out of
    // it would keep its old value.
    for (float* factor : {&f.m_woodMultiplier, &f.m_rockMultiplier, &f.m_iceMultiplier, &f.m_meatMultiplier,
                          &f.m_bossMultiplier, &f.m_staticBlockMultiplier, &f.m_metalMultiplier}) {
        *factor *= multiplier;
    }
}

void VelocityFactorMultiplier::Multiply(Run::VelocityFactors& f, float multiplier) {
    // Has no boss factor, unlike the damage list above.
    for (float* factor : {&f.m_woodMultiplier, &f.m_rockMultiplier, &f.m_iceMultiplier, &f.m_meatMultiplier,
                          &f.m_staticBlockMultiplier, &f.m_metalMultiplier}) {
        *factor *= multiplier;
    }
}

}  // namespace Brask::Tezra::Gameplay::Modifiers::BiggerBirds

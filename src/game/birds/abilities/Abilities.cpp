/*
 * Finds out which ability a bird has, creates it and connects it to the bird. The configuration
 * lookup turns an ability id into a type name, and the factory list turns a type into an ability
 * object. AbilitiesController works that way, while ShootableAbilitiesController instantiates a
 * template under the bird and passes the bird's events on to the component found there.
 * InitializeAbility has to run first in both: until then there is no ability, and the calls passed
 * on by the template variant do nothing.
 */
#include "game/birds/abilities/Abilities.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "game/birds/abilities/ShootableAbility.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Gameplay::Abilities::Configuration {

// Scans the whole list instead of stopping at the first match, because an id must be unique: a
// second entry with the same id throws. An id without an entry gives null.
const AbilityConfiguration* AbilitiesConfigurationExtensions::FindAbilityConfiguration(
    const AbilitiesConfiguration& configuration, const AbilityId& abilityId) {
    const AbilityConfiguration* found = nullptr;
    for (const AbilityConfiguration& entry : configuration.Abilities) {
        if (entry.AbilityId != abilityId.Value) continue;
        if (found != nullptr) {
            throw Runtime::InvalidOperationException("No configuration found for " + abilityId.Value);
        }
        found = &entry;
    }
    return found;
}

std::string AbilitiesConfigurationExtensions::GetAbilityTypeById(const AbilitiesConfiguration& configuration,
                                                                 const AbilityId& abilityId) {
    // Null from the lookup becomes an exception here, so a caller that gets a string back knows
    // the entry exists.
    const AbilityConfiguration* entry = FindAbilityConfiguration(configuration, abilityId);
    if (entry == nullptr) throw Runtime::InvalidOperationException("No configuration found for " + abilityId.Value);
    return entry->AbilityType;
}

}  // namespace Brask::Tezra::Gameplay::Abilities::Configuration

namespace Brask::Tezra::Gameplay::Abilities {

AbilitiesFactory::AbilitiesFactory(std::vector<std::shared_ptr<IAbilityFactory>> factories)
    : m_factories(std::move(factories)) {}

// Exactly one factory must accept the type. All are asked before Create runs, so with two
// accepting ones the call throws and builds nothing; null entries are skipped.
std::unique_ptr<IAbility> AbilitiesFactory::CreateAbility(const AbilityType& type) {
    IAbilityFactory* chosen = nullptr;
    for (const auto& factory : m_factories) {
        if (!factory || !factory->CanCreate(type)) continue;
        if (chosen != nullptr) throw Runtime::InvalidOperationException("Unsupported ability " + type.Value);
        chosen = factory.get();
    }
    if (chosen == nullptr) throw Runtime::InvalidOperationException("Unsupported ability " + type.Value);
    return chosen->Create(type);
}

AbilitiesController::AbilitiesController(std::shared_ptr<AbilitiesFactory> abilitiesFactory, AbilityType abilityType,
                                         IAbilityOwner* abilityOwner)
    : m_abilitiesFactory(std::move(abilitiesFactory)),
      m_abilityType(std::move(abilityType)),
      m_abilityOwner(abilityOwner) {}

void AbilitiesController::InitializeAbility() {
    if (!m_abilitiesFactory) throw Runtime::InvalidOperationException("Unsupported ability " + m_abilityType.Value);
    std::unique_ptr<IAbility> ability = m_abilitiesFactory->CreateAbility(m_abilityType);
    if (!ability) throw Runtime::InvalidOperationException("Unsupported ability " + m_abilityType.Value);
    // Stored only after the checks, so a failed creation leaves the previous m_ability in place.
    m_ability = std::move(ability);
    m_activatedConnection = m_ability->Activated().Subscribe([this] {
        if (m_abilityActivated.HasSubscribers()) m_abilityActivated.Raise();
    });
    // The owner is set after the subscription, so an activation raised during this call already
    // reaches the controller's own subscribers.
    m_ability->SetAbilityOwner(m_abilityOwner);
}

ShootableAbilitiesController::ShootableAbilitiesController(Run::Shootable* shootable,
                                                           Engine::GameObject* abilityTemplate)
    : m_shootable(shootable), m_shootableAbilityPrefab(abilityTemplate) {}

Run::ShootableAbility* ShootableAbilitiesController::Ability() const { return m_shootableAbility.Get(); }

void ShootableAbilitiesController::InitializeAbility() {
    Engine::GameObject* abilityTemplate = m_shootableAbilityPrefab.Get();
    // A bird without a template simply has no ability; this is not an error.
    if (abilityTemplate == nullptr) return;
    Engine::GameObject* instance = Engine::Object::Instantiate(abilityTemplate, m_shootable->Transform(), false);
    m_abilityObject = instance;
    // Activation comes before SetShootable, so code that runs on activation cannot count on the
    // bird being set yet.
    instance->SetActive(true);
    if (auto* ability = instance->GetComponent<Run::ShootableAbility>()) {
        m_shootableAbility = ability;
        ability->SetShootable(m_shootable);
    }
}

void ShootableAbilitiesController::SetAbilityDisabledByTutorial(bool value) {
    if (Run::ShootableAbility* ability = Ability()) ability->SetIsDisabledByTutorial(value);
}

bool ShootableAbilitiesController::HasAbilityBeenActivated() const {
    Run::ShootableAbility* ability = Ability();
    return ability != nullptr && ability->ClickCount() > 0;
}

// True in the frame of an activation, or while clicks are left and no collision has disabled the
// ability. With 1 click allowed, a count of 0 gives true even before any use; at a count of 1 only
// the activation frame still does.
bool ShootableAbilitiesController::IsAbilityInProgress() const {
    Run::ShootableAbility* ability = Ability();
    if (ability == nullptr) return false;
    return ability->WasActivatedThisFrame() ||
           (ability->ClickCount() < ability->NumberOfMidAirClicksAllowed() && !ability->IsDisabledBecauseOfCollision());
}

void ShootableAbilitiesController::ShootableDied(bool silentDeath) {
    if (Run::ShootableAbility* ability = Ability()) ability->ShootableDied(silentDeath);
}
void ShootableAbilitiesController::ResumeFlight() {
    if (Run::ShootableAbility* ability = Ability()) ability->ResumeFlight();
}
// Enters as a mid-air click, so the ability's own click handling decides the outcome.
void ShootableAbilitiesController::ForceAbilityToActivate() {
    if (Run::ShootableAbility* ability = Ability()) ability->ClickedInMidAir();
}
void ShootableAbilitiesController::EnteredBumperTrigger() {
    if (Run::ShootableAbility* ability = Ability()) ability->EnteredBumperTrigger();
}
// The contact's details are dropped: the ability learns only that a collision happened.
void ShootableAbilitiesController::DisableAbilityBecauseOfCollision(const Engine::Collision2D&) {
    if (Run::ShootableAbility* ability = Ability()) ability->DisableAbilityBecauseOfCollision();
}
void ShootableAbilitiesController::CollidedWithNoDamageCollider(const Engine::Collision2D&) {
    if (Run::ShootableAbility* ability = Ability()) ability->CollidedWithNoDamageCollider();
}
void ShootableAbilitiesController::AboutToGetTeleported() {
    if (Run::ShootableAbility* ability = Ability()) ability->AboutToGetTeleported();
}
void ShootableAbilitiesController::JustGotTeleported(Engine::Vector3 direction) {
    if (Run::ShootableAbility* ability = Ability()) ability->JustGotTeleported(direction);
}

}  // namespace Brask::Tezra::Gameplay::Abilities

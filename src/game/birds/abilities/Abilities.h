#pragma once
// The ability framework of a launched bird. A bird has at most one mid-air ability and never
// talks to it directly: at creation it picks one of two abilities controllers and forwards every
// flight event to it.
// - Template path (ShootableAbilitiesController): the ability is a ShootableAbility component on a
//   template the bird names, instantiated under the bird; it reads the gamepad's A button itself.
// - Configured path (AbilitiesController): the master configuration maps the bird's ability id to
//   an ability type, which one registered IAbilityFactory builds as an IAbility.
// Lookups are single-match: none or several raise InvalidOperationException with the texts below,
// and abort the bird's creation.
//
// Ownership: the bird owns its controller, the controller its ability; template ability objects
// are children of the bird object. Factories, the registry and the visuals loader are container
// singletons. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "runtime/Event.h"
#include "player/sections/game/birds/config/AbilitiesConfiguration.h"

namespace Engine {
class GameObject;
class Transform;
class Rigidbody2D;
struct Collision2D;
}  // namespace Engine

namespace Brask::Frameworks::Assets {
class IAssetLoader;
}

namespace Brask::Tezra::Run {
class Shootable;
class ShootableAbility;
struct DamageFactors;
}  // namespace Brask::Tezra::Run

namespace Brask::Tezra::Gameplay::Abilities {

// What a bird asks for.
struct AbilityId {
    std::string Value;
};
// What a factory builds.
struct AbilityType {
    std::string Value;
};

// The bird as its ability sees it (implemented by Shootable).
class IAbilityOwner {
public:
    virtual ~IAbilityOwner() = default;
    virtual Engine::Transform* Transform() const = 0;
    virtual Engine::Rigidbody2D* Rigidbody2D() const = 0;
    virtual Run::DamageFactors& DamageFactors() = 0;
    virtual bool HasActivatedAbility() const = 0;
    virtual void SetHasActivatedAbility(bool value) = 0;
    virtual void CancelLavaSwim() = 0;
    virtual void ResetDamageFactors() = 0;
};

class IAbility {
public:
    virtual ~IAbility() = default;
    virtual Runtime::EventSource<>& Activated() = 0;
    virtual bool IsActivated() const = 0;
    virtual bool IsInProgress() const = 0;
    virtual void SetAbilityOwner(IAbilityOwner* owner) = 0;
    virtual void SetDisabled(bool isDisabled) = 0;
    virtual void Activate() = 0;
    virtual void OnAbilityOwnerDied(bool silentDeath) = 0;
    virtual void OnCollision(const Engine::Collision2D& collision, bool isNoDamageCollider) = 0;
    virtual void OnResumeFlight() = 0;
    virtual void OnEnteredBumperTrigger() = 0;
    virtual void OnEnteredSlide() = 0;
    virtual void OnBeforeTeleportation() = 0;
    virtual void OnAfterTeleportation(Engine::Vector3 directionOfReceivingPortal) = 0;
    virtual void OnLauncherAttach(Engine::GameObject* attached) = 0;
    // The scene object the ability lives on, which hears the bird's contacts; none by default.
    virtual Engine::GameObject* AbilityObject() const { return nullptr; }
};

class IAbilitiesController {
public:
    virtual ~IAbilitiesController() = default;
    virtual Runtime::EventSource<>& AbilityActivated() = 0;
    virtual bool AbilityIsNull() const = 0;
    virtual void SetAbilityDisabledByTutorial(bool value) = 0;
    virtual bool HasAbilityBeenActivated() const = 0;
    virtual bool IsAbilityInProgress() const = 0;
    virtual void InitializeAbility() = 0;
    virtual void ActivateAbility() = 0;
    virtual void ShootableDied(bool silentDeath) = 0;
    virtual void ResumeFlight() = 0;
    virtual void ForceAbilityToActivate() = 0;
    virtual void EnteredBumperTrigger() = 0;
    virtual void EnteredSlide() = 0;
    virtual void DisableAbilityBecauseOfCollision(const Engine::Collision2D& collision) = 0;
    virtual void CollidedWithNoDamageCollider(const Engine::Collision2D& collision) = 0;
    virtual void AboutToGetTeleported() = 0;
    virtual void JustGotTeleported(Engine::Vector3 directionOfReceivingPortal) = 0;
    virtual void OnLauncherAttach(Engine::GameObject* attached) = 0;
    // The scene object of the bird's ability (a template instance or a visuals object), whose
    // contact handlers the bird forwards its collisions to; none without one.
    virtual Engine::GameObject* AbilityObject() const { return nullptr; }
};

class IAbilityFactory {
public:
    virtual ~IAbilityFactory() = default;
    virtual bool CanCreate(const AbilityType& type) const = 0;
    virtual std::unique_ptr<IAbility> Create(const AbilityType& type) = 0;
};

// The template power as the configured path wraps it (implemented by ShootableAbility).
class IShootableAbility {
public:
    virtual ~IShootableAbility() = default;
    virtual bool IsEnabled() const = 0;
    virtual bool IsUsedUp() const = 0;
    virtual bool IsDisabledBecauseOfCollision() const = 0;
    virtual bool IsDisabledByTutorial() const = 0;
    virtual void SetIsDisabledByTutorial(bool value) = 0;
    virtual bool HasAbilityBeenActivated() const = 0;
    virtual bool WasActivatedThisFrame() const = 0;
    virtual void SetAbilityOwner(IAbilityOwner* owner) = 0;
    virtual void ShootableDied(bool silentDeath) = 0;
    virtual void ForceAbilityToActivate() = 0;
    virtual void CollidedWithNoDamageCollider() = 0;
    virtual void DisableAbilityBecauseOfCollision() = 0;
    virtual void ResumeFlight() = 0;
    virtual void EnteredBumperTrigger() = 0;
    virtual void AboutToGetTeleported() = 0;
    virtual void JustGotTeleported(Engine::Vector3 directionOfReceivingPortal) = 0;
};

}  // namespace Brask::Tezra::Gameplay::Abilities

namespace Brask::Tezra::Gameplay::Abilities::Configuration {

// The master configuration's section (AbilityConfiguration is declared with it).
using AbilitiesConfiguration = Gameplay::AbilitiesConfiguration;

struct AbilitiesConfigurationExtensions {
    // The single entry of that id, or null; several raise "No configuration found for " + id.
    static const AbilityConfiguration* FindAbilityConfiguration(const AbilitiesConfiguration& configuration,
                                                                const AbilityId& abilityId);
    // The type of the single entry of that id; none raises "No configuration found for " + id.
    static std::string GetAbilityTypeById(const AbilitiesConfiguration& configuration, const AbilityId& abilityId);
};

}  // namespace Brask::Tezra::Gameplay::Abilities::Configuration

namespace Brask::Tezra::Gameplay::Abilities {

// Every registered IAbilityFactory, as the container lists them.
class AbilitiesFactory {
public:
    using Dependencies = std::tuple<std::vector<std::shared_ptr<IAbilityFactory>>>;
    explicit AbilitiesFactory(std::vector<std::shared_ptr<IAbilityFactory>> factories);

    // The single factory that accepts the type builds it; none or several raise
    // "Unsupported ability " + type.
    std::unique_ptr<IAbility> CreateAbility(const AbilityType& type);

private:
    std::vector<std::shared_ptr<IAbilityFactory>> m_factories;
};

// Nothing ever happens; the configured path's ability before InitializeAbility.
class EmptyAbility final : public IAbility {
public:
    Runtime::EventSource<>& Activated() override { return m_activated; }
    bool IsActivated() const override { return false; }
    bool IsInProgress() const override { return false; }
    void SetAbilityOwner(IAbilityOwner*) override {}
    void SetDisabled(bool) override {}
    void Activate() override {}
    void OnAbilityOwnerDied(bool) override {}
    void OnCollision(const Engine::Collision2D&, bool) override {}
    void OnResumeFlight() override {}
    void OnEnteredBumperTrigger() override {}
    void OnEnteredSlide() override {}
    void OnBeforeTeleportation() override {}
    void OnAfterTeleportation(Engine::Vector3) override {}
    void OnLauncherAttach(Engine::GameObject*) override {}

private:
    Runtime::Event<> m_activated;
};

// The configured path's controller.
class AbilitiesController final : public IAbilitiesController {
public:
    AbilitiesController(std::shared_ptr<AbilitiesFactory> abilitiesFactory, AbilityType abilityType,
                        IAbilityOwner* abilityOwner);

    Runtime::EventSource<>& AbilityActivated() override { return m_abilityActivated; }
    bool AbilityIsNull() const override { return m_ability == nullptr; }
    void SetAbilityDisabledByTutorial(bool value) override { m_ability->SetDisabled(value); }
    bool HasAbilityBeenActivated() const override { return m_ability->IsActivated(); }
    bool IsAbilityInProgress() const override { return m_ability->IsInProgress(); }
    // Raises InvalidOperationException when no single factory accepts the type.
    void InitializeAbility() override;
    void ActivateAbility() override { m_ability->Activate(); }
    void ShootableDied(bool silentDeath) override { m_ability->OnAbilityOwnerDied(silentDeath); }
    void ResumeFlight() override { m_ability->OnResumeFlight(); }
    void ForceAbilityToActivate() override { m_ability->Activate(); }
    void EnteredBumperTrigger() override { m_ability->OnEnteredBumperTrigger(); }
    void EnteredSlide() override { m_ability->OnEnteredSlide(); }
    void DisableAbilityBecauseOfCollision(const Engine::Collision2D& collision) override {
        m_ability->OnCollision(collision, false);
    }
    void CollidedWithNoDamageCollider(const Engine::Collision2D& collision) override {
        m_ability->OnCollision(collision, true);
    }
    void AboutToGetTeleported() override { m_ability->OnBeforeTeleportation(); }
    void JustGotTeleported(Engine::Vector3 direction) override { m_ability->OnAfterTeleportation(direction); }
    void OnLauncherAttach(Engine::GameObject* attached) override { m_ability->OnLauncherAttach(attached); }
    Engine::GameObject* AbilityObject() const override { return m_ability->AbilityObject(); }

    const IAbility* Ability() const noexcept { return m_ability.get(); }

private:
    Runtime::Event<> m_abilityActivated;
    std::shared_ptr<AbilitiesFactory> m_abilitiesFactory;
    AbilityType m_abilityType;
    IAbilityOwner* m_abilityOwner;
    std::unique_ptr<IAbility> m_ability = std::make_unique<EmptyAbility>();
    Runtime::Connection m_activatedConnection;
};

// The template path's controller; every operation does nothing without an ability.
class ShootableAbilitiesController final : public IAbilitiesController {
public:
    // `abilityTemplate` may be null: the bird has no ability.
    ShootableAbilitiesController(Run::Shootable* shootable, Engine::GameObject* abilityTemplate);

    Runtime::EventSource<>& AbilityActivated() override { return m_abilityActivated; }
    bool AbilityIsNull() const override { return Ability() == nullptr; }
    void SetAbilityDisabledByTutorial(bool value) override;
    bool HasAbilityBeenActivated() const override;
    bool IsAbilityInProgress() const override;
    void InitializeAbility() override;
    // The template ability reads the A button itself.
    void ActivateAbility() override {}
    void ShootableDied(bool silentDeath) override;
    void ResumeFlight() override;
    void ForceAbilityToActivate() override;
    void EnteredBumperTrigger() override;
    void EnteredSlide() override {}
    void DisableAbilityBecauseOfCollision(const Engine::Collision2D& collision) override;
    void CollidedWithNoDamageCollider(const Engine::Collision2D& collision) override;
    void AboutToGetTeleported() override;
    void JustGotTeleported(Engine::Vector3 direction) override;
    void OnLauncherAttach(Engine::GameObject*) override {}
    // The template's instance, whether or not it holds a ShootableAbility.
    Engine::GameObject* AbilityObject() const override { return m_abilityObject.Get(); }

    Run::ShootableAbility* Ability() const;

private:
    Runtime::Event<> m_abilityActivated;
    Run::Shootable* m_shootable;
    Engine::Ref<Engine::GameObject> m_shootableAbilityPrefab;
    Engine::Ref<Engine::GameObject> m_abilityObject;
    Engine::Ref<Run::ShootableAbility> m_shootableAbility;
};

}  // namespace Brask::Tezra::Gameplay::Abilities

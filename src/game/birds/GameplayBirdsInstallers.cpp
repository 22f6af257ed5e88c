/*
 * Registers the services of the birds, abilities, modifiers and rule breaking with the container,
 * and hands some of them on to the global service locator for code that is not injected. The
 * installers only describe what to build. The two Store classes are entry points: the container
 * passes them the services listed in their Dependencies, and their Start publishes these. Code
 * that reads the locator therefore finds them only after the entry points have started.
 */
#include "game/birds/GameplayBirdsInstallers.h"

#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "game/birds/BirdTemplates.h"
#include "game/birds/BuiltInConfigurationProvider.h"
#include "game/birds/abilities/DefaultAbility.h"
#include "game/birds/abilities/dive/DiveAbility.h"
#include "game/birds/modifiers/GameplayModifiers.h"
#include "game/birds/rulebreaking/RuleBreakingConfiguration.h"
#include "runtime/di/EntryPoints.h"
#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Gameplay::Wirework {

namespace {

using Runtime::DI::Lifetime;

// Once the container is built, the flower launcher's provider goes into the service locator for
// the scene objects that cannot be injected.
class StoreFlowerLauncherProvider final : public Runtime::DI::IStartable {
public:
    using Provider = Behaviours::Mechanicals::FlowerLauncherAimPointPositionProvider;
    using Dependencies = std::tuple<std::shared_ptr<Provider>>;
    explicit StoreFlowerLauncherProvider(std::shared_ptr<Provider> provider) : m_provider(std::move(provider)) {}
    void Start() override { ::ServiceLocator<Provider>::SetService(m_provider); }

private:
    std::shared_ptr<Provider> m_provider;
};

// Once the container is built, the modifiers' repository, scheduler and configuration go into the
// service locator for the run states, the shootable factory and the popup; they leave it with the
// container.
class StoreGameplayModifiers final : public Runtime::DI::IStartable {
public:
    using Repository = GameplayModifiers::Repositories::IGameplayModifiersRepository;
    using Scheduler = GameplayModifiers::Commands::ICommandsScheduler;
    using Configuration =
        Commons::Configuration::IConfigurationDataProvider<GameplayModifiers::Configs::GameplayModifiersConfiguration>;
    using Dependencies =
        std::tuple<std::shared_ptr<Repository>, std::shared_ptr<Scheduler>, std::shared_ptr<Configuration>>;
    // The parameters stand in the order of the Dependencies tuple; change the two together.
    StoreGameplayModifiers(std::shared_ptr<Repository> repository, std::shared_ptr<Scheduler> scheduler,
                           std::shared_ptr<Configuration> configuration)
        : m_repository(std::move(repository)),
          m_scheduler(std::move(scheduler)),
          m_configuration(std::move(configuration)) {}
    // Takes back only what this object published. If container A starts, then container B, and A
    // is destroyed last, the locator already holds B's services, the comparisons fail and B's stay
    // in place. Each service is compared on its own, since one may have been replaced while the
    // others were not.
    ~StoreGameplayModifiers() override {
        if (::ServiceLocator<Repository>::Service() == m_repository) ::ServiceLocator<Repository>::SetService(nullptr);
        if (::ServiceLocator<Scheduler>::Service() == m_scheduler) ::ServiceLocator<Scheduler>::SetService(nullptr);
        if (::ServiceLocator<Configuration>::Service() == m_configuration) {
            ::ServiceLocator<Configuration>::SetService(nullptr);
        }
    }
    void Start() override {
        ::ServiceLocator<Repository>::SetService(m_repository);
        ::ServiceLocator<Scheduler>::SetService(m_scheduler);
        ::ServiceLocator<Configuration>::SetService(m_configuration);
    }

private:
    // Holding the three services here keeps them alive until the destructor has compared them with
    // the locator's.
    std::shared_ptr<Repository> m_repository;
    std::shared_ptr<Scheduler> m_scheduler;
    std::shared_ptr<Configuration> m_configuration;
};

}  // namespace

void GameplayModifiersInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using GameplayModifiers::Configs::GameplayModifiersConfiguration;
    // One singleton under two keys: its own class and the interface that StoreGameplayModifiers
    // asks for.
    builder.Register<GameplayModifiers::Repositories::GameplayModifiersRepository>(Lifetime::Singleton)
        .AsSelf()
        .As<GameplayModifiers::Repositories::IGameplayModifiersRepository>();
    builder.Register<GameplayModifiers::Commands::CommandsScheduler>(Lifetime::Singleton)
        .As<GameplayModifiers::Commands::ICommandsScheduler>();
    builder.Register<BuiltInConfigurationProvider<GameplayModifiersConfiguration>>(Lifetime::Singleton)
        .As<Commons::Configuration::IConfigurationDataProvider<GameplayModifiersConfiguration>>();
    // Needs the three registrations above, each under its interface; dropping one leaves this
    // entry point without a dependency.
    builder.RegisterEntryPoint<StoreGameplayModifiers>();
}

void AbilitiesInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // Both ability factories are registered under the shared interface and not under their own
    // classes, the default one first.
    builder.Register<Abilities::DefaultAbilityFactory>(Lifetime::Singleton).As<Abilities::IAbilityFactory>();
    builder.Register<Abilities::Dive::DiveAbilityFactory>(Lifetime::Singleton).As<Abilities::IAbilityFactory>();
    builder.Register<Abilities::AbilitiesFactory>(Lifetime::Singleton).AsSelf();
    builder.Register<AbilitiesVisualsLoader>(Lifetime::Singleton).AsSelf();
}

void BirdsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Birds::ShootableBirdPrefabProvider>(Lifetime::Singleton).As<Birds::IShootableBirdPrefabProvider>();
}

void RuleBreakingInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using RuleBreaking::RuleBreakingConfiguration;
    // Serves a freshly constructed record on each call, so a caller that changes its copy does not
    // affect the others.
    builder.Register<BuiltInConfigurationProvider<RuleBreakingConfiguration>>(Lifetime::Singleton)
        .As<Commons::Configuration::IConfigurationDataProvider<RuleBreakingConfiguration>>();
    builder.Register<RuleBreaking::RuleBreakingConfigurationProvider>(Lifetime::Singleton).AsSelf();
}

void BehavioursInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // The entry point below names this class itself in its Dependencies, hence AsSelf.
    builder.Register<Behaviours::Mechanicals::FlowerLauncherAimPointPositionProvider>(Lifetime::Singleton).AsSelf();
    builder.RegisterEntryPoint<StoreFlowerLauncherProvider>();
}

}  // namespace Brask::Tezra::Gameplay::Wirework

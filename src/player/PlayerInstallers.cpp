#include "player/PlayerInstallers.h"

#include "bootstrap/BootstrappingConfiguration.h"
#include "bootstrap/haptics/HapticsConfiguration.h"
#include "bootstrap/ports/backend/IdfaServices.h"
#include "bootstrap/ports/player/ApplicationConfiguration.h"
#include "bootstrap/ports/player/GameDataInitializer.h"
#include "player/PlayerInitializers.h"
#include "player/PlayerStandIns.h"
#include "player/config/DefaultConfigurationDataProvider.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/persistence/IObjectStore.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/Application.h"
#include "player/storage/LocalClientStorageProvider.h"
#include "player/storage/LocalStorageProviderFactory.h"
#include "player/storage/PlayerDataMerge.h"
#include "player/storage/StorageController.h"
#include "player/storage/StorageNeighbours.h"
#include "player/storage/UserPublicDataProvider.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"

namespace Brask::Tezra::Player::Wirework {

void ConfigurationDataProviderInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder
        .Register<DefaultConfigurationDataProvider<Bootstrap::BootstrappingConfiguration>>(
            Runtime::DI::Lifetime::Singleton)
        .As<Commons::Configuration::IConfigurationDataProvider<Bootstrap::BootstrappingConfiguration>>();
    builder
        .Register<DefaultConfigurationDataProvider<Bootstrap::InitializationConfiguration>>(
            Runtime::DI::Lifetime::Singleton)
        .As<Commons::Configuration::IConfigurationDataProvider<Bootstrap::InitializationConfiguration>>();
    builder
        .Register<DefaultConfigurationDataProvider<Configuration::ApplicationConfiguration>>(
            Runtime::DI::Lifetime::Singleton)
        .As<Commons::Configuration::IConfigurationDataProvider<Configuration::ApplicationConfiguration>>();
    builder
        .Register<DefaultConfigurationDataProvider<Frameworks::Haptics::HapticsConfiguration>>(
            Runtime::DI::Lifetime::Singleton)
        .As<Commons::Configuration::IConfigurationDataProvider<Frameworks::Haptics::HapticsConfiguration>>();
    builder
        .Register<DefaultConfigurationDataProvider<Backend::Idfa::IdfaConfiguration>>(Runtime::DI::Lifetime::Singleton)
        .As<Commons::Configuration::IConfigurationDataProvider<Backend::Idfa::IdfaConfiguration>>();
}

void PersistentDataProviderInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<StandInPersistentSection<Backend::Idfa::IdfaPersistentData>>(Runtime::DI::Lifetime::Singleton)
        .As<Backend::Idfa::IdfaPersistentDataProvider>();
}

namespace {
template <class T>
std::shared_ptr<T> Optional(Runtime::DI::IObjectResolver& resolver) {
    std::shared_ptr<T> service;
    resolver.TryResolve(service);
    return service;
}
}  // namespace

void StorageInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using namespace Storage;
    using Runtime::DI::IObjectResolver;
    using Runtime::DI::Lifetime;
    using Logger = Commons::Logging::IDebugLogger;
    // The cloud player storage of the backend services is not built: offline.
    builder.Register<StorageProvider>([](IObjectResolver&) { return MakeStandInCloudStorage(); }, Lifetime::Singleton);
    builder
        .Register<LocalClientStorageProvider>(
            [](IObjectResolver& resolver) {
                return LocalStorageProviderFactory(Optional<Logger>(resolver), Optional<IObjectStore>(resolver)).Create();
            },
            Lifetime::Singleton)
        .AsSelf()
        .As<Commons::Persistence::IStorageProvider>();
    builder.Register<IStoragePopups>(
        [](IObjectResolver& resolver) { return MakeStandInStoragePopups(Optional<Logger>(resolver)); },
        Lifetime::Singleton);
    builder.Register<ICustomerIdSource>([](IObjectResolver&) { return MakeStandInCustomerIdSource(); },
                                        Lifetime::Singleton);
    builder.Register<IPlayerDataResolverPopup>(
        [](IObjectResolver& resolver) { return MakeStandInResolverPopup(Optional<Logger>(resolver)); },
        Lifetime::Singleton);
    builder
        .Register<DefaultConfigurationDataProvider<Configuration::StorageConfiguration>>(Lifetime::Singleton)
        .As<Commons::Configuration::IConfigurationDataProvider<Configuration::StorageConfiguration>>();
    builder
        .Register<DefaultConfigurationDataProvider<Configuration::PlayerDataHeuristicsConfiguration>>(Lifetime::Singleton)
        .As<Commons::Configuration::IConfigurationDataProvider<Configuration::PlayerDataHeuristicsConfiguration>>();
    builder
        .Register<StorageControllerErrorHandler>(
            [](IObjectResolver& resolver) {
                return std::make_shared<StorageControllerErrorHandler>(
                    Optional<Logger>(resolver), resolver.Resolve<IStoragePopups>(),
                    resolver.Resolve<Commons::Configuration::IConfigurationDataProvider<Configuration::StorageConfiguration>>(),
                    resolver.Resolve<ICustomerIdSource>());
            },
            Lifetime::Singleton)
        .As<IStorageControllerErrorHandler>();
    // Until the player storage facade is built, the controller itself serves it.
    builder
        .Register<StorageController>(
            [](IObjectResolver& resolver) {
                auto controller = std::make_shared<StorageController>(
                    resolver.Resolve<LocalClientStorageProvider>(), resolver.Resolve<StorageProvider>(),
                    MakeStandInVersionInformation(Engine::Application::Version()), MakeStandInPatchSources(),
                    Optional<Commons::ServerTime::IServerTime>(resolver),
                    resolver.Resolve<IStorageControllerErrorHandler>(), Optional<Logger>(resolver),
                    Optional<GameStates::IEventManager>(resolver));
                controller->SetConflictResolver(Optional<PlayerDataMergeResolverWithFallback>(resolver));
                return controller;
            },
            Lifetime::Singleton)
        .AsSelf()
        .As<IStorageController>()
        .As<IPlayerStorageController>();
    builder
        .Register<UserPublicDataProvider>(
            [](IObjectResolver& resolver) {
                return std::make_shared<UserPublicDataProvider>(
                    [] { return UserPublicDataSource::VantorWithTezraServerFallback; }, resolver.Resolve<StorageProvider>(),
                    Optional<Commons::ServerTime::IServerTime>(resolver), MakeStandInStorageGateway());
            },
            Lifetime::Singleton)
        .As<IUserPublicDataProvider>();
    builder
        .Register<Player::Initializers::HashedFileSystemInitializer>(
            [](IObjectResolver& resolver) {
                // The tuning record's DisableHashedFileSystem, built in as set.
                return std::make_shared<Player::Initializers::HashedFileSystemInitializer>(
                    Optional<Logger>(resolver), resolver.Resolve<IObjectStore>(),
                    Optional<GameStates::IEventManager>(resolver), [] { return true; },
                    resolver.Resolve<IStoragePopups>(), resolver.Resolve<LocalClientStorageProvider>(),
                    resolver.Resolve<ICustomerIdSource>());
            },
            Lifetime::Transient)
        .AsImplementedInterfaces();
}

void PlayerInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Storage::PlayerDataMergeResolverWithFallback>(Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .AsImplementedInterfaces();
    builder.Register<Player::Initializers::PlayerDataMergeResolverInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
    builder.Register<Player::Initializers::PlayerControllerInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
    builder.Register<StandInPlayerDataProvider>(Runtime::DI::Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<StandInPlayerController>(Runtime::DI::Lifetime::Singleton).AsImplementedInterfaces();
    BackendPlayerInstaller().Install(builder);
}

void BackendPlayerInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Player::Initializers::BackendPlayerInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

void PlayerAgeInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void GameDataInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<StandInGameDataProvider>(Runtime::DI::Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<Player::GameDataInitializer>(Runtime::DI::Lifetime::Transient).AsImplementedInterfaces();
}

void ReportingInstaller::Install(Runtime::DI::IContainerBuilder&) {}

}  // namespace Brask::Tezra::Player::Wirework

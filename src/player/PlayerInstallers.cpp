#include "player/PlayerInstallers.h"

#include "backend/compliance/ConsentsAdapter.h"
#include "backend/config/AppConfigProvider.h"
#include "bootstrap/BootstrappingConfiguration.h"
#include "bootstrap/haptics/HapticsConfiguration.h"
#include "bootstrap/ports/backend/IdfaServices.h"
#include "bootstrap/ports/player/ApplicationConfiguration.h"
#include "bootstrap/ports/player/GameDataInitializer.h"
#include "player/PlayerInitializers.h"
#include "player/PlayerStandIns.h"
#include "player/config/DefaultConfigurationDataProvider.h"
#include "runtime/di/IContainerBuilder.h"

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

void StorageInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Player::Initializers::HashedFileSystemInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

void PlayerInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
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

void PlayerAgeInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Commons::Vantor::ConsentsAdapter>(Runtime::DI::Lifetime::Singleton)
        .As<Commons::Vantor::IConsentsAdapter>();
}

void GameDataInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Commons::Vantor::VantorAppConfigProvider>(Runtime::DI::Lifetime::Singleton)
        .As<Commons::Vantor::IAppConfigProvider>();
    builder.Register<StandInGameDataProvider>(Runtime::DI::Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<Player::GameDataInitializer>(Runtime::DI::Lifetime::Transient).AsImplementedInterfaces();
}

void ReportingInstaller::Install(Runtime::DI::IContainerBuilder&) {}

}  // namespace Brask::Tezra::Player::Wirework

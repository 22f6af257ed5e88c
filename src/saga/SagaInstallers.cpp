#include "saga/SagaInstallers.h"

#include "commons/assets/IAssetLoader.h"
#include "runtime/di/IContainerBuilder.h"
#include "saga/SagaInitializers.h"
#include "saga/levels/LevelCatalogue.h"

namespace Brask::Tezra::Saga::Wirework {

void SagaQuestsInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void SagaAnnouncementInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void SagaMapEventControllerInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void SagaChapterNameOverridesInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void PigFightInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Saga::Initializers::PigFightInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

void PigsTreasureTroveInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Saga::Initializers::PigsTreasureTroveInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

void NewThingIntroInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void EnergyInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void SagaWinningStreakInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void LevelCatalogueInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<LevelCatalogue>(Runtime::DI::Lifetime::Singleton).AsSelf().AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::Saga::Wirework

#include "saga/SagaInstallers.h"

#include <memory>
#include <tuple>
#include <vector>

#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "game/ports/saga/LevelOverrides.h"
#include "runtime/Exception.h"
#include "runtime/di/EntryPoints.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"
#include "saga/SagaInitializers.h"
#include "saga/levels/LevelCatalogue.h"

namespace Brask::Tezra::Saga::Wirework {

namespace {

// The launch's override swap over the container's level catalogue. The catalogue is taken from
// the container only when there is something to replace, so a launch without overrides does not
// read the level files for it. Once its scope has ended a swap fails.
class ContainerLevelOverrides final : public ILevelOverrides {
public:
    explicit ContainerLevelOverrides(Runtime::DI::IObjectResolver& resolver) : m_resolver(&resolver) {}

    void Detach() { m_resolver = nullptr; }

    void ReplaceLevels(const std::vector<LevelDefinition>& levels) override {
        if (m_resolver == nullptr) {
            throw Runtime::InvalidOperationException("The level overrides came after the level catalogue was gone.");
        }
        if (levels.empty()) return;
        m_resolver->Resolve<LevelCatalogue>()->ReplaceLevels(&levels);
    }

private:
    Runtime::DI::IObjectResolver* m_resolver;
};

// Once the container is built, the launch finds the override swap in the service locator (it reads
// the downloaded overrides frames later, after its start-up wait); the swap leaves the locator
// with the container.
class StoreLevelOverrides final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<Runtime::DI::IObjectResolver&>;
    explicit StoreLevelOverrides(Runtime::DI::IObjectResolver& resolver)
        : m_overrides(std::make_shared<ContainerLevelOverrides>(resolver)) {}
    ~StoreLevelOverrides() override {
        m_overrides->Detach();
        if (::ServiceLocator<ILevelOverrides>::Service() == m_overrides) {
            ::ServiceLocator<ILevelOverrides>::SetService(nullptr);
        }
    }
    void Start() override { ::ServiceLocator<ILevelOverrides>::SetService(m_overrides); }

private:
    std::shared_ptr<ContainerLevelOverrides> m_overrides;
};

}  // namespace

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
    builder.RegisterEntryPoint<StoreLevelOverrides>();
}

}  // namespace Brask::Tezra::Saga::Wirework

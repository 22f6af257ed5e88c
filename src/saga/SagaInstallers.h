#pragma once
// The installers of the saga map, its events, energy and streak, each called once with the
// container builder by the composition root or by the installer that runs it. For now they register
// the start-up units of their features and the stand-ins that start-up already asks for (some
// register nothing); the saga map, its events, energy and streak fill in the rest.

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::Saga::Wirework {

class SagaQuestsInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

// The free gacha a rewarded video earns (SagaMapGachaRewardedAdService, as itself and in the service
// locator while the container lives); making it clears the flags a previous game left.
class SagaMapAdRewardsInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class SagaAnnouncementInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

// The saga map event hub (as itself, its energy cost modifier and the map's and the run's views of
// it) and the events' status notifier, one each for the application; the events' player-state
// analytics, one per scope.
class SagaMapEventControllerInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class SagaChapterNameOverridesInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class PigFightInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class PigsTreasureTroveInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class NewThingIntroInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

// Saga energy's analytics, provider and controller, one each for the application, as themselves.
class EnergyInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class SagaWinningStreakInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

// The level catalogue read from the shipped level files, one for the application, as itself, as
// the level lookups of the run (ILevelCatalogue, ILevelTypeCatalogue), the themes
// (IThemeResources) and the bird tutorials' levels (ITutorialLevels); it follows the saga map
// configuration's alternative chapters. The launch's override swap over it (ILevelOverrides), the
// game data provider's level resources (ILevelResourcesSource) and the run's star thresholds
// (IStarThresholds) are in the service locator while the container lives.
class LevelCatalogueInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Saga::Wirework

/*
 * Registers the level services with the container as singletons and sets the factory for shootable
 * predictions, which is kept outside the container and builds a new object on each call.
 */
#include "game/level/LevelInstallers.h"

#include <memory>

#include "bootstrap/SceneBundleLoader.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "commons/assets/IAssetDownloader.h"
#include "commons/assets/IAssetLoader.h"
#include "game/level/LevelOverrides.h"
#include "game/level/ShootablePrediction.h"
#include "game/objects/pigs/WeightedPigListLoader.h"
#include "player/sections/game/level/config/LevelOverrideConfiguration.h"
#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Level {

void InstallLevelServices(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::Lifetime;
    builder.Register<LevelTerrainLoader>(Lifetime::Singleton).AsSelf();
    // The plain loader above is registered under its own type alone, so here a request for
    // ILevelTerrainLoader leads to this one, which takes the plain loader as a constructor
    // argument and hands the scene work on to it.
    builder.Register<OverridableLevelTerrainLoader>(Lifetime::Singleton).AsSelf().AsImplementedInterfaces();
    builder.Register<LevelsDownloader>(Lifetime::Singleton).AsSelf();
    // The pig-slot filler reads the rooms' weighted pig lists through it.
    builder.Register<Objects::WeightedPigListLoader>(Lifetime::Singleton).AsImplementedInterfaces();
    // Every trajectory marker forecasts with its own prediction.
    Run::SetShootablePredictionFactory([] { return std::make_unique<Run::ShootablePrediction>(); });
}

}  // namespace Brask::Tezra::Level

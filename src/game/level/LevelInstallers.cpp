#include "game/level/LevelInstallers.h"

#include "bootstrap/SceneBundleLoader.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "commons/assets/IAssetDownloader.h"
#include "game/level/LevelOverrides.h"
#include "player/sections/game/level/config/LevelOverrideConfiguration.h"
#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Level {

void InstallLevelServices(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::Lifetime;
    builder.Register<LevelTerrainLoader>(Lifetime::Singleton).AsSelf();
    builder.Register<OverridableLevelTerrainLoader>(Lifetime::Singleton).AsSelf().AsImplementedInterfaces();
    builder.Register<LevelsDownloader>(Lifetime::Singleton).AsSelf();
}

}  // namespace Brask::Tezra::Level

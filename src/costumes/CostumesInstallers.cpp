#include "costumes/CostumesInstallers.h"

#include <memory>

#include "bootstrap/commons/engine/IPlayerPrefs.h"
#include "bootstrap/commons/engine/PlayerPrefsAdapter.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/assets/IAssetLoader.h"
#include "costumes/CostumeController.h"
#include "costumes/evolution/EvolutionController.h"
#include "costumes/hat_shop/HatShopSeasonPass.h"
#include "costumes/released/CostumeCache.h"
#include "costumes/released/ReleasedCostumeController.h"
#include "costumes/slingshot/CostumeSlingshotUpgradeController.h"
#include "costumes/standins/NoCostumesWorn.h"
#include "costumes/tiers/CostumeTierProvider.h"
#include "player/controller/IGameDataProvider.h"
#include "player/document/PlayerProgress.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"
#include "server/model/costumes/BirdId.h"

namespace Brask::Tezra::Costumes::Wirework {

namespace {

template <class T>
std::shared_ptr<T> Optional(Runtime::DI::IObjectResolver& resolver) {
    std::shared_ptr<T> service;
    resolver.TryResolve(service);
    return service;
}

std::shared_ptr<CostumeController> CreateCostumeController(Runtime::DI::IObjectResolver& resolver) {
    CostumeControllerServices services;
    services.MasterData = resolver.Resolve<Player::IGameDataProvider>();
    services.CostumeData = resolver.Resolve<CostumeDataProvider>();
    services.ServerTime = Optional<Commons::ServerTime::IServerTime>(resolver);
    services.AssetLoader = Optional<Brask::Frameworks::Assets::IAssetLoader>(resolver);
    services.ReleasedCostumes = resolver.Resolve<IReleasedCostumeController>();
    services.LocalizationOverride = Optional<ICostumeLocalizationOverrideController>(resolver);
    services.Events = Optional<Events::IEventController>(resolver);
    services.TierProvider = resolver.Resolve<CostumeTierProvider>();
    services.EventBus = Optional<GameStates::IEventManager>(resolver);
    services.Logger = Optional<Commons::Logging::IDebugLogger>(resolver);
    services.BirdIds = Optional<GameServer::Common::Models::Costumes::IBirdIdRepository>(resolver);
    services.Progress = Optional<Commons::Persistence::IPersistentDataProvider<Player::PlayerProgress>>(resolver);
    services.CostumeLoader = Optional<ICostumeLoader>(resolver);
    services.Localization = Optional<Frameworks::Localization::ILocalizationAdapter>(resolver);
    services.LineUpBirdScale = Optional<Flock::Birds::IBirdScaleConfigurationProvider>(resolver);
    if (!services.LineUpBirdScale)
        services.LineUpBirdScale = std::make_shared<Flock::Birds::BirdScaleConfigurationProvider>();
    return std::make_shared<CostumeController>(std::move(services), resolver.Resolve<EvolutionController>());
}

}  // namespace

void HatShopInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using namespace HatShop::SeasonPass;
    builder.Register<CollectCostumesFromSetActionEvaluator>(Runtime::DI::Lifetime::Transient).AsImplementedInterfaces();
    builder.Register<CompleteCostumeSetActionEvaluator>(Runtime::DI::Lifetime::Transient).AsImplementedInterfaces();
    builder.Register<UpgradeHatsActionEvaluator>(Runtime::DI::Lifetime::Transient).AsImplementedInterfaces();
    builder.Register<HatOpenableFeature>(Runtime::DI::Lifetime::Transient).AsImplementedInterfaces();
}

void CostumesInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // The device's preferences, through the container's adapter when it has one.
    builder
        .Register<CostumeCache>(
            [](Runtime::DI::IObjectResolver& resolver) {
                std::shared_ptr<Commons::Stagebind::IPlayerPrefs> prefs =
                    Optional<Commons::Stagebind::IPlayerPrefs>(resolver);
                if (!prefs) prefs = std::make_shared<Commons::Stagebind::PlayerPrefsAdapter>();
                return std::make_shared<CostumeCache>(std::move(prefs));
            },
            Runtime::DI::Lifetime::Singleton)
        .As<ICostumeCache>();
    builder.Register<ReleasedCostumeController>(Runtime::DI::Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<CostumeTierProvider>(Runtime::DI::Lifetime::Singleton).AsSelf().AsImplementedInterfaces();
    builder.Register<EvolutionController>(Runtime::DI::Lifetime::Singleton).AsSelf().AsImplementedInterfaces();
    builder.Register<CostumeController>(&CreateCostumeController, Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .AsImplementedInterfaces();
    builder.Register<CostumeSlingshotUpgradeController>(Runtime::DI::Lifetime::Transient)
        .As<ICostumeSlingshotUpgradeController>();
    builder.Register<NoCostumesWorn>(Runtime::DI::Lifetime::Singleton).As<IEquippedCostumeProvider>();
}

}  // namespace Brask::Tezra::Costumes::Wirework

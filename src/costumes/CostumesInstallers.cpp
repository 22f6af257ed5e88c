/*
 * Describes to the container how each costume service is built; the factories given here run when
 * a service is resolved, not during Install. They fetch what they require with Resolve and what
 * may be unregistered with Optional, which yields null. Resolving the costume controller pulls in
 * the rest of the chain: the released costumes, the tier provider, the evolution controller and
 * the costume loader, which in turn needs the asset controller. The hat queries and the offers'
 * tier question sit on top and share that one controller.
 */
#include "costumes/CostumesInstallers.h"

#include <memory>

#include "bootstrap/commons/engine/IPlayerPrefs.h"
#include "bootstrap/commons/engine/PlayerPrefsAdapter.h"
#include "bootstrap/commons/helpers/AssetDataDownloader.h"
#include "bootstrap/commons/helpers/AsyncAssetBundleLoader.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/localization/LocalizationHelper.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/platform/CloudAssetLoader.h"
#include "commons/assets/IAssetDownloader.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/assets/IRemoteRepositoryFilePathProvider.h"
#include "commons/assets/OverridableAssetProvider.h"
#include "costumes/CostumeController.h"
#include "costumes/CostumeLibraryInitializer.h"
#include "costumes/assets/AssetBundleCostumeReader.h"
#include "costumes/assets/CloudCostumeLoader.h"
#include "costumes/assets/CostumeAssetController.h"
#include "costumes/assets/VantorCostumeLoader.h"
#include "costumes/customisation/FlockCostumeCustomizations.h"
#include "costumes/evolution/EvolutionController.h"
#include "costumes/evolution/purchase/EvolutionDirectPurchaseFactory.h"
#include "costumes/hat_shop/HatShopSeasonPass.h"
#include "costumes/hats/HatQueries.h"
#include "costumes/hat_shop/more_options/HatShopMoreOptionsLauncher.h"
#include "costumes/released/CostumeCache.h"
#include "costumes/released/ReleasedCostumeController.h"
#include "costumes/slingshot/CostumeSlingshotUpgradeController.h"
#include "costumes/texts/LocalizationOverrideController.h"
#include "costumes/tiers/CostumeTierProvider.h"
#include "flock/costumes/CostumeTiers.h"
#include "player/controller/IGameDataProvider.h"
#include "player/document/PlayerProgress.h"
#include "runtime/Exception.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"
#include "server/model/costumes/BirdId.h"
#include "store/ports/offers/OfferCostumeTiers.h"

namespace Brask::Tezra::Costumes::Wirework {

namespace {

using Runtime::DI::Lifetime;

// Fetches a service that may not be registered. The outcome of TryResolve is not looked at,
// because the pointer starts out null and a caller sees from it whether anything was found. Use
// Resolve instead for a service the caller cannot work without.
template <class T>
std::shared_ptr<T> Optional(Runtime::DI::IObjectResolver& resolver) {
    std::shared_ptr<T> service;
    resolver.TryResolve(service);
    return service;
}

// The offers' one-hat-left question, answered by the costume controller.
class OfferCostumeTiers final : public Offers::IOfferCostumeTiers {
public:
    explicit OfferCostumeTiers(std::shared_ptr<CostumeController> costumes) : m_costumes(std::move(costumes)) {}
    bool AllButOnePartOwned(int32_t costumeTier) override {
        // The offers' port speaks in plain integers. The cast only changes the type and looks
        // nothing up, so the number given by the offers reaches the controller as it is.
        return m_costumes->AllButOnePartOwned(static_cast<CostumeController::CostumeTierId>(costumeTier));
    }

private:
    std::shared_ptr<CostumeController> m_costumes;
};

}  // namespace

void HatShopInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using namespace HatShop::SeasonPass;
    // None of these six is registered with AsSelf, so consumers reach them through the interfaces
    // they implement and not by class name.
    builder.Register<CollectCostumesFromSetActionEvaluator>(Lifetime::Transient).AsImplementedInterfaces();
    builder.Register<CompleteCostumeSetActionEvaluator>(Lifetime::Transient).AsImplementedInterfaces();
    builder.Register<UpgradeHatsActionEvaluator>(Lifetime::Transient).AsImplementedInterfaces();
    builder.Register<HatOpenableFeature>(Lifetime::Transient).AsImplementedInterfaces();
    builder.Register<CollectCostumeSetQuestLocalizer>(Lifetime::Transient).AsImplementedInterfaces();
    builder.Register<CompleteCostumeSetQuestLocalizer>(Lifetime::Transient).AsImplementedInterfaces();

    // The direct evolution purchase and the more-options popup, each built from its collaborators.
    using namespace Evolution;
    // EvolutionDirectPurchaseFactoryServices::Resolve gathers the factory's collaborators from the
    // container, so this registration does not have to list them.
    builder
        .Register<EvolutionDirectPurchaseFactory>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<EvolutionDirectPurchaseFactory>(
                    EvolutionDirectPurchaseFactoryServices::Resolve(resolver));
            },
            Lifetime::Singleton)
        .AsSelf();
    // AsSelf refers to the type named in Register, here the interface, and that is the type the
    // data provider's factory below resolves. The lambda spells out its return type because
    // make_shared alone would give a pointer to the concrete adapter.
    builder
        .Register<IEvolutionDirectPurchaseFactoryAdapter>(
            [](Runtime::DI::IObjectResolver& resolver) -> std::shared_ptr<IEvolutionDirectPurchaseFactoryAdapter> {
                return std::make_shared<EvolutionDirectPurchaseFactoryAdapter>(
                    resolver.Resolve<EvolutionDirectPurchaseFactory>());
            },
            Lifetime::Singleton)
        .AsSelf();
    // Each request makes a new data provider through the shared adapter, so the adapter and the
    // purchase factory behind it are still built only once.
    builder
        .Register<IEvolutionDirectPurchaseDataProvider>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return resolver.Resolve<IEvolutionDirectPurchaseFactoryAdapter>()->CreatePurchaseDataProvider();
            },
            Lifetime::Transient)
        .AsSelf();
    builder
        .Register<HatShop::MoreOptionsPopup::HatShopMoreOptionsLauncher>(
            &HatShop::MoreOptionsPopup::HatShopMoreOptionsLauncher::Create, Lifetime::Transient)
        .AsSelf();
}

// CostumesInstaller::Install runs this installer itself. A composition root that installs
// CostumesInstaller should not add this one too, or the same services would be registered twice.
void CostumesLegacyInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // The device's preferences, through the container's adapter when it has one.
    builder
        .Register<CostumeCache>(
            [](Runtime::DI::IObjectResolver& resolver) {
                std::shared_ptr<Commons::Stagebind::IPlayerPrefs> prefs =
                    Optional<Commons::Stagebind::IPlayerPrefs>(resolver);
                // With no adapter in the container the cache gets one of its own, so ICostumeCache
                // can be resolved either way. The fallback is not registered, so another service
                // asking for IPlayerPrefs still finds none.
                if (!prefs) prefs = std::make_shared<Commons::Stagebind::PlayerPrefsAdapter>();
                return std::make_shared<CostumeCache>(std::move(prefs));
            },
            Lifetime::Singleton)
        .As<ICostumeCache>();
    CreateReleasedCostumeController(builder);
    CreateCostumeTierProvider(builder);
    CreateCostumeTierController(builder);
}

void CostumesLegacyInstaller::CreateReleasedCostumeController(Runtime::DI::IContainerBuilder& builder) {
    // Reachable by interface only. The factories of the tier controller, the costume loader and
    // the costume controller all resolve IReleasedCostumeController and, as it is a singleton,
    // work on the same instance.
    builder.Register<ReleasedCostumeController>(Lifetime::Singleton).AsImplementedInterfaces();
}

void CostumesLegacyInstaller::CreateCostumeTierProvider(Runtime::DI::IContainerBuilder& builder) {
    // AsSelf is needed beside the interfaces because the factories of the tier controller and the
    // costume controller both resolve the concrete CostumeTierProvider.
    builder.Register<CostumeTierProvider>(Lifetime::Singleton).AsSelf().AsImplementedInterfaces();
}

void CostumesLegacyInstaller::CreateCostumeTierController(Runtime::DI::IContainerBuilder& builder) {
    builder
        .Register<CostumeTierController>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<CostumeTierController>(resolver.Resolve<CostumeTierProvider>(),
                                                               resolver.Resolve<IReleasedCostumeController>());
            },
            Lifetime::Singleton)
        .AsSelf();
}

// Builds two loaders, one inside the other: the VantorCostumeLoader is handed to the
// CloudCostumeLoader, and only the outer one is returned to the container. The asset loader, the
// cloud assets and the logger may be null here and are passed on as they are; the released
// costumes, the asset controller and the downloader are required.
std::shared_ptr<ICostumeLoader> CostumesInstaller::CreateCostumeLoader(Runtime::DI::IObjectResolver& resolver) {
    auto released = resolver.Resolve<IReleasedCostumeController>();
    auto assetController = resolver.Resolve<Assets::CostumeAssetController>();
    auto assetLoader = Optional<Brask::Frameworks::Assets::IAssetLoader>(resolver);
    auto downloader = resolver.Resolve<Brask::Frameworks::Assets::AssetBundles::IAssetDownloader>();
    auto cloudAssets = Optional<Platform::ICloudAssetLoader>(resolver);
    auto logger = Optional<Commons::Logging::IDebugLogger>(resolver);
    auto dataDownloader = std::make_shared<Commons::Assets::AssetDataDownloader>(cloudAssets, logger);
    // Takes copies of the released costumes and the asset loader, because the outer loader needs
    // both again below. Moving either of them here would leave the outer loader with a null
    // pointer.
    auto vantor = std::make_shared<Assets::VantorCostumeLoader>(
        assetLoader, std::move(dataDownloader), std::make_shared<Assets::AssetBundleCostumeReader>(), released,
        std::make_shared<Commons::AssetBundles::AsyncAssetBundleLoader>(), logger);
    return std::make_shared<Assets::CloudCostumeLoader>(assetLoader, std::move(downloader), std::move(assetController),
                                                        std::move(released), std::move(vantor));
}

std::shared_ptr<ICostumeMaterialLoader> CostumesInstaller::CreateCostumeMaterialLoader(
    Runtime::DI::IObjectResolver& resolver) {
    // Casts the singleton loader instead of building another, so sets and materials come from one
    // object: the controller's CostumeLoader and MaterialLoader point to the same instance. The
    // cast shares ownership and gives null when the loader's class does not implement the material
    // port, which the next line turns into an error at resolve time.
    auto materials = std::dynamic_pointer_cast<ICostumeMaterialLoader>(resolver.Resolve<ICostumeLoader>());
    if (!materials) throw Runtime::InvalidOperationException("The costume loader serves no materials");
    return materials;
}

// Members filled through Optional are null when the container lacks the service, so code in the
// controller that uses them has to allow for that. Whatever is resolved here is built before the
// controller exists, so none of it may ask for CostumeController while it is being constructed.
std::shared_ptr<CostumeController> CostumesInstaller::CreateCostumeController(Runtime::DI::IObjectResolver& resolver) {
    CostumeControllerServices services;
    services.MasterData = resolver.Resolve<Player::IGameDataProvider>();
    services.CostumeData = resolver.Resolve<CostumeDataProvider>();
    services.ServerTime = Optional<Commons::ServerTime::IServerTime>(resolver);
    services.AssetLoader = Optional<Brask::Frameworks::Assets::IAssetLoader>(resolver);
    services.ReleasedCostumes = resolver.Resolve<IReleasedCostumeController>();
    services.Events = Optional<Events::IEventController>(resolver);
    services.TierProvider = resolver.Resolve<CostumeTierProvider>();
    services.EventBus = Optional<GameStates::IEventManager>(resolver);
    services.Logger = Optional<Commons::Logging::IDebugLogger>(resolver);
    services.BirdIds = Optional<GameServer::Common::Models::Costumes::IBirdIdRepository>(resolver);
    services.Progress = Optional<Commons::Persistence::IPersistentDataProvider<Player::PlayerProgress>>(resolver);
    services.CostumeLoader = resolver.Resolve<ICostumeLoader>();
    services.MaterialLoader = resolver.Resolve<ICostumeMaterialLoader>();
    services.Localization = Optional<Frameworks::Localization::ILocalizationAdapter>(resolver);
    // The costume texts go through a localisation modifier of the controller's own.
    if (services.Localization) {
        // Reads the Localization, MasterData, Logger and CostumeLoader members filled above, so
        // this block has to stay below them; placed earlier it would hand over null pointers.
        services.LocalizationOverride = std::make_shared<Texts::CostumeLocalizationOverrideController>(
            std::make_shared<Frameworks::Localization::LocalizationHelper>(services.Localization),
            Optional<Platform::ICloudAssetLoader>(resolver), services.MasterData, services.Logger,
            services.CostumeLoader);
    } else {
        // Without a localisation adapter there is nothing to build the helper on. The empty
        // variant keeps LocalizationOverride non-null in both cases.
        services.LocalizationOverride = std::make_shared<Texts::EmptyCostumeLocalizationOverrideController>();
    }
    // Built directly and not resolved, so a registration of this type in the container would have
    // no effect on the controller.
    services.LineUpBirdScale = std::make_shared<Flock::Birds::BirdScaleConfigurationProvider>();
    return std::make_shared<CostumeController>(std::move(services), resolver.Resolve<EvolutionController>());
}

void CostumesInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // Registers the released costumes and the tier provider, which the loader and controller
    // factories below cannot do without.
    CostumesLegacyInstaller().Install(builder);
    // AsSelf is needed because CreateCostumeController resolves the class itself and not one of
    // its interfaces.
    builder.Register<EvolutionController>(Lifetime::Singleton).AsSelf().AsImplementedInterfaces();
    builder
        .Register<Assets::CostumeAssetController>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // The overridable asset provider is required, while the bundle presence check is
                // given a null path provider when none is registered.
                return std::make_shared<Assets::CostumeAssetController>(
                    resolver.Resolve<Brask::Frameworks::Assets::AssetBundles::OverridableAssetProvider>(),
                    std::make_shared<Assets::DeviceCostumeBundlePresence>(
                        Optional<Brask::Frameworks::FileSystem::IRemoteRepositoryFilePathProvider>(resolver)));
            },
            Lifetime::Singleton)
        .AsSelf();
    // Has to remain a singleton: the material loader's factory casts whatever this registration
    // returns, and with a new loader per request the sets and their materials would come from
    // different objects.
    builder.Register<ICostumeLoader>(&CostumesInstaller::CreateCostumeLoader, Lifetime::Singleton).AsSelf();
    builder.Register<ICostumeMaterialLoader>(&CostumesInstaller::CreateCostumeMaterialLoader, Lifetime::Singleton)
        .AsSelf();
    builder.Register<CostumeController>(&CostumesInstaller::CreateCostumeController, Lifetime::Singleton)
        .AsSelf()
        .AsImplementedInterfaces();
    // Takes the same controller instance as everyone else, so its answers follow the controller's
    // current state. Only IHatQueries can be resolved, not the class.
    builder
        .Register<CostumeHatQueries>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<CostumeHatQueries>(
                    resolver.Resolve<CostumeController>(),
                    Optional<GameServer::Common::Models::Costumes::IBirdIdRepository>(resolver));
            },
            Lifetime::Singleton)
        .As<IHatQueries>();
    // Resolving this port also resolves the costume controller, so the first request for it builds
    // the controller and its loaders if nothing has done so before.
    builder
        .Register<OfferCostumeTiers>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<OfferCostumeTiers>(resolver.Resolve<CostumeController>());
            },
            Lifetime::Singleton)
        .As<Offers::IOfferCostumeTiers>();
    builder.Register<CostumeSlingshotUpgradeController>(Lifetime::Transient).As<ICostumeSlingshotUpgradeController>();
    builder.Register<FlockCostumeCustomizations>(Lifetime::Singleton).AsImplementedInterfaces();
    // Needs no factory, since the class names its constructor arguments in Dependencies and its
    // port in Interfaces. A new instance per request loses nothing, as it holds only the pointer
    // to the singleton controller.
    builder.Register<Initializers::CostumeLibraryInitializer>(Lifetime::Transient).AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::Costumes::Wirework

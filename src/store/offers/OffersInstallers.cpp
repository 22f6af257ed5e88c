#include "store/offers/OffersInstallers.h"

#include <limits>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "commons/system/ServiceLocator.h"
#include "bootstrap/commons/engine/RandomAdapter.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/commons/helpers/ISpriteAssetDownloader.h"
#include "game/ports/saga/EnergyServices.h"
#include "game/run/setup/EnergyRules.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/PlayerController.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"
#include "runtime/di/EntryPoints.h"
#include "saga/energy/SagaEnergy.h"
#include "store/billing/IPaymentService.h"
#include "store/billing/LoyaltyProgramController.h"
#include "store/billing/PaymentControllerEvents.h"
#include "store/offers/OfferController.h"
#include "store/offers/OfferRuleSources.h"
#include "store/offers/OffersInitializers.h"
#include "store/ports/offers/OfferCostumeTiers.h"
#include "store/ports/pet/HatchlingStarvingStatus.h"

namespace Brask::Tezra::Offers::Wirework {

namespace {

template <class T>
std::shared_ptr<T> Optional(Runtime::DI::IObjectResolver& resolver) {
    std::shared_ptr<T> service;
    resolver.TryResolve(service);
    return service;
}

// The start-up actions and the delayed purchases find the controller through the service locator.
class OfferControllerServiceLocator final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<OfferController>>;
    explicit OfferControllerServiceLocator(std::shared_ptr<OfferController> controller)
        : m_controller(std::move(controller)) {}
    void Start() override { ::ServiceLocator<IOfferController>::SetService(m_controller); }

private:
    std::shared_ptr<OfferController> m_controller;
};

}  // namespace

void OffersInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::IObjectResolver;
    using Runtime::DI::Lifetime;
    builder.Register<IOfferRuleSources>(
        [](IObjectResolver& resolver) {
            OfferRuleSources::Services services;
            services.Player = resolver.Resolve<Player::PlayerController>();
            services.LevelInfo = Optional<Levels::ILevelInfoProvider>(resolver);
            services.Energy = Optional<Saga::Energy::EnergyProvider>(resolver);
            services.CostumeInventory = Optional<Costumes::IReadOnlyCostumeInventoryController>(resolver);
            services.Evolutions = Optional<Costumes::IEvolutionController>(resolver);
            services.CostumeTiers = Optional<IOfferCostumeTiers>(resolver);
            services.Hatchling = Optional<IHatchlingStarvingStatus>(resolver);
            services.Random = std::make_shared<Commons::Stagebind::RandomAdapter>();
            return std::make_shared<OfferRuleSources>(std::move(services));
        },
        Lifetime::Singleton);
    builder
        .Register<OfferController>(
            [](IObjectResolver& resolver) {
                OfferController::Services services;
                services.Rules = resolver.Resolve<IOfferRuleSources>();
                services.Storage = resolver.Resolve<Commons::Persistence::IPlayerDataStorageController>();
                services.OfferConfiguration = resolver.Resolve<OfferConfigurationProvider>();
                services.ServerTime = resolver.Resolve<Commons::ServerTime::IServerTime>();
                services.PaymentConfiguration = resolver.Resolve<OfferController::PaymentConfigurationProvider>();
                services.PaymentService = resolver.Resolve<Payment::IPaymentService>();
                services.OfferData = resolver.Resolve<OfferDataProvider>();
                services.Logger = Optional<Commons::Logging::IDebugLogger>(resolver);
                services.Events = resolver.Resolve<GameStates::IEventManager>();
                services.LoyaltyProgram = Optional<LoyaltyProgram::LoyaltyProgramController>(resolver);
                services.TweakData =
                    Optional<Commons::Configuration::IConfigurationDataProvider<Configuration::TweakDataConfiguration>>(
                        resolver);
                services.AssetDownloader = Optional<Commons::Assets::ISpriteAssetDownloader>(resolver);
                return std::make_shared<OfferController>(std::move(services));
            },
            Lifetime::Singleton)
        .AsSelf()
        .As<IOfferController>();
    builder.RegisterEntryPoint<OfferControllerServiceLocator>();
    builder.Register<Offers::Initializers::OfferControllerInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::Offers::Wirework

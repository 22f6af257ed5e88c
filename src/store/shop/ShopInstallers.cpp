/*
 * Tells the dependency container how to build the shop services, their lifetimes and the types
 * they are found under. Installing only records registrations; the factory lambdas resolve their
 * dependencies later, when an instance is built. Those dependencies may therefore come from other
 * installers, as the payment service and the server time do here, provided they are registered by
 * then. The purchase history has one more route: a start-up entry point copies it into the global
 * service locator for code that does not use the container.
 */
#include "store/shop/ShopInstallers.h"

#include "backend/vantor/ISessionManager.h"
#include "backend/vantor/SessionAdapters.h"
#include "commons/system/ServiceLocator.h"
#include "player/controller/PlayerController.h"
#include "runtime/di/EntryPoints.h"
#include "runtime/di/IContainerBuilder.h"
#include "store/shop/InGameCurrencyPlayerStateAnalytics.h"
#include "server/client/gateway/IApiGatewayClientProvider.h"
#include "server/client/gateway/ShopClients.h"
#include "store/shop/PlayerResources.h"
#include "store/shop/PurchaseHistoryService.h"
#include "store/shop/IAPLastEntryPointController.h"
#include "store/shop/PinnedDailyDealHandler.h"
#include "store/shop/BundleProviderFactory.h"
#include "store/shop/PurchasedProductProvider.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "player/sections/store/shop/config/GemShopConfiguration.h"
#include "store/billing/IPaymentService.h"
#include "store/shop/GemShopFactory.h"

namespace Brask::Tezra::Shop::Wirework {

void GemShopInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // Stateless: each opening binds the services it needs when it starts.
    builder
        .Register<GemShopFactory>([](Runtime::DI::IObjectResolver&) { return std::make_shared<GemShopFactory>(); },
                                  Runtime::DI::Lifetime::Singleton)
        .As<IGemShopFactory>()
        .AsSelf();
    // Found only by its concrete type, and shared, so everyone who resolves it works on the same
    // handler.
    builder.Register<GemShop::PinnedDailyDeal::PinnedDailyDealHandler>(Runtime::DI::Lifetime::Singleton).AsSelf();
    // The opposite case: it is exposed only as a player state plugin, and each resolution makes a
    // new one. Code that asks for the concrete type is not served by this registration.
    builder.Register<Inventories::Analytics::InGameCurrencyPlayerStateAnalytics>(Runtime::DI::Lifetime::Transient)
        .As<Analytics::IPlayerStateAnalyticsPlugin>();
}

void ShopInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // One for the application: the analytics hub writes it on every shop screen and reads it when
    // a purchase completes.
    builder.Register<IAPLastEntryPointController>(Runtime::DI::Lifetime::Singleton).AsSelf();
}

void PlayerResourceInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::Lifetime;
    // The repository and the arena coins controller are singletons, so every consumer sees the
    // same instance whichever of its interfaces it asks for. The setter, mapper and uploader below
    // are transient: two consumers get two objects, so state kept in one is not seen by the other.
    builder.Register<PlayerResources::OfflinePlayerResourceRepository>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<PlayerResources::ArenaCoins::ArenaCoinsController>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<PlayerResources::Inventories::OfflinePlayerResourceHttpSetter>(Lifetime::Transient)
        .AsImplementedInterfaces();
    builder.Register<PlayerResources::Inventories::WalletResourcesMapper>(Lifetime::Transient)
        .AsImplementedInterfaces();
    builder.Register<PlayerResources::Inventories::PlayerResourcesUploader>(Lifetime::Transient)
        .AsImplementedInterfaces();
}

namespace {

// Bridges the container and the global service locator. It has no other work: the container hands
// it the history, and Start publishes it.
class PurchaseHistoryServiceLocator final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<IPurchaseHistoryService>>;
    explicit PurchaseHistoryServiceLocator(std::shared_ptr<IPurchaseHistoryService> history)
        : m_history(std::move(history)) {}
    // Until this has run, the locator does not hold the history from this container, so earlier
    // start-up code should take it by injection.
    void Start() override { ::ServiceLocator<IPurchaseHistoryService>::SetService(m_history); }

private:
    std::shared_ptr<IPurchaseHistoryService> m_history;
};

}  // namespace

void PurchaseHistoryInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // One instance serves the locator, the purchased product provider and the bundle factory, so a
    // purchase recorded in it is visible to all three. AsSelf also lets it be resolved by its
    // concrete type.
    builder.Register<PurchaseHistoryService>(Runtime::DI::Lifetime::Singleton).AsImplementedInterfaces().AsSelf();
    // Without this entry point the history could still be injected, but the service locator would
    // not be given it.
    builder.RegisterEntryPoint<PurchaseHistoryServiceLocator>();
    // The product choice's purchase queries, fresh for each user; and the bundle chooser's factory,
    // whose choosers show a buyer BundleAmount bundles.
    builder
        .Register<PurchasedProductProvider>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // Runs again for each resolution because of the transient lifetime, yet the
                // purchase history passed in is the shared singleton.
                return std::make_shared<PurchasedProductProvider>(
                    resolver.Resolve<Payment::IPaymentService>(),
                    resolver.Resolve<PurchasedProductProvider::GemShopDataProvider>(),
                    resolver.Resolve<Commons::ServerTime::IServerTime>(), resolver.Resolve<IPurchaseHistoryService>());
            },
            Runtime::DI::Lifetime::Transient)
        .As<IPurchasedProductProvider>();
    builder.Register<Shops::Gems::Products::BundleProviderFactory>(
        [](Runtime::DI::IObjectResolver& resolver) {
            // Resolved once and given to both the bundle amount provider and the factory, so the
            // two read the same configuration provider.
            auto configuration = resolver.Resolve<PurchasedProductProvider::GemShopDataProvider>();
            // As a singleton the factory keeps the services it was first built with, including the
            // player controller; they are not resolved again for later choosers.
            return std::make_shared<Shops::Gems::Products::BundleProviderFactory>(
                std::make_shared<Shops::Gems::Products::GemShopBundleAmountProvider>(configuration), configuration,
                resolver.Resolve<Payment::IPaymentService>(), resolver.Resolve<IPurchaseHistoryService>(),
                resolver.Resolve<Commons::ServerTime::IServerTime>(), resolver.Resolve<Player::PlayerController>());
        },
        Runtime::DI::Lifetime::Singleton);
}

}  // namespace Brask::Tezra::Shop::Wirework

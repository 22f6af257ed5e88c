/*
 * Tells the container how to build the billing, payment, subscription, loyalty, piggy bank and
 * DirurEzor services. BillingSystemInstaller is the main entry: it registers the delayed purchase
 * parts and the billing adapter, then runs the payment, purchase history and shop installers on
 * the same builder. Most registrations are factories that run when a service is resolved, taking
 * required services with Resolve and those that may be absent with Optional. Small startable
 * classes then publish some singletons in the service locator for code that is not built by
 * injection. Services that come up later than their user are read from the locator inside
 * callbacks, at each call.
 */
#include "store/billing/BillingInstallers.h"

#include "store/billing/FeathersQuests.h"

#include "backend/compliance/ConsentsAdapter.h"
#include "backend/compliance/PaymentServicesAct.h"
#include "backend/compliance/ports/UIPorts.h"
#include "backend/ports/store/PaymentController.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "player/sections/store/billing/config/BillingConfiguration.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/localization/ILocale.h"
#include "commons/system/ServiceLocator.h"
#include "player/controller/PlayerController.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"
#include "runtime/di/EntryPoints.h"
#include "backend/session/TEZRACloud.h"
#include "backend/vantor/ISessionManager.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "player/controller/IGameDataProvider.h"
#include "store/billing/IDelayedPurchaseBillingConsumer.h"
#include "ui/ports/shell/StartScreenActions.h"
#include "store/billing/BillingInitializers.h"
#include "store/billing/DirurEzorController.h"
#include "store/ports/competitive/ScoreTournamentController.h"
#include "player/account/BackendPlayerController.h"
#include "server/client/gateway/IApiGatewayClientProvider.h"
#include "runtime/Exception.h"
#include "store/billing/DelayedPurchaseBillingConsumer.h"
#include "store/billing/DelayedPurchaseCache.h"
#include "store/billing/PurchaseLedger.h"
#include "store/billing/PiggyBankViews.h"
#include "store/offers/OfferPurchaseIntent.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardUtility.h"
#include "runtime/tasks/FireAndForget.h"
#include "bootstrap/commons/time/ILocalTime.h"
#include "player/document/Wallet.h"
#include "store/billing/BillingService.h"
#include "store/billing/PaymentController.h"
#include "store/billing/ServerProducts.h"
#include "store/ports/season_pass/SeasonPassPurchase.h"
#include "backend/compliance/ports/shop/PurchaseHistory.h"
#include "bootstrap/commons/engine/IPlayerPrefs.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/sections/store/shop/config/GemShopConfiguration.h"
#include "backend/ports/store/ServerProducts.h"
#include "store/billing/VantorBillingFactory.h"
#include "store/billing/IAPDisable.h"
#include "store/billing/PaymentServiceActFactories.h"
#include "store/shop/ShopInstallers.h"
#include "store/billing/LoyaltyProgramController.h"
#include "store/shop/LoyaltyScreens.h"
#include "store/billing/LoyaltySystem.h"
#include "store/shop/BundleProviderFactory.h"
#include "store/billing/ProductMetadataProvider.h"
#include "store/billing/SubscriptionController.h"
#include "store/shop/SubscriptionCooldown.h"
#include "bootstrap/commons/persistence/IPlayerDataStorageController.h"
#include "player/document/PlayerProgress.h"
#include "player/document/SmallSections.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/sections/events/core/config/DailyChallengeConfiguration.h"
#include "player/sections/store/shop/config/GemShopConfiguration.h"

namespace Brask::Tezra::BillingSystem::Wirework {

// Registered only under the interfaces it implements, so it cannot be resolved by its own class;
// each resolve gets a new evaluator.
void FeathersInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Feathers::SeasonPass::FeathersCollectQuestEvaluator>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

void AQBInstaller::Install(Runtime::DI::IContainerBuilder&) {}

namespace {

// Resolves a service that may be absent. The pointer starts as null and stays so when the
// container has nothing to put in it, so whatever receives the result has to accept null. The
// template sits in an unnamed namespace, yet the loyalty and payment namespaces below can name it,
// as they are in the same translation unit.
template <class T>
std::shared_ptr<T> Optional(Runtime::DI::IObjectResolver& resolver) {
    std::shared_ptr<T> service;
    resolver.TryResolve(service);
    return service;
}

// Once the container is built, the spending features that templates make find the handler factory
// and the feature checker through the service locator.
class StorePaymentServiceActServices final : public Runtime::DI::IStartable {
public:
    using FeatureChecker = ::Brask::Tezra::Compliance::PaymentServicesAct::PaymentServiceActFeatureChecker;
    using HandlerFactory = ::Brask::Tezra::Compliance::PaymentServicesAct::UI::ConfirmationHandlerFactory;
    using NoticeProvider = ::Brask::Tezra::Compliance::PaymentServicesAct::PaymentServiceActNoticeProvider;
    using PresenterFactory = ::Brask::Tezra::Compliance::PaymentServicesAct::UI::IConfirmationPresenterFactory;
    using Dependencies = std::tuple<std::shared_ptr<FeatureChecker>, std::shared_ptr<NoticeProvider>,
                                    std::shared_ptr<PresenterFactory>, std::shared_ptr<HandlerFactory>>;
    // Dependencies lists the same four types in the same order as these parameters; change the two
    // together.
    StorePaymentServiceActServices(std::shared_ptr<FeatureChecker> featureChecker,
                                   std::shared_ptr<NoticeProvider> noticeProvider,
                                   std::shared_ptr<PresenterFactory> presenterFactory,
                                   std::shared_ptr<HandlerFactory> handlerFactory)
        : m_featureChecker(std::move(featureChecker)),
          m_noticeProvider(std::move(noticeProvider)),
          m_presenterFactory(std::move(presenterFactory)),
          m_handlerFactory(std::move(handlerFactory)) {}
    // The four types are registered as singletons in PaymentServiceActInstaller, so code that
    // looks them up here and code that has them injected share the same objects.
    void Start() override {
        ::ServiceLocator<FeatureChecker>::SetService(m_featureChecker);
        // The act's link button and the purchase flow read these two from the locator.
        ::ServiceLocator<NoticeProvider>::SetService(m_noticeProvider);
        ::ServiceLocator<PresenterFactory>::SetService(m_presenterFactory);
        ::ServiceLocator<HandlerFactory>::SetService(m_handlerFactory);
    }

private:
    std::shared_ptr<FeatureChecker> m_featureChecker;
    std::shared_ptr<NoticeProvider> m_noticeProvider;
    std::shared_ptr<PresenterFactory> m_presenterFactory;
    std::shared_ptr<HandlerFactory> m_handlerFactory;
};

// The subscription badges' factory finds the controller through the service locator once the
// container is built.
class SubscriptionControllerServiceLocator final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<Player::Ports::ISubscriptionController>>;
    explicit SubscriptionControllerServiceLocator(std::shared_ptr<Player::Ports::ISubscriptionController> controller)
        : m_controller(std::move(controller)) {}
    // The locator is keyed by type, and the controller is stored under the interface: a lookup by
    // the concrete SubscriptionController would not find it.
    void Start() override { ::ServiceLocator<Player::Ports::ISubscriptionController>::SetService(m_controller); }

private:
    std::shared_ptr<Player::Ports::ISubscriptionController> m_controller;
};

// The subscriptions: the gem letter's cooldown first, the claim time by default; the season pass's
// quest handler when one is registered.
void InstallSubscriptions(Runtime::DI::IContainerBuilder& builder) {
    namespace Cooldown = ::Brask::Tezra::Shops::Gems::Subscription::Cooldown;
    using Payment::Subscription::SubscriptionController;
    // Transient, but the only use here is in the singleton factory below, so the gem letter
    // handler keeps the one provider it was given.
    builder.Register<::Code::System::Payment::ProductMetadataProvider>(Runtime::DI::Lifetime::Transient)
        .As<::Code::System::Payment::IProductMetadataProvider>();
    builder
        .Register<SubscriptionController>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // One clock is shared by the controller, the gem letter handler and the default
                // handler, so that a cooldown and the claim it guards are judged by the same time.
                auto serverTime = resolver.Resolve<Commons::ServerTime::IServerTime>();
                auto logger = Optional<Commons::Logging::IDebugLogger>(resolver);
                // Handlers for particular cooldowns go in this list; the fallback is not part of
                // it and is passed on its own below. A new special case is added here, and its
                // place in the list is the place in which the controller receives it.
                std::vector<std::shared_ptr<Cooldown::ISubscriptionCooldownHandler>> handlers{
                    std::make_shared<Cooldown::GemLetterCooldownHandler>(
                        serverTime, resolver.Resolve<::Code::System::Payment::IProductMetadataProvider>(), logger)};
                return std::make_shared<SubscriptionController>(
                    serverTime, resolver.Resolve<SubscriptionController::ProgressProvider>(),
                    resolver.Resolve<Commons::Persistence::IPlayerDataStorageController>(),
                    resolver.Resolve<SubscriptionController::GemShopConfigurationProvider>(),
                    resolver.Resolve<SubscriptionController::DailyChallengeConfigurationProvider>(),
                    std::move(handlers), std::make_shared<Cooldown::DefaultCooldownHandler>(serverTime),
                    Optional<::Brask::Tezra::Shops::Gems::Subscription::ISubscriptionQuestHandler>(resolver), logger);
            },
            Runtime::DI::Lifetime::Singleton)
        .As<Player::Ports::ISubscriptionController>()
        .AsSelf();
    // The entry point takes the controller as a dependency, so starting the container also creates
    // the controller, even if nothing else has asked for it yet.
    builder.RegisterEntryPoint<SubscriptionControllerServiceLocator>();
}

}  // namespace

// Registers the payment services act parts as singletons, from the feature checker up to the
// handler factory. The popup stack, the player transactions and the locale belong to other
// installers and are taken as optional, so this installer also works in a container that lacks
// them, up to the moment a popup is needed.
void PaymentServiceActInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using namespace ::Brask::Tezra::Compliance::PaymentServicesAct;
    namespace Psa = ::Brask::Tezra::Compliance::PaymentServicesAct::UI;
    builder.Register<PaymentServiceActFeatureChecker>(Runtime::DI::Lifetime::Singleton).AsSelf();
    builder.Register<PaymentServiceActNoticeProvider>(Runtime::DI::Lifetime::Singleton).AsSelf();
    // The popup stack is the composition root's; in a container without one a confirmation that
    // must be shown fails with a clear error.
    builder.Register<Psa::IConfirmationPresenterFactory>(
        [](Runtime::DI::IObjectResolver& resolver) {
            return std::make_shared<Psa::ConfirmationPresenterFactory>(
                Optional<::Brask::Tezra::UI::Ports::IPopupStack>(resolver),
                Optional<Player::IPlayerTransactions>(resolver));
        },
        Runtime::DI::Lifetime::Singleton);
    // Unlike the confirmation presenter factory, this one is not published by
    // StorePaymentServiceActServices, so its users must get it from the container.
    builder.Register<IPsaGemInfoPresenterFactory>(
        [](Runtime::DI::IObjectResolver& resolver) {
            return std::make_shared<Psa::PsaGemInfoPresenterFactory>(
                Optional<::Brask::Tezra::UI::Ports::IPopupStack>(resolver),
                Optional<Player::IPlayerTransactions>(resolver), Optional<Frameworks::Localization::ILocale>(resolver));
        },
        Runtime::DI::Lifetime::Singleton);
    // Built from the same checker and presenter factory that are published in the locator, so a
    // handler and a direct lookup agree on whether the feature applies.
    builder.Register<Psa::ConfirmationHandlerFactory>(
        [](Runtime::DI::IObjectResolver& resolver) {
            return std::make_shared<Psa::ConfirmationHandlerFactory>(
                resolver.Resolve<PaymentServiceActFeatureChecker>(),
                resolver.Resolve<Psa::IConfirmationPresenterFactory>());
        },
        Runtime::DI::Lifetime::Singleton);
    builder.RegisterEntryPoint<StorePaymentServiceActServices>();
}

}  // namespace Brask::Tezra::BillingSystem::Wirework

namespace Brask::Tezra::LoyaltyProgram::Wirework {

// The dependencies run one way: the loyalty system uses the popup launcher and the controller, the
// launcher uses the controller, and the controller uses neither. Giving the controller one of the
// other two would close a circle that the container cannot build. The payment controller takes the
// loyalty controller as optional, so payments can be resolved without this installer.
void LoyaltySystemInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using BillingSystem::Wirework::Optional;
    builder
        .Register<LoyaltyProgramController>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<LoyaltyProgramController>(
                    resolver.Resolve<LoyaltyProgramController::LoyaltyDataProvider>(),
                    resolver.Resolve<LoyaltyProgramController::TweakDataProvider>(),
                    resolver.Resolve<GameStates::IEventManager>(), Optional<Commons::Logging::IDebugLogger>(resolver));
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf();
    // The points-gained popup of the loyalty screens, on the UI core's popup stack.
    builder
        .Register<::Brask::Tezra::LoyaltyProgram::UI::LoyaltyInfoPopupLauncher>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // The controller is required here, and being a singleton it is the same one the
                // loyalty system below works on, so the popup and the points it reports come from
                // one state.
                return std::make_shared<::Brask::Tezra::LoyaltyProgram::UI::LoyaltyInfoPopupLauncher>(
                    resolver.Resolve<LoyaltyProgramController>(), resolver.Resolve<GameStates::IEventManager>());
            },
            Runtime::DI::Lifetime::Singleton)
        .As<ILoyaltyInfoPopupLauncher>();
    // Without a popup the points are still given.
    builder
        .Register<LoyaltySystem>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<LoyaltySystem>(
                    Optional<ILoyaltyInfoPopupLauncher>(resolver), resolver.Resolve<GameStates::IEventManager>(),
                    resolver.Resolve<LoyaltyProgramController>(), Optional<Commons::Logging::IDebugLogger>(resolver));
            },
            Runtime::DI::Lifetime::Singleton)
        .As<ILoyaltySystem>()
        .AsSelf();
}

}  // namespace Brask::Tezra::LoyaltyProgram::Wirework

namespace Brask::Tezra::BillingSystem::Wirework {

// Registers the whole billing flow. The order of these statements does not decide what a factory
// can find, since factories run only when something is resolved, after all installers have added
// their parts. The services taken with Resolve but not registered here, such as the player
// controller, the server time and the event manager, have to come from other installers of the
// same container.
void BillingSystemInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    namespace DelayedPurchase = ::Core::BillingSystem::DelayedPurchase;
    // This must stay a singleton. DelayedPurchaseCacheInitializer receives it through its
    // interface, casts it back to the adapter and puts the chosen cache inside; with one adapter
    // per resolve, the cache would land in an object that nobody else holds.
    builder.Register<DelayedPurchase::DelayedPurchaseCacheAdapter>(Runtime::DI::Lifetime::Singleton)
        .AsImplementedInterfaces();
    builder.Register<BillingSystem::Initializers::DelayedPurchaseCacheInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
    // A singleton too, because DelayedPurchaseBillingConsumerInitializer sets the payment
    // listeners on the instance it is given, and other users of the interface must reach that same
    // consumer.
    builder.Register<DelayedPurchase::DelayedPurchaseBillingConsumer>(Runtime::DI::Lifetime::Singleton)
        .AsImplementedInterfaces();
    builder
        .Register<BillingSystem::Initializers::DelayedPurchaseBillingConsumerInitializer>(
            Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
    // The purchase ledger, over the same section, whether the delayed-purchase flow is on or off.
    builder.Register<DelayedPurchase::PurchaseLedger>(Runtime::DI::Lifetime::Singleton).AsSelf();
    // The billing adapter over the hub's billing service, rebuilt when the hub's session is reset.
    builder
        .Register<BillingSystem::IVantorBillingProvider>(
            [](Runtime::DI::IObjectResolver& resolver) {
                std::shared_ptr<Commons::Vantor::TEZRACloud> hub = resolver.Resolve<Commons::Vantor::TEZRACloud>();
                // The callback holds the hub, not a billing service, and asks it at each call.
                // After a session reset the next call therefore gets the hub's current service,
                // where a stored pointer would still lead to the old one.
                return std::make_shared<BillingSystem::VantorBillingFactory>(
                    [hub] { return hub->GetOrCreateBillingService(); },
                    resolver.Resolve<BillingSystem::VantorBillingFactory::ConfigurationProvider>());
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf();
    // Reachable only as the payment service interface, which is how the payment controller's
    // factory asks for it.
    builder.Register<BillingSystem::BillingService>(Runtime::DI::Lifetime::Singleton).As<Payment::IPaymentService>();
    // Each of these installers is a temporary that is gone at the end of its statement, while the
    // factories it adds live on in the container. Such a factory must not capture the installer's
    // `this`.
    Payment::Wirework::PaymentInstaller().Install(builder);
    Payment::Wirework::PaymentSystemInstaller().Install(builder);
    Shop::Wirework::PurchaseHistoryInstaller().Install(builder);
    Shop::Wirework::ShopInstaller().Install(builder);
    // The piggy bank's controller is made in the late group, before the start screen delivers.
    builder
        .Register<PiggyBank::PiggyBankInitializer>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // Collects what every piggy bank controller will need. The callbacks set below
                // capture resolved services by value and never the resolver, which is a reference
                // parameter of this factory, while the callbacks are called long after the factory
                // has returned.
                PiggyBank::PiggyBankController::Services controller;
                controller.LocalTime = resolver.Resolve<Commons::LocalTime::ILocalTime>();
                controller.Configuration = resolver.Resolve<
                    Commons::Configuration::IConfigurationDataProvider<PiggyBank::PiggyBankConfiguration>>();
                controller.EventManager = resolver.Resolve<GameStates::IEventManager>();
                // One object fills two roles: it takes the purchases and raises the payment
                // events, so the piggy bank hears about the very payments it starts.
                auto payments = resolver.Resolve<Payment::PaymentController>();
                controller.PaymentController = payments;
                controller.PaymentEvents = payments;
                controller.Data =
                    resolver
                        .Resolve<Commons::Persistence::IPersistentDataProvider<PiggyBank::PiggyBankPersistentData>>();
                auto storage = resolver.Resolve<Commons::Persistence::IPlayerDataStorageController>();
                controller.SaveToLocalStorage = [storage] { storage->SaveToLocalStorage(); };
                // The player is looked up at each call, so a controller published after this
                // factory ran is still found. Without a player the answer is 0, the same as for a
                // player whose last unlocked run is 0.
                controller.LastRunUnlocked = [] {
                    auto player = ::ServiceLocator<Player::PlayerController>::Service();
                    return player ? player->LastRunUnlocked() : 0;
                };
                controller.StoreOfferIntent = [](const std::string& offerId, const std::string& offerProductId,
                                                 const std::string& paymentProductId) {
                    Offers::OfferPurchaseIntent::StoreIntent(offerId, offerProductId, paymentProductId);
                };
                PiggyBank::PiggyBankFactoryServices services;
                // The lambda keeps its own copy of the filled services, so each call makes a fresh
                // controller over the same shared objects. Set the fields of `controller` above
                // this line: a later change would not reach the copy.
                services.CreateController = [controller] {
                    return std::make_shared<PiggyBank::PiggyBankController>(controller);
                };
                // The same ledger that the payment controller writes to and
                // DelayedPurchaseCacheInitializer trims at start-up, so a claim is checked against
                // the purchases recorded there.
                auto ledger = resolver.Resolve<DelayedPurchase::PurchaseLedger>();
                auto rewards = resolver.Resolve<Rewards::IRewardSystem>();
                // A claim object is made for each call and keeps no state between calls; what has
                // to last is in the ledger. The claim decides whether to call the credit callback
                // and with how many gems, and its result goes back to the caller unchanged.
                services.ClaimDelivery = [ledger, rewards](const std::string& productId) {
                    PiggyBank::PiggyBankDeliveryClaim claim(ledger, [rewards](int32_t gems) {
                        Rewards::RewardList credit;
                        Rewards::RewardUtility::AddHardCurrencyToRewardList(
                            gems, credit, Rewards::RewardModels::RewardSource::Bundle);
                        // The credit callback returns nothing and cannot await, so the reward task
                        // is let go with Forget. The result of ClaimDelivery can therefore come
                        // back before the gems are in the wallet, and code that follows must not
                        // read the balance as already raised.
                        Runtime::Forget(rewards->GiveRewardsAsync(
                            std::move(credit), Rewards::RewardModels::RewardSource::Bundle, {}, -1, nullptr, true));
                    });
                    return claim.Claim(productId);
                };
                // There are two steps that can be missing, the player and the player's wallet, and
                // either gives 0. A caller cannot tell an empty wallet from one that is not loaded
                // yet.
                services.WalletGems = [] {
                    auto player = ::ServiceLocator<Player::PlayerController>::Service();
                    auto wallet = player ? player->GetWallet() : nullptr;
                    return wallet ? wallet->Gems : 0;
                };
                return std::make_shared<PiggyBank::PiggyBankInitializer>(std::move(services));
            },
            Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::BillingSystem::Wirework

namespace Brask::Tezra::Payment::Wirework {

using ::Brask::Tezra::BillingSystem::Wirework::Optional;

void PaymentInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // A new instance for each resolve, so nothing set on one is seen by another user.
    builder.Register<IAPDisable>(Runtime::DI::Lifetime::Transient).AsSelf();
}

namespace {

// Once the container is built, the payment controller adapter finds the controller through the
// service locator.
class PaymentControllerServiceLocator final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<PaymentController>>;
    explicit PaymentControllerServiceLocator(std::shared_ptr<PaymentController> controller)
        : m_controller(std::move(controller)) {}
    // Stored under the interface, as the locator is keyed by type; lookups must ask for
    // Store::IPaymentController, not for the concrete class.
    void Start() override { ::ServiceLocator<Store::IPaymentController>::SetService(m_controller); }

private:
    std::shared_ptr<PaymentController> m_controller;
};

}  // namespace

// Registers the payment controller and what it is built from. Resolving the controller only
// constructs it: the voucher processors are attached and the controller is started later, by
// PaymentControllerInitializer in the late initialization group. Code that gets the controller
// before then holds one that has not been started.
void PaymentSystemInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::IObjectResolver;
    using Runtime::DI::Lifetime;
    // The game server's products, also the session's and the player data's view of them.
    builder.Register<ServerProductController>(Lifetime::Singleton)
        .AsSelf()
        .As<IFoodProductProvider>()
        .As<Store::IServerProductUpdate>()
        .As<Player::Ports::IServerProductController>();
    // Transient, but the payment controller's factory runs once, so that controller keeps a single
    // filter provider for its whole life.
    builder.Register<IProductFilterProvider>(
        [](IObjectResolver& resolver) {
            // No offer counts as active until the offers' controller answers it.
            return std::make_shared<PlayerProductFilterProvider>(resolver.Resolve<Player::PlayerController>(), nullptr);
        },
        Lifetime::Transient);
    BillingSystem::Wirework::InstallSubscriptions(builder);
    builder
        .Register<PaymentController>(
            [](IObjectResolver& resolver) {
                PaymentController::Services services;
                services.Player = resolver.Resolve<Player::PlayerController>();
                services.PaymentService = resolver.Resolve<IPaymentService>();
                services.GemShopConfiguration = resolver.Resolve<PaymentController::GemShopSection>();
                services.TweakDataConfiguration = resolver.Resolve<PaymentController::TweakDataSection>();
                services.ProductFilterProvider = resolver.Resolve<IProductFilterProvider>();
                services.PurchaseLedger = resolver.Resolve<::Core::BillingSystem::DelayedPurchase::PurchaseLedger>();
                services.ServerTime = resolver.Resolve<Commons::ServerTime::IServerTime>();
                services.EventManager = resolver.Resolve<GameStates::IEventManager>();
                // Required here, although the subscription and loyalty factories accept a missing
                // logger; a container that resolves payments has to register one.
                services.Logger = resolver.Resolve<Commons::Logging::IDebugLogger>();
                // From here on the services may be absent. Each field is then left null, and the
                // payment controller has to check it before use.
                services.PurchaseHistoryService = Optional<Shop::IPurchaseHistoryService>(resolver);
                services.LoyaltyProgram = Optional<LoyaltyProgram::LoyaltyProgramController>(resolver);
                // The factory is optional, not the provider itself: when it is registered, Create
                // runs once and the payment controller keeps the result; otherwise BundleProvider
                // stays as it was default-made.
                if (auto bundles = Optional<Shops::Gems::Products::BundleProviderFactory>(resolver)) {
                    services.BundleProvider = bundles->Create();
                }
                services.PlayerPrefs = Optional<Commons::Stagebind::IPlayerPrefs>(resolver);
                // This one instance answers for the class and for all the interfaces listed below.
                // The listeners set up by the delayed purchase consumer, the piggy bank's events
                // and the locator's entry depend on that; a second registration of the class would
                // split them between two controllers.
                return std::make_shared<PaymentController>(std::move(services));
            },
            Lifetime::Singleton)
        .AsSelf()
        .As<Store::IPaymentController>()
        .As<Store::IPaymentControllerInitialization>()
        .As<Store::IPaymentControllerEvents>()
        .As<Store::Billing::IProductPriceLookup>();
    builder.RegisterEntryPoint<PaymentControllerServiceLocator>();
    // The processors in the order they are asked: the season pass's (when the season pass is
    // bound), the server products', then those the composition root binds (the clan chests).
    builder
        .Register<Payment::Initializers::PaymentControllerInitializer>(
            [](IObjectResolver& resolver) {
                // The order of this vector is the order in which the processors are attached. With
                // the season pass bound and two processors from the composition root, it holds
                // four: season pass, server products, then those two. With neither, it holds the
                // server products alone.
                std::vector<std::shared_ptr<IVoucherProcessor>> processors;
                if (auto seasonPass = Optional<Store::SeasonPass::ISeasonPassPurchase>(resolver)) {
                    // Made here and not registered, so the ResolveAll call below cannot return it
                    // a second time.
                    processors.push_back(std::make_shared<ServerConsumedVoucherProcessor>(
                        resolver.Resolve<BillingSystem::IVantorBillingProvider>(), std::move(seasonPass),
                        resolver.Resolve<GameStates::IEventManager>(),
                        resolver.Resolve<Commons::Logging::IDebugLogger>()));
                }
                // ServerProductController is registered under several interfaces, but not as
                // IVoucherProcessor. Keep it so: with that interface added, ResolveAll would
                // return it as well and it would be attached twice.
                processors.push_back(resolver.Resolve<ServerProductController>());
                for (auto& processor : resolver.ResolveAll<IVoucherProcessor>()) processors.push_back(processor);
                // The constructor throws if the controller or one of the processors is null, so a
                // bad binding shows when this unit is resolved, not at the first purchase.
                return std::make_shared<Payment::Initializers::PaymentControllerInitializer>(
                    resolver.Resolve<PaymentController>(), std::move(processors));
            },
            Lifetime::Transient)
        .AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::Payment::Wirework

namespace Brask::Tezra::BillingSystem::Wirework {

void DirurEzorInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using AQB::DirurEzor::DirurEzorController;
    builder
        .Register<DirurEzorController>(
            [](Runtime::DI::IObjectResolver& resolver) {
                using Backend = Player::BackendPlayers::BackendPlayerController;
                // The HTTP, storage, shop client and data services are required and resolved now,
                // once; the callbacks further down cover what may not exist yet.
                DirurEzorController::Services services;
                services.HttpResponseFactory = resolver.Resolve<Online::IHttpResponseFactory>();
                services.PlayerDataStorageController =
                    resolver.Resolve<Commons::Persistence::IPlayerDataStorageController>();
                services.ShopClient = resolver.Resolve<DirurEzorController::ShopClients>();
                services.PersistentDirurEzorData = resolver.Resolve<DirurEzorController::Section>();
                // The backend record and the tournament controller come up after the shop; they
                // are looked up at each use.
                services.BackendLastTransactionId = [] {
                    auto backend = ::ServiceLocator<Backend>::Service();
                    return backend ? backend->LastTransactionid() : 0;
                };
                // Without a backend controller the call does nothing and the coins are not kept
                // for later; the value replaces the stored amount and is not added to it.
                services.SetEagleCoins = [](int32_t coins) {
                    if (auto backend = ::ServiceLocator<Backend>::Service()) backend->OverwriteEagleCoins(coins);
                };
                // The provider is captured, not the flag, so each call reads the configuration as
                // it stands then.
                auto tweaks = resolver.Resolve<
                    Commons::Configuration::IConfigurationDataProvider<Configuration::TweakDataConfiguration>>();
                services.AlwaysOpenShopActive = [tweaks] { return tweaks->GetConfiguration().AlwaysOpenAQBShopActive; };
                // Unlike the two backend callbacks, this one has no fallback value: it throws
                // while no tournament controller is registered. Callers should ask for the season
                // only once that controller is up, or be ready for the exception.
                services.CurrentSeasonId = [] {
                    auto tournaments = ::ServiceLocator<Store::Competitive::IScoreTournamentController>::Service();
                    if (!tournaments)
                        throw Runtime::InvalidOperationException("No score tournament controller is registered.");
                    return tournaments->CurrentSeasonId();
                };
                return std::make_shared<DirurEzorController>(std::move(services));
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf();
}

}  // namespace Brask::Tezra::BillingSystem::Wirework

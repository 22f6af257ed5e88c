/*
 * Registers the season pass's services in the dependency container and puts some of them into the
 * service locator for code that cannot be injected. SeasonPassInstaller::Install runs five
 * registration helpers, then the criteria and rewards installers, and ends with the entry points
 * that work once the container is built. The factory lambdas run when their service is resolved,
 * so they may ask for services registered further down. Lifetimes carry meaning: a singleton is
 * shared state or one common listener, while a transient is made anew for each user.
 */
#include "season_pass/SeasonPassInstallers.h"

#include "backend/compliance/CustomCriteria.h"
#include "backend/session/TEZRACloud.h"
#include "backend/vantor/ISessionManager.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/persistence/IObjectStore.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/ILocalTime.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "rewards/resources/commons/repository/BuiltInRewardRepositories.h"
#include "rewards/resources/commons/repository/IReadOnlyPlayerResourceRepository.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"
#include "runtime/tasks/Task.h"
#include "server/client/blueprints/BlueprintClients.h"
#include "server/client/gateway/IApiGatewayClientProvider.h"
#include "server/client/status/IConnectionChecker.h"
#include "player/sections/season_pass/SeasonPassData.h"
#include "server/ports/season_pass/SeasonPassClient.h"
#include "season_pass/SeasonPassInitializers.h"
#include "season_pass/SeasonPassServices.h"
#include "player/controller/RootPlayerServices.h"
#include "season_pass/api_gateway/PlayerSeasonPassClientProxy.h"
#include "season_pass/core/PlayerSeasonPassCache.h"
#include "season_pass/core/SeasonPassInitializer.h"
#include "season_pass/core/SeasonPassInitializerPorts.h"
#include "season_pass/core/SeasonPassProductIdProvider.h"
#include "season_pass/core/SeasonalBlueprints.h"
#include "season_pass/core/ServerSideQuests.h"
#include "season_pass/rewards/SeasonPassBlueprintStores.h"
#include "season_pass/rewards/SeasonPassSeasonEndChestRewardCalculator.h"
#include "season_pass/core/SeasonTiers.h"
#include "season_pass/game_state/SeasonPassGameState.h"
#include "season_pass/main_screen/MainScreenFactory.h"
#include "store/billing/IAPDisable.h"
#include "season_pass/screens/StorePassPurchasePopups.h"
#include "season_pass/screens/QuestTab.h"
#include "season_pass/screens/QuestTabView.h"
#include "bootstrap/localization/ILocale.h"
#include "ui/ports/shell/StartScreenActions.h"
#include "ui/components/TimeLabels.h"
#include "rewards/resources/commons/http_repositories/PlayerResourceHttpRepositories.h"
#include "commons/system/ServiceLocator.h"
#include "player/controller/PlayerDataController.h"
#include "flock/birds/Sparkles.h"
#include "game/birds/effects/BirdSparklesFactory.h"
#include "rewards/conversion/RewardConversion.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/mapping/RewardMapper.h"
#include "runtime/di/EntryPoints.h"
#include "season_pass/core/SeasonPassPurchaseAvailability.h"
#include "season_pass/end_chest/SeasonEndChest.h"
#include "season_pass/grace/GracePeriodRewards.h"
#include "season_pass/rewards/SeasonPassPassiveRewards.h"
#include "season_pass/rewards/SeasonPassRewardsClaimer.h"
#include "season_pass/sparkles/SeasonPassBirdSparklesProvider.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "player/controller/IGameDataProvider.h"
#include "commons/assets/IRemoteBundledAssetProvider.h"
#include "season_pass/assets/SeasonPassAssets.h"
#include "season_pass/assets/SpriteMaps.h"
#include "season_pass/services/BackButtonHandler.h"
#include "season_pass/services/SeasonPassChestAudio.h"
#include "season_pass/services/SeasonPassConfigurationProvider.h"
#include "commons/filesystem/JsonRepository.h"
#include "season_pass/offline/OfflineQuests.h"
#include "season_pass/quests/QuestActionProcessor.h"
#include "season_pass/quests/QuestRewards.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "rewards/screens/gacha/GachaQuestDescriptionLocalizer.h"
#include "season_pass/quests/QuestDescriptions.h"
#include "season_pass/quests/QuestState.h"
#include "runtime/Exception.h"
#include "season_pass/analytics/QuestAnalytics.h"
#include "season_pass/analytics/SeasonPassAnalytics.h"
#include "season_pass/badges/QuestBadges.h"
#include "season_pass/screens/QuestElements.h"
#include "season_pass/screens/DailyQuestsPanelView.h"
#include "season_pass/screens/ReminderPopupViews.h"
#include "season_pass/screens/SeasonPassStartup.h"
#include "season_pass/start_screen/StartScreenButton.h"
#include "season_pass/store_screens/SeasonPassStoreScreens.h"

namespace Brask::Tezra::SeasonPass::Wirework {

namespace {

// The gateway's current season-pass client, as the proxy reaches it.
class GatewaySeasonPassClients final : public Online::IApiGatewayClientProvider<ApiGateway::IPlayerSeasonPassClient> {
public:
    // Keeps the provider and not a client, so that a client the gateway replaces later is the one
    // handed out from then on.
    explicit GatewaySeasonPassClients(std::shared_ptr<Online::IApiGatewayClientProvider<SeasonPassClient>> provider)
        : m_provider(std::move(provider)) {}
    // The shared pointer converts to the interface it implements and shares ownership; when the
    // gateway has no client, the null passes through and the caller has to expect it.
    std::shared_ptr<ApiGateway::IPlayerSeasonPassClient> GetClient() override { return m_provider->GetClient(); }

private:
    std::shared_ptr<Online::IApiGatewayClientProvider<SeasonPassClient>> m_provider;
};

// The cached player resources, which the rewards publish in the service locator once the session
// has them, read at every call.
class LocatedPlayerResources final : public Tiers::PlayerResources {
public:
    using Resources = Tiers::PlayerResources;
    std::shared_ptr<Brask::Tezra::Resources::Commons::HttpRepositories::PlayerResource> Get(
        const std::string& resourceId) override {
        return Located().Get(resourceId);
    }
    // This is not a coroutine, so Located() runs during the call. Missing resources therefore
    // throw straight at the caller, before there is a task to await.
    Runtime::Task<Brask::Tezra::Resources::Commons::HttpRepositories::PlayerResourcePtr> GetAsync(
        std::string resourceId) override {
        return Located().GetAsync(std::move(resourceId));
    }
    Brask::Tezra::Resources::Commons::HttpRepositories::PlayerResourceList GetAll() override {
        return Located().GetAll();
    }
    Runtime::Task<Brask::Tezra::Resources::Commons::HttpRepositories::PlayerResourceList> GetAllAsync() override {
        return Located().GetAllAsync();
    }

private:
    // A missing service is an error and not an empty answer, so a caller that comes too early
    // cannot mistake it for a player who owns nothing.
    static Resources& Located() {
        auto resources = ::ServiceLocator<Resources>::Service();
        if (!resources) throw Runtime::InvalidOperationException("The player resources are not available yet");
        return *resources;
    }
};

// Once the container is built, the season pass's services that cannot be injected go into the
// service locator: the seasons for the reward hand-outs, the bird sparkles for a run's bird
// effects, and the quest action processor for the reporters that locate it (reward classes,
// gachas, spells, feathers), the quest completion mark for the daily-quest toast and the start
// screen's season-pass button factory. Each is taken out again on destruction when it is still
// the located one.
class PublishSeasonPassServices final : public Runtime::DI::IStartable {
public:
    using Seasons = SeasonPass::ISeasonalBlueprintProvider;
    using Sparkles = Gameplay::VFX::BirdSparklesFactory;
    using QuestActions = SeasonPass::IQuestActionProcessor;
    using QuestCompleted = SeasonPass::ISeasonPassQuestCompletedEventHandler;
    using ButtonFactory = SeasonPass::StartScreen::StartScreenButtonControllerFactory;
    using Dependencies = std::tuple<std::shared_ptr<Blueprints::SeasonalBlueprintProvider>,
                                    std::shared_ptr<Gameplay::VFX::IBirdSparklesProvider>,
                                    std::shared_ptr<Quests::OfflineQuestActionProcessor>,
                                    std::shared_ptr<QuestCompleted>, std::shared_ptr<ButtonFactory>>;
    // Constructing this publishes nothing; that waits for Start. The sparkles provider is wrapped
    // in a factory made here, while the other services are kept as they come. The quest actions
    // are asked for as the offline wrapper, so code that locates IQuestActionProcessor goes
    // through the wrapper and not the plain processor.
    PublishSeasonPassServices(std::shared_ptr<Blueprints::SeasonalBlueprintProvider> seasons,
                              std::shared_ptr<Gameplay::VFX::IBirdSparklesProvider> sparkles,
                              std::shared_ptr<Quests::OfflineQuestActionProcessor> questActions,
                              std::shared_ptr<QuestCompleted> questCompleted, std::shared_ptr<ButtonFactory> buttons)
        : m_seasons(std::move(seasons)),
          m_sparkles(std::make_shared<Sparkles>(std::move(sparkles))),
          m_questActions(std::move(questActions)),
          m_questCompleted(std::move(questCompleted)),
          m_buttons(std::move(buttons)) {}
    // Each service is compared before it is cleared because another instance may have published
    // since. For example, if A starts, then B starts and A is destroyed, the locator holds B's
    // services, the comparisons fail and B's stay in place. Clearing without the check would take
    // them away from B's users.
    ~PublishSeasonPassServices() override {
        if (::ServiceLocator<Seasons>::Service() == m_seasons) ::ServiceLocator<Seasons>::SetService(nullptr);
        if (::ServiceLocator<Gameplay::VFX::BirdSparklesFactory>::Service() == m_sparkles)
            ::ServiceLocator<Gameplay::VFX::BirdSparklesFactory>::SetService(nullptr);
        if (::ServiceLocator<QuestActions>::Service() == m_questActions)
            ::ServiceLocator<QuestActions>::SetService(nullptr);
        if (::ServiceLocator<QuestCompleted>::Service() == m_questCompleted)
            ::ServiceLocator<QuestCompleted>::SetService(nullptr);
        if (::ServiceLocator<ButtonFactory>::Service() == m_buttons)
            ::ServiceLocator<ButtonFactory>::SetService(nullptr);
    }
    // Overwrites whatever was located before under these types without keeping it, so the
    // destructor leaves an empty slot and does not bring an earlier service back.
    void Start() override {
        ::ServiceLocator<Seasons>::SetService(m_seasons);
        ::ServiceLocator<Gameplay::VFX::BirdSparklesFactory>::SetService(m_sparkles);
        ::ServiceLocator<QuestActions>::SetService(m_questActions);
        ::ServiceLocator<QuestCompleted>::SetService(m_questCompleted);
        ::ServiceLocator<ButtonFactory>::SetService(m_buttons);
    }

private:
    // Held under the same interface type that the locator is keyed by, so the destructor can
    // compare the pointers directly. The members also outlive the destructor's body, which still
    // needs them for that comparison.
    std::shared_ptr<Seasons> m_seasons;
    // This instance is made in the constructor and is not registered in the container, so the
    // locator is the way for other code to reach it.
    std::shared_ptr<Sparkles> m_sparkles;
    std::shared_ptr<QuestActions> m_questActions;
    std::shared_ptr<QuestCompleted> m_questCompleted;
    std::shared_ptr<ButtonFactory> m_buttons;
};

// The reward widgets' sprite maps and season assets, for the widgets that locate them; taken out
// again on destruction when still the located ones.
class PublishSeasonPassWidgetServices final : public Runtime::DI::IStartable {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<Assets::SpriteMapProvider>, std::shared_ptr<Assets::SeasonPassAssetProvider>>;
    // As with the class above, taking the services has no outside effect; widgets can locate them
    // only after Start has run.
    PublishSeasonPassWidgetServices(std::shared_ptr<Assets::SpriteMapProvider> spriteMaps,
                                    std::shared_ptr<Assets::SeasonPassAssetProvider> assets)
        : m_spriteMaps(std::move(spriteMaps)), m_assets(std::move(assets)) {}
    // The two slots are checked separately, so if just one of them was replaced in the meantime,
    // the other is still cleared.
    ~PublishSeasonPassWidgetServices() override {
        if (::ServiceLocator<Assets::SpriteMapProvider>::Service() == m_spriteMaps)
            ::ServiceLocator<Assets::SpriteMapProvider>::SetService(nullptr);
        if (::ServiceLocator<Assets::SeasonPassAssetProvider>::Service() == m_assets)
            ::ServiceLocator<Assets::SeasonPassAssetProvider>::SetService(nullptr);
    }
    void Start() override {
        ::ServiceLocator<Assets::SpriteMapProvider>::SetService(m_spriteMaps);
        ::ServiceLocator<Assets::SeasonPassAssetProvider>::SetService(m_assets);
    }

private:
    std::shared_ptr<Assets::SpriteMapProvider> m_spriteMaps;
    // The asset provider is registered as transient, so this is an instance of its own: resolving
    // one elsewhere gives a different object from the located one. The sprite maps are a
    // singleton, and there both routes lead to the same object.
    std::shared_ptr<Assets::SeasonPassAssetProvider> m_assets;
};

}  // namespace

namespace {

// Leaving the pass, the quest progress and go-to, and the quest analytics.
void SeasonPassInstallersRegisterQuestsAndAnalytics(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::Lifetime;
    // 1-3: leaving the pass, quest progress, the go-to of a quest.
    builder.Register<Services::BackButtonHandler>(Lifetime::Transient).AsImplementedInterfaces();
    // Registered under its own type alone, so it has to be asked for by that type and does not
    // turn up among services resolved by an interface.
    builder.Register<Quests::DefaultQuestProgressCalculator>(Lifetime::Transient).AsSelf();
    builder.Register<Quests::FeatureNavigator>(Lifetime::Transient).AsSelf();
    // 4-12: the grace period's controller and the reward and end-chest analytics hear the rewards
    // claimer and come with it from the rewards installer (41); the quest analytics are here.
    builder.Register<Reporting::SeasonPassProgressEventHandler>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<Reporting::SeasonPassQuestClaimingEventHandler>(Lifetime::Singleton).AsImplementedInterfaces();
    // Reachable both by its own type and by its interfaces. As a singleton it is the same object
    // on either route, so what it remembers is not split between two copies.
    builder.Register<Reporting::SeasonPassQuestCompletedEventHandler>(Lifetime::Singleton)
        .AsSelf()
        .AsImplementedInterfaces();
    builder.Register<Reporting::SeasonPassPlayerStateAppender>(Lifetime::Singleton).AsImplementedInterfaces();
}

// The main screen with its rewards tab, the quest sentences and the quest screens.
void SeasonPassInstallersRegisterScreens(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::Lifetime;
    // 13-14: the main screen and its rewards tab.
    builder
        .Register<MainScreen::MainScreenPresenterFactory>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // The factory receives the resolver itself instead of a set of chosen services,
                // unlike the rewards tab's factory below, whose services are all gathered before
                // it is made.
                return std::make_shared<MainScreen::MainScreenPresenterFactory>(resolver);
            },
            Lifetime::Transient)
        .AsSelf()
        .As<Screens::IMainScreenPresenterFactory>();
    builder.Register<MainScreen::RewardsTabPresenterFactory>(
        [](Runtime::DI::IObjectResolver& resolver) {
            // Services fetched with Resolve are required, and the factory cannot be made without
            // them. Those fetched with TryResolve are optional: their pointer stays empty when
            // nothing is registered, and the lines after it either fall back to something else or
            // leave it so.
            MainScreen::RewardsTabPresenterFactory::Services services;
            services.Cache = resolver.Resolve<Players::PlayerSeasonPassCacheController>();
            services.TierController = resolver.Resolve<Tiers::SeasonPassTierController>();
            services.PlayerResources = resolver.Resolve<Tiers::PlayerResources>();
            services.ClaimableRewards = resolver.Resolve<Tiers::SeasonPassClaimableRewardsProvider>();
            services.RewardsClaimer = resolver.Resolve<SeasonPass::Rewards::SeasonPassRewardsClaimer>();
            services.ServerTime = resolver.Resolve<Commons::ServerTime::IServerTime>();
            services.Reader = resolver.Resolve<ApiGateway::IPlayerSeasonPassReader>();
            // Left empty when no such service is registered; there is no fallback for it here.
            resolver.TryResolve(services.OfflineMode);
            std::shared_ptr<Player::IPlayerDataController> playerData;
            resolver.TryResolve(playerData);
            // Without a player data controller SaveDocument is left unset, so the tab has to
            // manage without saving. The closure holds the controller weakly: a tab that lives on
            // does not keep it alive, and once the controller is gone a save quietly does nothing.
            if (playerData)
                services.SaveDocument = [weak = std::weak_ptr<Player::IPlayerDataController>(playerData)] {
                    if (auto data = weak.lock()) data->SaveToLocalStorage();
                };
            resolver.TryResolve(services.IapDisable);
            resolver.TryResolve(services.Logger);
            // The container's logger comes first and the located one is the substitute. The result
            // can still be null when neither place has one.
            if (!services.Logger) services.Logger = ::ServiceLocator<Commons::Logging::IDebugLogger>::Service();
            return std::make_shared<MainScreen::RewardsTabPresenterFactory>(std::move(services));
        },
        Lifetime::Transient);
    // 15-16: the quest sentences; the costume ones come from the costume feature's installer.
    builder.Register<Gachas::GachaQuestDescriptionLocalizer>(Lifetime::Transient).AsImplementedInterfaces();
    builder.Register<Quests::QuestDescriptionLocalizer>(Lifetime::Transient).AsSelf();
    // Transient like the localizers above, so each user that resolves it holds its own instance.
    builder.Register<Quests::SeasonPassLocalizationProvider>(Lifetime::Transient).AsSelf();
    // 17: the quest screens' claims and elements.
    builder.Register<Screens::ClaimHandlerFactory>(Lifetime::Transient).AsSelf();
    builder.Register<Screens::QuestElementFactory>(Lifetime::Transient).AsSelf();
    builder.Register<Screens::QuestTabPresenterFactory>(
        [](Runtime::DI::IObjectResolver& resolver) {
            Screens::QuestTabPresenterFactory::Services services;
            // A reference into services, not a copy: everything set through p is already part of
            // the bundle that is moved into the factory at the end. It must not be used after that
            // move.
            Screens::QuestTabPresenter::Services& p = services.Presenter;
            p.FeatureNavigator = resolver.Resolve<Quests::FeatureNavigator>();
            // Optional, with no fallback: the pointer stays empty when no time label factory is
            // registered.
            resolver.TryResolve(p.TimeLabelPresenterFactory);
            // The same singleton that the rewards tab resolves, so both tabs work on one cached
            // state of the player's pass.
            p.CacheController = resolver.Resolve<Players::PlayerSeasonPassCacheController>();
            p.PlayerResources = resolver.Resolve<Tiers::PlayerResources>();
            p.QuestDescriptionLocalizer = resolver.Resolve<Quests::QuestDescriptionLocalizer>();
            // Comes from the service locator and is read once, when this factory is made. A locale
            // published later is not seen by a factory that already exists; since the factory is
            // transient, the next one resolved reads the locator again.
            p.Locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
            p.ServerTime = resolver.Resolve<Commons::ServerTime::IServerTime>();
            p.TierController = resolver.Resolve<Tiers::SeasonPassTierController>();
            // Transient, so this tab's presenters get a state controller that the other users do
            // not share.
            p.QuestStateController = resolver.Resolve<Quests::QuestStateController>();
            // Unlike the state controller this is a singleton, so the badges shown here come from
            // the same provider that the rest of the application asks.
            p.NotificationBadgeProvider = resolver.Resolve<Badges::QuestNotificationBadgeProvider>();
            p.ElementFactory = resolver.Resolve<Screens::QuestElementFactory>();
            p.DailyQuestLayoutHandler = resolver.Resolve<Badges::DailyQuestLayoutHandler>();
            resolver.TryResolve(p.Logger);
            if (!p.Logger) p.Logger = ::ServiceLocator<Commons::Logging::IDebugLogger>::Service();
            services.ClaimHandlers = resolver.Resolve<Screens::ClaimHandlerFactory>();
            resolver.TryResolve(services.AdvisoryBirds);
            // The locator is asked only when the container has no advisory birds. This order lets
            // a registration in the container win over a located one, and the pointer may still
            // end up null.
            if (!services.AdvisoryBirds)
                services.AdvisoryBirds =
                    ::ServiceLocator<::Brask::Tezra::StartScreen::IAdvisoryBirdPresenterFactory>::Service();
            services.ClaimableRewards = resolver.Resolve<Tiers::SeasonPassClaimableRewardsProvider>();
            return std::make_shared<Screens::QuestTabPresenterFactory>(std::move(services));
        },
        Lifetime::Transient);
}

// The quest state the application shares, the blueprints, the launch and refresh, the tiers,
// the game state, the purchase availability, the configuration and the end chest.
void SeasonPassInstallersRegisterSharedState(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::Lifetime;
    namespace Init = SeasonPass::Client::Initializers;
    // 18: the quest state the application shares.
    builder.Register<Quests::ServerSideQuestProcessor>(Lifetime::Singleton).AsSelf();
    // Must stay a singleton: the rewards tab and the quest tab both resolve it, and with separate
    // instances a change made through one would not reach the other.
    builder.Register<Players::PlayerSeasonPassCacheController>(Lifetime::Singleton).AsSelf();
    builder.Register<Players::PlayerSeasonPassCachePort>(Lifetime::Singleton).AsImplementedInterfaces();
    // One instance for all claims, so any state it keeps about a claim is common to every screen
    // that starts one.
    builder.Register<Quests::QuestClaimingController>(Lifetime::Singleton).AsSelf();
    builder.Register<Quests::QuestRewardsProvider>(Lifetime::Singleton).AsSelf();
    builder.Register<Badges::QuestNotificationBadgeProvider>(Lifetime::Singleton).AsSelf();
    // 19
    builder.Register<Quests::QuestProgressProvider>(Lifetime::Transient).AsSelf();
    // Made anew for each user although the types registered under 18 are shared, so nothing should
    // be stored in it that another screen has to see.
    builder.Register<Quests::QuestStateController>(Lifetime::Transient).AsSelf();
    // 20
    builder.Register<Blueprints::SeasonalBlueprintProvider>(Lifetime::Singleton).AsSelf().AsImplementedInterfaces();
    // 21: one initializer per user: the launch's set-up and the online refresh's check each hold theirs.
    builder.Register<Tiers::SeasonPassClaimableRewardsProvider>(Lifetime::Transient).AsSelf().AsImplementedInterfaces();
    builder.Register<Init::SeasonPassInitializer>(Lifetime::Transient).AsSelf();
    builder.Register<PassState::SeasonPassLauncher>(Lifetime::Transient).AsSelf();
    // Found through its interfaces only, as are the two refresh units below; resolving one of them
    // by its class name would fail.
    builder.Register<Init::LaunchSeasonPass>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<Init::SeasonPassRefreshConfiguration>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<Init::SeasonPassRefreshCheck>(Lifetime::Singleton).AsImplementedInterfaces();
    // 22
    builder.Register<Tiers::SeasonPassTierController>(Lifetime::Singleton).AsSelf();
    // One shared object is enough, because it holds no resources and looks them up at each call.
    // It can therefore be resolved before the session has published any; only a call made that
    // early throws. Both tabs receive it when they ask for Tiers::PlayerResources.
    builder.Register<Tiers::PlayerResources>(
        [](Runtime::DI::IObjectResolver&) { return std::make_shared<LocatedPlayerResources>(); }, Lifetime::Singleton);
    // 23
    builder.Register<PassState::SeasonPassGameState>(Lifetime::Singleton)
        .As<::Brask::Tezra::GameStates::State<::Code::System::GameState>>();
    // 24: the availability provider itself is made over the service locator by its factory; the
    // store screens, the passive rewards and the start-screen button share this one.
    builder.Register<Purchases::SeasonPassPurchaseAvailabilityProvider>(Lifetime::Singleton).AsSelf();
    // 25
    builder.Register<SeasonPass::Configuration::SeasonPassConfigurationProvider>(Lifetime::Transient)
        .AsImplementedInterfaces();
    // 26: the end chest's claimer comes with the rewards installer (41).
    builder.Register<EndChest::CollectedEndSeasonPointsProvider>(Lifetime::Singleton).AsSelf();
    // Both end-chest providers are singletons under their own types, so code that needs the
    // chest's state or its badge asks the same object wherever it runs.
    builder.Register<EndChest::EndChestStateProvider>(Lifetime::Singleton).AsSelf();
    builder.Register<EndChest::NotificationBadgeStateResolverProvider>(Lifetime::Singleton).AsSelf();
}

// The reminder and pass purchase popups, the daily quests, the passive rewards, the deep link,
// the sparkles and the assets.
void SeasonPassInstallersRegisterPopupsAndAssets(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::Lifetime;
    // 27: the start-up reminder's choice and the daily quests' layout.
    builder
        .Register<Screens::DailyQuestsPanelFactory>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // The panel factory collects its own services from the resolver, so a service it
                // needs is added there and not in this lambda.
                return Screens::DailyQuestsPanelFactory::FromContainer(resolver);
            },
            Lifetime::Singleton)
        .AsSelf();
    builder.Register<Screens::ReminderPopupController>(Lifetime::Transient).AsSelf();
    builder.Register<Screens::ReminderPopupProvider>(
        [](Runtime::DI::IObjectResolver& resolver) {
            Screens::ReminderPopupProvider::Services services;
            services.Controller = resolver.Resolve<Screens::ReminderPopupController>();
            services.Configuration = resolver.Resolve<Configuration::ISeasonPassConfigurationProvider>();
            // The daily reminder's factory is made right away, together with the provider, in
            // contrast to the purchase popup's further down.
            std::shared_ptr<Screens::DailyReminderPopupFactory> reminders =
                Screens::DailyReminderPopupFactory::FromContainer(resolver);
            // The closure owns a share of the factory, which keeps it alive for as long as the
            // provider can still ask for a reminder.
            services.CreateDailyReminder = [reminders]() -> std::shared_ptr<Screens::IDailyReminderPresenter> {
                // Create returns a pair, of which only the presenter is passed on; the second part
                // is dropped here.
                return reminders->Create().first;
            };
            // The purchase popup's services are looked up when it is first offered.
            auto purchases = std::make_shared<std::shared_ptr<Screens::PassPurchasePopupFactory>>();
            // The slot is a pointer to a pointer for two reasons: copies of this closure share one
            // factory, and the closure can fill the slot although its own captures are constant.
            // The maker is obtained now, but it is not called until a popup is wanted.
            services.CreatePassPurchase =
                [purchases, make = Screens::PassPurchasePopupFactory::MakerFromContainer(resolver)](
                    const std::string& entryPoint) -> std::shared_ptr<Screens::IDailyReminderPresenter> {
                // On the first offer the slot is empty, so make() runs and its result is stored.
                // On the second the slot is filled, and only Create runs, with that offer's entry
                // point.
                if (!*purchases) *purchases = make();
                return (*purchases)->Create(entryPoint);
            };
            // The provider is transient, so each one resolved starts with an empty slot and makes
            // its purchase factory on its own first offer.
            return std::make_shared<Screens::ReminderPopupProvider>(std::move(services));
        },
        Lifetime::Transient);
    // The store's purchase flow opens the premium-pass purchase popup through its own port.
    builder
        .Register<Screens::StorePassPurchasePopups>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // Only the maker is handed over and nothing is made here, so resolving the store's
                // port does not yet build the popup's factory.
                return std::make_shared<Screens::StorePassPurchasePopups>(
                    Screens::PassPurchasePopupFactory::MakerFromContainer(resolver));
            },
            Lifetime::Singleton)
        .As<Store::SeasonPass::IPassPurchasePopupFactory>();
    // Transient, so the quest tab's factory gets a layout handler of its own.
    builder.Register<Badges::DailyQuestLayoutHandler>(Lifetime::Transient).AsSelf();
    // 28
    builder.Register<Assets::SpriteMapProvider>(Lifetime::Singleton).AsSelf();
    // 29
    SeasonPass::PassiveRewards::Wirework::SeasonPassPassiveRewardsInstaller().Install(builder);
    // 30
    builder
        .Register<Screens::SeasonPassDeeplinkLauncher>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // The player document may come from the container or, failing that, from the
                // locator, and can be missing from both. The configuration has no such fallback
                // and must be registered.
                Screens::SeasonPassDeeplinkLauncher::Services services;
                resolver.TryResolve(services.Player);
                if (!services.Player) services.Player = ::ServiceLocator<Player::IPlayerDocumentProvider>::Service();
                services.Configuration = resolver.Resolve<Configuration::ISeasonPassConfigurationProvider>();
                return std::make_shared<Screens::SeasonPassDeeplinkLauncher>(std::move(services));
            },
            Lifetime::Transient)
        .As<::Brask::Tezra::StartScreen::IDeeplinkFeatureLauncher>();
    // 31
    builder.Register<Sparkles::SeasonPassBirdSparklesProvider>(Lifetime::Singleton).AsImplementedInterfaces();
    // 32
    builder.Register<Assets::SeasonPassAssetProvider>(Lifetime::Transient).AsSelf();
    builder.Register<Assets::AssetDownloaderFactory>(Lifetime::Singleton).AsSelf();
    builder.Register<Assets::IAddressableTemplates>(
        [](Runtime::DI::IObjectResolver&) { return std::make_shared<Assets::EngineAddressableTemplates>(); },
        Lifetime::Singleton);
}

// The gateway clients and the quest senders and processors, online and offline.
void SeasonPassInstallersRegisterOnlineAndOffline(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::Lifetime;
    // 33: takes the gateway client's registration as IPlayerSeasonPassClient.
    builder.Register<Online::IApiGatewayClientProvider<ApiGateway::IPlayerSeasonPassClient>>(
        [](Runtime::DI::IObjectResolver& resolver) {
            // Needs a provider for the concrete SeasonPassClient to be registered in the
            // container; without one, resolving the interface's provider fails. Being a singleton
            // is harmless for a client that changes, since the adapter asks for the current one at
            // each call.
            return std::make_shared<GatewaySeasonPassClients>(
                resolver.Resolve<Online::IApiGatewayClientProvider<SeasonPassClient>>());
        },
        Lifetime::Singleton);
    builder.Register<ApiGateway::PlayerSeasonPassClientProxy>(Lifetime::Transient).AsImplementedInterfaces();
    // 34: one sender for the application, so that its guard serialises every send.
    builder.Register<OfflineQuestSender>(Lifetime::Singleton).AsSelf().AsImplementedInterfaces();
    // 35
    builder.Register<SeasonPass::Configuration::SeasonPassProductIdProvider>(Lifetime::Singleton).AsSelf();
    // 36
    builder.Register<Quests::QuestActionProcessor>(Lifetime::Singleton).AsSelf();
    // 37: the offline quest store may be missing; the wrapper then reports online.
    builder
        .Register<Quests::OfflineQuestActionProcessor>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // Declared empty and filled by TryResolve, so a container without an offline store
                // still yields a working processor instead of an error.
                std::shared_ptr<IOfflineQuestStateHandler> store;
                resolver.TryResolve(store);
                // The plain processor is asked for by its class, which is how it is registered.
                // Asking for IQuestActionProcessor here would lead back to this very registration,
                // as the wrapper is the one published under that interface. Code that injects the
                // interface thus goes through the wrapper first.
                return std::make_shared<Quests::OfflineQuestActionProcessor>(
                    resolver.Resolve<Quests::QuestActionProcessor>(), store, resolver.Resolve<IOfflineQuestSender>(),
                    resolver.Resolve<Quests::OfflineQuestActionProcessor::ConfigurationProvider>());
            },
            Lifetime::Singleton)
        .AsSelf()
        .As<SeasonPass::IQuestActionProcessor>();
    // 38
    builder.Register<OfflineQuestStateHandler>(Lifetime::Singleton).AsSelf().AsImplementedInterfaces();
    // 39
    builder.Register<::Brask::Frameworks::FileSystem::JsonRepository<OfflineQuestSaveState>>(Lifetime::Transient)
        .AsImplementedInterfaces();
}

}  // namespace

// The helpers only add registrations, so a service may be used by an earlier helper than the one
// that registers it. The rewards tab, for example, is registered by the second helper and resolves
// the tier controller, which the third one adds. That works because the lambda runs after the
// container is complete.
void SeasonPassInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::Lifetime;
    SeasonPassInstallersRegisterQuestsAndAnalytics(builder);
    SeasonPassInstallersRegisterScreens(builder);
    SeasonPassInstallersRegisterSharedState(builder);
    SeasonPassInstallersRegisterPopupsAndAssets(builder);
    SeasonPassInstallersRegisterOnlineAndOffline(builder);
    // 40
    CustomCriteriaInstaller().Install(builder);
    // 41
    SeasonPass::Rewards::Wirework::SeasonPassRewardsInstaller().Install(builder);
    // Once the container is built: the start screen's button, the located services and the chest sounds.
    builder.Register<SeasonPass::StartScreen::StartScreenButtonControllerFactory>(Lifetime::Singleton).AsSelf();
    // An entry point is created and started by the container, without anyone resolving it.
    // Dropping this line would leave the locator without the seasons, sparkles, quest actions,
    // completion mark and button factory, and the code that locates them would find nothing. It
    // needs the button factory registered just above.
    builder.RegisterEntryPoint<PublishSeasonPassServices>();
    // Kept apart from the services above, so the widgets' sprite maps and assets can be published
    // or left out on their own.
    builder.RegisterEntryPoint<PublishSeasonPassWidgetServices>();
    builder.RegisterEntryPoint<Services::SeasonPassChestAudio>();
}

void CustomCriteriaInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // Registered under the interface alone. The singleton matters because the start-up unit
    // initializes the instance it resolves; with a transient, other users would get a handler that
    // was not initialized.
    builder.Register<PassState::CriteriaPurchasePersistentHandler>(Runtime::DI::Lifetime::Singleton)
        .As<PassState::ICriteriaPurchasePersistentHandler>();
    // The player controller and the cloud object are handed on as they are; the adapter's builder
    // decides what it needs of them.
    builder
        .Register<SeasonPass::Initializers::CustomCriteriaInitializer>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // Both are optional: when one is not registered, its pointer stays null and is
                // passed on like that. The purchase handler is different, as the unit's
                // constructor throws when it is null.
                std::shared_ptr<Player::IPlayerController> player;
                std::shared_ptr<Commons::Vantor::TEZRACloud> cloud;
                resolver.TryResolve(player);
                resolver.TryResolve(cloud);
                // The criteria service resolved here is the adapter registered below, so the
                // unit's cast succeeds and start-up initializes it. If another class were
                // registered for ICustomCriteriaService, the cast would give null and that step
                // would be skipped.
                return std::make_shared<SeasonPass::Initializers::CustomCriteriaInitializer>(
                    resolver.Resolve<PassState::ICriteriaPurchasePersistentHandler>(),
                    resolver.Resolve<Commons::Vantor::ICustomCriteriaService>(), player, cloud);
            },
            Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
    // It sends nothing until it is given its criteria service.
    builder.Register<Commons::Vantor::ICustomCriteriaService>(
        [](Runtime::DI::IObjectResolver&) { return std::make_shared<Commons::Vantor::CustomCriteriaServiceAdapter>(); },
        Runtime::DI::Lifetime::Singleton);
}

}  // namespace Brask::Tezra::SeasonPass::Wirework

namespace Brask::Tezra::SeasonPass::Rewards::Wirework {

namespace {

// The season blueprints the gateway's current blueprint client caches, asked for at every read;
// none while that client has no season family.
class CachedSeasonBlueprints final : public SeasonPass::Blueprints::SeasonPassBlueprintStores::ReadAll,
                                     public SeasonPass::Blueprints::SeasonPassBlueprintStores::ReadAllAsync {
public:
    using Provider = Online::IApiGatewayClientProvider<Online::IBlueprintClients>;

    // Takes the provider instead of a client, so a store that lives as long as the application
    // still follows a change of client.
    explicit CachedSeasonBlueprints(std::shared_ptr<Provider> provider) : m_provider(std::move(provider)) {}

    // A missing season family gives an empty list and no error, so the caller cannot tell it from
    // a family that has cached no seasons.
    SeasonPass::Blueprints::SeasonPassBlueprintList GetAll() override {
        auto seasons = Seasons();
        return seasons ? seasons->GetAll() : SeasonPass::Blueprints::SeasonPassBlueprintList{};
    }
    Runtime::Task<SeasonPass::Blueprints::SeasonPassBlueprintList> GetAllAsync(
        Runtime::CancellationToken cancellationToken) override {
        auto seasons = Seasons();
        // Answers with a task that is already complete, without looking at the cancellation token;
        // the token counts only when a real read is started.
        if (!seasons) return Runtime::FromResult(SeasonPass::Blueprints::SeasonPassBlueprintList{});
        return seasons->GetAllAsync(cancellationToken);
    }

private:
    // Null can arise in two ways, from a gateway without a client or from a client without a
    // season family. Both reads treat them alike.
    std::shared_ptr<Online::SeasonPassBlueprintClient> Seasons() {
        auto clients = m_provider->GetClient();
        return clients ? clients->SeasonPass() : nullptr;
    }

    std::shared_ptr<Provider> m_provider;
};

}  // namespace

// Registers the rewards claimer together with what surrounds it: the blueprint stores, the unit
// that hands it the reward system at start-up, and the listeners that react to claims.
void SeasonPassRewardsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // The end-chest stores read the season blueprints the gateway's blueprint client caches.
    builder
        .Register<SeasonPass::Blueprints::SeasonPassBlueprintStores>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // One object serves as both the synchronous and the asynchronous reader, which is
                // why it is passed twice below; both kinds of read therefore go to the same client
                // provider.
                auto seasons = std::make_shared<CachedSeasonBlueprints>(
                    resolver.Resolve<Online::IApiGatewayClientProvider<Online::IBlueprintClients>>());
                return std::make_shared<SeasonPass::Blueprints::SeasonPassBlueprintStores>(
                    seasons, seasons, resolver.Resolve<Commons::ServerTime::IServerTime>());
            },
            Runtime::DI::Lifetime::Singleton)
        .AsImplementedInterfaces();
    // Transient and under its own type, so each user that resolves it calculates with a separate
    // instance.
    builder
        .Register<SeasonPass::SeasonEndChests::SeasonPassSeasonEndChestRewardCalculator>(
            Runtime::DI::Lifetime::Transient)
        .AsSelf();
    // Has to be a singleton: the start-up unit below gives the reward system to the instance it
    // resolves. If each user got a new claimer, theirs would be without it.
    builder.Register<SeasonPass::Rewards::SeasonPassRewardsClaimer>(Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .AsImplementedInterfaces();
    // Registered through its interfaces, so start-up finds it as an IAsyncInitializable. When it
    // runs, it leaves the claimer untouched if the pass is disabled.
    builder
        .Register<SeasonPass::Rewards::Initializers::SeasonPassRewardsClaimerInitializer>(
            Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
    // What hears the claimer: the end chest's and the grace period's flows and the analytics.
    builder.Register<EndChest::EndChestRewardsClaimer>(Runtime::DI::Lifetime::Singleton).AsSelf();
    // Like the end-chest claimer above, registered by its class and not by an interface, so code
    // that needs the grace period's rewards has to name this type.
    builder.Register<Grace::GracePeriodRewardsController>(Runtime::DI::Lifetime::Singleton).AsSelf();
    // The analytics handlers from here to the end are registered by their interfaces alone. They
    // are singletons, so one object of each kind hears the events, and several users of an
    // interface do not lead to several listeners.
    builder.Register<Reporting::SeasonPassRewardClaimingEventHandler>(Runtime::DI::Lifetime::Singleton)
        .AsImplementedInterfaces();
    builder.Register<Reporting::SeasonPassResourceGainedEventHandler>(Runtime::DI::Lifetime::Singleton)
        .AsImplementedInterfaces();
    builder.Register<Reporting::SeasonPassAvatarGainedEventHandler>(Runtime::DI::Lifetime::Singleton)
        .AsImplementedInterfaces();
    builder.Register<Reporting::SeasonPassEndChestUnlockEventHandler>(Runtime::DI::Lifetime::Singleton)
        .AsImplementedInterfaces();
    // Separate from the unlock handler above: opening up the chest and claiming it are reported by
    // different objects, so a change to one report leaves the other alone.
    builder.Register<Reporting::SeasonPassEndChestClaimingEventHandler>(Runtime::DI::Lifetime::Singleton)
        .AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::SeasonPass::Rewards::Wirework

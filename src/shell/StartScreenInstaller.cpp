// The start screen's wiring: its state, the start-up controller and actions, the deep-link
// launchers and the online-only check (see ShellInstallers.h); a unit of its own, since it reads
// the headers of most of the start screen's collaborators.
#include "analytics/consent/PlayerSupport.h"
#include "analytics/core/FeatureType.h"
#include "backend/BackendInitializers.h"
#include "backend/compliance/CustomCriteria.h"
#include "backend/compliance/Eraser.h"
#include "backend/compliance/FeatureAccess.h"
#include "backend/config/ForceUpdate.h"
#include "backend/config/VersionInformation.h"
#include "backend/ports/events/JetpackRunFoodClaim.h"
#include "backend/ports/rewards/RewardMapper.h"
#include "backend/ports/season_pass/SeasonPassRefresh.h"
#include "backend/ports/store/PaymentController.h"
#include "backend/session/BackendSessionController.h"
#include "backend/session/ConnectionRecovery.h"
#include "backend/vantor/ISessionManager.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/deeplinks/DeepLinkService.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "events/core/clan_climb/ClanClimbProvider.h"
#include "game/orchestration/states/GameStateBase.h"
#include "game/ports/social/FeatureAccess.h"
#include "player/account/AccountPopups.h"
#include "player/config/GameMasterData.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerController.h"
#include "store/billing/IDelayedPurchaseCache.h"
#include "store/billing/PaymentController.h"
#include "store/offers/OfferController.h"
#include "player/sections/season_pass/config/SeasonPassConfiguration.h"
#include "runtime/di/IContainerBuilder.h"
#include "shell/badges/NotificationBadgePresenterFactory.h"
#include "runtime/di/IObjectResolver.h"
#include "runtime/tasks/Task.h"
#include "saga/catalogue/FeatureUnlocks.h"
#include "saga/catalogue/SagaProgression.h"
#include "saga/map/WorldMapLauncher.h"
#include "server/client/http/OfflineModeConfiguration.h"
#include "server/client/status/ServerNotifications.h"
#include "shell/ShellInstallers.h"
#include "shell/app/DailyQuestToast.h"
#include "shell/start_screen/StartScreenActions.h"
#include "shell/start_screen/StartScreenState.h"
#include "shell/startup/ComplianceStartupActions.h"
#include "shell/startup/FeatureOpenerActions.h"
#include "shell/startup/ServerNotificationActions.h"
#include "shell/startup/StartupController.h"
#include "shell/tutorials/TutorialScreen.h"
#include "ui/core/IUICore.h"
#include "ui/popups/StartScreenAccess.h"
#include "ui/ports/backend/OfflineAccess.h"
#include "ui/ports/shell/DeeplinkFeatureLauncher.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace StartScreen::Wirework {

namespace {

namespace Vantor = Brask::Tezra::Backend::Vantor;
namespace UIPorts = Brask::Tezra::Backend::UIPorts;

// The UI's online-only check speaks its own ports; these hand them the backend's connection
// recovery, online-state refresh and offline test.
class ConnectionRecoveryPort final : public UIPorts::IVantorConnectionRecovery {
public:
    // Shares ownership of the backend service, so the service lives at least as long as this
    // adapter. TryRecover calls through the pointer with no null test, so a non-null service must
    // be passed in; the factory below gets it from Resolve.
    explicit ConnectionRecoveryPort(std::shared_ptr<Vantor::IVantorConnectionRecovery> recovery)
        : m_recovery(std::move(recovery)) {}
    // Hands back the backend's own task, so whoever awaits it gets the backend's result and the
    // adapter keeps no state between calls.
    Runtime::Task<bool> TryRecover() override { return m_recovery->TryRecover(); }

private:
    std::shared_ptr<Vantor::IVantorConnectionRecovery> m_recovery;
};

// Needed because the two refresh interfaces differ in signature: the UI's RefreshAsync takes no
// argument, the backend's takes one.
class OnlineStateRefresherPort final : public UIPorts::IOnlineStateRefresher {
public:
    explicit OnlineStateRefresherPort(std::shared_ptr<Vantor::IOnlineStateRefresher> refresher)
        : m_refresher(std::move(refresher)) {}
    // The UI port has nothing to pass for the backend's parameter, so null goes in its place.
    Runtime::Task<void> RefreshAsync() override { return m_refresher->RefreshAsync(nullptr); }

private:
    std::shared_ptr<Vantor::IOnlineStateRefresher> m_refresher;
};

// Used in two places: a new one inside each OfflineAccessBlock, and one singleton that answers for
// the UI's own IOfflineModeChecker. It has no cached answer, so the two cannot disagree through
// stale state of their own.
class OfflineModeCheckerPort final : public UIPorts::IOfflineModeChecker {
public:
    // The checker must be non-null, since both tests below call straight through it.
    explicit OfflineModeCheckerPort(std::shared_ptr<Vantor::IOfflineModeChecker> checker)
        : m_checker(std::move(checker)) {}
    // Answers at once, from the offline mode alone; the test below also covers an unreachable
    // internet and therefore returns a task to await.
    bool IsOfflineMode() override { return m_checker->IsOfflineMode(); }
    Runtime::Task<bool> IsOfflineModeOrInternetNotReachableAsync() override {
        return m_checker->IsOfflineModeOrInternetNotReachableAsync();
    }

private:
    std::shared_ptr<Vantor::IOfflineModeChecker> m_checker;
};

// The start screen's visit work, resolved now: the state may outlive the container that made it
// (the state machine holds it too), so its work holds the services, not the resolver.
Brask::Tezra::StartScreen::StartScreenVisitWork StartScreenInstallerVisitWork(Runtime::DI::IObjectResolver& resolver) {
    namespace SS = Brask::Tezra::StartScreen;
    // The argument is an empty pointer that only carries the type T, so callers can write the type
    // once and get the same pointer back, filled in. TryResolve's own result is dropped, so
    // callers learn whether the service was found by testing the pointer. The resolver is captured
    // by reference, so this helper must stay local and never be stored in the work.
    auto optional = [&resolver]<class T>(std::shared_ptr<T> service) {
        resolver.TryResolve(service);
        return service;
    };
    // Starts with no step set. Most steps below are assigned just when their service was found, so
    // an absent service leaves its std::function empty, and code that runs the work has to test a
    // step before calling it.
    SS::StartScreenVisitWork work;
    // The lambda captures the shared pointer by value; that copy keeps the service alive for as
    // long as the work holds the step. The steps below follow the same pattern.
    if (auto criteria = optional(std::shared_ptr<Brask::Tezra::Commons::Vantor::ICustomCriteriaService>()))
        work.UpdateAllCriteria = [criteria] { criteria->UpdateAll(); };
    // The exception to the pattern: this step is set unconditionally and looks its tracker up in
    // the service locator on each call. A tracker that is put there or replaced after the work was
    // built is therefore still found, and with none there the call does nothing.
    work.TrackHome = [] {
        if (auto tracker = ::ServiceLocator<Brask::Tezra::Social::IFeatureAccessTracker>::Service())
            tracker->TrackFeature(Brask::Tezra::Analytics::FeatureType::Home);
    };
    // Returns the session's task instead of dropping it, so the caller can wait for the refresh to
    // end before its next step.
    if (auto session = optional(std::shared_ptr<Brask::Tezra::Backend::Session::BackendSessionController>()))
        work.RefreshSession = [session] { return session->RefreshAsync(); };
    if (auto forceUpdate = optional(std::shared_ptr<Brask::Tezra::Commons::Vantor::ForceUpdateController>()))
        work.ForceUpdateCheck = [forceUpdate] { return forceUpdate->ForceUpdateCheckAsync(); };
    // Three steps depend on the player controller. Without it they all stay empty, even if the
    // version information is there.
    if (auto player = optional(std::shared_ptr<Brask::Tezra::Player::PlayerController>())) {
        work.SendLiveEventPlayerStatusAnalytics = [player] { player->SendLiveEventPlayerStatusAnalytics(); };
        work.UpdateLastPlayedDate = [player] { player->UpdateLastPlayedDate(); };
        // Needs both services, hence the nested test: with a player but no version information,
        // the two steps above are set and this one stays empty. The version is dereferenced when
        // the step runs, not when it is built.
        if (auto version = optional(std::shared_ptr<Brask::Tezra::Commons::Vantor::IVersionInformation>()))
            work.AfterForceUpdate = [player, version] { player->Update(*version); };
    }
    // The offers start on entering the start screen (the map starts them after a level).
    if (auto offers = optional(std::shared_ptr<Brask::Tezra::Offers::OfferController>())) {
        // Looked up again because the pointer in the block above is out of scope here. It may be
        // null: offers still start without a player controller.
        auto player = optional(std::shared_ptr<Brask::Tezra::Player::PlayerController>());
        // Takes the level and entry action from the caller at run time, so one stored step serves
        // repeated visits with different values.
        work.ActivateNewOffer = [offers, player](const Brask::Tezra::StartScreen::StartScreenStateInfo& info) {
            std::shared_ptr<Brask::Tezra::Offers::OfferBase> started;
            // With LevelNumber 12, an EntryAction whose value is 2 and no player controller, the
            // call gets 12, 2, false, false. The null test comes first in the && so that IsSpender
            // is not called on a null pointer. The offer handed back in started is let go when the
            // lambda returns.
            offers->TryActivateNewOffer(info.LevelNumber, static_cast<int32_t>(info.EntryAction),
                                        player && player->IsSpender(), false, started);
        };
    }
    if (auto cache = optional(std::shared_ptr<::Core::BillingSystem::DelayedPurchase::IDelayedPurchaseCache>()))
        work.DeleteExpiredCachedPurchases = [cache] { cache->DeleteExpiredCachedPurchases(); };
    // Both payment steps share one controller, so they are either both set or both empty.
    if (auto payments = optional(std::shared_ptr<Brask::Tezra::Payment::PaymentController>())) {
        work.PaymentsInitialized = [payments] { return payments->IsInitialized(); };
        work.ConsumeAnyUnconsumedVouchers = [payments](std::function<void()> onDone,
                                                       std::function<void(const std::string&)> onError) {
            // The callbacks arrive by value and are not used again here, so they are moved on
            // instead of copied.
            payments->ConsumeAnyUnconsumedVouchers(std::move(onDone), std::move(onError));
        };
    }
    if (auto support = optional(std::shared_ptr<Brask::Tezra::Analytics::IPlayerSupportHandler>()))
        work.InitializePlayerSupport = [support] { support->Initialize(); };
    // As with the session refresh, the task is passed back so the caller can await the fetch.
    if (auto clanClimb = optional(std::shared_ptr<Brask::Tezra::Events::ClanClimb::ClanClimbProvider>()))
        work.FetchClanClimb = [clanClimb] { return clanClimb->FetchAsync(); };
    auto toasts = optional(std::shared_ptr<Brask::Tezra::UIWidgets::ToastUIHandler>());
    auto gameData = optional(std::shared_ptr<Brask::Tezra::Player::IGameDataProvider>());
    // The toast needs a place to show and data to show, so one service without the other leaves
    // the step empty.
    if (toasts && gameData) {
        // Captures the two services but no configuration or toast: both are asked for on each
        // call, so game data that arrives or changes after the work was built is taken into
        // account.
        work.ShowDailyQuestToast = [toasts, gameData] {
            // Game data may have no master data yet; null is then carried on as a null season
            // pass, and the test below ends the call without a toast.
            auto master = gameData->GameMasterData();
            auto seasonPass = master ? master->SeasonPassConfiguration : nullptr;
            // Fetched as a plain pointer for this call and tested with the rest. The toast shows
            // just when there is a season pass configuration, its daily quest toast is enabled and
            // the toast itself exists.
            auto* toast = toasts->DailyQuestToast();
            if (seasonPass && seasonPass->IsDailyQuestToastEnabled && toast) toast->Show(*seasonPass);
        };
    }
    return work;
}

// The services the start screen's view reads.
Brask::Tezra::StartScreen::StartScreenViewServices StartScreenInstallerViewServices(
    Runtime::DI::IObjectResolver& resolver) {
    namespace SS = Brask::Tezra::StartScreen;
    // Same helper as in the visit work: the empty argument names the type, and a null result means
    // the service was not found.
    auto optional = [&resolver]<class T>(std::shared_ptr<T> service) {
        resolver.TryResolve(service);
        return service;
    };
    // Unlike the visit work, the view gets the services themselves, not steps wrapped around them.
    // Any of these pointers can be null, so the view must test one before using it.
    SS::StartScreenViewServices view;
    view.WorldMapLauncher = optional(std::shared_ptr<Brask::Tezra::Saga::IWorldMapLauncher>());
    view.SagaMapInfo = optional(std::shared_ptr<Brask::Tezra::Saga::ISagaMapInfoProvider>());
    view.FeatureAccess = optional(std::shared_ptr<Brask::Tezra::Backend::Compliance::IFeatureAccessController>());
    view.FeatureGates = optional(std::shared_ptr<Brask::Tezra::Saga::IFeatureGateLocator>());
    view.FeatureUnlockTutorials = optional(std::shared_ptr<Brask::Tezra::Saga::IFeatureUnlockTutorialController>());
    view.ServerTime = optional(std::shared_ptr<Brask::Tezra::Commons::ServerTime::IServerTime>());
    return view;
}

// The badge layer's presenters and resolver factories, and the deep link's launchers.
void StartScreenInstallerRegisterBadgesAndDeeplinks(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::Lifetime;
    // The badge layer's presenters, as scene components reach them through the service locator.
    builder
        .Register<Brask::Tezra::UI::NotificationBadge::NotificationBadgePresenters>(
            [](Runtime::DI::IObjectResolver&) {
                // Needs nothing from the resolver, so it can be built whatever else is registered.
                return std::make_shared<Brask::Tezra::UI::NotificationBadge::NotificationBadgePresenters>();
            },
            Lifetime::Singleton)
        .AsImplementedInterfaces();
    // The badge layer's resolver factories, for the buttons that build their badges themselves.
    builder
        .Register<Brask::Tezra::UI::IBadgeResolverFactoryProvider>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // Uses Resolve, not the optional lookup: the master data provider is a requirement
                // here, not something the factories can do without.
                return Brask::Tezra::UI::NotificationBadge::CreateBadgeResolverFactoryProvider(
                    resolver.Resolve<Brask::Tezra::Player::IGameMasterDataProvider>());
            },
            Lifetime::Singleton)
        .AsSelf();
    // The launcher of the feature the deep link names, over the features' launchers.
    builder.Register<Brask::Tezra::StartScreen::ActionDeeplinkFeatureLauncher>(Lifetime::Transient).AsSelf();
    // A holder type of its own, so that a consumer can ask the container for the whole set of
    // launchers as one dependency.
    builder
        .Register<Brask::Tezra::StartScreen::DeeplinkFeatureLaunchers>(
            [](Runtime::DI::IObjectResolver& resolver) {
                auto launchers = std::make_shared<Brask::Tezra::StartScreen::DeeplinkFeatureLaunchers>();
                // Gathers what is registered under the launcher interface at the moment the holder
                // is made. The holder is a singleton, so the list is not gathered again; a
                // feature's launcher has to be registered before then to be included.
                launchers->Launchers = resolver.ResolveAll<Brask::Tezra::StartScreen::IDeeplinkFeatureLauncher>();
                return launchers;
            },
            Lifetime::Singleton)
        .AsSelf();
    builder.Register<Brask::Tezra::StartScreen::ActionDeeplinkEventPopup>(Lifetime::Transient).AsSelf();
}

// The start screen's online access: the offline block, the offline test, the connection recovery and refresh.
void StartScreenInstallerRegisterOnlineAccess(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::Lifetime;
    // The start screen's own services, a new one for every resolution.
    builder
        .Register<Brask::Tezra::UI::OfflineAccessBlock>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // The bird factory and the offline configuration are passed in as they come, while
                // the other three services go through the adapters above because the block expects
                // the UI's ports. The adapters are made anew for each block, and all five lookups
                // are mandatory.
                return std::make_shared<Brask::Tezra::UI::OfflineAccessBlock>(
                    resolver.Resolve<Brask::Tezra::StartScreen::IAdvisoryBirdPresenterFactory>(),
                    std::make_shared<ConnectionRecoveryPort>(resolver.Resolve<Vantor::IVantorConnectionRecovery>()),
                    std::make_shared<OnlineStateRefresherPort>(resolver.Resolve<Vantor::IOnlineStateRefresher>()),
                    std::make_shared<OfflineModeCheckerPort>(resolver.Resolve<Vantor::IOfflineModeChecker>()),
                    resolver.Resolve<Vantor::IOfflineModeConfigurationProvider>());
            },
            Lifetime::Transient)
        .AsSelf();
    // The UI's offline test, as the badge resolvers of online-only features reach it.
    builder
        .Register<UIPorts::IOfflineModeChecker>(
            [](Runtime::DI::IObjectResolver& resolver) -> std::shared_ptr<UIPorts::IOfflineModeChecker> {
                // The factory's return type is spelled out because make_shared yields a pointer to
                // the adapter, while the registration is for the interface.
                return std::make_shared<OfflineModeCheckerPort>(resolver.Resolve<Vantor::IOfflineModeChecker>());
            },
            Lifetime::Singleton)
        .AsSelf();
    // Transient, so the adapter in an OfflineAccessBlock and the start screen state do not share
    // one recovery object. It is published under its interfaces but not under its own type, so it
    // has to be asked for through an interface.
    builder.Register<Vantor::VantorConnectionRecovery>(Lifetime::Transient).AsImplementedInterfaces();
    // AsSelf is added here, so this one can be asked for by its concrete type as well as through
    // its interfaces.
    builder.Register<Vantor::OnlineStateRefresher>(Lifetime::Transient).AsImplementedInterfaces().AsSelf();
    builder.Register<Vantor::OnlineStateInitializer>(Lifetime::Transient).AsSelf();
}

// The tutorials and the start screen's state.
void StartScreenInstallerRegisterState(Runtime::DI::IContainerBuilder& builder) {
    // The tutorials' installer is a temporary that adds its registrations to the same builder and
    // is gone at the end of the statement, so it must not be relied on afterwards.
    Brask::Tezra::StartScreen::Tutorials::TutorialScreenInstaller().Install(builder);
    // One singleton under two types: asking for the generic game state or for StartScreenState
    // itself gives the same object, so what the state machine runs and what others read cannot
    // drift apart.
    builder
        .Register<Brask::Tezra::StartScreen::StartScreenState>(
            [](Runtime::DI::IObjectResolver& resolver) {
                namespace SS = Brask::Tezra::StartScreen;
                auto optional = [&resolver]<class T>(std::shared_ptr<T> service) {
                    resolver.TryResolve(service);
                    return service;
                };
                // Work and view are built as locals first and then moved into the state, which
                // becomes their owner. Their lookups happen here, while the resolver is at hand.
                SS::StartScreenVisitWork work = StartScreenInstallerVisitWork(resolver);
                SS::StartScreenViewServices view = StartScreenInstallerViewServices(resolver);
                // The event manager is the one required dependency; the others may be null, and
                // the state has to cope with that. C++ does not fix the order in which these
                // arguments are evaluated, so no lookup may count on another having run before it.
                return std::make_shared<SS::StartScreenState>(
                    resolver.Resolve<Brask::Tezra::GameStates::IEventManager>(),
                    optional(std::shared_ptr<Brask::Tezra::Commons::ServerTime::IServerTime>()),
                    optional(std::shared_ptr<Brask::Tezra::Player::IGameDataProvider>()),
                    optional(std::shared_ptr<Vantor::IVantorConnectionRecovery>()),
                    optional(std::shared_ptr<Vantor::IOfflineModeChecker>()),
                    optional(std::shared_ptr<SS::StartupController>()), std::move(work), std::move(view));
            },
            Runtime::DI::Lifetime::Singleton)
        .As<Brask::Tezra::GameStates::State<Code::System::GameState>>()
        .AsSelf();
}

// The start-up actions and the start-up queue.
void StartScreenInstallerRegisterStartup(Runtime::DI::IContainerBuilder& builder) {
    // The start-up actions the container builds (the start-up queue makes a fresh one for every pass).
    builder.Register<Brask::Tezra::StartScreen::ActionIsErasureScheduled>(Runtime::DI::Lifetime::Transient).AsSelf();
    // Registered by concrete type and transient, so a resolved action carries nothing over from an
    // earlier pass.
    builder.Register<Brask::Tezra::StartScreen::ActionServerNotifications>(Runtime::DI::Lifetime::Transient).AsSelf();
    // Singleton, so the controller the state receives is the same one that others resolve, with
    // one queue between them. The start screen state depends on it, so the controller must not in
    // turn ask for the state while being built, or the two would wait on each other.
    builder
        .Register<Brask::Tezra::StartScreen::StartupController>(
            [](Runtime::DI::IObjectResolver& resolver) {
                namespace SS = Brask::Tezra::StartScreen;
                // The controller's services all go through this helper, so it can be built with
                // some of them missing; it then receives null in their place.
                auto optional = [&resolver]<class T>(std::shared_ptr<T> service) {
                    resolver.TryResolve(service);
                    return service;
                };
                // The resolver is the container that owns the controller, so it outlives it.
                return std::make_shared<SS::StartupController>(
                    optional(std::shared_ptr<SS::StartupController::ConfigurationProvider>()),
                    optional(std::shared_ptr<SS::StartupController::PersistentDataProvider>()),
                    optional(std::shared_ptr<Brask::Tezra::Commons::ServerTime::IServerTime>()),
                    optional(std::shared_ptr<Brask::Tezra::Player::IPlayerDocumentProvider>()),
                    optional(std::shared_ptr<Brask::Tezra::GameStates::IEventManager>()),
                    optional(std::shared_ptr<Brask::Tezra::UI::IUICore>()), &resolver,
                    optional(std::shared_ptr<Brask::Tezra::Backend::UIPorts::IOfflineModeChecker>()),
                    SS::StartupActionRegistry::BuiltIn());
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf();
}

}  // namespace

// Adds registrations and resolves nothing itself: the factories run later, with a resolver. That
// is why a group can depend on one registered after it; the state's factory, for instance, looks
// up the StartupController that the last call registers.
void StartScreenInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    StartScreenInstallerRegisterBadgesAndDeeplinks(builder);
    // Also supplies what the later groups look up: the connection recovery for the state and the
    // UI's offline test for the start-up controller.
    StartScreenInstallerRegisterOnlineAccess(builder);
    StartScreenInstallerRegisterState(builder);
    StartScreenInstallerRegisterStartup(builder);
}

}  // namespace StartScreen::Wirework

/*
 * Registers the events feature's services with the dependency-injection container and mirrors some
 * of them into the global service locator for code that has no container. Each installer hands the
 * builder types, lifetimes and factories; the factories run later, when a service is resolved, and
 * pull their own dependencies from the resolver then. The small Store classes are entry points:
 * the container builds them with their dependencies, Start publishes those in the locator, and the
 * destructor withdraws them. An entry point therefore relies on its service being registered under
 * the type named in its Dependencies. EventsInstaller::Install is the main path and runs several
 * of the smaller installers itself.
 */
#include "events/EventsInstallers.h"

// The game-server model headers go before any Brask::Tezra::Commons declaration.
#include "backend/session/BackendCache.h"
#include "events/core/daily_challenge/BonusEventManager.h"
#include "events/core/validation/client/LocalEventValidation.h"
#include "server/client/gateway/IApiGatewayClient.h"

#include "backend/config/PlatformHelpers.h"
#include "backend/vantor/ISessionManager.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/engine/PlayerPrefsAdapter.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/persistence/IObjectStore.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/persistence/PlayerPrefsObjectStore.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "costumes/released/IReadOnlyReleasedCostumeController.h"
#include "events/EventsInitializers.h"
#include "events/content/AnniversaryEventHelper.h"
#include "events/content/access/EventAccess.h"
#include "events/content/bird_fever/BirdFeverService.h"
#include "events/content/bring_the_anger/BringTheAngerEventController.h"
#include "events/content/costume_chest/CostumeChestFreePullController.h"
#include "events/content/event_button/EventButtonControllers.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "events/content/player_status/LiveEventPlayerStatusReporter.h"
#include "game/deck/ports/social/FeatureUnlocks.h"
#include "social/progress/FeatureTracking.h"
#include "events/content/popups/EventPopupOpener.h"
#include "events/content/mailbox/GUIMailboxPopup.h"
#include "events/content/mini_meta/MiniMetaEventPopupOpener.h"
#include "player/controller/PlayerController.h"
#include "server/client/status/IConnectionChecker.h"
#include "events/content/feather_meter/FeatherMeterAccumulator.h"
#include "events/content/feather_meter/FeatherMeterEventController.h"
#include "events/content/feather_meter/FeatherMeterRewards.h"
#include "events/content/feather_meter/FeatherMeterWidget.h"
#include "events/core/bracket/BracketTournamentInstaller.h"
#include "events/core/controller/EventController.h"
#include "events/currency/CurrencyEventComponents.h"
#include "events/currency/wheels/BlackPearlWhirlController.h"
#include "events/content/event_tickets/ConvertEventTicketsPresenterFactory.h"
#include "events/content/event_tickets/EventTicketEvents.h"
#include "events/content/jetpack_run_event/JetpackRunRewardClaim.h"
#include "player/controller/PlayerDataController.h"
#include "server/client/gateway/EventClients.h"
#include "events/currency/shop/EventShopView.h"
#include "events/core/controller/EventNotificationService.h"
#include "events/core/controller/EventsClientAdapters.h"
#include "events/core/daily_challenge/DailyChallengeStreaks.h"
#include "events/core/daily_challenge/ScoreTournamentRuns.h"
#include "events/core/gameplay/PersonalEvents.h"
#include "events/core/leaderboards/EventLeaderboardService.h"
#include "events/core/leaderboards/EventLeaderboardsController.h"
#include "events/core/sources/LocalEventScheduler.h"
#include "events/core/sources/ServerEventProvider.h"
#include "game/deck/ports/saga/GuestBirdServices.h"
#include "game/orchestration/events/EventManager.h"
#include "game/ports/events/PickYourFlockEventQueries.h"
#include "game/ports/events/ShutdownServices.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/PlayerProgress.h"
#include "player/ports/saga/FeatureGates.h"
#include "player/ports/season_pass/QuestActions.h"
#include "player/sections/events/content/FeatherMeterPlayerData.h"
#include "player/sections/events/core/EventsPersistentData.h"
#include "player/sections/events/core/config/DailyChallengeConfiguration.h"
#include "player/sections/events/core/config/DailyChallengeStreakConfiguration.h"
#include "player/sections/events/core/config/GruntharPanicStreakConfiguration.h"
#include "player/sections/events/currency/BlackPearlWhirlData.h"
#include "player/sections/events/currency/config/BlackPearlWhirlConfiguration.h"
#include "backend/ports/season_pass/SeasonPassRefresh.h"
#include "events/content/gameplay_event/HatAdventureSeasonPass.h"
#include "events/content/power_grind/PowerGrindDeeplinkLauncher.h"
#include "events/content/power_grind/PowerGrindRun.h"
#include "events/tower_climb/PowerGrindEventEntry.h"
#include "events/tower_climb/PowerGrindPopupFactory.h"
#include "events/tower_climb/PowerGrindServiceLocations.h"
#include "events/tower_climb/progression/PowerGrindRewardMultiplier.h"
#include "events/tower_climb/rule_breaking/PowerGrindRunningRuleBreakingEvents.h"
#include "events/tower_climb/states/PowerGrindEventBirdStateProvider.h"
#include "season_pass/core/SeasonPassStartScreen.h"
#include "rewards/conversion/RewardConverterFactories.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardServiceProviders.h"
#include "rewards/mapping/RewardMapper.h"
#include "rewards/ui/SmallRewardProviders.h"
#include "server/ports/player/RestUrls.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"
#include "runtime/di/EntryPoints.h"
#include "ui/core/PopupStackAdapter.h"
#include "events/currency/wheels/WheelOfFortuneController.h"
#include "rewards/core/RewardServiceProviders.h"
#include "events/ports/tower_of_fortune/TowerLiveEvents.h"
#include "tower_of_fortune/glue/season_pass/TowerSeasonPass.h"

namespace Brask::Tezra::Events::Wirework {

namespace {

// The reward model and the shutdown reach the local event scheduler through the service locator
// while the container lives.
class StoreLocalEventScheduler final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<LocalEventScheduler>>;
    // Takes the concrete scheduler because Dependencies asks for that type, which
    // EventSourcesInstaller::Install provides through AsSelf. The parameters of these Store
    // constructors follow the Dependencies tuple in type and order, so change both together.
    explicit StoreLocalEventScheduler(std::shared_ptr<LocalEventScheduler> scheduler)
        : m_scheduler(std::move(scheduler)) {}
    // Clears the slot only while it still holds this object's scheduler. Say container A starts,
    // then container B starts and overwrites the slot: when A is destroyed, the comparison fails
    // and B's scheduler stays published. Without the test, A's teardown would wipe B's entry;
    // without the clearing, the global slot would keep a scheduler from a container that is gone.
    ~StoreLocalEventScheduler() override {
        if (::ServiceLocator<ILocalEventScheduler>::Service() == m_scheduler)
            ::ServiceLocator<ILocalEventScheduler>::SetService(nullptr);
    }
    // Publishing waits for Start, so merely building the object leaves the locator as it was. A
    // scheduler that is already in the slot is replaced and is not put back later.
    void Start() override { ::ServiceLocator<ILocalEventScheduler>::SetService(m_scheduler); }

private:
    // Held under the interface type that the locator slot uses, so the destructor can compare the
    // two pointers directly.
    std::shared_ptr<ILocalEventScheduler> m_scheduler;
};

// The run entry and the shutdown reach the anniversary helper and the run-dependent events through
// the service locator while the container lives.
class StoreEventHelpers final : public Runtime::DI::IStartable {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<IAnniversaryEventHelper>, std::shared_ptr<IRunningPickYourFlockEvents>>;
    // Both services arrive by interface. In InstallEventHelpers, AnniversaryEventHelper stands
    // behind the first and RunDependentEventProvider behind the second.
    StoreEventHelpers(std::shared_ptr<IAnniversaryEventHelper> anniversary,
                      std::shared_ptr<IRunningPickYourFlockEvents> pickYourFlock)
        : m_anniversary(std::move(anniversary)), m_pickYourFlock(std::move(pickYourFlock)) {}
    // The two slots are tested separately, because one may have been taken over while the other
    // was not. If only the anniversary helper was replaced, its newer entry stays and the
    // pick-your-flock entry is still withdrawn.
    ~StoreEventHelpers() override {
        if (::ServiceLocator<IAnniversaryEventHelper>::Service() == m_anniversary)
            ::ServiceLocator<IAnniversaryEventHelper>::SetService(nullptr);
        if (::ServiceLocator<IRunningPickYourFlockEvents>::Service() == m_pickYourFlock)
            ::ServiceLocator<IRunningPickYourFlockEvents>::SetService(nullptr);
    }
    void Start() override {
        ::ServiceLocator<IAnniversaryEventHelper>::SetService(m_anniversary);
        ::ServiceLocator<IRunningPickYourFlockEvents>::SetService(m_pickYourFlock);
    }

private:
    std::shared_ptr<IAnniversaryEventHelper> m_anniversary;
    std::shared_ptr<IRunningPickYourFlockEvents> m_pickYourFlock;
};

// The start screen's event actions open the generic event popup through the service locator's
// opener while the container lives.
class StoreEventPopupOpener final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<IEventPopupOpener>>;
    // The opener is the IEventPopupOpener singleton from InstallEventHelpers, so container users
    // and locator users work with the same object.
    explicit StoreEventPopupOpener(std::shared_ptr<IEventPopupOpener> opener) : m_opener(std::move(opener)) {}
    // Withdraws the opener only if a later container has not published its own in the meantime.
    ~StoreEventPopupOpener() override {
        if (::ServiceLocator<IEventPopupOpener>::Service() == m_opener)
            ::ServiceLocator<IEventPopupOpener>::SetService(nullptr);
    }
    void Start() override { ::ServiceLocator<IEventPopupOpener>::SetService(m_opener); }

private:
    std::shared_ptr<IEventPopupOpener> m_opener;
};

// The start screen's mailbox button opens the mailbox popup through the service locator's popup
// stack while the container lives.
class StoreMailboxScreens final : public Runtime::DI::IStartable {
public:
    // If Start never ran, the slot cannot be holding this private stack, so the comparison fails
    // and whatever is published there remains.
    ~StoreMailboxScreens() override {
        if (::ServiceLocator<::Brask::Tezra::Mailbox::IMailboxPopupStack>::Service() == m_stack)
            ::ServiceLocator<::Brask::Tezra::Mailbox::IMailboxPopupStack>::SetService(nullptr);
    }
    void Start() override { ::ServiceLocator<::Brask::Tezra::Mailbox::IMailboxPopupStack>::SetService(m_stack); }

private:
    // Built here rather than resolved, which is why this entry point has no Dependencies. The
    // stack comes into being with the entry point, before Start, and a second container would
    // publish a different one.
    std::shared_ptr<::Brask::Tezra::Mailbox::IMailboxPopupStack> m_stack =
        std::make_shared<::Brask::Tezra::Events::Mailbox::MailboxPopupStack>();
};

// The flock-power calculators, the reward icons, the event button and the shutdown reach the bird
// fever service through the service locator while the container lives.
class StoreBirdFeverService final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<BirdFever::BirdFeverService>>;
    // Needs the service under its own concrete type, because one object has to be published under
    // three interfaces. BirdFeverInstaller adds AsSelf for this reason.
    explicit StoreBirdFeverService(std::shared_ptr<BirdFever::BirdFeverService> service)
        : m_service(std::move(service)) {}
    // Mirrors Start: each interface published there needs a matching Forget here. An interface
    // added to Start alone would leave its slot filled after the container is gone.
    ~StoreBirdFeverService() override {
        Forget<IBirdFeverService>();
        Forget<IBirdFeverMultipliers>();
        Forget<IBirdFeverQuery>();
    }
    // The three slots receive the same object, so a change made through one interface is seen
    // through the other two.
    void Start() override {
        ::ServiceLocator<IBirdFeverService>::SetService(m_service);
        ::ServiceLocator<IBirdFeverMultipliers>::SetService(m_service);
        ::ServiceLocator<IBirdFeverQuery>::SetService(m_service);
    }

private:
    // Withdraws the service from the slot of one interface T, and only if that slot still holds
    // this service. Each slot is judged on its own, so a newer container may have replaced one of
    // the three and not the others.
    template <class T>
    void Forget() {
        // The cast turns the concrete pointer into the T pointer that SetService was given, so
        // both sides of the comparison have the slot's own type. With several base interfaces the
        // T address may differ from the object's start address, and the conversion takes care of
        // that adjustment.
        if (::ServiceLocator<T>::Service() == std::static_pointer_cast<T>(m_service))
            ::ServiceLocator<T>::SetService(nullptr);
    }
    std::shared_ptr<BirdFever::BirdFeverService> m_service;
};

// The costume chest's screen, analytics and badge reach the free-pull controller through the
// service locator while the container lives.
class StoreCostumeChestFreePulls final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<CostumeChestFreePullController>>;
    explicit StoreCostumeChestFreePulls(std::shared_ptr<CostumeChestFreePullController> freePulls)
        : m_freePulls(std::move(freePulls)) {}
    // Here the locator slot is keyed by the concrete controller type, so the held pointer is
    // compared without a conversion. A controller published later by someone else is left in
    // place.
    ~StoreCostumeChestFreePulls() override {
        if (::ServiceLocator<CostumeChestFreePullController>::Service() == m_freePulls)
            ::ServiceLocator<CostumeChestFreePullController>::SetService(nullptr);
    }
    void Start() override { ::ServiceLocator<CostumeChestFreePullController>::SetService(m_freePulls); }

private:
    std::shared_ptr<CostumeChestFreePullController> m_freePulls;
};

// The ticket reward reaches the running events' tickets through the service locator while the
// container lives.
class StoreEventTicketEvents final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<EventTickets::EventTicketEvents>>;
    explicit StoreEventTicketEvents(std::shared_ptr<EventTickets::EventTicketEvents> events)
        : m_events(std::move(events)) {}
    // Withdraws the entry only while it is this object's own, as a later container may have put
    // its ticket events there.
    ~StoreEventTicketEvents() override {
        // The member has the concrete type while the slot holds the interface, so it is converted
        // first and the comparison is between two pointers of the slot's type.
        std::shared_ptr<IEventTicketEvents> mine = m_events;
        if (::ServiceLocator<IEventTicketEvents>::Service() == mine)
            ::ServiceLocator<IEventTicketEvents>::SetService(nullptr);
    }
    void Start() override { ::ServiceLocator<IEventTicketEvents>::SetService(m_events); }

private:
    // Kept as the concrete type that Dependencies asks for; Start and the destructor convert it to
    // IEventTicketEvents when they touch the slot.
    std::shared_ptr<EventTickets::EventTicketEvents> m_events;
};

// The start screen's claim reaches the one reward claim through the service locator while the
// container lives.
class StoreJetpackRunRewardClaim final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<JetpackRunEvent::JetpackRunRewardClaim>>;
    // This is the singleton that InstallEventHelpers also registers as IJetpackRunFoodClaim, so
    // the start screen and the food claim go through one object.
    explicit StoreJetpackRunRewardClaim(std::shared_ptr<JetpackRunEvent::JetpackRunRewardClaim> claim)
        : m_claim(std::move(claim)) {}
    // Leaves a claim published by another container alone and clears the slot only for its own.
    ~StoreJetpackRunRewardClaim() override {
        if (::ServiceLocator<JetpackRunEvent::JetpackRunRewardClaim>::Service() == m_claim)
            ::ServiceLocator<JetpackRunEvent::JetpackRunRewardClaim>::SetService(nullptr);
    }
    void Start() override { ::ServiceLocator<JetpackRunEvent::JetpackRunRewardClaim>::SetService(m_claim); }

private:
    std::shared_ptr<JetpackRunEvent::JetpackRunRewardClaim> m_claim;
};

// Resolves a service that the container may lack. The pointer starts out null and the outcome of
// TryResolve is deliberately not checked, so a type without a registration comes back as null. The
// caller has to cope with null itself or pass it to a constructor that accepts it.
template <class T>
std::shared_ptr<T> EventsInstallersOptional(Runtime::DI::IObjectResolver& resolver) {
    std::shared_ptr<T> service;
    resolver.TryResolve(service);
    return service;
}

// The run, the run configuration, the golden pig challenge and the player-state analytics reach
// the daily challenge through the service locator while the container lives.
class StoreDailyChallengeServices final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<BonusEventManager>, std::shared_ptr<DailyChallengeEventStreaks>>;
    // Two objects cover four locator slots: the manager is published under three types and the
    // streaks under one.
    StoreDailyChallengeServices(std::shared_ptr<BonusEventManager> manager,
                                std::shared_ptr<DailyChallengeEventStreaks> streaks)
        : m_manager(std::move(manager)), m_streaks(std::move(streaks)) {}
    // Must list the same four types as Start. The type argument names the slot, and the function
    // argument tells which of the two held objects is expected in it.
    ~StoreDailyChallengeServices() override {
        Forget<BonusEventManager>(m_manager);
        Forget<IBonusEventManager>(m_manager);
        Forget<IDailyChallengeFailureMarks>(m_manager);
        Forget<IEventStreaks>(m_streaks);
    }
    void Start() override {
        ::ServiceLocator<BonusEventManager>::SetService(m_manager);
        ::ServiceLocator<IBonusEventManager>::SetService(m_manager);
        ::ServiceLocator<IDailyChallengeFailureMarks>::SetService(m_manager);
        ::ServiceLocator<IEventStreaks>::SetService(m_streaks);
    }

private:
    // Static, with the held pointer passed in, because this class owns two different objects. T is
    // the slot's type and U the held type; the assignment to the T pointer compiles only if U
    // converts to T, so a wrong pairing is caught by the compiler.
    template <class T, class U>
    static void Forget(const std::shared_ptr<U>& held) {
        std::shared_ptr<T> mine = held;
        if (::ServiceLocator<T>::Service() == mine) ::ServiceLocator<T>::SetService(nullptr);
    }

    std::shared_ptr<BonusEventManager> m_manager;
    std::shared_ptr<DailyChallengeEventStreaks> m_streaks;
};

// The streak counters of one section of the player's daily challenge data; none before the
// document is loaded.
template <auto Member>
DailyChallengeStreakRecord EventsInstallersStreakRecord(Runtime::DI::IObjectResolver& resolver) {
    // The provider is resolved once, but the returned function calls Value() on each use, so it
    // follows a document that is loaded or replaced later. Member picks the section at compile
    // time: with &DailyChallengeData::GruntharPanicStreakData, a call yields the counters of that
    // section, or default-constructed counters while Value() is null. The lambda captures the
    // provider and not the resolver, so it can be called after the factory has returned.
    auto provider = resolver.Resolve<Commons::Persistence::IPersistentDataProvider<DailyChallengeData>>();
    return [provider] {
        std::shared_ptr<DailyChallengeData> data = provider->Value();
        return data ? DailyChallengeStreakCounters::Of(data, (*data).*Member) : DailyChallengeStreakCounters{};
    };
}

// The clan climb banner's way into the Tower of Fortune: the tower's own openable feature.
class TowerOpenableFeatureAdapter final : public RezidEdUrereru::ITowerOpenableFeature {
public:
    // Passes the tower's own task straight through, so completion and failure reach the caller as
    // the tower reports them.
    Runtime::Task<void> OpenAsync() override { return m_tower.OpenAsync(); }

private:
    // Owned by value, so the feature lives exactly as long as this adapter, which the container
    // keeps as a singleton.
    RezidEdUrereru::SeasonPass::TowerOpenableFeature m_tower;
};

}  // namespace

// Registers the daily challenge as a chain: the manager, one streak controller for each of the two
// streak kinds, a facade over both controllers, one reward provider per streak kind, and the entry
// point that publishes the manager and the facade. The lambdas resolve by type when first needed,
// so the order of these statements does not decide which object is built first.
void EventsInstaller::InstallDailyChallenge(Runtime::DI::IContainerBuilder& builder) {
    using Commons::Configuration::IConfigurationDataProvider;
    // A single BonusEventManager stands behind its own type and both interfaces. That matters
    // because the manager is also published under these three types in the locator, and separate
    // instances would each have their own view of the challenge.
    builder
        .Register<BonusEventManager>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // The player data controller fills the first two constructor parameters, so the
                // manager gets the same object in both roles.
                auto player = resolver.Resolve<Player::PlayerDataController>();
                // Preferences registered in the container win. Only when there are none is a
                // PlayerPrefsAdapter created, so the manager does receive a preferences object
                // either way.
                auto prefs = EventsInstallersOptional<Commons::Stagebind::IPlayerPrefs>(resolver);
                if (!prefs) prefs = std::make_shared<Commons::Stagebind::PlayerPrefsAdapter>();
                // The arguments are positional and several may be null: the guest bird key
                // converter, the quest action processor, the feature gate locator and the food
                // controller come through the optional helper. A new dependency that can be absent
                // belongs in that helper, and the manager must then check it for null.
                return std::make_shared<BonusEventManager>(
                    player, player,
                    resolver.Resolve<IConfigurationDataProvider<Configuration::TweakDataConfiguration>>(),
                    resolver.Resolve<Commons::ServerTime::IServerTime>(), std::move(prefs),
                    resolver.Resolve<IConfigurationDataProvider<DailyChallengeConfiguration>>(),
                    EventsInstallersOptional<Rewards::UI::IPrioritizedGuestBirdKeyRewardConverter>(resolver),
                    EventsInstallersOptional<SeasonPass::IQuestActionProcessor>(resolver),
                    EventsInstallersOptional<Saga::IFeatureGateLocator>(resolver),
                    resolver.Resolve<Rewards::IRewardFactory>(), resolver.Resolve<Commons::Logging::IDebugLogger>(),
                    EventsInstallersOptional<Pet::IFoodController>(resolver));
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .As<IBonusEventManager>()
        .As<IDailyChallengeFailureMarks>();
    // The streak record is a function over the player's data and not a copy of the counters, so
    // the controller can be built before the document is loaded.
    builder
        .Register<DailyChallengeStreakController>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<DailyChallengeStreakController>(
                    resolver.Resolve<IConfigurationDataProvider<DailyChallengeStreakConfiguration>>(),
                    EventsInstallersStreakRecord<&DailyChallengeData::DailyChallengeStreakData>(resolver),
                    resolver.Resolve<GameStates::IEventManager>());
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf();
    // Built like the controller above but from its own configuration and its own section of the
    // data, which keeps the two streaks apart. It takes no event manager.
    builder
        .Register<GruntharPanicStreakController>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<GruntharPanicStreakController>(
                    resolver.Resolve<IConfigurationDataProvider<GruntharPanicStreakConfiguration>>(),
                    EventsInstallersStreakRecord<&DailyChallengeData::GruntharPanicStreakData>(resolver));
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf();
    // Joins the two streak controllers behind IEventStreaks. AsSelf is needed as well, because
    // StoreDailyChallengeServices asks for the concrete type. Both controllers are singletons, so
    // code that resolves one directly sees the same streak state as the facade.
    builder
        .Register<DailyChallengeEventStreaks>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<DailyChallengeEventStreaks>(resolver.Resolve<DailyChallengeStreakController>(),
                                                                    resolver.Resolve<GruntharPanicStreakController>());
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .As<IEventStreaks>();
    // Reads the same configuration type as DailyChallengeStreakController, so the streak and its
    // rewards are driven by one set of data.
    builder
        .Register<DailyChallengeStreakRewardProvider>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<DailyChallengeStreakRewardProvider>(
                    resolver.Resolve<IConfigurationDataProvider<DailyChallengeStreakConfiguration>>(),
                    resolver.Resolve<Rewards::IRewardFactory>());
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf();
    // The counterpart for the second streak kind; it must use the configuration type that
    // GruntharPanicStreakController uses, or rewards and streak would follow different data.
    builder
        .Register<GruntharPanicStreakRewardProvider>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<GruntharPanicStreakRewardProvider>(
                    resolver.Resolve<IConfigurationDataProvider<GruntharPanicStreakConfiguration>>(),
                    resolver.Resolve<Rewards::IRewardFactory>());
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf();
    // Depends on the two AsSelf registrations above for BonusEventManager and
    // DailyChallengeEventStreaks; dropping either one would leave this entry point without a
    // dependency.
    builder.RegisterEntryPoint<StoreDailyChallengeServices>();
    builder.Register<ScoreTournamentRuns>(Runtime::DI::Lifetime::Singleton).As<Competitive::IScoreTournamentRuns>();
    builder.Register<BootcampLiveEventIds>(Runtime::DI::Lifetime::Singleton).As<Competitive::IBootcampLiveEventIds>();
}

// Builds the scheduler's validator by hand, since it needs an unusual ownership set-up: the
// pointer given to the scheduler refers to the validator but shares ownership of the whole
// LocalEventValidation object around it. Install passes this function to the builder as the
// factory, so it runs when the scheduler singleton is first resolved.
std::shared_ptr<LocalEventScheduler> EventSourcesInstaller::CreateLocalEventScheduler(
    Runtime::DI::IObjectResolver& resolver) {
    auto released = resolver.Resolve<Costumes::IReadOnlyReleasedCostumeController>();
    // Made as a shared_ptr because the validator pointer below joins its reference count. With a
    // plain local object, the context would be destroyed on return while the validator still
    // referred to it.
    auto validation = std::make_shared<Validation::LocalEventValidation>(
        resolver.Resolve<GameServer::Common::Models::Costumes::IBirdIdRepository>(), std::move(released));
    // The validator keeps references into the validation's context, so it shares the validation's life.
    std::shared_ptr<GameServer::Events::Commons::IEventValidator> validator(validation, validation->Validator().get());
    // The local validation pointer disappears when this function returns. From then on the
    // validation lives through the validator pointer moved in here: when its last copy is
    // released, the validation goes too, and the validator with it.
    return std::make_shared<LocalEventScheduler>(
        resolver.Resolve<Commons::Persistence::IPersistentDataProvider<PersistentLocalEventCollectionData>>(),
        std::move(validator), resolver.Resolve<Commons::Logging::IDebugLogger>(),
        resolver.Resolve<GameStates::IEventManager>());
}

// Registers the personal event service and the reward factory that is built on it. Both are
// singletons, so the factory works with the same service instance that other code resolves.
void PersonalEventsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder
        .Register<PersonalEventService>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // The asset loader is optional: if the container has none, the service receives a
                // null pointer.
                std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> assets;
                resolver.TryResolve(assets);
                auto controller = resolver.Resolve<EventController>();
                // Taken before the controller is moved into the constructor call below. The order
                // in which function arguments are evaluated is not fixed, so a lambda capturing
                // `controller` itself could find it already moved from and empty.
                std::weak_ptr<EventController> weakController = controller;
                return std::make_shared<PersonalEventService>(
                    resolver.Resolve<IEventsClient>(), resolver.Resolve<Commons::ServerTime::IServerTime>(),
                    std::move(assets), std::move(controller), [weakController]() -> Runtime::Task<void> {
                        // The callback holds the controller weakly, so the callback by itself does
                        // not extend the controller's life. While the controller exists, its
                        // refresh task is handed to the caller to await.
                        if (auto eventController = weakController.lock())
                            return eventController->RefreshScheduledEvents();
                        // With the controller gone there is nothing to refresh, so the caller gets
                        // a finished task it can await like any other, not an empty one.
                        return Runtime::CompletedTask();
                    });
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf();
    // Exposed only as IInnerRewardFactory, so consumers find it through that interface and not by
    // its class name.
    builder
        .Register<PersonalEventRewardFactory>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<PersonalEventRewardFactory>(
                    resolver.Resolve<PersonalEventService>(), resolver.Resolve<Commons::ServerTime::IServerTime>());
            },
            Runtime::DI::Lifetime::Singleton)
        .As<Rewards::UI::IInnerRewardFactory>();
}

// Adds the three season pass pieces of the hat adventure: a quest progress calculator, a feature
// that can be opened and a level action. They are registered under their interfaces, which is how
// the season pass can gather them without knowing these classes.
void HatAdventureEventInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // The season pass asks for these afresh each time it gathers its calculators, evaluators and
    // openable features.
    builder
        .Register<GameplayEvent::WinHatAdventureQuestProgressCalculator>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // Resolved when registered; the calculator answers no progress without a quest cache.
                std::shared_ptr<SeasonPass::IPlayerSeasonPassCacheController> cache;
                // May leave the cache null when no season pass cache controller is registered. The
                // event controller and the blueprint provider below are requested with Resolve, as
                // the calculator is not meant to work without them.
                resolver.TryResolve(cache);
                return std::make_shared<GameplayEvent::WinHatAdventureQuestProgressCalculator>(
                    resolver.Resolve<EventController>(), resolver.Resolve<SeasonPass::ISeasonalBlueprintProvider>(),
                    std::move(cache));
            },
            Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
    builder
        .Register<GameplayEvent::HatAdventureOpenableFeature>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<GameplayEvent::HatAdventureOpenableFeature>(
                    resolver.Resolve<EventController>());
            },
            Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
    // Has no factory lambda, so the container itself constructs the action.
    builder.Register<GameplayEvent::WinHatAdventureLevelAction>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

// Registers the core of the events feature and then runs the bird fever, leaderboard, feather
// meter and event source installers. Nothing is resolved here, as only the builder is at hand; the
// lambdas receive their resolver later. A dependency therefore has to be registered by the time
// the service is resolved, not by the time its line here runs.
void EventsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // The adapter class is local to this file, so other code can reach it only as
    // ITowerOpenableFeature.
    builder.Register<TowerOpenableFeatureAdapter>(Runtime::DI::Lifetime::Singleton)
        .As<RezidEdUrereru::ITowerOpenableFeature>();
    // The event bus is registered by the composition root right before this installer.
    builder.Register<EventsClientAdapter>(Runtime::DI::Lifetime::Singleton).As<IEventsClient>();
    InstallEventController(builder);
    // Puts an adapter around the concrete GameStates::EventManager. Code that resolves
    // IEventManager, such as the streak and leaderboard factories here, gets this adapter, while
    // code that resolves EventManager gets the object inside it.
    builder
        .Register<Commons::Vantor::EventManagerAdapter>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<Commons::Vantor::EventManagerAdapter>(
                    resolver.Resolve<GameStates::EventManager>());
            },
            Runtime::DI::Lifetime::Singleton)
        .As<GameStates::IEventManager>();
    builder.Register<Events::Initializers::EventsInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
    InstallEventsLateInitializer(builder);
    InstallLiveEventAnalytics(builder);
    // The player controller's live-event status report.
    builder
        .Register<LiveEventPlayerStatusReporter>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // The reporter takes a struct of services. Four of its fields are filled with
                // TryResolve and stay unset when nothing is registered; the event controller alone
                // goes through Resolve. A new optional service therefore needs a null check in the
                // reporter.
                LiveEventPlayerStatusReporter::Services services;
                resolver.TryResolve(services.AnalyticsLogger);
                resolver.TryResolve(services.SessionAnalytics);
                resolver.TryResolve(services.PlayerStateAnalytics);
                services.Events = resolver.Resolve<EventController>();
                resolver.TryResolve(services.FeatureUnlockData);
                return std::make_shared<LiveEventPlayerStatusReporter>(std::move(services));
            },
            Runtime::DI::Lifetime::Singleton)
        .As<ILiveEventPlayerStatusAnalytics>();
    InstallEventHelpers(builder);
    InstallBracketTournamentController(builder);
    // The player's own bring-the-anger count, started by the events initializer.
    builder
        .Register<BringTheAnger::BringTheAngerEventController>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // Registered with AsSelf, so whoever starts the controller must ask for this
                // concrete class.
                return std::make_shared<BringTheAnger::BringTheAngerEventController>(
                    resolver.Resolve<EventController>(), resolver.Resolve<GameStates::IEventManager>());
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf();
    InstallScheduledEventsRefresher(builder);
    builder
        .Register<Content::EventButtonControllerFactory>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // Feature gates are optional here; the factory is created with a null locator when
                // none is registered.
                std::shared_ptr<Saga::IFeatureGateLocator> gates;
                resolver.TryResolve(gates);
                return std::make_shared<Content::EventButtonControllerFactory>(
                    resolver.Resolve<EventNotificationService>(), resolver.Resolve<EventController>(),
                    std::move(gates));
            },
            Runtime::DI::Lifetime::Singleton)
        .As<UI::IEventButtonControllerFactory>();
    InstallDailyChallenge(builder);
    // The currency event: the parts its reward is built with.
    builder
        .Register<Currency::CurrencyEventComponents>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<Currency::CurrencyEventComponents>(resolver.Resolve<EventController>());
            },
            Runtime::DI::Lifetime::Singleton)
        .As<Currency::ICurrencyEventComponents>();
    // The hat shop's go-to opens a running currency event's shop through it.
    builder.Register<Currency::Shop::EventShopViewLauncher>(Runtime::DI::Lifetime::Singleton)
        .As<IEventShopViewLauncher>();
    // These installers are temporaries that are destroyed at the end of their statement. That
    // works because the factories they register capture nothing from the installer. A lambda
    // capturing `this` in one of them would be left with a dangling pointer by the time it is
    // resolved.
    BirdFeverInstaller().Install(builder);
    EventLeaderboardInstaller().Install(builder);
    FeatherMeterInstaller().Install(builder);
    EventSourcesInstaller().Install(builder);
    // The start screen's mini-meta action opens the event's popup through it.
    builder
        .Register<MiniMeta::MiniMetaEventPopupOpener>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // Nearly everything is optional here, so the opener can be created in a container
                // that lacks some of these services. The opener then has to treat the fields of
                // this struct as possibly unset.
                MiniMeta::MiniMetaEventPopupOpener::Services services;
                resolver.TryResolve(services.ConnectionChecker);
                resolver.TryResolve(services.Leaderboards);
                resolver.TryResolve(services.BackendCache);
                // TryResolve takes the type to look up from the pointer it fills. The local
                // variable makes it look for PlayerController, and the result is then assigned to
                // the field, whose type need not be the registered one. The session manager below
                // is handled the same way.
                std::shared_ptr<Player::PlayerController> player;
                resolver.TryResolve(player);
                services.Player = player;
                std::shared_ptr<Backend::Vantor::ISessionManager> session;
                resolver.TryResolve(session);
                services.Session = session;
                resolver.TryResolve(services.Save);
                resolver.TryResolve(services.ViewModel.ServerTime);
                resolver.TryResolve(services.ViewModel.Events);
                resolver.TryResolve(services.ViewModel.EventManager);
                // Created on the spot and not resolved, so this view model has a converter of its
                // own even when the container registers none.
                services.ViewModel.RewardConverter = std::make_shared<Rewards::BackendRewardConverter>();
                resolver.TryResolve(services.ViewModel.RewardSystem);
                resolver.TryResolve(services.ViewModel.Storage);
                return std::make_shared<MiniMeta::MiniMetaEventPopupOpener>(std::move(services));
            },
            Runtime::DI::Lifetime::Singleton)
        .As<MiniMeta::IMiniMetaEventPopupOpener>();
}

// Registers the helper services of the live events and, next to them, the entry points that
// publish them in the service locator. A service and its Store class belong together: the
// registration must cover the type that the Store class names in Dependencies.
void EventsInstaller::InstallEventHelpers(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<AnniversaryEventHelper>(Runtime::DI::Lifetime::Singleton).As<IAnniversaryEventHelper>();
    // One provider answers for two interfaces. StoreEventHelpers picks it up as
    // IRunningPickYourFlockEvents, while container users can also ask for
    // IRunDependentEventProvider.
    builder
        .Register<Access::RunDependentEventProvider>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<Access::RunDependentEventProvider>(resolver.Resolve<EventController>());
            },
            Runtime::DI::Lifetime::Singleton)
        .As<Access::IRunDependentEventProvider>()
        .As<IRunningPickYourFlockEvents>();
    builder.RegisterEntryPoint<StoreEventHelpers>();
    builder
        .Register<Content::EventPopupOpener>(
            [](Runtime::DI::IObjectResolver&) { return std::make_shared<Content::EventPopupOpener>(); },
            Runtime::DI::Lifetime::Singleton)
        .As<IEventPopupOpener>();
    builder.RegisterEntryPoint<StoreEventPopupOpener>();
    // Needs no registration beside it, because this entry point creates its popup stack itself.
    builder.RegisterEntryPoint<StoreMailboxScreens>();
    builder.Register<Social::FeatureAccessPopup>(
        [](Runtime::DI::IObjectResolver&) {
            // Ties the mailbox popup type to the PiggyMail feature. Both halves sit in this one
            // call, so moving the mailbox to another feature means changing the feature type here.
            return Social::FeatureAccessPopup::Of<Events::Mailbox::GUIMailboxPopup>(Analytics::FeatureType::PiggyMail);
        },
        Runtime::DI::Lifetime::Singleton);
    builder.Register<CostumeChest::CostumeChestFreePullController>(Runtime::DI::Lifetime::Singleton)
        .AsImplementedInterfaces();
    builder.RegisterEntryPoint<StoreCostumeChestFreePulls>();
    // Event tickets and the jetpack run's reward claim (the online refresh claims its food).
    builder
        .Register<EventTickets::EventTicketEvents>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<EventTickets::EventTicketEvents>(resolver.Resolve<EventController>());
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .As<IEventTicketEvents>();
    builder.RegisterEntryPoint<StoreEventTicketEvents>();
    builder
        .Register<EventTickets::ConvertEventTicketsPresenterFactory>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // The popup stack adapter is made here for this factory alone; the reward mapper
                // and the reward system are the container's.
                return std::make_shared<EventTickets::ConvertEventTicketsPresenterFactory>(
                    std::make_shared<UI::LazyPopupStackAdapter>(), resolver.Resolve<Rewards::Mapping::RewardMapper>(),
                    resolver.Resolve<Rewards::IRewardSystem>());
            },
            Runtime::DI::Lifetime::Singleton)
        .As<EventTickets::IConvertEventTicketsPresenterFactory>();
    builder
        .Register<JetpackRunEvent::JetpackRunRewardClaim>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // Copied into the lambda below, so the gateway stays alive for as long as the
                // reward claim can call that lambda.
                std::shared_ptr<Online::IApiGatewayClient> gateway = resolver.Resolve<Online::IApiGatewayClient>();
                // The claim gets a function that fetches the client and not the client itself.
                // JetpackRunClient() is therefore asked for at the time of use, and a client that
                // the gateway offers only later is still found. With a null gateway the function
                // returns null, so the claim has to check what it gets.
                return std::make_shared<JetpackRunEvent::JetpackRunRewardClaim>(
                    resolver.Resolve<EventController>(),
                    [gateway] { return gateway ? gateway->JetpackRunClient() : nullptr; },
                    resolver.Resolve<Player::IPlayerDataStorageController>(),
                    resolver.Resolve<EventTickets::IConvertEventTicketsPresenterFactory>());
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .As<IJetpackRunFoodClaim>();
    // Relies on the AsSelf above, as the Store class depends on the concrete claim. The singleton
    // lifetime makes the published object the same one that IJetpackRunFoodClaim users resolve.
    builder.RegisterEntryPoint<StoreJetpackRunRewardClaim>();
}

// Registers the controller for the feather meter event, the accumulator on top of it and the
// widget factory for the reward handout. The accumulator reaches the controller through
// IFeatherMeterEventController, so the controller's AsImplementedInterfaces has to keep covering
// that interface.
void FeatherMeterInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder
        .Register<FeatherMeter::FeatherMeterEventController>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // Takes two separate data providers: general player progress, and the feather
                // meter's own section. Passing providers and not values leaves the moment of
                // reading to the controller.
                return std::make_shared<FeatherMeter::FeatherMeterEventController>(
                    resolver.Resolve<EventController>(), resolver.Resolve<Commons::ServerTime::IServerTime>(),
                    resolver.Resolve<Commons::Persistence::IPersistentDataProvider<Player::PlayerProgress>>(),
                    resolver.Resolve<Commons::Persistence::IPersistentDataProvider<Content::FeatherMeterPlayerData>>());
            },
            Runtime::DI::Lifetime::Singleton)
        .AsImplementedInterfaces();
    // The factory is a named member function and not a lambda. It is called with just a resolver
    // and no installer object, so it must remain static.
    builder
        .Register<FeatherMeter::FeatherMeterAccumulator>(&FeatherMeterInstaller::CreateFeatherAccumulator,
                                                         Runtime::DI::Lifetime::Singleton)
        .AsImplementedInterfaces();
    // The reward handout's meter widgets.
    builder.Register<FeatherMeter::FeatherMeterWidgetFactory>(Runtime::DI::Lifetime::Singleton)
        .As<IFeatherMeterWidgetFactory>();
}

// Runs once, when the accumulator singleton is first resolved, and mixes three sources: the
// container, the service locator and objects built on the spot.
std::shared_ptr<FeatherMeter::FeatherMeterAccumulator> FeatherMeterInstaller::CreateFeatherAccumulator(
    Runtime::DI::IObjectResolver& resolver) {
    // The reward system comes from the service locator and not from the resolver. Whatever the
    // locator holds at this moment is passed on, and the singleton accumulator is not rebuilt if
    // the slot changes later. The reward system should therefore be published before something
    // first asks for the accumulator.
    return std::make_shared<FeatherMeter::FeatherMeterAccumulator>(
        resolver.Resolve<IFeatherMeterEventController>(), resolver.Resolve<Saga::IGuestBirdCollection>(),
        ::ServiceLocator<Rewards::IRewardSystem>::Service(), FeatherMeter::FeatherMeterRewardProviderFactory::Create(),
        std::make_shared<FeatherMeter::FeatherMeterBonusRewardProvider>(
            std::make_shared<Rewards::BackendRewardConverter>()));
}

void BirdFeverInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // Both forms of registration are used: the interfaces for container users, and AsSelf for
    // StoreBirdFeverService, which takes the concrete class in order to publish it under three
    // interfaces.
    builder.Register<BirdFever::BirdFeverService>(Runtime::DI::Lifetime::Singleton).AsImplementedInterfaces().AsSelf();
    builder.Register<Events::Initializers::BirdFeverInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
    builder.RegisterEntryPoint<StoreBirdFeverService>();
}

// Registers the leaderboard controller together with the initializer for it.
void EventLeaderboardInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // The leaderboards always talk to the game server; the in-memory service is for tools.
    builder
        .Register<Leaderboards::EventLeaderboardsController>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // Built inside the factory and not registered, so the container does not offer
                // this service to others; it is moved into the one leaderboards controller. Both
                // HTTP service interfaces have to be resolvable, as the service takes the two of
                // them.
                auto service = std::make_shared<Leaderboards::EventLeaderboardService>(
                    resolver.Resolve<::Brask::Tezra::Configuration::IRestUrlConfiguration>(),
                    resolver.Resolve<Online::IHttpService>(), resolver.Resolve<Online::IHttpServiceV2>());
                return std::make_shared<Leaderboards::EventLeaderboardsController>(
                    resolver.Resolve<EventController>(), resolver.Resolve<GameStates::IEventManager>(),
                    std::move(service), resolver.Resolve<Commons::ServerTime::IServerTime>());
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf();
    builder.Register<Events::Initializers::EventLeaderboardInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

// Sets up the two origins of events, the server's and the locally scheduled ones, and then the
// entry point and initializer that go with them.
void EventSourcesInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // The server's events are kept in the device's preferences, whatever store the container has.
    builder
        .Register<ServerEventProvider>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // The preferences store is created directly, so registering a different object
                // store in the container does not move these events elsewhere.
                return std::make_shared<ServerEventProvider>(
                    std::make_shared<Commons::Persistence::PlayerPrefsObjectStore>(),
                    resolver.Resolve<Commons::ServerTime::IServerTime>());
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .As<IServerEventProvider>();
    // One scheduler serves four users: AsSelf for StoreLocalEventScheduler, the scheduler
    // interface, and the debug event source, through which debug tools would act on the same
    // schedule that the game runs on. Separate registrations would split that schedule into
    // unconnected instances.
    builder
        .Register<LocalEventScheduler>(&EventSourcesInstaller::CreateLocalEventScheduler,
                                       Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .As<ILocalEventScheduler>()
        .As<IDebugEventSource>();
    builder.RegisterEntryPoint<StoreLocalEventScheduler>();
    builder.Register<Events::Initializers::EventSourcesInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

// Registers the power grind event: reward multiplier, badge state, rule-breaking query, run glue,
// popups, launchers and finally the entry point for the service locations. Two kinds of factory
// are mixed here: some resolve their dependencies from the container, others ignore the resolver.
void PowerGrindInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder
        .Register<::Brask::Tezra::PowerGrind::PowerGrindRewardMultiplier>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<::Brask::Tezra::PowerGrind::PowerGrindRewardMultiplier>(
                    resolver.Resolve<Rewards::Mapping::RewardMapper>());
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf();
    // Lives for the application session only: each session starts with the badge allowed.
    builder
        .Register<::Brask::Tezra::PowerGrind::PowerGrindNotificationBadgeStateController>(
            Runtime::DI::Lifetime::Singleton)
        .AsSelf();
    builder
        .Register<::Brask::Tezra::PowerGrind::PowerGrindRunningRuleBreakingEvents>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<::Brask::Tezra::PowerGrind::PowerGrindRunningRuleBreakingEvents>(
                    resolver.Resolve<EventController>());
            },
            Runtime::DI::Lifetime::Singleton)
        .As<IRunningRuleBreakingEvents>();
    // The glue of every floor run; its services come from the service locator when used.
    builder
        .Register<::Brask::Tezra::PowerGrind::PowerGrindRunGlueFactory>(
            [](Runtime::DI::IObjectResolver&) {
                // Takes nothing from the resolver, so creating the factory does not force other
                // services to be built. The locator has to be filled by the time a run uses the
                // glue.
                return std::make_shared<::Brask::Tezra::PowerGrind::PowerGrindRunGlueFactory>();
            },
            Runtime::DI::Lifetime::Singleton)
        .As<::Brask::Tezra::PowerGrind::IPowerGrindRunGlueFactory>();
    // The event screen for every opening; its services come from the service locator when used.
    builder
        .Register<::Brask::Tezra::Events::PowerGrind::UI::PowerGrindPopupFactory>(
            [](Runtime::DI::IObjectResolver&) {
                // A single factory covers its own type, the event popup and the run result screen,
                // so whichever of the three types is resolved, the same object answers.
                return std::make_shared<::Brask::Tezra::Events::PowerGrind::UI::PowerGrindPopupFactory>();
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .As<::Brask::Tezra::PowerGrind::IPowerGrindPopupFactory>()
        .As<::Brask::Tezra::PowerGrind::IPowerGrindRunResultScreenFactory>();
    builder
        .Register<::Brask::Tezra::Events::PowerGrind::PowerGrindEventStartScreenLaunchers>(
            [](Runtime::DI::IObjectResolver&) {
                return std::make_shared<::Brask::Tezra::Events::PowerGrind::PowerGrindEventStartScreenLaunchers>();
            },
            Runtime::DI::Lifetime::Singleton)
        .As<::Brask::Tezra::PowerGrind::IPowerGrindEventStartScreenLauncher>();
    // Transient and registered by its interfaces, so each resolve yields a new launcher; it should
    // not be used to carry state between two deep links.
    builder.Register<::Brask::Tezra::Events::PowerGrind::PowerGrindDeeplinkLauncher>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
    builder.RegisterEntryPoint<::Brask::Tezra::PowerGrind::PowerGrindServiceLocations>();
}

void WheelOfFortuneInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // Keeps no state: every instance behaves alike.
    builder
        .Register<Currency::Wheels::WheelOfFortuneController>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // Gets the provider of reward factories and not one fixed factory, so the choice
                // of factory is left to the controller.
                return std::make_shared<Currency::Wheels::WheelOfFortuneController>(
                    resolver.Resolve<
                        Commons::Configuration::IConfigurationDataProvider<Currency::WheelOfFortuneConfiguration>>(),
                    resolver.Resolve<Rewards::IRewardFactoryProvider>());
            },
            Runtime::DI::Lifetime::Transient)
        .AsSelf();
}

// Registers the whirl controller under its own type and its interfaces. Since it is transient,
// resolving the class and resolving an interface give two different objects, unlike the singletons
// elsewhere in this code.
void BlackPearlWhirlInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // Transient: each injection gets its own instance (and its own OnSpinCountChanged); the
    // service locator resolves one on first use and keeps it.
    builder
        .Register<Currency::Wheels::BlackPearlWhirlController>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // Takes two configurations, the whirl's own and the daily challenge's, plus the
                // saved whirl data and the server time. A listener must subscribe to the very
                // instance whose spins it wants to hear about, because the change event of one
                // instance is not raised by another.
                return std::make_shared<Currency::Wheels::BlackPearlWhirlController>(
                    resolver.Resolve<
                        Commons::Configuration::IConfigurationDataProvider<Currency::BlackPearlWhirlConfiguration>>(),
                    resolver.Resolve<Commons::Configuration::IConfigurationDataProvider<DailyChallengeConfiguration>>(),
                    resolver.Resolve<Rewards::IRewardFactoryProvider>(),
                    resolver.Resolve<Commons::Persistence::IPersistentDataProvider<Currency::BlackPearlWhirlData>>(),
                    resolver.Resolve<Commons::ServerTime::IServerTime>());
            },
            Runtime::DI::Lifetime::Transient)
        .AsSelf()
        .AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::Events::Wirework

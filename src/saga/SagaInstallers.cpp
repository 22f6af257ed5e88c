/*
 * Registers the saga's services with the dependency injection container: level catalogue, map
 * events, quests, energy, streak, popups and ad rewards. Install only records registrations; the
 * factory lambdas run later, when something resolves the type, so they may name types bound
 * further down or by another installer. Inside them Resolve marks a required service and Optional
 * one that may be null. Code outside the container reaches some services through ServiceLocator,
 * which the Store entry points fill in Start and clear in their destructors. Adapters keeping a
 * raw resolver pointer are detached there first.
 */
#include "saga/SagaInstallers.h"

#include <memory>
#include <tuple>
#include <vector>

#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "game/ports/saga/LevelOverrides.h"
#include "game/ports/saga/StarThresholds.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "player/controller/IGameDataProvider.h"
#include "player/ports/saga/LevelResourcesSource.h"
#include "player/sections/saga/ILevelResources.h"
#include "saga/catalogue/SagaMapConfigurationExtensions.h"
#include "server/model/costumes/BirdId.h"
#include "runtime/Exception.h"
#include "runtime/di/EntryPoints.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"
#include "saga/SagaInitializers.h"
#include "player/sections/saga/SagaPersistentData.h"
#include "saga/announcement/SagaAnnouncementPopup.h"
#include "saga/chapters/ChapterNameOverrides.h"
#include "ui/ports/shell/StartScreenActions.h"
#include "player/sections/saga/config/ChapterNameOverridesConfiguration.h"
#include "saga/energy/SagaEnergy.h"
#include "saga/streak/SagaWinningStreak.h"
#include "player/controller/PlayerStateViews.h"
#include "game/run/setup/CurrentRunServices.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "game/run/setup/CurrentRunServices.h"
#include "game/run/setup/EnergyRules.h"
#include "rewards/timed/TimedRewards.h"
#include "saga/levels/LevelCatalogue.h"
#include "saga/map_events/SagaEventStatusNotifier.h"
#include "saga/map_events/SagaMapEventController.h"
#include "saga/map_events/SagaMapEventPlayerStateAnalytics.h"
#include "saga/map_events/pig_fight/PigFightAnalytics.h"
#include "saga/screens/NewThingIntro.h"
#include "saga/map/SagaMapSharedState.h"
#include "saga/screens/SagaMapGachaRewardedAdService.h"
#include "player/sections/saga/config/SagaMapAdRewardsConfiguration.h"
#include "rewards/core/IRewardSystem.h"
#include "saga/quests/SagaQuestPopups.h"
#include "saga/quests/SagaQuests.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "player/controller/PlayerDataController.h"
#include "player/controller/RootPlayerServices.h"
#include "player/sections/costumes/PersistentCostumeData.h"
#include "ui/core/IUICore.h"
#include "bootstrap/commons/async/Awaitable.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "game/run/setup/CurrentRunServices.h"
#include "rewards/core/RewardServiceProviders.h"
#include "rewards/screens/HandoutServices.h"
#include "saga/map_events/pig_fight/PigFightConfiguration.h"
#include "saga/map_events/pig_fight/PigFightController.h"
#include "saga/map_events/pig_fight/PigFightControllerServices.h"
#include "saga/map_events/pig_fight/PigFightEventPresenter.h"
#include "saga/map_events/pig_fight/PigFightOutOfBirdsContent.h"
#include "saga/quests/PigFightEventPopup.h"
#include "saga/quests/PigFightQuestAssets.h"
#include "saga/quests/PigFightQuestController.h"
#include "ui/core/PopupStackAdapter.h"
#include "bootstrap/commons/system/SystemRandom.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/sections/saga/config/PigsTreasureTroveConfiguration.h"
#include "rewards/ui/RewardArtFactories.h"
#include "saga/catalogue/PlayerSections.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveAnalytics.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveController.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveEventPresenter.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveInfoPopupLauncher.h"
#include "saga/map_events/treasure_trove/PigsTreasureTrovePopups.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveProgressBar.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveRewardProvider.h"
#include "saga/map_events/treasure_trove/SagaMapVisuals.h"
#include "saga/map_events/treasure_trove/TreasureTroveRewardBlock.h"

namespace Brask::Tezra::Saga::Wirework {

namespace {

// The launch's override swap over the container's level catalogue. The catalogue is taken from
// the container only when there is something to replace, so a launch without overrides does not
// read the level files for it. Once its scope has ended a swap fails.
class ContainerLevelOverrides final : public ILevelOverrides {
public:
    // Only the resolver's address is kept; the catalogue is not resolved here, so making this
    // object costs no level loading.
    explicit ContainerLevelOverrides(Runtime::DI::IObjectResolver& resolver) : m_resolver(&resolver) {}

    // Called from the destructor of StoreLevelOverrides. The launch may still hold a shared
    // pointer to this object then, and clearing the pointer turns a late call into an exception
    // instead of a use of a dead resolver.
    void Detach() { m_resolver = nullptr; }

    void ReplaceLevels(const std::vector<LevelDefinition>& levels) override {
        // This test stands before the one for an empty list, so after Detach even a call with
        // nothing to replace throws.
        if (m_resolver == nullptr) {
            throw Runtime::InvalidOperationException("The level overrides came after the level catalogue was gone.");
        }
        if (levels.empty()) return;
        // The catalogue gets the address of the caller's vector, not a copy made here. Resolving
        // it may be what first builds the catalogue.
        m_resolver->Resolve<LevelCatalogue>()->ReplaceLevels(&levels);
    }

private:
    // Not owned. Valid from construction until Detach, null afterwards; each use has to test it
    // first.
    Runtime::DI::IObjectResolver* m_resolver;
};

// The game data provider's chapters and level zero from the container's level catalogue, built
// on the first question. Once its scope has ended the resources hold nothing.
class ContainerLevelResources final : public ILevelResourcesSource {
public:
    explicit ContainerLevelResources(Runtime::DI::IObjectResolver& resolver) : m_resolver(&resolver) {}

    void Detach() { m_resolver = nullptr; }

    // Makes a new LevelResources on each call and fills it from the catalogue as it stands at that
    // moment. The result is never null: after Detach it is a default-constructed object, so
    // callers need no null test.
    std::shared_ptr<const LevelResources> GetLevelResources() override {
        auto resources = std::make_shared<LevelResources>();
        if (m_resolver == nullptr) return resources;
        auto catalogue = m_resolver->Resolve<LevelCatalogue>();
        resources->m_chapters = catalogue->GetChapters();
        resources->m_levelZero = catalogue->GetLevelZero();
        return resources;
    }

private:
    Runtime::DI::IObjectResolver* m_resolver;
};

// The player data patcher's view of the catalogue: chapters by their 0-based position, each with
// its levels' ids and pickups from the metadata. Once its scope has ended it holds nothing.
class ContainerPatchLevels final : public ILevelResources {
public:
    explicit ContainerPatchLevels(Runtime::DI::IObjectResolver& resolver) : m_resolver(&resolver) {}

    void Detach() { m_resolver = nullptr; }

    // The numbers are positions and not chapter ids: a catalogue with three chapters gives 0, 1,
    // 2. GetLevels takes the same numbers, so the two methods must keep the same order, that of
    // LevelCatalogue::GetChapters.
    std::vector<int32_t> GetChapters() const override {
        std::vector<int32_t> chapters;
        if (m_resolver == nullptr) return chapters;
        const auto count = m_resolver->Resolve<LevelCatalogue>()->GetChapters().size();
        for (size_t i = 0; i < count; ++i) chapters.push_back(static_cast<int32_t>(i));
        return chapters;
    }
    // Turns a position from GetChapters into the level list of that chapter. A detached view, a
    // position out of range and a chapter without a collection all give the same empty result, so
    // a caller cannot tell them apart.
    ChapterLevels GetLevels(int32_t chapter) const override {
        ChapterLevels levels;
        if (m_resolver == nullptr) return levels;
        auto catalogue = m_resolver->Resolve<LevelCatalogue>();
        const auto& chapters = catalogue->GetChapters();
        // The sign is tested before the cast to the unsigned size_t. With three chapters the
        // positions 0 to 2 pass, while -1 and 3 return the empty list.
        if (chapter < 0 || static_cast<size_t>(chapter) >= chapters.size()) return levels;
        const Level::LevelProxyCollection* collection = catalogue->GetLevels(*chapters[static_cast<size_t>(chapter)]);
        // GetLevels of the catalogue returns a raw pointer that may be null; that counts as a
        // chapter without levels.
        if (collection == nullptr) return levels;
        for (const auto& level : collection->Levels) {
            const Level::LevelDefinitionMetadata& metadata = level->Metadata();
            LevelMetaData entry;
            entry.ID = metadata.ID;
            // Pickups are optional in the metadata. Without them the entry keeps its default
            // value, and the level is still listed by its id.
            if (metadata.Pickups) entry.Pickups = *metadata.Pickups;
            levels.Levels.push_back(std::move(entry));
        }
        return levels;
    }

private:
    Runtime::DI::IObjectResolver* m_resolver;
};

// The bird tutorials' view of the catalogue: null for a bird without a tutorial level.
class CatalogueTutorialLevels final : public ITutorialLevels {
public:
    // Holds the catalogue by shared pointer and not the resolver, so it needs no Detach: the
    // catalogue lives at least as long as this view.
    explicit CatalogueTutorialLevels(std::shared_ptr<LevelCatalogue> catalogue) : m_catalogue(std::move(catalogue)) {}
    std::shared_ptr<LevelProxy> GetTutorialLevel(const std::string& birdId) override {
        return m_catalogue->TryGetTutorialLevel(birdId);
    }
    std::shared_ptr<ChapterDefinition> GetChapterById(const std::string& levelId) override {
        return m_catalogue->GetChapterById(levelId);
    }

private:
    std::shared_ptr<LevelCatalogue> m_catalogue;
};

// Asks for a service that may not be registered. The pointer starts out null and the result of
// TryResolve is not looked at, so a missing service reaches the caller as null; whoever receives
// it has to cope with that. Use Resolve for services the receiver cannot do without.
template <class T>
std::shared_ptr<T> Optional(Runtime::DI::IObjectResolver& resolver) {
    std::shared_ptr<T> service;
    resolver.TryResolve(service);
    return service;
}

// Empties the locator's slot only if it still holds this very object. When a newer container has
// already stored its own service, the comparison fails and the newer one stays in place, whatever
// the order in which the old container is torn down.
template <class T>
void Forget(const std::shared_ptr<T>& service) {
    if (::ServiceLocator<T>::Service() == service) ::ServiceLocator<T>::SetService(nullptr);
}

// Once the container is built, the launch finds the override swap in the service locator (it reads
// the downloaded overrides frames later, after its start-up wait), the game data provider the
// level resources and the run the star thresholds; they leave the locator with the container.
class StoreLevelOverrides final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<Runtime::DI::IObjectResolver&>;
    // The three adapters store the resolver and resolve nothing yet; only the star thresholds
    // fetch their configuration provider now, and it may be null.
    explicit StoreLevelOverrides(Runtime::DI::IObjectResolver& resolver)
        : m_overrides(std::make_shared<ContainerLevelOverrides>(resolver)),
          m_resources(std::make_shared<ContainerLevelResources>(resolver)),
          m_patchLevels(std::make_shared<ContainerPatchLevels>(resolver)),
          m_starThresholds(std::make_shared<ConfiguredStarThresholds>(
              Optional<Commons::Configuration::IConfigurationDataProvider<SagaMapConfiguration>>(resolver))) {}
    // Detaches first and clears the locator second. Detaching cannot depend on the locator,
    // because a caller may have taken a pointer earlier or another container may have replaced the
    // entry; such a holder must still find the adapter cut off from the resolver.
    ~StoreLevelOverrides() override {
        m_overrides->Detach();
        m_resources->Detach();
        m_patchLevels->Detach();
        Forget<ILevelOverrides>(m_overrides);
        Forget<ILevelResources>(m_patchLevels);
        Forget<ILevelResourcesSource>(m_resources);
        // The thresholds were given a configuration provider and not the resolver, so there is
        // nothing to detach; leaving the locator is enough.
        Forget<IStarThresholds>(m_starThresholds);
    }
    // Each slot filled here has its Forget in the destructor. A service added to one has to be
    // added to the other, or it stays in the locator after the container is gone. SetService
    // replaces what was there, and the former entry is not put back later.
    void Start() override {
        ::ServiceLocator<ILevelOverrides>::SetService(m_overrides);
        ::ServiceLocator<ILevelResourcesSource>::SetService(m_resources);
        ::ServiceLocator<ILevelResources>::SetService(m_patchLevels);
        ::ServiceLocator<IStarThresholds>::SetService(m_starThresholds);
    }

private:
    // The adapters are kept under their concrete types because Detach is not part of the
    // interfaces they are published by.
    std::shared_ptr<ContainerLevelOverrides> m_overrides;
    std::shared_ptr<ContainerLevelResources> m_resources;
    std::shared_ptr<ContainerPatchLevels> m_patchLevels;
    std::shared_ptr<IStarThresholds> m_starThresholds;
};

// Other parts reach the quest controller through the service locator while the container lives.
class StoreSagaQuestsController final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<Quests::SagaQuestsController>>;
    // Taking the controller as a dependency makes the container build it along with this entry
    // point, so the quests exist without anyone else asking for them.
    explicit StoreSagaQuestsController(std::shared_ptr<Quests::SagaQuestsController> controller)
        : m_controller(std::move(controller)) {}
    // Only the locator's reference is dropped; the controller itself goes when its last owner lets
    // go.
    ~StoreSagaQuestsController() override { Forget<Quests::SagaQuestsController>(m_controller); }
    void Start() override { ::ServiceLocator<Quests::SagaQuestsController>::SetService(m_controller); }

private:
    // Kept for the identity test in Forget as well as for Start.
    std::shared_ptr<Quests::SagaQuestsController> m_controller;
};

// The run state and the map's start-up reach the free-gacha service through the service locator.
class StoreSagaMapAdRewards final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<SagaMapGachaRewardedAdService>>;
    // The dependency makes the container create the free-gacha service together with this entry
    // point, which also runs the state reset in its factory.
    explicit StoreSagaMapAdRewards(std::shared_ptr<SagaMapGachaRewardedAdService> service)
        : m_service(std::move(service)) {}
    // One object sits in two slots of the locator, once as its class and once as IRewardedAdGacha.
    // Both have to be cleared, since each slot holds its own shared pointer and either would keep
    // the service alive.
    ~StoreSagaMapAdRewards() override {
        Forget<SagaMapGachaRewardedAdService>(m_service);
        Forget<IRewardedAdGacha>(m_service);
    }
    void Start() override {
        ::ServiceLocator<SagaMapGachaRewardedAdService>::SetService(m_service);
        ::ServiceLocator<IRewardedAdGacha>::SetService(m_service);
    }

private:
    std::shared_ptr<SagaMapGachaRewardedAdService> m_service;
};

// The pig fight's analytics, one for the application; a missing analytics service reports nothing.
void RegisterPigFightAnalytics(Runtime::DI::IContainerBuilder& builder) {
    // Bound under two names because PigFightController asks for the class, while the quest
    // controller and the event popup ask for IPigFightAnalytics. As a singleton both names lead to
    // the same object.
    builder
        .Register<PigFightAnalytics>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // Each of the four services may be null. They are fetched once, when the analytics
                // are first resolved, and not looked up again.
                return std::make_shared<PigFightAnalytics>(Optional<Analytics::IAnalyticsLogger>(resolver),
                                                           Optional<Analytics::ISessionAnalytics>(resolver),
                                                           Optional<Analytics::IPlayerStateAnalytics>(resolver),
                                                           Optional<Levels::ILevelInfoProvider>(resolver));
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .As<PigFight::IPigFightAnalytics>();
}

}  // namespace

void SagaMapAdRewardsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder
        .Register<SagaMapGachaRewardedAdService>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // The map's shared state is cleared before the service is made. Being in a
                // singleton's factory, this happens once for each container; with a transient
                // lifetime every resolve would wipe the state in the middle of a session.
                ResetSagaMapSharedState();
                return std::make_shared<SagaMapGachaRewardedAdService>(
                    Optional<Commons::Configuration::IConfigurationDataProvider<SagaMapAdRewardsConfiguration>>(
                        resolver),
                    Optional<Rewards::IRewardSystem>(resolver));
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf();
    // Without this entry point the service would be built only when someone resolved it, and the
    // locator would never hold it.
    builder.RegisterEntryPoint<StoreSagaMapAdRewards>();
}

// Each kind of quest is registered twice, as a factory and as an availability provider. The
// controller gathers both sets by interface, so a further quest needs only its registrations here
// and no change to the controller's factory.
void SagaQuestsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::IObjectResolver;
    using Runtime::DI::Lifetime;
    // The quests read the service locator's localisation, UI core, event manager and player data
    // when they are made, after start-up has set them.
    builder
        .Register<Quests::CollectHatsQuestFactory>(
            [](IObjectResolver& resolver) {
                // Resolved once with the factory and captured by the inner lambda, so the quests
                // made by it share this one provider, or share null when there is none.
                auto costumes =
                    Optional<Commons::Persistence::IPersistentDataProvider<Costumes::PersistentCostumeData>>(resolver);
                // The inner lambda is the step that makes a quest. It reads the locator on each
                // run, so a quest gets the services set at that time and not those present when
                // the factory was built.
                return std::make_shared<Quests::CollectHatsQuestFactory>([costumes] {
                    return std::make_shared<Quests::CollectHatsQuest>(
                        costumes, ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service(),
                        ::ServiceLocator<UI::IUICore>::Service(),
                        ::ServiceLocator<GameStates::IEventManager>::Service());
                });
            },
            Lifetime::Singleton)
        .As<Quests::ISagaQuestFactory>();
    builder
        .Register<Quests::WinArenaQuestFactory>(
            [](IObjectResolver&) {
                // Nothing comes from the container here, so the lambda captures nothing and holds
                // no reference to the resolver.
                return std::make_shared<Quests::WinArenaQuestFactory>([] {
                    return std::make_shared<Quests::WinArenaQuest>(
                        []() -> const Player::PlayerProgress* {
                            // The player controller is looked up on each question, so the quest
                            // follows a controller that is set later or replaced. The pointer
                            // returned belongs to that controller and should not be stored; null
                            // means there is no player yet.
                            auto player = ::ServiceLocator<Player::IPlayerDataController>::Service();
                            return player ? &player->Progress() : nullptr;
                        },
                        ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service());
                });
            },
            Lifetime::Singleton)
        .As<Quests::ISagaQuestFactory>();
    builder.Register<Quests::CollectHatsQuestAvailabilityProvider>(Lifetime::Singleton)
        .As<Quests::ISagaQuestAvailabilityProvider>();
    builder
        .Register<Quests::WinArenaQuestAvailabilityProvider>(
            [](IObjectResolver& resolver) {
                // Either service may be null, and the provider is made all the same.
                return std::make_shared<Quests::WinArenaQuestAvailabilityProvider>(
                    Optional<IFeatureGateLocator>(resolver), Optional<Quests::IFeatureUnlockTutorialQueue>(resolver));
            },
            Lifetime::Singleton)
        .As<Quests::ISagaQuestAvailabilityProvider>();
    builder.Register<Quests::SagaQuestsAnalyticsFactory>(Lifetime::Singleton).AsSelf();
    builder
        .Register<Quests::SagaQuestsController>(
            [](IObjectResolver& resolver) {
                // The controller's needs are gathered in one struct and moved into it.
                // Configuration, saved data and analytics come through Resolve, as requirements;
                // what comes from the locator is wrapped so that it is read late.
                Quests::SagaQuestsController::Services services;
                services.Configuration =
                    resolver.Resolve<Commons::Configuration::IConfigurationDataProvider<SagaQuestsConfiguration>>();
                services.Data =
                    resolver.Resolve<Commons::Persistence::IPersistentDataProvider<SagaQuestsPersistentData>>();
                // Looks up the storage at each save and does nothing without one, so progress made
                // before the storage is set stays in memory only until a later save.
                services.Save = [] {
                    if (auto storage = ::ServiceLocator<Player::IPlayerDataStorageController>::Service()) {
                        storage->SaveToLocalStorage();
                    }
                };
                // Collects what is registered under the interface: the hats and arena factories
                // from above, and on the next line their availability providers. A quest bound
                // without its interface would be left out here without an error.
                services.Factories = resolver.ResolveAll<Quests::ISagaQuestFactory>();
                services.AvailabilityProviders = resolver.ResolveAll<Quests::ISagaQuestAvailabilityProvider>();
                services.Analytics = resolver.Resolve<Quests::SagaQuestsAnalyticsFactory>()->Create();
                // Made directly and not registered, so the controller is its only user and the
                // container cannot hand it out.
                services.CompletedPopups = std::make_shared<Quests::UI::SagaQuestCompletedPopupPresenterFactory>();
                return std::make_shared<Quests::SagaQuestsController>(std::move(services));
            },
            Lifetime::Singleton)
        .AsSelf();
    // Publishes the controller to the locator and, through its dependency, has it built at
    // container start.
    builder.RegisterEntryPoint<StoreSagaQuestsController>();
}

// The start-up action reaches the factory through the service locator.
void SagaAnnouncementInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder
        .Register<Announcement::SagaAnnouncementPopupPresenterFactory>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // All six services may be null, so the factory can be resolved even in a container
                // without analytics or a popup stack. It is a singleton and keeps what it was
                // given at its first resolve.
                return std::make_shared<Announcement::SagaAnnouncementPopupPresenterFactory>(
                    Optional<UI::IPopupStack>(resolver), Optional<StartScreen::IAdvisoryBirdPresenter>(resolver),
                    Optional<Analytics::IAnalyticsLogger>(resolver),
                    Optional<Analytics::IPlayerStateAnalytics>(resolver),
                    Optional<Analytics::ISessionAnalytics>(resolver),
                    Optional<Commons::Persistence::IPersistentDataProvider<SagaAnnouncementPersistentData>>(resolver));
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .AsImplementedInterfaces();
}

void SagaMapEventControllerInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::Lifetime;
    // The events come from their own installers, which the composition root runs after this one.
    builder.Register<SagaMapEventController>(Lifetime::Singleton).AsSelf().AsImplementedInterfaces();
    builder.Register<SagaEventStatusNotifier>(Lifetime::Singleton).AsSelf().AsImplementedInterfaces();
    // Scoped, so each container scope has its own, whereas the two above are shared. It is bound
    // by its interfaces alone and cannot be resolved by its class name.
    builder.Register<SagaMapEventPlayerStateAnalytics>(Lifetime::Scoped).AsImplementedInterfaces();
}

void SagaChapterNameOverridesInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder
        .Register<ChapterNameOverridesProvider>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // The configuration provider may be null; the overrides provider is then made
                // without a source.
                return std::make_shared<ChapterNameOverridesProvider>(
                    Optional<Commons::Configuration::IConfigurationDataProvider<ChapterNameOverridesConfiguration>>(
                        resolver));
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .AsImplementedInterfaces();
}

namespace {

// Wraps the frame awaitable in a Task<void>. EventPopupServicesOf hands it to the popup as a
// callable, so the popup waits a frame without naming the engine's awaitable itself.
Runtime::Task<void> NextFrame() { co_await Commons::Async::Awaitable::NextFrameAsync(); }

// Collects what the event popup needs from the container. Only the quest controller and the
// validated configuration are required; the other resolved members are null when their service is
// missing.
PigFight::EventPopupServices EventPopupServicesOf(Runtime::DI::IObjectResolver& resolver) {
    PigFight::EventPopupServices services;
    services.PigFightController = Optional<IPigFightEventTimer>(resolver);
    // The quest controller is registered as transient, so this is a new one and not the instance
    // inside PigFightController. State kept only in one of them is not seen by the other; what
    // they have in common is the configuration and the PigFightData section.
    services.QuestController = resolver.Resolve<PigFight::PigFightQuestController>();
    services.Configuration = resolver.Resolve<PigFight::ValidatedConfigurationProvider>();
    services.Data = Optional<Commons::Persistence::IPersistentDataProvider<PigFightData>>(resolver);
    services.QuestAssets = Optional<PigFight::IPigFightQuestAssets>(resolver);
    services.ServerTime = Optional<Commons::ServerTime::IServerTime>(resolver);
    services.Localization = Optional<Frameworks::Localization::ILocalizationAdapter>(resolver);
    services.RewardArt = Optional<Rewards::Screens::IRewardArt>(resolver);
    services.RewardFactoryProvider = Optional<Rewards::IRewardFactoryProvider>(resolver);
    services.Analytics = Optional<PigFight::IPigFightAnalytics>(resolver);
    services.NextFrame = [] { return NextFrame(); };
    return services;
}

}  // namespace

// The pig fight: its configuration, quests, quest display, controller and start-up unit; its
// analytics come last.
void PigFightInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::IObjectResolver;
    using Runtime::DI::Lifetime;
    // Everything of the pig fight reads the server's configuration through its validation.
    builder
        .Register<PigFight::ValidatedConfigurationProvider>(
            [](IObjectResolver& resolver) {
                // The server's provider may be missing, but the wrapper around it is always made.
                // The pig fight's other factories can therefore require the wrapper with Resolve
                // and leave the missing case to it.
                return std::make_shared<PigFight::ValidatedConfigurationProvider>(
                    Optional<Commons::Configuration::IConfigurationDataProvider<PigFightEventConfiguration>>(resolver));
            },
            Lifetime::Singleton)
        .AsSelf();
    builder
        .Register<PigFight::PigFightQuestFactory>(
            [](IObjectResolver& resolver) {
                // The quests get the same configuration wrapper as the controllers, so they work
                // from the same validated values. The saved data may be null.
                return std::make_shared<PigFight::PigFightQuestFactory>(
                    resolver.Resolve<PigFight::ValidatedConfigurationProvider>(),
                    Optional<Commons::Persistence::IPersistentDataProvider<PigFightData>>(resolver));
            },
            Lifetime::Singleton)
        .AsSelf();
    builder
        .Register<PigFight::PigFightQuestController>(
            [](IObjectResolver& resolver) {
                // Transient, so each resolve makes a quest controller of its own.
                // PigFightController keeps the one it receives, and each event popup factory gets
                // another.
                return std::make_shared<PigFight::PigFightQuestController>(
                    resolver.Resolve<PigFight::PigFightQuestFactory>(),
                    resolver.Resolve<PigFight::ValidatedConfigurationProvider>(),
                    Optional<Commons::Persistence::IPersistentDataProvider<PigFightData>>(resolver),
                    Optional<Rewards::IRewardFactoryProvider>(resolver), Optional<Run::ICurrentRunProvider>(resolver),
                    Optional<PigFight::IPigFightAnalytics>(resolver));
            },
            Lifetime::Transient)
        .AsSelf()
        .AsImplementedInterfaces();
    builder
        .Register<PigFight::IPigFightQuestAssets>(
            [](IObjectResolver& resolver) -> std::shared_ptr<PigFight::IPigFightQuestAssets> {
                // The loader is lent to Load as a raw pointer that is null when no loader is
                // registered. The local shared pointer keeps it alive for the length of the call
                // only.
                auto loader = Optional<::Brask::Frameworks::Assets::IAssetLoader>(resolver);
                return PigFight::PigFightQuestAssets::Load(loader.get());
            },
            Lifetime::Singleton)
        .AsSelf();
    // Reachable only through its interfaces, as no AsSelf is given.
    builder.Register<PigFight::PigFightAudioAdapter>(Lifetime::Singleton).AsImplementedInterfaces();
    builder
        .Register<PigFight::EventPopupPresenterFactory>(
            [](IObjectResolver& resolver) {
                // Transient as well, so each resolve collects the services afresh, with a new
                // quest controller among them.
                return std::make_shared<PigFight::EventPopupPresenterFactory>(Optional<UI::IPopupStack>(resolver),
                                                                              EventPopupServicesOf(resolver));
            },
            Lifetime::Transient)
        .AsSelf()
        .AsImplementedInterfaces();
    // The screens: the event presenter (the player info bar's bar factory hands it the bar) and
    // the out-of-birds content, which asks the controller when its providers are made.
    builder
        .Register<PigFight::PigFightEventPresenter>(
            [](IObjectResolver& resolver) {
                auto localization = Optional<Frameworks::Localization::ILocalizationAdapter>(resolver);
                // The presenter always gets an adapter: with none registered, a default one is
                // made for it. The popup services above take the other way and pass null on.
                if (!localization) localization = std::make_shared<Frameworks::Localization::LocalizationAdapter>();
                return std::make_shared<PigFight::PigFightEventPresenter>(std::move(localization));
            },
            Lifetime::Singleton)
        .AsSelf()
        .AsImplementedInterfaces();
    builder
        .Register<PigFight::PigFightOutOfBirdsContentFactory>(
            [](IObjectResolver&) {
                // PigFightController takes this content factory as an argument. Resolving the
                // controller here would send the container round in a circle, so the services are
                // looked up in the locator when the lambda runs, after both objects exist.
                return std::make_shared<PigFight::PigFightOutOfBirdsContentFactory>([] {
                    PigFight::PigFightOutOfBirdsServices services;
                    // Each of the three may still be null if the locator has not been filled by
                    // then.
                    services.Controller = ::ServiceLocator<PigFightController>::Service();
                    services.QuestController = ::ServiceLocator<PigFight::IQuestController>::Service();
                    services.QuestAssets = ::ServiceLocator<PigFight::IPigFightQuestAssets>::Service();
                    return services;
                });
            },
            Lifetime::Singleton)
        .AsSelf()
        .AsImplementedInterfaces();
    builder
        .Register<PigFightController>(
            [](IObjectResolver& resolver) {
                // Building the controller also builds its quest controller and analytics. The
                // presenter, the run and the rewards are optional, so the event can be constructed
                // in a container that lacks them.
                return std::make_shared<PigFightController>(
                    Optional<IPigFightEventPresenter>(resolver),
                    resolver.Resolve<PigFight::ValidatedConfigurationProvider>(),
                    Optional<Commons::Persistence::IPersistentDataProvider<PigFightData>>(resolver),
                    resolver.Resolve<PigFight::PigFightQuestController>(),
                    Optional<Commons::ServerTime::IServerTime>(resolver),
                    Optional<Player::ISagaLevelCompletionNotifier>(resolver),
                    Optional<Rewards::IRewardSystemProvider>(resolver), resolver.Resolve<PigFightAnalytics>(),
                    Optional<Run::ICurrentRunProvider>(resolver),
                    Optional<IPigFightOutOfBirdsContentFactory>(resolver));
            },
            Lifetime::Singleton)
        .AsSelf()
        .AsImplementedInterfaces();
    // The initializer declares no Dependencies tuple, unlike the treasure trove's, so the
    // container cannot work out its constructor argument and a factory has to supply it.
    builder
        .Register<Saga::Initializers::PigFightInitializer>(
            [](IObjectResolver& resolver) {
                // This is where start-up brings the controller to life: the container makes the
                // singleton here unless something resolved it earlier, and InitializeAsync then
                // starts it.
                return std::make_shared<Saga::Initializers::PigFightInitializer>(
                    resolver.Resolve<PigFightController>());
            },
            Lifetime::Transient)
        .AsImplementedInterfaces();
    // The controller's factory above already names the analytics. The order does no harm, since
    // that lambda runs only once the container is built and this registration is in place.
    RegisterPigFightAnalytics(builder);
}

namespace {

using TroveConfiguration = Commons::Configuration::IConfigurationDataProvider<PigsTreasureTroveConfiguration>;
using TroveData = Commons::Persistence::IPersistentDataProvider<PigsTreasureTroveData>;

// Makes a new wrapper at each call, so the map presenter factory, the reward provider and the
// controller each hold their own over the game data provider.
std::shared_ptr<TroveConfiguration> TroveConfigurationOf(Runtime::DI::IObjectResolver& resolver) {
    auto gameData = Optional<Player::IGameDataProvider>(resolver);
    // Without game data the caller gets null and not a wrapper around null, so one null test tells
    // it that there is no configuration.
    return gameData ? std::make_shared<Player::ConfigurationDataProvider<PigsTreasureTroveConfiguration>>(gameData)
                    : nullptr;
}

std::shared_ptr<TroveData> TroveDataOf(Runtime::DI::IObjectResolver& resolver) {
    // Follows the same rule as the configuration: no player data provider gives null, otherwise a
    // new view of the event's section.
    auto playerData = Optional<Player::IPlayerDataProvider>(resolver);
    return playerData ? std::make_shared<PlayerSectionOrNull<PigsTreasureTroveData>>(playerData) : nullptr;
}

// Prefers the registered factory and falls back to the stock one, so callers may rely on a result
// that is not null.
std::shared_ptr<Rewards::UI::IRewardContainerFactory> RewardContainersOf(Runtime::DI::IObjectResolver& resolver) {
    auto factory = Optional<Rewards::UI::IRewardContainerFactory>(resolver);
    return factory ? factory : std::make_shared<Rewards::UI::RewardContainerFactory>();
}

}  // namespace

// Gives the event's popups a stack in any case. When the container has none, each call makes
// another LazyPopupStackAdapter, so popup factories then do not share one adapter object.
static std::shared_ptr<UI::IPopupStack> PopupStackOf(Runtime::DI::IObjectResolver& resolver) {
    auto stack = Optional<UI::IPopupStack>(resolver);
    return stack ? stack : std::make_shared<UI::LazyPopupStackAdapter>();
}

// The event's screens: the presenter reads the popups' factories and the controller from the
// service locator when a sequence runs (the controller holds the presenter); the controller's draws
// come from a generator of the platform's seeding.
void PigsTreasureTroveInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::IObjectResolver;
    using Runtime::DI::Lifetime;
    using Localization = Frameworks::Localization::LocalizationAdapter;
    builder
        .Register<TreasureTrove::SagaMapPresenterFactory>(
            [](IObjectResolver& resolver) {
                // The reward provider is registered further down, which is fine because it is
                // resolved only when this lambda runs.
                return std::make_shared<TreasureTrove::SagaMapPresenterFactory>(
                    TroveConfigurationOf(resolver), TroveDataOf(resolver),
                    resolver.Resolve<TreasureTrove::PigsTreasureTroveRewardProvider>());
            },
            Lifetime::Singleton)
        .AsSelf();
    builder
        .Register<TreasureTrove::InfoPopupLauncher>(
            [](IObjectResolver&) { return std::make_shared<TreasureTrove::InfoPopupLauncher>(); }, Lifetime::Singleton)
        .AsSelf();
    builder
        .Register<TreasureTrove::FtuePopupFactory>(
            [](IObjectResolver& resolver) {
                return std::make_shared<TreasureTrove::FtuePopupFactory>(PopupStackOf(resolver));
            },
            Lifetime::Singleton)
        .AsSelf();
    builder
        .Register<TreasureTrove::IntroPopupPresenterFactory>(
            [](IObjectResolver& resolver) {
                // Requires the controller, which itself requires the event presenter. The
                // presenter must therefore not take this factory as an argument, or building any
                // of the three would need the other two first.
                return std::make_shared<TreasureTrove::IntroPopupPresenterFactory>(
                    resolver.Resolve<TreasureTrove::PigsTreasureTroveController>(),
                    resolver.Resolve<TreasureTrove::PigsTreasureTroveRewardProvider>(), PopupStackOf(resolver),
                    RewardContainersOf(resolver), resolver.Resolve<TreasureTrove::PigsTreasureTroveAnalytics>(),
                    std::make_shared<Localization>(), Optional<Commons::ServerTime::IServerTime>(resolver));
            },
            Lifetime::Singleton)
        .AsSelf();
    builder
        .Register<TreasureTrove::MatchmakingPopupPresenterFactory>(
            [](IObjectResolver& resolver) {
                return std::make_shared<TreasureTrove::MatchmakingPopupPresenterFactory>(
                    PopupStackOf(resolver), std::make_shared<Localization>());
            },
            Lifetime::Singleton)
        .AsSelf();
    builder
        .Register<TreasureTrove::WinPopupPresenterFactory>(
            [](IObjectResolver& resolver) {
                return std::make_shared<TreasureTrove::WinPopupPresenterFactory>(PopupStackOf(resolver),
                                                                                 std::make_shared<Localization>());
            },
            Lifetime::Singleton)
        .AsSelf();
    builder
        .Register<TreasureTrove::LosePopupPresenterFactory>(
            [](IObjectResolver& resolver) {
                // Takes only the popup stack; unlike the win popup's factory it is given no
                // localisation.
                return std::make_shared<TreasureTrove::LosePopupPresenterFactory>(PopupStackOf(resolver));
            },
            Lifetime::Singleton)
        .AsSelf();
    builder.Register<TreasureTrove::PigsTreasureTroveProgressBarFactory>(Lifetime::Singleton).AsSelf();
    builder
        .Register<TreasureTrove::PigsTreasureTroveEventPresenter>(
            [](IObjectResolver& resolver) {
                // Only the map presenter factory and the first popup's factory are passed in
                // directly. Neither needs the controller, so the controller can resolve this
                // presenter without a circle. A new service that depends on the controller must
                // not be added here; read it when a sequence runs.
                return std::make_shared<TreasureTrove::PigsTreasureTroveEventPresenter>(
                    PopupStackOf(resolver), Optional<Commons::ServerTime::IServerTime>(resolver),
                    std::make_shared<Localization>(), resolver.Resolve<TreasureTrove::SagaMapPresenterFactory>(),
                    resolver.Resolve<TreasureTrove::FtuePopupFactory>(),
                    Optional<::Brask::Frameworks::Assets::IAssetLoader>(resolver));
            },
            Lifetime::Singleton)
        .AsSelf()
        .AsImplementedInterfaces();
    builder
        .Register<TreasureTrove::PigsTreasureTroveRewardProvider>(
            [](IObjectResolver& resolver) {
                // The container makes one reward provider, used by the map, the intro popup and
                // the out-of-birds confirmation. Each of its three sources may be null.
                return std::make_shared<TreasureTrove::PigsTreasureTroveRewardProvider>(
                    TroveConfigurationOf(resolver), TroveDataOf(resolver),
                    Optional<Rewards::IRewardFactoryProvider>(resolver));
            },
            Lifetime::Singleton)
        .AsSelf();
    builder
        .Register<TreasureTrove::PigsTreasureTroveAnalytics>(
            [](IObjectResolver&) {
                // These come from the service locator and not from the container, and are read
                // once. Services set after the first resolve are not picked up, so the locator
                // must be filled before the controller, which requires these analytics, is built.
                return std::make_shared<TreasureTrove::PigsTreasureTroveAnalytics>(
                    ::ServiceLocator<Analytics::IAnalyticsLogger>::Service(),
                    ::ServiceLocator<Analytics::ISessionAnalytics>::Service(),
                    ::ServiceLocator<Analytics::IPlayerStateAnalytics>::Service(),
                    ::ServiceLocator<Levels::ILevelInfoProvider>::Service());
            },
            Lifetime::Singleton)
        .AsSelf();
    // No factory is needed here: the class lists its controller in Dependencies, and the container
    // passes it in.
    builder.Register<Saga::Initializers::PigsTreasureTroveInitializer>(Lifetime::Transient).AsImplementedInterfaces();
    builder.Register<TreasureTrove::OutOfBirdsContentProvider>(Lifetime::Singleton).AsSelf();
    builder
        .Register<TreasureTrove::OutOfBirdsConfirmationContentProvider>(
            [](IObjectResolver& resolver) {
                // Falls back to the stock reward containers when none are registered, so only the
                // reward provider is a requirement.
                return std::make_shared<TreasureTrove::OutOfBirdsConfirmationContentProvider>(
                    RewardContainersOf(resolver), resolver.Resolve<TreasureTrove::PigsTreasureTroveRewardProvider>());
            },
            Lifetime::Singleton)
        .AsSelf();
    builder
        .Register<TreasureTrove::PigsTreasureTroveController>(
            [](IObjectResolver& resolver) {
                // Resolving the controller pulls in the presenter, both out-of-birds providers and
                // the analytics, so none of those may ask for the controller while being built.
                // Clock, level results, rewards and status notifier may be null. The random
                // generator is made here for this controller alone and is not shared through the
                // container.
                return std::make_shared<TreasureTrove::PigsTreasureTroveController>(
                    TroveConfigurationOf(resolver), TroveDataOf(resolver),
                    Optional<Commons::ServerTime::IServerTime>(resolver),
                    Optional<Player::ISagaLevelCompletionNotifier>(resolver),
                    resolver.Resolve<TreasureTrove::PigsTreasureTroveEventPresenter>(),
                    Optional<Rewards::IRewardFactoryProvider>(resolver),
                    Optional<Rewards::IRewardSystemProvider>(resolver),
                    resolver.Resolve<TreasureTrove::OutOfBirdsContentProvider>(),
                    resolver.Resolve<TreasureTrove::OutOfBirdsConfirmationContentProvider>(),
                    resolver.Resolve<TreasureTrove::PigsTreasureTroveAnalytics>(),
                    Optional<ISagaEventStatusNotifier>(resolver), std::make_shared<Commons::System::SystemRandom>());
            },
            Lifetime::Singleton)
        .AsSelf()
        .AsImplementedInterfaces();
}

void NewThingIntroInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // The loader and the adapter come from the service locator when a presenter is made, after
    // start-up has set them.
    builder.Register<NewThingIntroPresenterFactory>(Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .AsImplementedInterfaces();
}

// The three parts are bound by class name only. Code that asks the container for one of their
// interfaces finds nothing through these lines and depends on the composition root's bindings.
void EnergyInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::Lifetime;
    // The composition root binds the ports the run, the screens and the rewards reach them by.
    builder.Register<Energy::EnergyAnalytics>(Lifetime::Singleton).AsSelf();
    builder.Register<Energy::EnergyProvider>(Lifetime::Singleton).AsSelf();
    builder.Register<Energy::EnergyController>(Lifetime::Singleton).AsSelf();
}

// The run reaches the controller and the provider through the container and the service locator.
void SagaWinningStreakInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::Lifetime;
    // The analytics are bound by class, while the two registrations below are bound by interface
    // only; resolving the streak controller or the booster provider by class name does not work
    // through this installer.
    builder.Register<Streak::SagaWinningStreakAnalytics>(Lifetime::Singleton).AsSelf();
    builder.Register<Streak::SagaWinningStreakController>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<Streak::BoosterProvider>(Lifetime::Singleton).AsImplementedInterfaces();
}

// Binds a single catalogue under its class and four interfaces. An override swap made through the
// class is thus seen by those who hold it as ILevelCatalogue or any of the other three.
void LevelCatalogueInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::IObjectResolver;
    builder
        .Register<LevelCatalogue>(
            [](IObjectResolver& resolver) {
                // The asset loader is required, while the bird ids may be null. The factory runs
                // at the first resolve, which keeps the catalogue from being built for a container
                // that never asks for it.
                auto catalogue =
                    std::make_shared<LevelCatalogue>(resolver.Resolve<::Brask::Frameworks::Assets::IAssetLoader>(),
                                                     Optional<LevelCatalogue::BirdIds>(resolver));
                // Done before the catalogue is handed out, so no one receives it without this link
                // in place. The game data provider may be null.
                catalogue->FollowAlternativeChapters(Optional<Player::IGameDataProvider>(resolver));
                return catalogue;
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .As<ILevelCatalogue>()
        .As<ILevelTypeCatalogue>()
        .As<IThemeResources>()
        .As<ISpellUnlocks>();
    builder.Register<ITutorialLevels>(
        [](IObjectResolver& resolver) {
            // The view shares the singleton catalogue, so tutorial lookups see the same levels as
            // the map, replaced ones included.
            return std::make_shared<CatalogueTutorialLevels>(resolver.Resolve<LevelCatalogue>());
        },
        Runtime::DI::Lifetime::Singleton);
    // Puts the catalogue's adapters into the locator. The entry point depends on the resolver and
    // not on the catalogue, so starting it does not load the levels.
    builder.RegisterEntryPoint<StoreLevelOverrides>();
}

}  // namespace Brask::Tezra::Saga::Wirework

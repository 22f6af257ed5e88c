/*
 * Registers the progression features with the dependency container: feats, free uses, the daily
 * birds, infinite hearts and the slingshot upgrade overlay. Factories run when the container
 * resolves a type, taking required services with Resolve and optional ones through a helper that
 * yields null. Some services are also published in the global service locator by a start-up entry
 * point, which withdraws them when it is destroyed. Player data, storage and the clan are read
 * from that locator at the time of use, not while registering.
 */
#include "progression/ProgressionInstallers.h"

#include <memory>
#include <tuple>
#include <utility>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "costumes/CostumeController.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "player/slingshot/SlingshotController.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PersistentDataProviderUsingPlayerData.h"
#include "progression/daily/DailyHelpers.h"
#include "progression/feats/GameFeats.h"
#include "progression/free_usage/FreeUsage.h"
#include "runtime/di/EntryPoints.h"
#include "commons/system/ServiceLocator.h"
#include "social/clans/ClanController.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "commons/system/ServiceLocator.h"
#include "progression/infinite_hearts/InfiniteHeartController.h"
#include "progression/infinite_hearts/InfiniteHeartIcon.h"
#include "progression/slingshot_upgrade/SlingshotUpgradeOverlayPresenter.h"
#include "runtime/di/EntryPoints.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"

namespace Brask::Tezra::Progression::Wirework {

namespace {

// Looks a service up without demanding it. The result of TryResolve is not examined, because the
// pointer starts null and stays so when nothing fills it; callers test the pointer or pass the
// null on.
template <class T>
std::shared_ptr<T> OptionalService(Runtime::DI::IObjectResolver& resolver) {
    std::shared_ptr<T> service;
    resolver.TryResolve(service);
    return service;
}

// Adapts the costume controller to the interface the feats read hat sets through, so the feats
// need not know the controller. The pointer is used unchecked, so it must not be null;
// FeatsInstaller creates the adapter only after the controller was found.
class CostumeHatSets final : public Feats::IFeatHatSets {
public:
    explicit CostumeHatSets(std::shared_ptr<Costumes::CostumeController> costumes) : m_costumes(std::move(costumes)) {}
    std::vector<std::string> AllSetIds() override {
        std::vector<std::string> ids;
        // Works on the cloned sets and keeps just their ids, in the order the controller lists
        // them.
        for (const auto& set : m_costumes->GetAllSetsCloned()) ids.push_back(set.Id);
        return ids;
    }
    bool HasReceivedRewardForSet(const std::string& setId) override {
        return m_costumes->HasReceivedRewardForSet(setId);
    }
    float ScoreMultiplierForSet(const std::string& setId) override {
        return m_costumes->GetScoreMultiplierForSet(setId, true);
    }

private:
    std::shared_ptr<Costumes::CostumeController> m_costumes;
};

// Hands a service to the screens that find it in the service locator, for as long as the
// container lives: the free-usage factory, and the icon factory of the map's and home screen's
// buttons.
template <class Located, class Made = Located>
class LocatedWhileContainerLives final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<Made>>;
    // Made is the type the container has to supply, Located the locator slot it is published
    // under. They differ when a concrete factory is published under its interface, so Made must
    // itself be registered.
    explicit LocatedWhileContainerLives(std::shared_ptr<Made> service) : m_service(std::move(service)) {}
    // Clears the slot only if it still holds this object's service. If a newer container has
    // already published its own, destroying the old one must not wipe that entry.
    ~LocatedWhileContainerLives() override {
        if (::ServiceLocator<Located>::Service() == m_service) ::ServiceLocator<Located>::SetService(nullptr);
    }
    // Publishing waits for the start of the entry points, so before that the slot does not hold
    // this service.
    void Start() override { ::ServiceLocator<Located>::SetService(m_service); }

private:
    std::shared_ptr<Made> m_service;
};

}  // namespace

// The player's document and its storage are looked up at each use: the factory outlives a
// reloaded or merged document.
void FreeUsageInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::Lifetime;
    builder
        .Register<FreeUsage::FreeUsageFactory>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // Server time and game data are required and are resolved once, when the singleton
                // is built. The lambda below holds them by shared pointer, so they live as long as
                // the factory does.
                auto serverTime = resolver.Resolve<Commons::ServerTime::IServerTime>();
                auto gameData = resolver.Resolve<Player::IGameDataProvider>();
                auto logger = OptionalService<Commons::Logging::IDebugLogger>(resolver);
                // Builds a fresh set of services at each call. A factory that kept one set would
                // go on using the player document that was current when it was created.
                auto services = [serverTime, gameData, logger] {
                    FreeUsage::FreeUsageServices made;
                    made.Storage = ::ServiceLocator<Commons::Persistence::IPlayerDataStorageController>::Service();
                    // With no player data provider in the locator, Data stays unset while the
                    // other services are still filled in.
                    if (auto players = ::ServiceLocator<Player::IPlayerDataProvider>::Service())
                        made.Data = std::make_shared<
                            Player::PersistentDataProviderUsingPlayerData<Progression::FreeUsagePersistentData>>(
                            std::move(players));
                    made.ServerTime = serverTime;
                    // Passes a function instead of the tweak data itself, so that a later read
                    // asks the game data provider again and gets its current configuration.
                    made.Tuning = [gameData]() -> std::shared_ptr<const Configuration::TweakDataConfiguration> {
                        return gameData->TweakData();
                    };
                    made.Logger = logger;
                    return made;
                };
                return std::make_shared<FreeUsage::FreeUsageFactory>(
                    std::move(services), OptionalService<Frameworks::Localization::ILocalizationAdapter>(resolver));
            },
            Lifetime::Singleton)
        .AsSelf()
        .As<FreeUsage::IFreeUsageFactory>();
    // Resolves the concrete factory, which AsSelf makes possible, and publishes it under the
    // interface. Since it is a singleton, the locator and the container hand out the same object.
    builder.RegisterEntryPoint<LocatedWhileContainerLives<FreeUsage::IFreeUsageFactory, FreeUsage::FreeUsageFactory>>();
}

void DailyInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // Registered under its concrete type alone, so consumers must ask for DailyBirdProvider
    // itself.
    builder.Register<DailyBirdProvider>(Runtime::DI::Lifetime::Singleton).AsSelf();
}

// The services are looked up when the feats start; one that is not installed leaves its kinds
// without reports.
void FeatsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::Lifetime;
    builder
        .Register<Feats::GameFeatFactory>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // Gathered once, when the factory singleton is built. The event manager is
                // required; cards, slingshot and hat sets may stay null.
                Feats::GameFeatServices services;
                services.EventManager = resolver.Resolve<GameStates::IEventManager>();
                services.Cards = OptionalService<Cards::IGameCardRepository>(resolver);
                services.Slingshot = OptionalService<Player::ISlingshotController>(resolver);
                if (auto costumes = OptionalService<Costumes::CostumeController>(resolver))
                    services.HatSets = std::make_shared<CostumeHatSets>(std::move(costumes));
                // Asks the locator at each call, so joining or leaving a clan later is noticed. No
                // clan controller counts as no clan.
                services.HasClan = [] {
                    auto clans = ::ServiceLocator<Social::ClanController>::Service();
                    return clans && clans->Clan().has_value();
                };
                auto factory = std::make_shared<Feats::GameFeatFactory>();
                // The table is filled before the factory is handed out, so whoever resolves it
                // gets the creation functions already in place. The inner lambda returns a copy of
                // the gathered services, and its captured pointers keep them alive.
                Feats::FillGameFeats(*factory, [services] { return services; });
                return factory;
            },
            Lifetime::Singleton)
        .AsSelf();
}

// All transient: the controller keeps its state in the player document, so instances are
// interchangeable. A missing analytics service reports nothing.
void InfiniteHeartInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::Lifetime;
    // Both providers are registered by interface, which is how the controller's factory below asks
    // for them.
    builder.Register<InfiniteHeartDataProvider>(Lifetime::Transient).AsImplementedInterfaces();
    builder.Register<InfiniteHeartDataStorageProvider>(Lifetime::Transient).AsImplementedInterfaces();
    builder
        .Register<InfiniteHeartController>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // The first three arguments must resolve; the three analytics services may be
                // null. Keep the order in step with the constructor.
                return std::make_shared<InfiniteHeartController>(
                    resolver.Resolve<IInfiniteHeartDataProvider>(),
                    resolver.Resolve<IInfiniteHeartDataStorageProvider>(),
                    resolver.Resolve<Commons::ServerTime::IServerTime>(),
                    OptionalService<Analytics::IAnalyticsLogger>(resolver),
                    OptionalService<Analytics::IPlayerStateAnalytics>(resolver),
                    OptionalService<Analytics::ISessionAnalytics>(resolver));
            },
            Lifetime::Transient)
        .AsSelf()
        .AsImplementedInterfaces();
    builder.Register<InfiniteHeartIconFactory>(Lifetime::Transient).AsSelf().AsImplementedInterfaces();
    // With one template argument the interface is both what is resolved and what is published. The
    // factory is transient, but the entry point holds on to the one instance it was given, so the
    // locator serves that same object throughout.
    builder.RegisterEntryPoint<LocatedWhileContainerLives<IInfiniteHeartIconFactory>>();
}

void SlingshotUpgradeInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::Lifetime;
    // The factory needs no services, so the resolver goes unused. It is registered under both
    // types: the concrete one for the entry point below, the interface for other consumers.
    builder
        .Register<SlingshotUpgradeOverlayPresenterFactory>(
            [](Runtime::DI::IObjectResolver&) { return std::make_shared<SlingshotUpgradeOverlayPresenterFactory>(); },
            Lifetime::Singleton)
        .AsSelf()
        .As<ISlingshotUpgradeOverlayPresenterFactory>();
    builder.RegisterEntryPoint<LocatedWhileContainerLives<ISlingshotUpgradeOverlayPresenterFactory,
                                                          SlingshotUpgradeOverlayPresenterFactory>>();
}

}  // namespace Brask::Tezra::Progression::Wirework

#include "pet/PetInstallers.h"

#include "backend/vantor/ISessionManager.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "commons/assets/IAssetLoader.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "flock/deck/DeckPopup.h"
#include "game/deck/buildyourdeck/BuildYourDeckRunDeck.h"
#include "pet/HatchlingAdapter.h"
#include "bootstrap/ports/ui/ConnectingPopup.h"
#include "pet/hatchling/FoodController.h"
#include "pet/hatchling/HatchlingAdapters.h"
#include "pet/hatchling/HatchlingController.h"
#include "pet/hatchling/HatchlingServices.h"
#include "pet/hatchling/HatchlingVisuals.h"
#include "pet/hatchling/ui/HatchlingAnnouncementPopup.h"
#include "platform/connectivity/ServerClockInternetChecker.h"
#include "player/account/BackendPlayerController.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerController.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/di/EntryPoints.h"
#include "runtime/di/IContainerBuilder.h"
#include "ui/ports/shell/StartScreenActions.h"
#include "runtime/di/IObjectResolver.h"
#include "runtime/di/LifetimeScope.h"

namespace Brask::Tezra::Hatchling::Wirework {

namespace {
// Resolves the service at each call; null while no installer registered it, and once the
// container is gone.
template <class T>
std::function<std::shared_ptr<T>()> ResolveEachTime(Runtime::DI::IObjectResolver& resolver) {
    auto* scope = dynamic_cast<Runtime::DI::LifetimeScope*>(&resolver);
    std::weak_ptr<Runtime::DI::LifetimeScope> container =
        scope ? scope->weak_from_this() : std::weak_ptr<Runtime::DI::LifetimeScope>();
    return [container] {
        std::shared_ptr<T> service;
        if (auto alive = container.lock()) alive->TryResolve(service);
        return service;
    };
}

template <class T>
std::shared_ptr<T> Optional(Runtime::DI::IObjectResolver& resolver) {
    std::shared_ptr<T> service;
    resolver.TryResolve(service);
    return service;
}

// A tuning value read at each call; `fallback` while the game data is not there.
std::function<std::string()> Tuning(std::function<std::shared_ptr<Player::IGameDataProvider>()> gameData,
                                    std::string Configuration::TweakDataConfiguration::*field, std::string fallback) {
    return [gameData = std::move(gameData), field, fallback = std::move(fallback)] {
        auto provider = gameData ? gameData() : nullptr;
        auto tweak = provider ? provider->TweakData() : nullptr;
        return tweak ? (*tweak).*field : fallback;
    };
}

// The cards of the selected deck the player owns.
std::function<int32_t()> FlockSize(std::function<std::shared_ptr<Player::IGameCardAvailabilityEvaluator>()> cards) {
    return [cards = std::move(cards)]() -> int32_t {
        auto owned = cards ? cards() : nullptr;
        if (!owned) return 0;
        Flock::CardSelectionSwapperFactory factory(
            BuildYourDeck::BuildYourDeckFactory::CreateSelectedDeckRepository(),
            BuildYourDeck::BuildYourDeckFactory::CreateUnselectedDeckRepository());
        int32_t count = 0;
        for (const auto& card : factory.Create()->GetSelectedCards())
            if (owned->HasCard(card.Id)) ++count;
        return count;
    };
}

template <class T>
void Forget(const std::shared_ptr<T>& service) {
    if (::ServiceLocator<T>::Service() == service) ::ServiceLocator<T>::SetService(nullptr);
}

// Features below the pet reach its controllers through the service locator while the container
// lives.
class StoreHatchlingServices final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<HatchlingController>, std::shared_ptr<FoodController>,
                                    std::shared_ptr<IHatchlingServerData>>;
    StoreHatchlingServices(std::shared_ptr<HatchlingController> hatchling, std::shared_ptr<FoodController> food,
                           std::shared_ptr<IHatchlingServerData> serverData)
        : m_hatchling(std::move(hatchling)), m_food(std::move(food)), m_serverData(std::move(serverData)) {}
    ~StoreHatchlingServices() override {
        Forget<IHatchlingServerData>(m_serverData);
        Forget<HatchlingController>(m_hatchling);
        Forget<Hatchlings::IHatchlingScoreMultiplierProvider>(m_hatchling);
        Forget<Hatchlings::IHatchlingController>(m_hatchling);
        Forget<Hatchlings::IHatchlingFeverEvents>(m_hatchling);
        Forget<Hatchlings::IHatchlingFeverQuery>(m_hatchling);
        Forget<Hatchlings::IHatchlingProvider>(m_hatchling);
        Forget<Pet::IHatchlingFood>(m_food);
        Forget<Pet::IHatchlingRunFood>(m_food);
        Forget<Pet::IRunFoodController>(m_food);
    }
    void Start() override {
        ::ServiceLocator<IHatchlingServerData>::SetService(m_serverData);
        ::ServiceLocator<HatchlingController>::SetService(m_hatchling);
        ::ServiceLocator<Hatchlings::IHatchlingScoreMultiplierProvider>::SetService(m_hatchling);
        ::ServiceLocator<Hatchlings::IHatchlingController>::SetService(m_hatchling);
        ::ServiceLocator<Hatchlings::IHatchlingFeverEvents>::SetService(m_hatchling);
        ::ServiceLocator<Hatchlings::IHatchlingFeverQuery>::SetService(m_hatchling);
        ::ServiceLocator<Hatchlings::IHatchlingProvider>::SetService(m_hatchling);
        ::ServiceLocator<Pet::IHatchlingFood>::SetService(m_food);
        ::ServiceLocator<Pet::IHatchlingRunFood>::SetService(m_food);
        ::ServiceLocator<Pet::IRunFoodController>::SetService(m_food);
    }

private:
    std::shared_ptr<HatchlingController> m_hatchling;
    std::shared_ptr<FoodController> m_food;
    std::shared_ptr<IHatchlingServerData> m_serverData;
};

}  // namespace

void HatchlingInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::IObjectResolver;
    using Runtime::DI::Lifetime;
    builder
        .Register<FoodController>(
            [](IObjectResolver& resolver) {
                FoodControllerServices services;
                services.HatchlingService = ResolveEachTime<Online::IHatchlingService>(resolver);
                services.EventManager = Optional<GameStates::IEventManager>(resolver);
                services.FoodGroup = Tuning(ResolveEachTime<Player::IGameDataProvider>(resolver),
                                            &Configuration::TweakDataConfiguration::HatchlingFoodGroup, "default");
                auto session = ResolveEachTime<Backend::Vantor::ISessionManager>(resolver);
                services.RequestKey = [session] {
                    auto manager = session();
                    return manager ? manager->RequestKey() : std::string();
                };
                // The pet's own checker; the platform services' real one replaces the stand-in.
                return std::make_shared<FoodController>(std::make_shared<Platform::ServerClockInternetChecker>(
                                                            resolver.Resolve<Commons::ServerTime::IServerTime>()),
                                                        std::move(services));
            },
            Lifetime::Singleton)
        .AsSelf()
        .AsImplementedInterfaces();
    builder
        .Register<HatchlingController>(
            [](IObjectResolver& resolver) {
                HatchlingControllerServices services;
                services.HatchlingService = ResolveEachTime<Online::IHatchlingService>(resolver);
                services.Events = [events = ResolveEachTime<Events::IEventController>(resolver)] {
                    return std::shared_ptr<Events::IEventFetcher>(events());
                };
                services.EventManager = Optional<GameStates::IEventManager>(resolver);
                services.HatchlingConfig = Tuning(ResolveEachTime<Player::IGameDataProvider>(resolver),
                                                  &Configuration::TweakDataConfiguration::HatchlingConfig, "default");
                services.FlockSize = FlockSize(ResolveEachTime<Player::IGameCardAvailabilityEvaluator>(resolver));
                return std::make_shared<HatchlingController>(resolver.Resolve<Commons::ServerTime::IServerTime>(),
                                                             resolver.Resolve<FoodController>(), std::move(services));
            },
            Lifetime::Singleton)
        .AsSelf()
        .AsImplementedInterfaces();
    builder
        .Register<HatchlingServerDataAdapter>(
            [](IObjectResolver& resolver) {
                return std::make_shared<HatchlingServerDataAdapter>(resolver.Resolve<HatchlingController>());
            },
            Lifetime::Singleton)
        .As<IHatchlingServerData>();
    builder
        .Register<OnlineHatchlingsChecker>(
            [](IObjectResolver& resolver) {
                OnlineHatchlingsCheckerServices services;
                services.Food = resolver.Resolve<FoodController>();
                services.ServerTime = resolver.Resolve<Commons::ServerTime::IServerTime>();
                services.HasLoggedInPlayer =
                    [players = ResolveEachTime<Player::BackendPlayers::IBackendPlayerProvider>(resolver)] {
                        auto provider = players();
                        return provider && provider->HasPlayer();
                    };
                services.ConnectingPopups = Optional<UI::IConnectingPopupStack>(resolver);
                return std::make_shared<OnlineHatchlingsChecker>(std::move(services));
            },
            Lifetime::Singleton)
        .As<IHatchlingChecker>();
    builder.RegisterEntryPoint<StoreHatchlingServices>();
    builder
        .Register<Run::HatchlingMeshLoader>(
            [](IObjectResolver& resolver) {
                return std::make_shared<Run::HatchlingMeshLoader>(
                    Optional<Brask::Frameworks::Assets::IAssetLoader>(resolver));
            },
            Lifetime::Singleton)
        .AsImplementedInterfaces();
    builder
        .Register<Analytics::HatchlingInfoAnalytics>(
            [](IObjectResolver& resolver) {
                return std::make_shared<Analytics::HatchlingInfoAnalytics>(
                    resolver.Resolve<HatchlingController>(), std::make_shared<Age::HatchlingAgeCalculator>(
                                                                 resolver.Resolve<Commons::ServerTime::IServerTime>()));
            },
            Lifetime::Singleton)
        .As<::Brask::Tezra::Analytics::IPlayerStateAnalyticsPlugin>();
    builder
        .Register<HatchlingAdapter>(
            [](IObjectResolver& resolver) {
                return std::make_shared<HatchlingAdapter>(ResolveEachTime<Hatchlings::IHatchlingController>(resolver),
                                                          ResolveEachTime<IFoodClaims>(resolver),
                                                          resolver.Resolve<Commons::ServerTime::IServerTime>());
            },
            Lifetime::Singleton)
        .As<IHatchlingAdapter>();
    builder
        .Register<Announcement::HatchlingAnnouncementPopupFactory>(
            [](IObjectResolver& resolver) {
                return std::make_shared<Announcement::HatchlingAnnouncementPopupFactory>(
                    Optional<UI::IPopupStack>(resolver), Optional<StartScreen::IAdvisoryBirdPresenter>(resolver));
            },
            Lifetime::Singleton)
        .AsSelf();
}

}  // namespace Brask::Tezra::Hatchling::Wirework

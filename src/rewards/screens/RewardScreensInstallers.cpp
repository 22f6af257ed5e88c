/*
 * Registers the gacha controller, its data handler, the quest evaluator, the start-up unit and the
 * shop with the dependency container, and bridges some services to the static service locator. The
 * bridge consists of two entry points: each takes what it needs from the resolver when
 * constructed, publishes it in Start and withdraws it in its destructor. A service that did not
 * resolve stays null and is then neither published nor withdrawn.
 */
#include "rewards/screens/RewardScreensInstallers.h"

#include <memory>
#include <tuple>

#include "bootstrap/commons/engine/RandomAdapter.h"
#include "bootstrap/commons/persistence/IObjectStore.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerController.h"
#include "player/controller/PlayerDataController.h"
#include "rewards/core/RewardServiceProviders.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "rewards/ports/events/EventServices.h"
#include "rewards/ports/pet/GachaFoodDrop.h"
#include "rewards/ports/player/RewardPlayerServices.h"
#include "rewards/screens/RewardScreensInitializers.h"
#include "rewards/screens/gacha/GUIGachaRewardVisualization.h"
#include "rewards/screens/gacha/GachaController.h"
#include "rewards/screens/gacha/GachaDataHandler.h"
#include "rewards/screens/gacha/GachaShopRegistration.h"
#include "rewards/screens/gacha/OpenChestQuestEvaluator.h"
#include "runtime/di/EntryPoints.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"

namespace Brask::Tezra::Gachas::Wirework {

namespace {

// Once the container is built, the handout screen (made from its template, so not injected) finds
// the player controller for its currency presenters in the service locator, while the container
// lives.
class StoreHandoutScreenServices final : public Runtime::DI::IStartable {
public:
    using PlayerController = Player::IRewardPlayerController;
    using Dependencies = std::tuple<Runtime::DI::IObjectResolver&>;
    // A missing player controller is tolerated: m_player may stay null, and both Start and the
    // destructor test for that.
    explicit StoreHandoutScreenServices(Runtime::DI::IObjectResolver& resolver) { resolver.TryResolve(m_player); }
    ~StoreHandoutScreenServices() override {
        // Withdraws only its own entry: if another controller has been put in the locator since,
        // it stays there.
        if (m_player && ::ServiceLocator<PlayerController>::Service() == m_player)
            ::ServiceLocator<PlayerController>::SetService(nullptr);
    }
    void Start() override {
        if (m_player) ::ServiceLocator<PlayerController>::SetService(m_player);
    }

private:
    std::shared_ptr<PlayerController> m_player;
};

// The gacha shop's button and cards, the card table and the drop-rate popup are made from
// templates, so they find the gacha services in the service locator while the container lives:
// the controller (also the food of the chest being opened), the shop's view of it and the launcher.
class StoreGachaServices final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<Runtime::DI::IObjectResolver&>;
    explicit StoreGachaServices(Runtime::DI::IObjectResolver& resolver) {
        resolver.TryResolve(m_controller);
        resolver.TryResolve(m_shop);
        resolver.TryResolve(m_launcher);
    }
    ~StoreGachaServices() override {
        Clear(m_controller);
        // One controller object is published under two keys, its own type and IGachaOpeningFood,
        // so both entries have to be cleared.
        Clear<Rewards::Screens::IGachaOpeningFood>(m_controller);
        Clear(m_shop);
        Clear(m_launcher);
    }
    void Start() override {
        Set(m_controller);
        Set<Rewards::Screens::IGachaOpeningFood>(m_controller);
        Set(m_shop);
        Set(m_launcher);
    }

private:
    // Service is the locator key and Held the type of the pointer; they differ when an object is
    // published under one of its interfaces. The overload below uses the held type for both.
    template <class Service, class Held>
    static void Set(const std::shared_ptr<Held>& held) {
        if (held) ::ServiceLocator<Service>::SetService(held);
    }
    template <class Held>
    static void Set(const std::shared_ptr<Held>& held) {
        Set<Held, Held>(held);
    }
    template <class Service, class Held>
    static void Clear(const std::shared_ptr<Held>& held) {
        // The held pointer is cast to the key's type first, so the comparison is right even where
        // the Service base sits at another address inside the object.
        if (held && ::ServiceLocator<Service>::Service() == std::static_pointer_cast<Service>(held))
            ::ServiceLocator<Service>::SetService(nullptr);
    }
    template <class Held>
    static void Clear(const std::shared_ptr<Held>& held) {
        Clear<Held, Held>(held);
    }

    std::shared_ptr<GachaController> m_controller;
    std::shared_ptr<Gacha::UI::IGachaShopController> m_shop;
    std::shared_ptr<Gacha::UI::GachasPopupLauncher> m_launcher;
};

}  // namespace

void GachasInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::IObjectResolver;
    using Runtime::DI::Lifetime;
    builder.Register<OpenChestQuestEvaluator>(Lifetime::Transient).AsImplementedInterfaces();
    builder.Register<Initializers::GachasInitializer>(Lifetime::Transient).AsImplementedInterfaces();
    // A singleton, so GachasInitializer and StoreGachaServices work on the same controller. The
    // factory lambda is needed because the controller takes one struct of services.
    builder
        .Register<GachaController>(
            [](IObjectResolver& resolver) {
                auto player = resolver.Resolve<Player::PlayerController>();
                GachaControllerServices services;
                services.DataHandler = resolver.Resolve<GachaDataHandler>();
                services.FeatureBonuses = resolver.Resolve<Player::IPlayerFeatureBonusDataProvider>();
                services.ServerTime = resolver.Resolve<Commons::ServerTime::IServerTime>();
                services.GameData = resolver.Resolve<Player::IGameDataProvider>();
                // One player controller object fills three roles of the struct: player, spells and
                // cards.
                services.Player = player;
                services.Spells = player;
                services.Cards = player;
                services.Costumes = resolver.Resolve<Costumes::ICostumeController>();
                services.RewardFactories = resolver.Resolve<Rewards::IRewardFactoryProvider>();
                // Events are optional: with no event controller registered the field stays null,
                // while the services fetched with Resolve are required.
                std::shared_ptr<Events::IEventController> events;
                resolver.TryResolve(events);
                services.Events = events;
                services.Food = resolver.Resolve<Hatchling::IGachaFoodDrop>();
                services.Preferences = resolver.Resolve<IObjectStore>();
                services.Random = std::make_shared<Commons::Stagebind::RandomAdapter>();
                return std::make_shared<GachaController>(std::move(services));
            },
            Lifetime::Singleton)
        .AsSelf()
        .AsImplementedInterfaces();
    // Each resolve makes another handler, but the one given to the controller above lives as long
    // as the controller keeps it.
    builder.Register<GachaDataHandler>(Lifetime::Transient).AsSelf();
    Gacha::UI::RegisterGachaShop<GachaController, GachaDataHandler>(builder);
    builder.RegisterEntryPoint<StoreGachaServices>();
    builder.RegisterEntryPoint<StoreHandoutScreenServices>();
}

}  // namespace Brask::Tezra::Gachas::Wirework

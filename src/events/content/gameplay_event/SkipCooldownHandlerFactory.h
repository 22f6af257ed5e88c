#pragma once
// Makes the cooldown skip of a gameplay event: the price list of the event, paid from the
// player's gem wallet, with the gem shop when the gems do not cover it.
//
// Main thread only.

#include <memory>

namespace Brask::Tezra::Player {
class IPlayerDataProvider;
class IPlayerDataStorageController;
}  // namespace Brask::Tezra::Player
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Shop {
class IGemShopFactory;
}
namespace Brask::Tezra::Analytics {
class IAnalyticsLogger;
}
namespace Brask::Tezra::Events {
class ISkipCooldownHandler;
}

namespace Brask::Tezra::Events::GameplayEvent {

class SkipCooldownHandlerFactory {
public:
    struct Services {
        std::shared_ptr<Player::IPlayerDataProvider> PlayerData;
        std::shared_ptr<Player::IPlayerDataStorageController> StorageController;
        std::shared_ptr<GameStates::IEventManager> EventManager;
        std::shared_ptr<Shop::IGemShopFactory> GemShop;
        std::shared_ptr<Analytics::IAnalyticsLogger> Analytics;
    };

    // Services left null are taken from the service locator at each Create.
    explicit SkipCooldownHandlerFactory(Services services = {});

    // InvalidOperationException without the player document, its storage, the event bus or the gem
    // shop.
    std::shared_ptr<ISkipCooldownHandler> Create() const;

private:
    Services m_services;
};

}  // namespace Brask::Tezra::Events::GameplayEvent

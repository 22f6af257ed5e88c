#pragma once
// Takes the payment of an out-of-birds continue: gems (opening the gem shop when the wallet is
// short) or free bird tokens, booked under one inventory change type. The player controller's
// withdrawal is one step: nothing is taken unless it succeeds.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "player/controller/InventoryChange.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Player {
class IPlayerTransactions;
class IPlayerFreeBirdTokens;
}  // namespace Brask::Tezra::Player
namespace Brask::Tezra::Shop {
class IGemShopFactory;
}
namespace Brask::Tezra::Run {
class ICurrentRunProvider;
}

namespace Brask::Tezra::RunScreens {

struct ContinueCost;

class PurchaseHandler {
public:
    struct Services {
        std::shared_ptr<Player::IPlayerTransactions> Player;
        std::shared_ptr<Player::IPlayerFreeBirdTokens> FreeBirdTokens;
        std::shared_ptr<GameStates::IEventManager> Events;
        std::shared_ptr<Shop::IGemShopFactory> GemShop;
        // Where the current run (its room and progress) is found; none: room 1, nothing recorded.
        std::shared_ptr<Run::ICurrentRunProvider> CurrentRun;

        // The player controller, the bus, the gem shop and the current run of the service locator.
        static Services FromServiceLocator();
    };

    PurchaseHandler(Services services, Player::InventoryChangeType inventoryChangeType);

    // True when the payment was taken. `purchaseCount` is the purchases of this kind already
    // made in the run. A currency other than gems or tokens faults the task
    // (ArgumentException "Cannot handle purchase of {0}") and takes nothing.
    Runtime::Task<bool> Buy(ContinueCost cost, int32_t purchaseCount, bool selectBirds);

private:
    Runtime::Task<bool> WithdrawGems(int32_t amount, int32_t purchaseCount, bool selectBirds);
    bool WithdrawFreeBirdTokens(int32_t amount);

    Services m_services;
    Player::InventoryChangeType m_type;
};

}  // namespace Brask::Tezra::RunScreens

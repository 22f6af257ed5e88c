#pragma once
// Builds the purchase of one costume chest event screen from the service locator's services:
// the reward factory, the reveal sequence and the hand-out, the duplicate-coin analytics and a
// new connection checker.
//
// Main thread only.

#include <memory>

#include "costumes/costume_chest/IPurchaseController.h"

namespace Brask::Tezra::GameServer::Common::Models::Events {
class CostumeChestEventConfiguration;
}

namespace Brask::Tezra::Costumes::CostumeChest {

class PurchaseControllerFactory {
public:
    // InvalidOperationException naming the first service the locator does not hold.
    std::shared_ptr<IPurchaseController> Create(
        std::shared_ptr<const GameServer::Common::Models::Events::CostumeChestEventConfiguration> configuration);
};

}  // namespace Brask::Tezra::Costumes::CostumeChest

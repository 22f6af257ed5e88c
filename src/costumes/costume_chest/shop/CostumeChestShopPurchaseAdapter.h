#pragma once
// How the hat-coin shop pays: the affordability from the player's cached balances, the purchase
// through the game server's shop ("game/1/shop/purchase/<item id>").
//
// A purchase call that fails (also a time-out after the server took the coins) is logged and
// reported as a failure; nothing is handed out for it.
//
// Main thread only.

#include <memory>

#include "store/shop/IShopPurchaseAdapter.h"

namespace Brask::Tezra::Gateway::Clients {
class IShopPurchaseClient;
}
namespace Brask::Tezra::Resources::Commons::HttpRepositories {
class IReadOnlyPlayerResourceHttpRepository;
}

namespace Brask::Tezra::CostumeChest {

class CostumeChestShopPurchaseAdapter final : public Shop::IShopPurchaseAdapter {
public:
    // ArgumentNullException for a missing collaborator.
    CostumeChestShopPurchaseAdapter(
        std::shared_ptr<Gateway::Clients::IShopPurchaseClient> shopClient,
        std::shared_ptr<Resources::Commons::HttpRepositories::IReadOnlyPlayerResourceHttpRepository> playerResources);

    // (true, answer) once the server answered; any failure is logged and gives (false, none).
    Runtime::Task<TryPurchaseResult> TryPurchaseItemAsync(Shop::ShopItem shopItem) override;
    // True when the player holds at least the price of the price resource; false without a
    // balance of it (or without a price).
    Runtime::Task<bool> CanAffordAsync(Shop::ShopItem shopItem) override;
    Runtime::Task<Shop::ShopPurchaseResponse> PurchaseItemAsync(Shop::ShopItem shopItem) override;

private:
    std::shared_ptr<Gateway::Clients::IShopPurchaseClient> m_shopClient;
    std::shared_ptr<Resources::Commons::HttpRepositories::IReadOnlyPlayerResourceHttpRepository> m_playerResources;
};

}  // namespace Brask::Tezra::CostumeChest

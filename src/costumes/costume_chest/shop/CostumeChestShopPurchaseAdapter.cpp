/*
 * Answers whether the player can pay for a shop item and carries out the purchase through the shop
 * client. Affordability compares the held amount of the price's resource with the price, without
 * touching the shop client. Purchases come in two forms: one turns a failure into a result, the
 * other lets it reach the caller.
 */
#include "costumes/costume_chest/shop/CostumeChestShopPurchaseAdapter.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "rewards/resources/commons/http_repositories/PlayerResourceHttpRepositories.h"
#include "runtime/Exception.h"
#include "server/client/gateway/ShopClients.h"

namespace Brask::Tezra::CostumeChest {

CostumeChestShopPurchaseAdapter::CostumeChestShopPurchaseAdapter(
    std::shared_ptr<Gateway::Clients::IShopPurchaseClient> shopClient,
    std::shared_ptr<Resources::Commons::HttpRepositories::IReadOnlyPlayerResourceHttpRepository> playerResources)
    : m_shopClient(std::move(shopClient)), m_playerResources(std::move(playerResources)) {
    if (!m_shopClient) throw Runtime::ArgumentNullException("shopClient");
    if (!m_playerResources) throw Runtime::ArgumentNullException("playerResources");
}

Runtime::Task<Shop::IShopPurchaseAdapter::TryPurchaseResult> CostumeChestShopPurchaseAdapter::TryPurchaseItemAsync(
    Shop::ShopItem shopItem) {
    // The local copy keeps the client alive while the coroutine is suspended, even if the adapter
    // is destroyed meanwhile.
    auto client = m_shopClient;
    try {
        // Inside the try together with the await, so a throw while starting the call is handled
        // like a failed answer. The item is not moved, because the handler still reads its id.
        Runtime::Task<Shop::ShopPurchaseResponse> purchase = client->PurchaseItemAsync(shopItem);
        Shop::ShopPurchaseResponse response = co_await purchase;
        co_return TryPurchaseResult{true, std::move(response)};
    } catch (...) {
        Engine::Debug::LogError("[CostumeChestShopPurchaseAdapter] The purchase of " + shopItem.Id.ToString() +
                                " failed; nothing is handed out.");
        Engine::Debug::LogException(std::current_exception());
    }
    co_return TryPurchaseResult{false, std::nullopt};
}

Runtime::Task<bool> CostumeChestShopPurchaseAdapter::CanAffordAsync(Shop::ShopItem shopItem) {
    auto resources = m_playerResources;
    // Has to precede the reads through the optional price below.
    if (!shopItem.PriceResourceQuantity) co_return false;
    Runtime::Task<Resources::Commons::HttpRepositories::PlayerResourcePtr> reading =
        resources->GetAsync(shopItem.PriceResourceQuantity->ResourceId);
    Resources::Commons::HttpRepositories::PlayerResourcePtr held = co_await reading;
    // An exact match is enough: holding 100 for a price of 100 gives true, holding 99 gives false.
    co_return held != nullptr && held->Amount() >= shopItem.PriceResourceQuantity->Quantity;
}

// Nothing is caught here, unlike in TryPurchaseItemAsync.
Runtime::Task<Shop::ShopPurchaseResponse> CostumeChestShopPurchaseAdapter::PurchaseItemAsync(Shop::ShopItem shopItem) {
    return m_shopClient->PurchaseItemAsync(std::move(shopItem));
}

}  // namespace Brask::Tezra::CostumeChest

/*
 * Sends the shop, coin boost and billing requests and keeps the local resource cache in step with
 * purchases. TryPurchaseItemAsync runs CanAffordAsync against the cache, then PurchaseItemAsync
 * posts the purchase and, once it is accepted, ProcessExchangeAsync applies its effects locally.
 * Both shop clients fetch their lists through GetItemsAsync, which fills in missing rewards before
 * the caller sees an item. The boost and billing clients only forward to the HTTP client and touch
 * no cache.
 */
#include "server/client/gateway/ShopClients.h"

#include <exception>

#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Gateway::Clients {

namespace RewardModels = GameServer::Common::Models::Rewards;

// The members are initialised in declaration order, so with several null arguments the error names
// httpClient first.
ShopPurchaseClientBase::ShopPurchaseClientBase(HttpClientPtr httpClient,
                                               CachedPlayerResourcesPtr cachedPlayerResourceRepository,
                                               RewardsProcessorPtr serverRewardsProcessor)
    : m_httpClient(Required(std::move(httpClient), "httpClient")),
      m_cache(Required(std::move(cachedPlayerResourceRepository), "cachedPlayerResourceRepository")),
      m_serverRewardsProcessor(Required(std::move(serverRewardsProcessor), "serverRewardsProcessor")) {}

// Works in place and leaves an item that has a reward untouched. An exchange of 5 \"Gems\" becomes
// a reward with the id \"Gems\" and the quantity 5.
void ShopPurchaseClientBase::EnsureExchangeRewardQuantitySet(std::vector<ShopItem>& items) {
    for (ShopItem& item : items) {
        if (item.HasReward()) continue;
        if (!item.ExchangeResourceQuantity || item.ExchangeResourceQuantity->ResourceId.empty()) {
            Engine::Debug::LogWarning("[Shop] item " + item.Id.ToString() +
                                      " has neither a reward nor an exchange resource; it pays out nothing.");
            continue;
        }
        item.ExchangeRewardQuantity = RewardModels::RewardQuantity(
            RewardModels::RewardId(item.ExchangeResourceQuantity->ResourceId), item.ExchangeResourceQuantity->Quantity);
    }
}

// The uri is taken by value so that the coroutine owns its text; a reference could dangle once the
// caller's temporary is gone.
Runtime::Task<std::vector<ShopItem>> ShopPurchaseClientBase::GetItemsAsync(std::string uri) {
    Runtime::Task<std::vector<ShopItem>> asking = m_httpClient->GetAsync<std::vector<ShopItem>>(std::move(uri));
    std::vector<ShopItem> items = co_await asking;
    EnsureExchangeRewardQuantitySet(items);
    co_return items;
}

Runtime::Task<bool> ShopPurchaseClientBase::CanAffordAsync(ShopItem shopItem) {
    // Without this check the dereference below would be undefined for an item that has no price.
    if (!shopItem.PriceResourceQuantity) throw Runtime::ArgumentNullException("PriceResourceQuantity");
    const Shop::ResourceQuantity price = *shopItem.PriceResourceQuantity;
    Runtime::Task<PlayerResourcePtr> reading = m_cache->GetAsync(price.ResourceId);
    const PlayerResourcePtr held = co_await reading;
    // A resource the cache does not know counts as not affordable, even at price 0. For a price of
    // 10, holding 10 is enough and holding 9 is not.
    co_return held && held->Amount() >= price.Quantity;
}

// Does not check affordability itself; a caller that skips TryPurchaseItemAsync leaves that
// decision to the server.
Runtime::Task<ShopPurchaseResponse> ShopPurchaseClientBase::PurchaseItemAsync(ShopItem shopItem) {
    Runtime::Task<ShopPurchaseResponse> buying =
        m_httpClient->PostAsync<ShopPurchaseResponse>(std::string(PurchaseUri) + PathSegment(shopItem.Id), nullptr);
    ShopPurchaseResponse response = co_await buying;
    if (response.Error != Shop::ShopPurchaseError::None) co_return response;

    // The server has made the purchase: a failing local follow-up must not
    // report it failed.
    std::string failure;
    try {
        // An answer without ModifiedResources counts as an empty list, and then a plain item
        // changes nothing in the cache.
        Runtime::Task<void> processing = ProcessExchangeAsync(
            shopItem, response.ModifiedResources.value_or(std::vector<ShopPurchaseResponse::PlayerResource>()));
        co_await processing;
    } catch (const std::exception& error) {
        failure = error.what();
        // The text doubles as the failure flag, so an exception with an empty message needs some
        // text or the cache would not be dropped below.
        if (failure.empty()) failure = "unknown error";
    }
    if (!failure.empty()) {
        // The follow-up may have stopped halfway, for example with the reward applied but the
        // price not withdrawn. Dropping the whole cache avoids having to know which part was done.
        m_cache->InvalidateCache();
        Engine::Debug::LogError("[Shop] the purchase of item " + shopItem.Id.ToString() +
                                " succeeded, but updating the local resources failed; they are read again: " + failure);
    }
    co_return response;
}

Runtime::Task<void> ShopPurchaseClientBase::ProcessExchangeAsync(
    ShopItem shopItem, std::vector<ShopPurchaseResponse::PlayerResource> modifiedResources) {
    if (shopItem.HasReward()) {
        // If this throws, the withdrawal below is skipped and PurchaseItemAsync drops the cache.
        // The modified resources are not used on this path.
        Runtime::Task<void> processing = m_serverRewardsProcessor->ProcessAsync(shopItem.ExchangeRewardQuantity);
        co_await processing;
        m_cache->WithdrawFromCache(shopItem.PriceResourceQuantity);
    } else if (!modifiedResources.empty()) {
        UpdateCache(*m_cache, modifiedResources);
    }
}

Runtime::Task<std::pair<bool, std::optional<ShopPurchaseResponse>>> ShopPurchaseClientBase::TryPurchaseItemAsync(
    ShopItem shopItem) {
    Runtime::Task<bool> checking = CanAffordAsync(shopItem);
    // False without a response means the cache showed too little; false with a response means the
    // server refused.
    if (!co_await checking) co_return std::pair<bool, std::optional<ShopPurchaseResponse>>(false, std::nullopt);
    Runtime::Task<ShopPurchaseResponse> buying = PurchaseItemAsync(shopItem);
    ShopPurchaseResponse response = co_await buying;
    const bool success = response.Error == Shop::ShopPurchaseError::None;
    co_return std::pair<bool, std::optional<ShopPurchaseResponse>>(success, std::move(response));
}

Runtime::Task<std::vector<ShopItem>> ShopClient::GetShopItemsAsync(Runtime::Guid shopId) {
    // This BaseUri has no trailing slash, unlike the one of the coin boost client, so the slash is
    // added here.
    return GetItemsAsync(std::string(BaseUri) + "/" + PathSegment(shopId));
}

Runtime::Task<Competitive::Arena::PlayerArenaCoinBoost> ArenaCoinBoostClient::ActivateAsync(
    Competitive::Arena::ArenaCoinBoostActivateRequest request) {
    return m_httpClient->PostAsync<Competitive::Arena::PlayerArenaCoinBoost>(std::string(BaseUri) + "activate",
                                                                             std::move(request));
}

Runtime::Task<Competitive::Arena::PlayerArenaCoinBoost> ArenaCoinBoostClient::GetStatusAsync() {
    return m_httpClient->GetAsync<Competitive::Arena::PlayerArenaCoinBoost>(std::string(BaseUri) + "status");
}

Runtime::Task<Billing::GetBillingPurchasesResponseV2> BillingClient::GetPlayerBillingAsync(std::string playerId) {
    return m_httpClient->GetAsync<Billing::GetBillingPurchasesResponseV2>(GetBillingsUri + PathSegment(playerId));
}

Billing::GetBillingPurchasesResponseV2 BillingClient::GetPlayerBilling(const std::string& playerId) {
    return m_httpClient->Get<Billing::GetBillingPurchasesResponseV2>(GetBillingsUri + PathSegment(playerId));
}

Runtime::Task<Billing::InsertBillingPurchasesResponse> BillingClient::InsertBillingPurchaseAsync(
    Billing::InsertBillingPurchasesRequest request) {
    return m_httpClient->PostAsync<Billing::InsertBillingPurchasesResponse>(InsertBillingUri, std::move(request));
}

Billing::InsertBillingPurchasesResponse BillingClient::InsertBillingPurchase(
    const Billing::InsertBillingPurchasesRequest& request) {
    return m_httpClient->Post<Billing::InsertBillingPurchasesResponse>(InsertBillingUri, request);
}

}  // namespace Brask::Tezra::Gateway::Clients

#pragma once
// The game server's item shops, the arena shop, the arena coin boost and the
// player's store purchase history.
//
//   POST "game/1/shop/purchase/<item id>"         no body -> ShopPurchaseResponse
//   GET  "game/1/shop/<shop id>"                  list of ShopItem
//   GET  "game/2/arenasr/shop/arena"              list of ShopItem
//   POST "game/1/arenasr/coinboost/activate"      ArenaCoinBoostActivateRequest -> PlayerArenaCoinBoost
//   GET  "game/1/arenasr/coinboost/status"        PlayerArenaCoinBoost
//   GET  "game/2/billing/getbillings/<player id>" GetBillingPurchasesResponseV2
//   POST "game/2/billing/insertbilling"           InsertBillingPurchasesRequest -> InsertBillingPurchasesResponse
//
// GUIDs go into paths in their hyphenated lower-case form; the player id is
// one percent-encoded segment ("p1" stays "p1").
//
// A purchase: affordability is read from the resource cache (a price of N
// needs at least N held). After the server answered Error None, a reward item
// has its reward processed into the cache and then its price withdrawn; a
// plain item puts the answer's ModifiedResources into the cache. The server
// has made the purchase by then, so a failure of that local follow-up drops
// the resource cache (the next read loads the true balances), is logged and
// does not fail the purchase. A refused purchase (any other Error) is an
// answer: nothing is processed and the cache stays.
//
// Item lists: every item without a reward gets the RewardId of its exchange
// resource (with the exchange quantity) as its reward; an item with neither
// (or whose exchange resource names no resource) keeps none and is logged.
//
// Threads: main thread; the blocking billing forms run the request on the
// worker pool and block the caller.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Guid.h"
#include "runtime/tasks/Task.h"
#include "server/client/blueprints/ServerRewardProcessing.h"
#include "server/client/gateway/GatewayClientSupport.h"
#include "server/model/products/InAppProduct.h"
#include "server/model/resources/IPlayerResourceCache.h"
#include "server/ports/competitive/ArenaRecords.h"
#include "server/ports/store/ShopRecords.h"

namespace Brask::Tezra::Gateway::Clients {

using Shop::ShopItem;
using Shop::ShopPurchaseResponse;
using CachedPlayerResourcesPtr = std::shared_ptr<Resources::Commons::HttpRepositories::IPlayerResourceCache>;
using RewardsProcessorPtr = std::shared_ptr<Online::Rewards::CompositeServerRewardsProcessor>;

class IShopPurchaseClient {
public:
    virtual ~IShopPurchaseClient() = default;
    virtual Runtime::Task<bool> CanAffordAsync(ShopItem shopItem) = 0;
    virtual Runtime::Task<ShopPurchaseResponse> PurchaseItemAsync(ShopItem shopItem) = 0;
    // (false, none) without a request when the player cannot afford the item.
    virtual Runtime::Task<std::pair<bool, std::optional<ShopPurchaseResponse>>> TryPurchaseItemAsync(
        ShopItem shopItem) = 0;
};

class ShopPurchaseClientBase : public IShopPurchaseClient {
public:
    static constexpr const char* PurchaseUri = "game/1/shop/purchase/";

    Runtime::Task<bool> CanAffordAsync(ShopItem shopItem) override;
    Runtime::Task<ShopPurchaseResponse> PurchaseItemAsync(ShopItem shopItem) override;
    Runtime::Task<std::pair<bool, std::optional<ShopPurchaseResponse>>> TryPurchaseItemAsync(
        ShopItem shopItem) override;

    // Fills the reward of every item that has none from its exchange resource.
    static void EnsureExchangeRewardQuantitySet(std::vector<ShopItem>& items);

protected:
    // ArgumentNullException for a null argument.
    ShopPurchaseClientBase(HttpClientPtr httpClient, CachedPlayerResourcesPtr cachedPlayerResourceRepository,
                           RewardsProcessorPtr serverRewardsProcessor);

    Runtime::Task<std::vector<ShopItem>> GetItemsAsync(std::string uri);

private:
    Runtime::Task<void> ProcessExchangeAsync(ShopItem shopItem,
                                             std::vector<ShopPurchaseResponse::PlayerResource> modifiedResources);

    HttpClientPtr m_httpClient;
    CachedPlayerResourcesPtr m_cache;
    RewardsProcessorPtr m_serverRewardsProcessor;
};

class IShopClient {
public:
    virtual ~IShopClient() = default;
    virtual Runtime::Task<std::vector<ShopItem>> GetShopItemsAsync(Runtime::Guid shopId) = 0;
};

class ShopClient final : public ShopPurchaseClientBase, public IShopClient {
public:
    static constexpr const char* BaseUri = "game/1/shop";

    ShopClient(HttpClientPtr httpClient, CachedPlayerResourcesPtr cachedPlayerResourceRepository,
               RewardsProcessorPtr serverRewardsProcessor)
        : ShopPurchaseClientBase(std::move(httpClient), std::move(cachedPlayerResourceRepository),
                                 std::move(serverRewardsProcessor)) {}

    Runtime::Task<std::vector<ShopItem>> GetShopItemsAsync(Runtime::Guid shopId) override;
};

class IArenaShopClient {
public:
    virtual ~IArenaShopClient() = default;
    virtual Runtime::Task<std::vector<ShopItem>> GetItemsAsync() = 0;
};

class ArenaShopClient final : public ShopPurchaseClientBase, public IArenaShopClient {
public:
    static constexpr const char* GetUri = "game/2/arenasr/shop/arena";

    ArenaShopClient(HttpClientPtr httpClient, CachedPlayerResourcesPtr cachedPlayerResourceRepository,
                    RewardsProcessorPtr serverRewardsProcessor)
        : ShopPurchaseClientBase(std::move(httpClient), std::move(cachedPlayerResourceRepository),
                                 std::move(serverRewardsProcessor)) {}

    Runtime::Task<std::vector<ShopItem>> GetItemsAsync() override {
        return ShopPurchaseClientBase::GetItemsAsync(GetUri);
    }
};

class IArenaCoinBoostClient {
public:
    virtual ~IArenaCoinBoostClient() = default;
    virtual Runtime::Task<Competitive::Arena::PlayerArenaCoinBoost> ActivateAsync(
        Competitive::Arena::ArenaCoinBoostActivateRequest request) = 0;
    virtual Runtime::Task<Competitive::Arena::PlayerArenaCoinBoost> GetStatusAsync() = 0;
};

class ArenaCoinBoostClient final : public IArenaCoinBoostClient {
public:
    static constexpr const char* BaseUri = "game/1/arenasr/coinboost/";

    explicit ArenaCoinBoostClient(HttpClientPtr httpClient)
        : m_httpClient(Required(std::move(httpClient), "httpClient")) {}

    Runtime::Task<Competitive::Arena::PlayerArenaCoinBoost> ActivateAsync(
        Competitive::Arena::ArenaCoinBoostActivateRequest request) override;
    Runtime::Task<Competitive::Arena::PlayerArenaCoinBoost> GetStatusAsync() override;

private:
    HttpClientPtr m_httpClient;
};

namespace Billing = GameServer::Common::Http::Products;

class IBillingClient {
public:
    virtual ~IBillingClient() = default;
    virtual Runtime::Task<Billing::GetBillingPurchasesResponseV2> GetPlayerBillingAsync(std::string playerId) = 0;
    virtual Billing::GetBillingPurchasesResponseV2 GetPlayerBilling(const std::string& playerId) = 0;
    virtual Runtime::Task<Billing::InsertBillingPurchasesResponse> InsertBillingPurchaseAsync(
        Billing::InsertBillingPurchasesRequest request) = 0;
    virtual Billing::InsertBillingPurchasesResponse InsertBillingPurchase(
        const Billing::InsertBillingPurchasesRequest& request) = 0;
};

class BillingClient final : public IBillingClient {
public:
    static constexpr const char* GetBillingsUri = "game/2/billing/getbillings/";
    static constexpr const char* InsertBillingUri = "game/2/billing/insertbilling";

    explicit BillingClient(HttpClientPtr httpClient) : m_httpClient(Required(std::move(httpClient), "httpClient")) {}

    Runtime::Task<Billing::GetBillingPurchasesResponseV2> GetPlayerBillingAsync(std::string playerId) override;
    Billing::GetBillingPurchasesResponseV2 GetPlayerBilling(const std::string& playerId) override;
    Runtime::Task<Billing::InsertBillingPurchasesResponse> InsertBillingPurchaseAsync(
        Billing::InsertBillingPurchasesRequest request) override;
    Billing::InsertBillingPurchasesResponse InsertBillingPurchase(
        const Billing::InsertBillingPurchasesRequest& request) override;

private:
    HttpClientPtr m_httpClient;
};

}  // namespace Brask::Tezra::Gateway::Clients

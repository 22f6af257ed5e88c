#pragma once
// The season pass's client of the game-server gateway, built by the gateway client over its HTTP
// client and its one player-resource cache:
//
//   GET  "game/1/seasonpass?seasonId=<id>"                       -> PlayerSeasonPassResponse
//   POST "game/1/seasonpass/claim/all"            "<season id>"  -> ClaimTiersResponse
//   POST "game/1/seasonpass/quests/claim"         [quest ids]    -> ClaimQuestResponse
//   POST "game/1/seasonpass/quests/increment/<id>/<n>"           -> [PlayerSeasonPassQuest]
//   POST "game/1/seasonpass/quests/increment-range"  request     -> [PlayerSeasonPassQuest]
//   POST "game/1/seasonpass/purchase"             request        -> PurchaseConsumptionResponse
//   POST "game/1/seasonpass/season-end-chests/claim/<id>"        answer not read
//
// Ids go into paths in their 36-character lower-case form. Each call sends one request and,
// only after a success, puts the resources of the answer into the cache (claimed tiers: every
// updated resource; claimed quests: the season points; a consumed purchase: the premium pass).
// Errors are the gateway's, passed on unchanged; nothing is retried or caught here. The client
// keeps no state between calls, so any number may be in flight.
//
// Main thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Exception.h"
#include "server/client/gateway/GatewayClientSupport.h"
#include "server/model/resources/IPlayerResourceCache.h"
#include "server/ports/season_pass/IPlayerSeasonPassClient.h"

namespace Brask::Tezra::SeasonPass {

class SeasonPassClient : public ApiGateway::IPlayerSeasonPassClient {
public:
    using HttpClientPtr = Gateway::Clients::HttpClientPtr;
    using CachePtr = std::shared_ptr<Tezra::Resources::Commons::HttpRepositories::IPlayerResourceCache>;

    static constexpr const char* BaseUri = "game/1/seasonpass";
    static constexpr const char* QuestsBaseUri = "game/1/seasonpass/quests";
    static constexpr const char* ClaimTiersUri = "game/1/seasonpass/claim/all";
    static constexpr const char* SeasonEndChestsBaseUri = "game/1/seasonpass/season-end-chests";
    static constexpr const char* ClaimQuestUri = "game/1/seasonpass/quests/claim";
    static constexpr const char* ClaimSeasonEndChestsUri = "game/1/seasonpass/season-end-chests/claim";
    static constexpr const char* IncrementQuestActionUri = "game/1/seasonpass/quests/increment";
    static constexpr const char* IncrementQuestRangeActionUri = "game/1/seasonpass/quests/increment-range";
    static constexpr const char* ConsumePurchaseUri = "game/1/seasonpass/purchase";

    // ArgumentNullException for a null argument.
    SeasonPassClient(HttpClientPtr httpClient, CachePtr cachedPlayerResourceRepository)
        : m_httpClient(Gateway::Clients::Required(std::move(httpClient), "httpClient")),
          m_cachedPlayerResourceRepository(Gateway::Clients::Required(std::move(cachedPlayerResourceRepository),
                                                                      "cachedPlayerResourceRepository")) {}
    ~SeasonPassClient() override = default;

    const HttpClientPtr& HttpClient() const { return m_httpClient; }
    const CachePtr& CachedPlayerResourceRepository() const { return m_cachedPlayerResourceRepository; }

    // "game/1/seasonpass/season-end-chests/claim/<season id>".
    static std::string GetClaimSeasonEndChestUri(const Runtime::Guid& seasonId);

    Runtime::Task<Players::PlayerSeasonPassResponse> GetAsync(Runtime::Guid seasonId,
                                                              Runtime::CancellationToken cancellationToken) override;
    Runtime::Task<std::vector<Runtime::Guid>> ClaimTierResourcesAsync(
        Runtime::Guid seasonId, Runtime::CancellationToken cancellationToken) override;
    Runtime::Task<Quests::ClaimQuestResponse> ClaimQuestsAsync(std::optional<std::vector<Runtime::Guid>> questIds,
                                                               Runtime::CancellationToken cancellationToken) override;
    Runtime::Task<std::vector<Quests::PlayerSeasonPassQuest>> IncrementQuestAsync(
        Runtime::Guid questId, int32_t counterIncrement, Runtime::CancellationToken cancellationToken) override;
    Runtime::Task<std::vector<Quests::PlayerSeasonPassQuest>> IncrementQuestRangeAsync(
        Quests::IncrementQuestRangeRequest request, Runtime::CancellationToken cancellationToken) override;
    Runtime::Task<Purchases::PurchaseConsumptionResponse> ConsumePremiumSeasonPassPurchaseAsync(
        Purchases::PurchaseConsumptionRequest request) override;
    virtual Runtime::Task<Purchases::PurchaseConsumptionResponse> ConsumePremiumSeasonPassPurchaseAsync(
        Purchases::PurchaseConsumptionRequest request, Runtime::CancellationToken cancellationToken);
    Runtime::Task<void> ClaimSeasonEndChestsAsync(Runtime::Guid seasonId,
                                                  Runtime::CancellationToken cancellationToken) override;

private:
    HttpClientPtr m_httpClient;
    CachePtr m_cachedPlayerResourceRepository;
};

}  // namespace Brask::Tezra::SeasonPass

/*
 * Turns each season-pass call into one gateway request, with Post and the Get builder making the
 * requests and PathSegment writing the ids into the URIs. Calls whose answer needs no further work
 * return the HTTP client's task as it is. The claims and the purchase are coroutines: they await
 * the answer, and those that get resources back put them into the shared cache before the caller
 * sees the result. An exception from the await therefore leaves the cache untouched.
 */
#include "server/ports/season_pass/SeasonPassClient.h"

#include <utility>

#include "commons/net/RequestBuilder.h"
#include "runtime/json/JsonRecord.h"  // the bodies (a GUID, a GUID list) are mapped here

namespace Brask::Tezra::SeasonPass {

namespace Http = ::Brask::Commons::System::Net::Http;
using Gateway::Clients::PathSegment;

namespace {

Http::WebRequest Post(std::string uri, Http::RequestContent content, Runtime::CancellationToken cancellationToken) {
    return Http::RequestBuilder::Post(std::move(uri), std::move(content), std::move(cancellationToken));
}

}  // namespace

std::string SeasonPassClient::GetClaimSeasonEndChestUri(const Runtime::Guid& seasonId) {
    // The constant is a plain char pointer, so it must become a std::string before anything can be
    // appended with +.
    return std::string(ClaimSeasonEndChestsUri) + "/" + PathSegment(seasonId);
}

Runtime::Task<Players::PlayerSeasonPassResponse> SeasonPassClient::GetAsync(
    Runtime::Guid seasonId, Runtime::CancellationToken cancellationToken) {
    return m_httpClient->SendAsync<Players::PlayerSeasonPassResponse>(Http::RequestBuilder::Get(
        std::string(BaseUri) + "?seasonId=" + PathSegment(seasonId), std::move(cancellationToken)));
}

Runtime::Task<std::vector<Runtime::Guid>> SeasonPassClient::ClaimTierResourcesAsync(
    Runtime::Guid seasonId, Runtime::CancellationToken cancellationToken) {
    // The coroutine holds its own reference to the cache, so after the await it needs no member of
    // this client.
    const CachePtr cache = m_cachedPlayerResourceRepository;
    Runtime::Task<Purchases::ClaimTiersResponse> claiming = m_httpClient->SendAsync<Purchases::ClaimTiersResponse>(
        Post(ClaimTiersUri, seasonId, std::move(cancellationToken)));
    Purchases::ClaimTiersResponse response = co_await claiming;
    Gateway::Clients::UpdateCache(*cache, response.UpdatedResources);
    // ClaimedTiers is a member of a local, which co_return would copy without the explicit move.
    co_return std::move(response.ClaimedTiers);
}

Runtime::Task<Quests::ClaimQuestResponse> SeasonPassClient::ClaimQuestsAsync(
    std::optional<std::vector<Runtime::Guid>> questIds, Runtime::CancellationToken cancellationToken) {
    if (!questIds) throw Runtime::ArgumentNullException("questIds");
    // Null and empty lists are told apart by exception type, and both are refused before a request
    // is built.
    if (questIds->empty()) throw Runtime::ArgumentException("questIds cannot be empty.", "questIds");
    const CachePtr cache = m_cachedPlayerResourceRepository;
    Runtime::Task<Quests::ClaimQuestResponse> claiming = m_httpClient->SendAsync<Quests::ClaimQuestResponse>(
        Post(ClaimQuestUri, std::move(*questIds), std::move(cancellationToken)));
    Quests::ClaimQuestResponse response = co_await claiming;
    // The points pointer may be null in an answer; the claimed ids are still returned and the
    // cache keeps its old value.
    if (response.UpdatedSeasonPoints) cache->TryUpdateInCache(response.UpdatedSeasonPoints);
    co_return response;
}

Runtime::Task<std::vector<Quests::PlayerSeasonPassQuest>> SeasonPassClient::IncrementQuestAsync(
    Runtime::Guid questId, int32_t counterIncrement, Runtime::CancellationToken cancellationToken) {
    // An increment of 3 gives "game/1/seasonpass/quests/increment/<quest id>/3"; quest and amount
    // both travel in the path, so the body is null.
    std::string uri =
        std::string(IncrementQuestActionUri) + "/" + PathSegment(questId) + "/" + std::to_string(counterIncrement);
    return m_httpClient->SendAsync<std::vector<Quests::PlayerSeasonPassQuest>>(
        Post(std::move(uri), nullptr, std::move(cancellationToken)));
}

Runtime::Task<std::vector<Quests::PlayerSeasonPassQuest>> SeasonPassClient::IncrementQuestRangeAsync(
    Quests::IncrementQuestRangeRequest request, Runtime::CancellationToken cancellationToken) {
    return m_httpClient->SendAsync<std::vector<Quests::PlayerSeasonPassQuest>>(
        Post(IncrementQuestRangeActionUri, std::move(request), std::move(cancellationToken)));
}

Runtime::Task<Purchases::PurchaseConsumptionResponse> SeasonPassClient::ConsumePremiumSeasonPassPurchaseAsync(
    Purchases::PurchaseConsumptionRequest request) {
    // Forwards to the virtual overload below, so a subclass that overrides that one changes both.
    return ConsumePremiumSeasonPassPurchaseAsync(std::move(request), Runtime::CancellationToken::None());
}

Runtime::Task<Purchases::PurchaseConsumptionResponse> SeasonPassClient::ConsumePremiumSeasonPassPurchaseAsync(
    Purchases::PurchaseConsumptionRequest request, Runtime::CancellationToken cancellationToken) {
    const CachePtr cache = m_cachedPlayerResourceRepository;
    Runtime::Task<Purchases::PurchaseConsumptionResponse> consuming =
        m_httpClient->SendAsync<Purchases::PurchaseConsumptionResponse>(
            Post(ConsumePurchaseUri, std::move(request), std::move(cancellationToken)));
    Purchases::PurchaseConsumptionResponse response = co_await consuming;
    // Only the presence of the resource decides the update. Type is not consulted, so a refusal
    // reported there comes back as an ordinary response, not as an exception.
    if (response.PremiumResource) cache->TryUpdateInCache(response.PremiumResource);
    co_return response;
}

Runtime::Task<void> SeasonPassClient::ClaimSeasonEndChestsAsync(Runtime::Guid seasonId,
                                                                Runtime::CancellationToken cancellationToken) {
    // The answer is read raw, whatever it holds, and dropped.
    Runtime::Task<std::vector<uint8_t>> claiming = m_httpClient->SendAsync<std::vector<uint8_t>>(
        Post(GetClaimSeasonEndChestUri(seasonId), nullptr, std::move(cancellationToken)));
    // Awaited only for completion and errors. No resource reaches the cache here, unlike in the
    // other claims.
    co_await claiming;
}

}  // namespace Brask::Tezra::SeasonPass

/*
 * Sends the live events' requests and returns the decoded answers, with blocking and async forms
 * of most calls building the same path and body. The personal unlock and the chest roll also pass
 * the returned resource to the player-resource cache, after the answer arrives and before it is
 * returned. Food claims, apple claims and the schedule leave that cache alone. The clan climb
 * methods send no request and return tasks that have already failed.
 */
#include "server/client/gateway/EventClients.h"

#include <string>

#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Gateway::Clients {

TEZRA_JSON_RECORD_IMPL(CostumeChestEventRollRequest)
TEZRA_JSON_RECORD_IMPL(CostumeChestEventRollResult)
TEZRA_JSON_RECORD_IMPL(CostumeChestEventRollResponse)

namespace {

using Unread = std::vector<uint8_t>;

// Both claim forms build their path here, so they cannot drift apart. The event comes before the
// reward; both are GUIDs, so the compiler does not notice swapped arguments.
std::string ClaimFoodPath(const Runtime::Guid& eventId, const Runtime::Guid& rewardId) {
    return std::string(EventsClient::ClaimFoodUri) + "/" + PathSegment(eventId) + "/" + PathSegment(rewardId);
}

}  // namespace

EventsClient::EventsClient(HttpClientPtr httpClient, PlayerResourceCachePtr playerResourceRepository)
    : m_httpClient(Required(std::move(httpClient), "httpClient")),
      m_playerResourceRepository(Required(std::move(playerResourceRepository), "playerResourceRepository")) {}

int32_t EventsClient::ClaimFood(Runtime::Guid eventId, Runtime::Guid rewardId) {
    // The number in the answer goes to the caller alone; it is not written to the resource cache.
    return m_httpClient->Post<int32_t>(ClaimFoodPath(eventId, rewardId), nullptr);
}

Runtime::Task<int32_t> EventsClient::ClaimFoodAsync(Runtime::Guid eventId, Runtime::Guid rewardId) {
    return m_httpClient->PostAsync<int32_t>(ClaimFoodPath(eventId, rewardId), nullptr);
}

PlayerResourcePtr EventsClient::UnlockPersonal(Runtime::Guid eventId) {
    // The event id travels as the body, not in the path; PathSegment serves just to turn the GUID
    // into its text form.
    PlayerResourcePtr resource = m_httpClient->Post<PlayerResourcePtr>(UnlockPersonalUri, PathSegment(eventId));
    if (resource) m_playerResourceRepository->TryUpdateInCache(resource);
    return resource;
}

Runtime::Task<PlayerResourcePtr> EventsClient::UnlockPersonalAsync(Runtime::Guid eventId) {
    Runtime::Task<PlayerResourcePtr> unlocking =
        m_httpClient->PostAsync<PlayerResourcePtr>(UnlockPersonalUri, PathSegment(eventId));
    // A failed request rethrows here, so the cache lines below run only once an answer has
    // arrived.
    PlayerResourcePtr resource = co_await unlocking;
    if (resource) m_playerResourceRepository->TryUpdateInCache(resource);
    co_return resource;
}

ScheduledEventsResponse EventsClient::GetScheduledEvents() {
    return m_httpClient->Get<ScheduledEventsResponse>(ScheduledEventsUri);
}

Runtime::Task<ScheduledEventsResponse> EventsClient::GetScheduledEventsAsync() {
    return m_httpClient->GetAsync<ScheduledEventsResponse>(ScheduledEventsUri);
}

JetpackRunClient::JetpackRunClient(HttpClientAsyncPtr httpClient)
    : m_httpClient(Required(std::move(httpClient), "httpClient")) {}

Runtime::Task<void> JetpackRunClient::ClaimApplesAsync(Events::EventId eventId, int32_t amount) {
    // BaseUri ends with a slash and the suffix starts with one, so the id goes between them bare;
    // adding a separator would double it.
    Runtime::Task<Unread> claiming = m_httpClient->PostAsync<Unread>(
        std::string(BaseUri) + PathSegment(eventId.Value) + ClaimApplesUriSuffix, amount);
    // The answer is dropped, but the await is still needed: it carries a failed claim into the
    // caller's task.
    co_await claiming;
}

CostumeChestEventClient::CostumeChestEventClient(HttpClientPtr httpClient,
                                                 PlayerResourceCachePtr playerResourceRepository)
    : m_httpClient(Required(std::move(httpClient), "httpClient")),
      m_playerResourceRepository(Required(std::move(playerResourceRepository), "playerResourceRepository")) {}

// Shared by both roll forms. It passes on the holding after the roll and ignores the amounts in
// Results: if the player held 40 and two results gave 5 each, the response carries 50, and 50 is
// what goes to the cache. Adding the amounts here would count them twice.
void CostumeChestEventClient::TryUpdateReplacementResource(const CostumeChestEventRollResponse& response) {
    if (response.ReplacementResource) m_playerResourceRepository->TryUpdateInCache(response.ReplacementResource);
}

CostumeChestEventRollResponse CostumeChestEventClient::Roll(const CostumeChestEventRollRequest& request) {
    CostumeChestEventRollResponse response = m_httpClient->Post<CostumeChestEventRollResponse>(RollUri, request);
    TryUpdateReplacementResource(response);
    return response;
}

Runtime::Task<CostumeChestEventRollResponse> CostumeChestEventClient::RollAsync(CostumeChestEventRollRequest request) {
    // The request is moved into the call and must not be read after this statement.
    Runtime::Task<CostumeChestEventRollResponse> rolling =
        m_httpClient->PostAsync<CostumeChestEventRollResponse>(RollUri, std::move(request));
    CostumeChestEventRollResponse response = co_await rolling;
    TryUpdateReplacementResource(response);
    co_return response;
}

Runtime::Task<GameServer::Common::Http::Clans::ClanClimbEventProgressResponse> ClanClimbEventClient::GetProgressAsync(
    const Runtime::Guid& /*eventId*/) {
    // The error is placed in the returned task instead of being thrown, so the call itself returns
    // normally and the exception appears when the task is awaited.
    return Runtime::FromException<GameServer::Common::Http::Clans::ClanClimbEventProgressResponse>(
        std::make_exception_ptr(Runtime::NotSupportedException("The game server offers no clan climb progress call")));
}

Runtime::Task<void> ClanClimbEventClient::SubmitProgressAsync(const Runtime::Guid& /*eventId*/,
                                                              int32_t /*climbedFloors*/) {
    // The floors passed in are not kept, so a caller that wants to submit them later has to hold
    // on to them itself.
    return Runtime::FromException<void>(std::make_exception_ptr(
        Runtime::NotSupportedException("The game server offers no clan climb submission call")));
}

}  // namespace Brask::Tezra::Gateway::Clients

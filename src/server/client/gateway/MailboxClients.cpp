/*
 * Fetches and consumes mailbox messages, and unlocks personal events through a separate client.
 * Fetching leaves the player-resource cache alone, while consuming and unlocking pass the
 * resources in the answer to it before returning. Both classes reject null services on
 * construction, so their methods use the pointers unchecked.
 */
#include "server/client/gateway/MailboxClients.h"

#include <string>

#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Gateway::Clients {

MailboxClient::MailboxClient(HttpClientPtr httpClient, PlayerResourceCachePtr cachedPlayerResourceRepository)
    : m_httpClient(Required(std::move(httpClient), "httpClient")),
      m_cachedPlayerResourceRepository(
          Required(std::move(cachedPlayerResourceRepository), "cachedPlayerResourceRepository")) {}

Mailbox::GetMessagesResponse MailboxClient::Get() { return m_httpClient->Get<Mailbox::GetMessagesResponse>(GetUri); }

// Uses the same URI as the form without arguments, but as a POST, because the request record
// travels in the body.
Mailbox::GetMessagesResponse MailboxClient::Get(const Mailbox::GetMessagesRequest& request) {
    return m_httpClient->Post<Mailbox::GetMessagesResponse>(GetUri, request);
}

Runtime::Task<Mailbox::GetMessagesResponse> MailboxClient::GetAsync() {
    return m_httpClient->GetAsync<Mailbox::GetMessagesResponse>(GetUri);
}

Runtime::Task<Mailbox::GetMessagesResponse> MailboxClient::GetAsync(Mailbox::GetMessagesRequest request) {
    return m_httpClient->PostAsync<Mailbox::GetMessagesResponse>(GetUri, std::move(request));
}

void MailboxClient::UpdateCache(const Mailbox::ConsumeMessageResponse& response) {
    // Absent resources are skipped here, and a present but empty list is skipped by the shared
    // helper; two resources lead to one cache call with two copies. The Clients:: qualifier is
    // needed because the unqualified name would find this one-argument member instead.
    if (response.AffectedResources)
        Clients::UpdateCache(*m_cachedPlayerResourceRepository, *response.AffectedResources);
}

Mailbox::ConsumeMessageResponse MailboxClient::Consume(const Mailbox::ConsumeMessageRequest& request) {
    Mailbox::ConsumeMessageResponse response = m_httpClient->Post<Mailbox::ConsumeMessageResponse>(ConsumeUri, request);
    // Reached only when the post has not thrown, so a failed consume leaves the cache as it was.
    UpdateCache(response);
    return response;
}

Runtime::Task<Mailbox::ConsumeMessageResponse> MailboxClient::ConsumeAsync(Mailbox::ConsumeMessageRequest request) {
    Runtime::Task<Mailbox::ConsumeMessageResponse> consuming =
        m_httpClient->PostAsync<Mailbox::ConsumeMessageResponse>(ConsumeUri, std::move(request));
    // The cache update has to follow this await, since the affected resources are known only from
    // the answer.
    Mailbox::ConsumeMessageResponse response = co_await consuming;
    UpdateCache(response);
    co_return response;
}

DebugEventsClient::DebugEventsClient(HttpClientPtr httpClient, PlayerResourceCachePtr playerResourceRepository)
    : m_httpClient(Required(std::move(httpClient), "httpClient")),
      m_playerResourceRepository(Required(std::move(playerResourceRepository), "playerResourceRepository")) {}

Runtime::Task<PlayerResourcePtr> DebugEventsClient::UnlockPersonalAsync(Runtime::Guid eventId) {
    // Here the event id is part of the path and no body is sent, unlike EventsClient, which posts
    // the id as the body.
    Runtime::Task<PlayerResourcePtr> unlocking = m_httpClient->PostAsync<PlayerResourcePtr>(
        std::string(UnlockPersonalUri) + "/" + PathSegment(eventId), nullptr);
    PlayerResourcePtr resource = co_await unlocking;
    // An empty answer gives a null resource, which skips the cache and is returned to the caller
    // as null.
    if (resource) m_playerResourceRepository->TryUpdateInCache(resource);
    co_return resource;
}

}  // namespace Brask::Tezra::Gateway::Clients

/*
 * Forwards the events module's two server calls to a gateway's events client, which is looked up
 * again on each call. The scheduled list sits behind an offline check; the unlock does not. The
 * debug adapter holds a plain adapter and passes the scheduled list on to it, so the offline rule
 * stands in one place.
 */
#include "events/core/controller/EventsClientAdapters.h"

// The game-server model headers go before any Brask::Tezra::Commons declaration.
#include "server/client/gateway/ApiGatewayWiring.h"
#include "server/client/gateway/EventClients.h"
#include "server/client/gateway/IApiGatewayClient.h"
#include "server/client/gateway/MailboxClients.h"

#include "backend/vantor/ISessionManager.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Events {

using GameServer::Common::Http::Events::ScheduledEventsResponse;

EventsClientAdapter::EventsClientAdapter(std::shared_ptr<Online::IApiGatewayClient> apiGatewayClient,
                                         std::shared_ptr<Backend::Vantor::IOfflineModeChecker> offlineModeChecker)
    : m_apiGatewayClient(std::move(apiGatewayClient)), m_offlineModeChecker(std::move(offlineModeChecker)) {}

Runtime::Task<UnlockedResource> EventsClientAdapter::UnlockPersonalAsync(Runtime::Guid eventId) {
    // No offline check here: the unlock goes to the gateway whatever the mode, and the client's
    // own task is handed back as it is.
    return m_apiGatewayClient->EventsClient()->UnlockPersonalAsync(eventId);
}

Runtime::Task<ScheduledEventsResponse> EventsClientAdapter::GetScheduledEventsAsync() {
    if (m_offlineModeChecker->IsOfflineMode()) co_return ScheduledEventsResponse{};
    // The local pointer lives in the coroutine frame and keeps the client alive across the await,
    // even if the gateway lets go of it meanwhile.
    std::shared_ptr<Gateway::Clients::IEventsClient> client = m_apiGatewayClient->EventsClient();
    co_return co_await client->GetScheduledEventsAsync();
}

DebugEventsClientAdapter::DebugEventsClientAdapter(
    std::shared_ptr<Online::IDebugApiGatewayClient> debugApiGatewayClient,
    std::shared_ptr<Online::IApiGatewayClient> apiGatewayClient,
    std::shared_ptr<Backend::Vantor::IOfflineModeChecker> offlineModeChecker)
    : m_debugApiGatewayClient(std::move(debugApiGatewayClient)),
      m_scheduledEvents(std::move(apiGatewayClient), std::move(offlineModeChecker)) {}

Runtime::Task<UnlockedResource> DebugEventsClientAdapter::UnlockPersonalAsync(Runtime::Guid eventId) {
    return m_debugApiGatewayClient->EventsClient()->UnlockPersonalAsync(eventId);
}

Runtime::Task<ScheduledEventsResponse> DebugEventsClientAdapter::GetScheduledEventsAsync() {
    return m_scheduledEvents.GetScheduledEventsAsync();
}

}  // namespace Brask::Tezra::Events

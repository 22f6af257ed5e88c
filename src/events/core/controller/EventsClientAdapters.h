#pragma once
// The events module's view of the game server's live-event calls: the scheduled events (an empty
// list without a request while offline) and the unlocking of a personal event. The debug adapter
// unlocks through the development gateway instead.
//
// Main thread only.

#include <memory>

#include "runtime/Guid.h"
#include "runtime/tasks/Fwd.h"
#include "server/model/events/ScheduledEventsResponse.h"
#include "server/model/resources/PlayerResource.h"

namespace Brask::Tezra::Online {
class IApiGatewayClient;
class IDebugApiGatewayClient;
}  // namespace Brask::Tezra::Online

namespace Brask::Tezra::Backend::Vantor {
class IOfflineModeChecker;
}

namespace Brask::Tezra::Events {

using UnlockedResource = std::shared_ptr<::Brask::Game::Commons::Resources::PlayerResources::PlayerResource>;

class IEventsClient {
public:
    virtual ~IEventsClient() = default;
    // The resource the server answers with; null for an empty answer.
    virtual Runtime::Task<UnlockedResource> UnlockPersonalAsync(Runtime::Guid eventId) = 0;
    virtual Runtime::Task<GameServer::Common::Http::Events::ScheduledEventsResponse> GetScheduledEventsAsync() = 0;
};

class EventsClientAdapter final : public IEventsClient {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<Online::IApiGatewayClient>, std::shared_ptr<Backend::Vantor::IOfflineModeChecker>>;

    EventsClientAdapter(std::shared_ptr<Online::IApiGatewayClient> apiGatewayClient,
                        std::shared_ptr<Backend::Vantor::IOfflineModeChecker> offlineModeChecker);

    Runtime::Task<UnlockedResource> UnlockPersonalAsync(Runtime::Guid eventId) override;
    Runtime::Task<GameServer::Common::Http::Events::ScheduledEventsResponse> GetScheduledEventsAsync() override;

private:
    std::shared_ptr<Online::IApiGatewayClient> m_apiGatewayClient;
    std::shared_ptr<Backend::Vantor::IOfflineModeChecker> m_offlineModeChecker;
};

class DebugEventsClientAdapter final : public IEventsClient {
public:
    DebugEventsClientAdapter(std::shared_ptr<Online::IDebugApiGatewayClient> debugApiGatewayClient,
                             std::shared_ptr<Online::IApiGatewayClient> apiGatewayClient,
                             std::shared_ptr<Backend::Vantor::IOfflineModeChecker> offlineModeChecker);

    Runtime::Task<UnlockedResource> UnlockPersonalAsync(Runtime::Guid eventId) override;
    Runtime::Task<GameServer::Common::Http::Events::ScheduledEventsResponse> GetScheduledEventsAsync() override;

private:
    std::shared_ptr<Online::IDebugApiGatewayClient> m_debugApiGatewayClient;
    EventsClientAdapter m_scheduledEvents;
};

}  // namespace Brask::Tezra::Events

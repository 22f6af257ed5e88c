#pragma once
// What the boss swap uses of the live-events core (above the game module, which
// implements these and registers them in the container): the running events with their refresh
// notice, and the live-event analytics. Without them the boss swap keeps the default boss.
//
// Main thread only.

#include <memory>
#include <optional>
#include <vector>

#include "runtime/time/DateTime.h"
#include "runtime/Event.h"
#include "server/model/events/Event.h"
#include "server/model/events/EventType.h"

namespace Brask::Tezra::Events::BossSwapPorts {

using LiveEvent = GameServer::Common::Models::Events::Event;
using LiveEventPtr = std::shared_ptr<const LiveEvent>;

enum class LiveEventAnalyticsAction : int32_t { Start = 0, End = 1 };

class IRunningEventFetcher {
public:
    virtual ~IRunningEventFetcher() = default;
    // Raised after each completed refresh of the events.
    virtual Runtime::EventSource<>& OnRefreshEventsCompleted() = 0;
    // The running events, in the fetcher's order.
    virtual std::vector<LiveEventPtr> GetRunningEvents() = 0;
};

class ILiveEventAnalytics {
public:
    virtual ~ILiveEventAnalytics() = default;
    virtual void SendEvent(LiveEventAnalyticsAction action, GameServer::Common::Models::Events::EventType eventType,
                           std::optional<Runtime::DateTime> startTime) = 0;
};

}  // namespace Brask::Tezra::Events::BossSwapPorts

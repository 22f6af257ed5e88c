#pragma once
// The live events the game server scheduled, kept on the device between launches so that the
// previous launch's events are there before the server answers. An event becomes disabled only
// once the server has stopped sending it and its end has passed; one dropped while still running
// is forgotten at the next detection.
//
// Main thread only. Lives as long as the application.

#include <memory>
#include <vector>

#include "backend/ports/events/ServerEventProvider.h"
#include "events/core/sources/EventCache.h"
#include "events/core/sources/IEventSource.h"

class IObjectStore;

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}

namespace Brask::Tezra::Events {

class ServerEventProvider final : public IServerEventProvider, public IEventSource {
public:
    using Dependencies = std::tuple<std::shared_ptr<IObjectStore>, std::shared_ptr<Commons::ServerTime::IServerTime>>;

    static constexpr const char* ACTIVE_EVENT_CACHE_KEY = "event_cache_local";
    static constexpr const char* DISABLED_EVENT_CACHE_KEY = "event_disabled_cache_local";

    ServerEventProvider(std::shared_ptr<IObjectStore> objectStore,
                        std::shared_ptr<Commons::ServerTime::IServerTime> time);

    Runtime::Task<void> SetActiveEvents(std::vector<GameServer::Common::Models::Events::Event> events) override;
    int32_t GetHoursSinceLastRefresh() override;

    std::vector<SourceEventPtr> ActiveEvents() const override { return m_activeEvents; }
    std::vector<SourceEventPtr> DisabledEvents() const override { return m_disabledEvents; }
    AsyncCallbackList& OnActiveEventsUpdated() override { return m_onActiveEventsUpdated; }
    void DetectNewDisabledEvents(Runtime::DateTime nowTime) override;
    void ClearDisabledEvents() override;

private:
    static std::vector<SourceEventPtr> Share(std::vector<GameServer::Common::Models::Events::Event> events);
    static std::vector<GameServer::Common::Models::Events::Event> Copy(const std::vector<SourceEventPtr>& events);

    EventCache m_eventCache;
    std::vector<SourceEventPtr> m_activeEvents;
    std::vector<SourceEventPtr> m_disabledEvents;
    // Replaced events no detection has examined yet, by object, in the order they were replaced.
    std::vector<SourceEventPtr> m_oldActiveEvents;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_time;
    Runtime::DateTime m_timeAtActiveEventsUpdated = Runtime::DateTime::MinValue();
    AsyncCallbackList m_onActiveEventsUpdated;
};

}  // namespace Brask::Tezra::Events

/*
 * Holds the events the server sent and follows them from active to disabled. Replacing the active
 * list parks the former events in m_oldActiveEvents; the next detection moves those that have
 * ended and are no longer active into the disabled list. Both visible lists are loaded from the
 * cache at construction and written back when replaced, checked or cleared.
 */
#include "events/core/sources/ServerEventProvider.h"

#include <algorithm>
#include <unordered_set>

#include "bootstrap/commons/persistence/IObjectStore.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "runtime/Numeric.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Events {

using GameServer::Common::Models::Events::Event;

// Members are initialised in declaration order, so the cache has to be declared ahead of the two
// lists that load through it.
ServerEventProvider::ServerEventProvider(std::shared_ptr<IObjectStore> objectStore,
                                         std::shared_ptr<Commons::ServerTime::IServerTime> time)
    : m_eventCache(std::move(objectStore), ACTIVE_EVENT_CACHE_KEY, DISABLED_EVENT_CACHE_KEY),
      m_activeEvents(Share(m_eventCache.LoadEvents())),
      m_disabledEvents(Share(m_eventCache.LoadDisabledEvents())),
      m_time(std::move(time)) {}

Runtime::Task<void> ServerEventProvider::SetActiveEvents(std::vector<Event> events) {
    for (const SourceEventPtr& event : m_activeEvents) {
        // This compares pointers, not ids, and Share makes new objects, so an event sent again is
        // parked as well; the id check in DetectNewDisabledEvents keeps it from being disabled
        // while active.
        if (std::find(m_oldActiveEvents.begin(), m_oldActiveEvents.end(), event) == m_oldActiveEvents.end())
            m_oldActiveEvents.push_back(event);
    }
    m_activeEvents = Share(std::move(events));
    m_eventCache.SaveEvents(Copy(m_activeEvents));
    m_timeAtActiveEventsUpdated = m_time->Now();
    return m_onActiveEventsUpdated.Raise();
}

int32_t ServerEventProvider::GetHoursSinceLastRefresh() {
    const double hours = (m_time->Now() - m_timeAtActiveEventsUpdated).TotalHours();
    // Halves go to the even hour: 1.5 and 2.5 hours both give 2.
    return static_cast<int32_t>(Runtime::RoundToEven(hours));
}

void ServerEventProvider::DetectNewDisabledEvents(Runtime::DateTime nowTime) {
    std::unordered_set<Runtime::Guid> activeIds;
    for (const SourceEventPtr& event : m_activeEvents) activeIds.insert(event->Id());
    for (const SourceEventPtr& event : m_oldActiveEvents) {
        if (!activeIds.contains(event->Id()) && event->EndDate < nowTime) m_disabledEvents.push_back(event);
    }
    // A parked event is checked once and dropped here, ended or not.
    m_oldActiveEvents.clear();
    m_eventCache.SaveDisabledEvents(Copy(m_disabledEvents));
}

void ServerEventProvider::ClearDisabledEvents() {
    m_disabledEvents.clear();
    m_eventCache.SaveDisabledEvents({});
}

std::vector<SourceEventPtr> ServerEventProvider::Share(std::vector<Event> events) {
    std::vector<SourceEventPtr> shared;
    shared.reserve(events.size());
    for (Event& event : events) shared.push_back(std::make_shared<const Event>(std::move(event)));
    return shared;
}

std::vector<Event> ServerEventProvider::Copy(const std::vector<SourceEventPtr>& events) {
    std::vector<Event> copies;
    copies.reserve(events.size());
    for (const SourceEventPtr& event : events) copies.push_back(*event);
    return copies;
}

}  // namespace Brask::Tezra::Events

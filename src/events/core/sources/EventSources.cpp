/*
 * Serves event lists either from fixed vectors or by asking several sources in turn. The
 * collection holds no events itself: reads are joined afresh on each call, detection and clearing
 * are passed down to the sources, and an update raised by one source is raised again to the
 * collection's own subscribers.
 */
#include "events/core/sources/EventSources.h"

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Events {

StaticEventSource::StaticEventSource(std::vector<SourceEventPtr> activeEvents,
                                     std::vector<SourceEventPtr> completedEvents)
    : m_activeEvents(std::move(activeEvents)), m_disabledEvents(std::move(completedEvents)) {}

// A default-constructed source has no list set and answers an empty one.
std::vector<SourceEventPtr> StaticEventSource::ActiveEvents() const {
    return m_activeEvents ? *m_activeEvents : std::vector<SourceEventPtr>();
}

std::vector<SourceEventPtr> StaticEventSource::DisabledEvents() const {
    return m_disabledEvents ? *m_disabledEvents : std::vector<SourceEventPtr>();
}

// One subscription is stored per source at the same index, and the destructor depends on that
// pairing.
EventSourceCollection::EventSourceCollection(std::vector<std::shared_ptr<IEventSource>> eventSources)
    : m_eventSources(std::move(eventSources)) {
    // The callbacks point at this collection, which unsubscribes them before it goes.
    for (const auto& source : m_eventSources)
        m_subscriptions.push_back(
            source->OnActiveEventsUpdated().Subscribe([this] { return m_onActiveEventsUpdated.Raise(); }));
}

EventSourceCollection::~EventSourceCollection() {
    for (size_t i = 0; i < m_eventSources.size(); ++i)
        m_eventSources[i]->OnActiveEventsUpdated().Unsubscribe(m_subscriptions[i]);
}

// With one source holding A, B and the next B, C the result is A, B, B, C; only pointers are
// joined, so callers share the events with their source.
std::vector<SourceEventPtr> EventSourceCollection::ActiveEvents() const {
    std::vector<SourceEventPtr> events;
    for (const auto& source : m_eventSources) {
        std::vector<SourceEventPtr> part = source->ActiveEvents();
        events.insert(events.end(), part.begin(), part.end());
    }
    return events;
}

std::vector<SourceEventPtr> EventSourceCollection::DisabledEvents() const {
    std::vector<SourceEventPtr> events;
    for (const auto& source : m_eventSources) {
        std::vector<SourceEventPtr> part = source->DisabledEvents();
        events.insert(events.end(), part.begin(), part.end());
    }
    return events;
}

void EventSourceCollection::DetectNewDisabledEvents(Runtime::DateTime nowTime) {
    for (const auto& source : m_eventSources) source->DetectNewDisabledEvents(nowTime);
}

void EventSourceCollection::ClearDisabledEvents() {
    for (const auto& source : m_eventSources) source->ClearDisabledEvents();
}

}  // namespace Brask::Tezra::Events

/*
 * Narrows a list of events by running it through filters in sequence, each taking the previous
 * one's output. One filter judges each event alone by its kind, while the other has to look at the
 * whole list first. FilteredEventCollection owns both the chain and the current list, and replaces
 * the list only after the last filter has returned.
 */
#include "events/core/controller/EventFilters.h"

#include <algorithm>

#include "commons/system/ServiceLocator.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::Events {

using GameServer::Common::Models::Events::EventType;

// Reads Type without a null check, so the list must hold no null entries.
std::vector<SourceEventPtr> RemoveUnknownEventFilter::FilterEvents(std::vector<SourceEventPtr> events) {
    std::erase_if(events, [](const SourceEventPtr& event) { return !Runtime::EnumIsDefined(event->Type); });
    return events;
}

RemoveGlobalForLocalEventFilter::RemoveGlobalForLocalEventFilter(
    std::unordered_set<EventType> globalEventsToHideIfLocalExists)
    : m_globalEventsToHideIfLocalExists(std::move(globalEventsToHideIfLocalExists)) {}

std::vector<SourceEventPtr> RemoveGlobalForLocalEventFilter::FilterEvents(std::vector<SourceEventPtr> events) {
    if (events.empty()) return events;
    std::shared_ptr<ILocalEventScheduler> scheduler = ::ServiceLocator<ILocalEventScheduler>::Service();
    if (!scheduler) return events;
    std::vector<bool> isLocal(events.size());
    std::unordered_set<EventType> hiddenTypes;
    // Collects the hidden kinds over the whole list before dropping anything, because a local
    // event may stand after the server event it hides. With kind X in the set, the list server X,
    // local X, server Y becomes local X, server Y.
    for (size_t i = 0; i < events.size(); ++i) {
        isLocal[i] = scheduler->IsLocalScheduledEvent(events[i]->Id());
        if (isLocal[i] && m_globalEventsToHideIfLocalExists.contains(events[i]->Type))
            hiddenTypes.insert(events[i]->Type);
    }
    std::vector<SourceEventPtr> kept;
    for (size_t i = 0; i < events.size(); ++i)
        if (isLocal[i] || !hiddenTypes.contains(events[i]->Type)) kept.push_back(events[i]);
    return kept;
}

FilteredEventCollection::FilteredEventCollection(std::vector<std::shared_ptr<IEventFilter>> eventFilters)
    : m_eventFilters(std::move(eventFilters)) {}

void FilteredEventCollection::SetAndFilterEvents(std::vector<SourceEventPtr> events) {
    m_eventCollection = std::move(events);
    FilterEvents();
}

// Starts from the current content, so calling it alone does not bring back events that an earlier
// run dropped; that takes SetAndFilterEvents with a fresh list.
void FilteredEventCollection::FilterEvents() {
    std::vector<SourceEventPtr> events = m_eventCollection;
    for (const std::shared_ptr<IEventFilter>& filter : m_eventFilters) events = filter->FilterEvents(std::move(events));
    m_eventCollection = std::move(events);
}

}  // namespace Brask::Tezra::Events

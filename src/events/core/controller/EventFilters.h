#pragma once
// The filter chains the event controller passes a source's events through before anyone sees them,
// and the collection that holds one chain's result. Every filter keeps the order of the events.
//
// Main thread only.

#include <memory>
#include <unordered_set>
#include <vector>

#include "events/core/sources/IEventSource.h"
#include "server/model/events/EventType.h"

namespace Brask::Tezra::Events {

class IEventFilter {
public:
    virtual ~IEventFilter() = default;
    virtual std::vector<SourceEventPtr> FilterEvents(std::vector<SourceEventPtr> events) = 0;
};

// Drops events of kinds this client does not know.
class RemoveUnknownEventFilter final : public IEventFilter {
public:
    std::vector<SourceEventPtr> FilterEvents(std::vector<SourceEventPtr> events) override;
};

// Hides a server event of one of the given kinds while a locally scheduled event of that kind is in
// the list. Local events are never removed. The local scheduler comes from the service locator at
// each call; without one nothing counts as local.
class RemoveGlobalForLocalEventFilter final : public IEventFilter {
public:
    explicit RemoveGlobalForLocalEventFilter(
        std::unordered_set<GameServer::Common::Models::Events::EventType> globalEventsToHideIfLocalExists);
    std::vector<SourceEventPtr> FilterEvents(std::vector<SourceEventPtr> events) override;

private:
    std::unordered_set<GameServer::Common::Models::Events::EventType> m_globalEventsToHideIfLocalExists;
};

// One chain of filters, fixed for its life, and the events it last let through.
class FilteredEventCollection {
public:
    explicit FilteredEventCollection(std::vector<std::shared_ptr<IEventFilter>> eventFilters);

    const std::vector<SourceEventPtr>& Events() const { return m_eventCollection; }
    // Replaces the content with the given events and filters them.
    void SetAndFilterEvents(std::vector<SourceEventPtr> events);
    void FilterEvents();
    void RemoveAllEvents() { m_eventCollection.clear(); }

private:
    std::vector<std::shared_ptr<IEventFilter>> m_eventFilters;
    std::vector<SourceEventPtr> m_eventCollection;
};

}  // namespace Brask::Tezra::Events

#pragma once
// Two plain event sources: fixed lists (the controller's empty start and frozen snapshots), and
// several sources seen as one, in the order given, nothing copied, sorted or de-duplicated.
//
// Main thread only.

#include <memory>
#include <optional>
#include <vector>

#include "events/core/sources/IEventSource.h"

namespace Brask::Tezra::Events {

// Never raises its update; detection and clearing change nothing.
class StaticEventSource final : public IEventSource {
public:
    StaticEventSource() = default;
    StaticEventSource(std::vector<SourceEventPtr> activeEvents, std::vector<SourceEventPtr> completedEvents);

    std::vector<SourceEventPtr> ActiveEvents() const override;
    std::vector<SourceEventPtr> DisabledEvents() const override;
    AsyncCallbackList& OnActiveEventsUpdated() override { return m_onActiveEventsUpdated; }
    void DetectNewDisabledEvents(Runtime::DateTime) override {}
    void ClearDisabledEvents() override {}

private:
    std::optional<std::vector<SourceEventPtr>> m_activeEvents;
    std::optional<std::vector<SourceEventPtr>> m_disabledEvents;
    AsyncCallbackList m_onActiveEventsUpdated;
};

// Forwards each source's update as its own. The sources are fixed at construction; the collection
// shares them and unsubscribes from them when it goes.
class EventSourceCollection final : public IEventSource {
public:
    explicit EventSourceCollection(std::vector<std::shared_ptr<IEventSource>> eventSources);
    ~EventSourceCollection() override;
    EventSourceCollection(const EventSourceCollection&) = delete;
    EventSourceCollection& operator=(const EventSourceCollection&) = delete;

    // Each source's list as it stands when called, first source first.
    std::vector<SourceEventPtr> ActiveEvents() const override;
    std::vector<SourceEventPtr> DisabledEvents() const override;
    AsyncCallbackList& OnActiveEventsUpdated() override { return m_onActiveEventsUpdated; }
    void DetectNewDisabledEvents(Runtime::DateTime nowTime) override;
    void ClearDisabledEvents() override;

private:
    std::vector<std::shared_ptr<IEventSource>> m_eventSources;
    std::vector<AsyncCallbackList::SubscriptionId> m_subscriptions;
    AsyncCallbackList m_onActiveEventsUpdated;
};

}  // namespace Brask::Tezra::Events

#pragma once
// The live events the device schedules itself when the player receives a reward that grants a
// timed event. A new event is stacked onto a running local event of the same kind where it can
// be (one longer event under the running one's id), else started now; either way it must pass the
// event validator. The events are kept in the player document and reloaded (and merged by kind)
// whenever the document has been merged with the cloud copy.
//
// Main thread only. The server clock and the player-data storage controller come from the service
// locator when used.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "events/core/sources/IEventSource.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/OrderedDictionary.h"
#include "server/model/events/Event.h"
#include "server/model/events/IEventConfiguration.h"

namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}

namespace Brask::Tezra::Commons::Persistence {
template <class T>
class IPersistentDataProvider;
}

namespace Brask::Tezra::GameServer::Events::Commons {
class IEventValidator;
}

namespace Brask::Tezra::Player::Storage {
struct PlayerDataMergeOccurredEventArgs;
}

namespace Brask::Tezra::Events {

class PersistentLocalEventCollectionData;

using LocalEvent =
    GameServer::Common::Models::Events::TypedEvent<GameServer::Common::Models::Events::IEventConfiguration>;

// For debug tools: the active local events, and replacing all of them.
class IDebugEventSource {
public:
    virtual ~IDebugEventSource() = default;
    virtual std::vector<SourceEventPtr> ActiveEvents() const = 0;
    virtual void OverrideScheduledEvents(std::vector<GameServer::Common::Models::Events::Event> events) = 0;
};

// Joins two local events of one kind into the first: their windows (which must touch or overlap)
// and, for the kinds with a rule, their configurations.
class LocalEventMergeHandler {
public:
    // ArgumentException for events of different kinds. False, changing nothing, when the windows
    // are apart.
    static bool TryMergeEvents(LocalEvent& eventToKeep, const LocalEvent& eventToMerge);
    static bool TryMergeDuration(GameServer::Common::Models::Events::Event& eventToKeep,
                                 const GameServer::Common::Models::Events::Event& eventToMerge);
};

class LocalEventScheduler final : public ILocalEventScheduler, public IEventSource, public IDebugEventSource {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<Commons::Persistence::IPersistentDataProvider<PersistentLocalEventCollectionData>>,
                   std::shared_ptr<GameServer::Events::Commons::IEventValidator>,
                   std::shared_ptr<Commons::Logging::IDebugLogger>, std::shared_ptr<GameStates::IEventManager>>;

    LocalEventScheduler(
        std::shared_ptr<Commons::Persistence::IPersistentDataProvider<PersistentLocalEventCollectionData>>
            persistentLocalEventsProvider,
        std::shared_ptr<GameServer::Events::Commons::IEventValidator> eventValidator,
        std::shared_ptr<Commons::Logging::IDebugLogger> debugLogger,
        std::shared_ptr<GameStates::IEventManager> eventBus);
    ~LocalEventScheduler() override;
    LocalEventScheduler(const LocalEventScheduler&) = delete;
    LocalEventScheduler& operator=(const LocalEventScheduler&) = delete;

    Runtime::Task<void> ScheduleEventNow(
        GameServer::Common::Models::Events::EventType eventType,
        std::shared_ptr<GameServer::Common::Models::Events::IEventConfiguration> eventConfiguration,
        Runtime::TimeSpan eventDurationWithoutGracePeriod, Runtime::TimeSpan gracePeriodDuration,
        std::string sourceForAnalytics) override;
    bool IsLocalScheduledEvent(const Runtime::Guid& eventId) const override;
    bool DeleteScheduledEvent(const Runtime::Guid& eventId) override;
    // The event of the id, active ones first; `isActiveEvent` tells which list held it.
    bool TryGetLocalScheduledEventById(const Runtime::Guid& eventId, SourceEventPtr& foundEvent,
                                       bool& isActiveEvent) const;

    std::vector<SourceEventPtr> ActiveEvents() const override;
    std::vector<SourceEventPtr> DisabledEvents() const override;
    AsyncCallbackList& OnActiveEventsUpdated() override { return m_onActiveEventsUpdated; }
    void DetectNewDisabledEvents(Runtime::DateTime nowTime) override;
    void ClearDisabledEvents() override;

    void OverrideScheduledEvents(std::vector<GameServer::Common::Models::Events::Event> events) override;

    // Reloads both lists from the player document and merges touching events of one kind.
    void OnRefreshEventsFromPersistentData(const Player::Storage::PlayerDataMergeOccurredEventArgs& args);

    // Stops listening for document merges.
    void Dispose() override;

private:
    using EventMap = Runtime::OrderedDictionary<Runtime::Guid, SourceEventPtr>;

    bool TryStackNewEventWithExisting(LocalEvent& newEvent, Runtime::TimeSpan duration, Runtime::DateTime now);
    bool ScheduleEventNowWithoutStacking(LocalEvent& newEvent, Runtime::TimeSpan duration, Runtime::DateTime now);
    bool IsEventValid(GameServer::Common::Models::Events::Event& eventToValidate);
    void CheckToMergeEventsOfSameType();
    void SaveEventsToPersistentLocalStorage(bool updateActiveEvents, bool updateDisabledEvents);
    Runtime::DateTime Now() const;

    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<PersistentLocalEventCollectionData>>
        m_persistentLocalEventsProvider;
    EventMap m_activeEventMap;
    EventMap m_disabledEventMap;
    std::shared_ptr<GameServer::Events::Commons::IEventValidator> m_eventValidator;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_debugLogger;
    std::shared_ptr<GameStates::IEventManager> m_eventBus;
    std::optional<GameStates::EventHandlerKey> m_mergeSubscription;
    AsyncCallbackList m_onActiveEventsUpdated;
};

}  // namespace Brask::Tezra::Events

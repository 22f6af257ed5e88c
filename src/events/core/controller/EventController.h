#pragma once
// The one service through which features ask about live events. It reads one event source (the
// server's events then the device's own), keeps the source's active and disabled events through
// its filter chains, answers every time question against the server clock, hands out typed copies
// and each event's data component from the player document, starts the badge of a newly started
// gameplay event, downloads the events' art and tells subscribers when an update has completed.
//
// Time queries answer only while the clock is synced with the server; an active local event found
// ended inside a query rebuilds the lists first, so such a query may raise OnRefreshEventsCompleted
// before it returns. `GetEvents<T>` hands out the same list object until the next update.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "events/core/controller/EventConversion.h"
#include "events/core/controller/EventFilters.h"
#include "events/core/sources/IEventSource.h"
#include "game/orchestration/ports/events/BossSwapPorts.h"
#include "player/sections/events/core/EventsPersistentData.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/Event.h"
#include "runtime/Exception.h"
#include "runtime/OrderedDictionary.h"
#include "runtime/tasks/Fwd.h"
#include "server/client/http/HttpErrors.h"
#include "ui/ports/events/EventButtonServices.h"
#include "ui/ports/events/RunningEvents.h"

namespace Brask::Frameworks::Assets {
class IAssetLoader;
}

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}

namespace Brask::Tezra::Commons::Persistence {
template <class T>
class IPersistentDataProvider;
}

namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}

namespace Brask::Tezra::Player {
class IGameDataProvider;
}

namespace Brask::Tezra::Pet {
class IFoodController;
}

namespace Brask::Tezra::Events {

class EventNotificationService;
class EventPopupContentTemplateProvider;
class IEventAssetDownloader;
class IEventAssetProvider;
struct EventNotificationDataMap;

template <class T>
using TypedEventPtr = std::shared_ptr<const GameServer::Common::Models::Events::TypedEvent<T>>;
template <class T>
using TypedEventList = std::vector<TypedEventPtr<T>>;

class EventController final : public IEventController,
                              public IEventConverter,
                              public StartScreenPorts::IEventFetcher,
                              public BossSwapPorts::IRunningEventFetcher,
                              public IRunningEventsQuery {
public:
    using Event = GameServer::Common::Models::Events::Event;
    using EventType = GameServer::Common::Models::Events::EventType;

    // `foodController` may be absent (the pet's food is then not updated); so may `logger`.
    EventController(
        std::shared_ptr<Commons::ServerTime::IServerTime> time,
        std::shared_ptr<Commons::Persistence::IPersistentDataProvider<PersistentEventData>> persistentEventDataProvider,
        std::shared_ptr<IEventAssetDownloader> assetDownloader,
        std::shared_ptr<EventNotificationService> eventNotificationService,
        std::shared_ptr<Player::IGameDataProvider> gameDataProvider,
        std::shared_ptr<EventConversionCache> eventConversionCache,
        std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> assetLoader,
        std::shared_ptr<Pet::IFoodController> foodController = nullptr,
        std::shared_ptr<Commons::Logging::IDebugLogger> logger = nullptr);
    ~EventController() override;
    EventController(const EventController&) = delete;
    EventController& operator=(const EventController&) = delete;

    std::shared_ptr<IEventAssetProvider> AssetProvider() const;
    const std::shared_ptr<EventNotificationService>& Notifications() const { return m_eventNotificationService; }

    // Downloads the art of the active events.
    Runtime::Task<void> Initialize();
    void SetEventSource(std::shared_ptr<IEventSource> eventSource);
    // The player's new food amount; the pet's food changes only when the request succeeded.
    Runtime::Task<Online::HttpResponse<int32_t>> AddEventFood(Runtime::Guid eventId, Runtime::Guid foodId);
    std::optional<std::string> GetNotificationMessageForEvent(EventType eventType) const;
    // The template of the event's popup body, if any.
    std::optional<std::string> GetEventPopupContent(const Event& e) const;
    // A controller over another player's event data and this controller's events as they stand
    // now; it shows no art and never updates. No data: a new empty section.
    std::shared_ptr<EventController> CreateEventController(
        std::shared_ptr<PersistentEventData> userEventData, std::shared_ptr<Player::IGameDataProvider> gameDataProvider,
        std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> assetLoader) const;
    // The same over the user's saved event data.
    std::shared_ptr<IEventController> CreateEventController(
        const Player::TEZRAUser& user, std::shared_ptr<Player::IGameDataProvider> gameDataProvider,
        std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> assetLoader) override;
    std::shared_ptr<ITofCostumeEventData> GetTofCostumeEventData(const Event& event) override;
    void ClearDisabledEvents();

    // Refreshed events: subscribers are called after each completed update.
    Runtime::EventSource<>& OnRefreshEventsCompleted() override { return m_onRefreshEventsCompleted; }

    // The filtered lists themselves.
    const std::vector<SourceEventPtr>& ActiveEvents() const { return m_filteredActiveEvents.Events(); }
    const std::vector<SourceEventPtr>& DisabledEvents() const { return m_filteredDisabledEvents.Events(); }

    bool IsEventRunning(EventType eventType);
    template <class T>
    bool IsEventRunning() {
        return !GetRunningEvents<T>().empty();
    }
    bool HasEventData(const Runtime::Guid& eventId) const;

    // The active events by start, ties in source order (also while not synced).
    std::vector<SourceEventPtr> GetEvents() const;
    std::vector<SourceEventPtr> GetEvents(EventType eventType) const;
    std::vector<SourceEventPtr> GetRunningEvents() override;
    std::vector<SourceEventPtr> GetRunningEvents(EventType eventType);
    std::vector<SourceEventPtr> GetRunningEventsWithPopup() override;
    std::optional<SourceEventPtr> GetFirstOrDefaultRunningEventWithPopup(EventType eventType);
    std::vector<SourceEventPtr> GetDisabledEvents() const { return m_filteredDisabledEvents.Events(); }

    // The active events whose configuration is a T, typed, by start; one list object per update.
    template <class T>
    std::shared_ptr<const TypedEventList<T>> GetEvents() {
        const std::type_index key(typeid(T));
        if (auto cached = m_typedEventCache.find(key); cached != m_typedEventCache.end())
            return std::static_pointer_cast<const TypedEventList<T>>(cached->second);
        auto list = std::make_shared<TypedEventList<T>>();
        for (const SourceEventPtr& event : GetEvents())
            if (event->Is<T>())
                list->push_back(
                    std::make_shared<const GameServer::Common::Models::Events::TypedEvent<T>>(event->ToEvent<T>()));
        m_typedEventCache.insert_or_assign(key, list);
        return list;
    }
    // Empty while not synced.
    template <class T>
    TypedEventList<T> GetEvents(
        const std::function<bool(const GameServer::Common::Models::Events::TypedEvent<T>&)>& condition) {
        if (!IsSynced()) return {};
        DetectNewDisabledLocalEvents();
        return Where<T>(condition);
    }
    template <class T>
    TypedEventList<T> GetRunningEvents() {
        if (!IsSynced()) return {};
        const Runtime::DateTime now = Now();
        DetectNewDisabledLocalEvents();
        return Where<T>([&](const Event& e) { return IsRunning(e, now); });
    }
    template <class T>
    TypedEventList<T> GetRunningEventsNotInGracePeriod() {
        if (!IsSynced()) return {};
        const Runtime::DateTime now = Now();
        DetectNewDisabledLocalEvents();
        return Where<T>([&](const Event& e) { return IsRunningNotInGracePeriod(e, now); });
    }

    // The event's data component as T: the stored or new data of its kind's class, or a new
    // NullEventData for a kind without one. InvalidCastException when T is not that class.
    template <class T>
    std::shared_ptr<T> GetEventDataComponent(const Event& evt) {
        auto typed = std::dynamic_pointer_cast<T>(GetEventData(evt));
        if (!typed) throw Runtime::InvalidCastException();
        return typed;
    }
    template <class T>
    Runtime::OrderedDictionary<Runtime::Guid, std::shared_ptr<T>> GetEventDataComponents(EventType type) {
        std::shared_ptr<PersistentEventData> data = PersistentData();
        if (!data) return {};
        return data->GetEventsData<T>(type);
    }
    // The components of events of the kind that are not running outside their grace period.
    template <class TData, class TConfig>
    Runtime::OrderedDictionary<Runtime::Guid, std::shared_ptr<TData>> GetEndedOrInGracePeriodEventDataComponents(
        EventType type) {
        Runtime::OrderedDictionary<Runtime::Guid, std::shared_ptr<TData>> components =
            GetEventDataComponents<TData>(type);
        std::unordered_set<Runtime::Guid> playable;
        for (const TypedEventPtr<TConfig>& event : GetRunningEventsNotInGracePeriod<TConfig>())
            playable.insert(event->Id());
        Runtime::OrderedDictionary<Runtime::Guid, std::shared_ptr<TData>> ended;
        for (const auto& [id, component] : components)
            if (!playable.contains(id)) ended.insert_or_assign(id, component);
        return ended;
    }
    // Sets the component's deletion date to the event's end (the earliest date without an event)
    // and removes what has expired.
    void UpdateDeletionDate(IEventData& eventData, const Event* eventConfig);
    template <class T>
    void UpdateDeletionDate(const Runtime::Guid& eventId) {
        std::shared_ptr<PersistentEventData> data = PersistentData();
        if (!data) return;
        std::shared_ptr<T> component;
        if (!data->TryGetEventData<T>(eventId, component)) return;
        const SourceEventPtr event = FindActiveEvent(eventId);
        UpdateDeletionDate(*component, event.get());
    }

    // Asks the game server for its scheduled events and hands a successful answer to the server
    // source; an unsuccessful one changes nothing.
    Runtime::Task<void> RefreshScheduledEvents();

    bool HasRunningEvent(EventType eventType) override { return IsEventRunning(eventType); }
    bool IsFeatherFrenzyRunning() override { return IsEventRunning(EventType::FeatherFrenzyEvent); }

    // The kinds whose server events hide behind a local event of the kind.
    static const std::unordered_set<EventType>& GlobalEventsHiddenByLocal();

protected:
    std::vector<LiveEventPtr> GetRunningEventsWhere(const std::function<bool(const LiveEvent&)>& isOfType,
                                                    bool includeGracePeriod) override;
    std::shared_ptr<const Event> ConvertEventAs(const Event& eventToConvert, const std::type_info& typedClass,
                                                const TypedEventFactory& make) override;

private:
    template <class T>
    TypedEventList<T> Where(
        const std::function<bool(const GameServer::Common::Models::Events::TypedEvent<T>&)>& condition) {
        // Held here: a condition that leads to a rebuild empties the cache, which owned the list.
        const std::shared_ptr<const TypedEventList<T>> events = GetEvents<T>();
        TypedEventList<T> kept;
        for (const TypedEventPtr<T>& event : *events)
            if (condition(*event)) kept.push_back(event);
        return kept;
    }

    bool IsSynced() const;
    Runtime::DateTime Now() const;
    static bool IsRunning(const Event& event, Runtime::DateTime now);
    static bool IsRunningNotInGracePeriod(const Event& event, Runtime::DateTime now);
    std::shared_ptr<PersistentEventData> PersistentData() const;
    std::shared_ptr<IEventData> GetEventData(const Event& evt);
    SourceEventPtr FindActiveEvent(const Runtime::Guid& eventId) const;
    void CleanupEventData();
    void ResetCollections();
    void DetectNewDisabledLocalEvents();
    void UpdateEventsFromEventSource(bool notify);
    Runtime::Task<void> UpdateEventsWithAssetsFromEventSourceAsync();

    FilteredEventCollection m_filteredActiveEvents;
    FilteredEventCollection m_filteredDisabledEvents;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_time;
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<PersistentEventData>> m_persistentEventDataProvider;
    std::shared_ptr<IEventAssetDownloader> m_assetDownloader;
    std::shared_ptr<IEventSource> m_eventSource;
    std::optional<AsyncCallbackList::SubscriptionId> m_eventSourceSubscription;
    // Per configuration class, the typed list of the active events, until the next update.
    std::unordered_map<std::type_index, std::shared_ptr<const void>> m_typedEventCache;
    std::shared_ptr<EventNotificationService> m_eventNotificationService;
    Runtime::Event<> m_onRefreshEventsCompleted;
    std::shared_ptr<Player::IGameDataProvider> m_gameDataProvider;
    std::shared_ptr<EventConversionCache> m_eventConversionCache;
    std::shared_ptr<EventPopupContentTemplateProvider> m_eventPopupContentTemplateProvider;
    std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> m_assetLoader;
    std::shared_ptr<Pet::IFoodController> m_foodController;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
};

}  // namespace Brask::Tezra::Events

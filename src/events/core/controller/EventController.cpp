/*
 * Keeps the filtered lists of active and disabled events in step with one replaceable event source
 * and answers queries about them against server time. A change in the source rebuilds both lists,
 * triggers notifications for new gameplay events, drops typed copies and cleans stored event data
 * before subscribers hear of it. Queries for running events can start the same rebuild when a
 * local event has ended, so they are not pure reads. The notification texts are the one state
 * shared between controllers, behind a lock.
 */
#include "events/core/controller/EventController.h"

#include <algorithm>
#include <mutex>

#include "backend/ports/events/ServerEventProvider.h"
#include "backend/ports/pet/PetSessionData.h"
#include "bootstrap/commons/async/BraskTaskExtensions.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "events/core/controller/EventAssetDownloader.h"
#include "events/core/controller/EventNotificationService.h"
#include "events/core/controller/EventPopupContent.h"
#include "events/core/gameplay/PersonalEvents.h"
#include "events/core/sources/EventSources.h"
#include "game/orchestration/utilities/DataProviders.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/SocialManager.h"
#include "runtime/tasks/Task.h"
#include "server/client/rest/PlayerServices.h"
#include "server/model/events/GameplayEventConfigurations.h"

namespace Brask::Tezra::Events {

namespace Models = GameServer::Common::Models::Events;
using Models::Event;
using Models::EventType;

namespace {

// Shared by every controller of the process; loaded by the first one that finds it missing.
struct NotificationMessages {
    // Guards the pointer below, not the map's contents. The map is const once published, so a
    // reader may copy the pointer under the lock and use it after release.
    std::mutex lock;
    std::shared_ptr<const EventNotificationDataMap> map;
};

// A function-local static is built on first use, and the language makes that initialization
// thread-safe.
NotificationMessages& SharedNotificationMessages() {
    static NotificationMessages messages;
    return messages;
}

// These apply to the active list. The disabled list gets just the unknown-event filter, so an
// event hidden here for the other two reasons can still appear among the disabled ones.
std::vector<std::shared_ptr<IEventFilter>> ActiveEventFilters() {
    return {std::make_shared<RemoveUnknownEventFilter>(),
            std::make_shared<RemoveGlobalForLocalEventFilter>(EventController::GlobalEventsHiddenByLocal()),
            std::make_shared<RemoveUnearnedPersonalEventFilter>()};
}

}  // namespace

const std::unordered_set<EventType>& EventController::GlobalEventsHiddenByLocal() {
    static const std::unordered_set<EventType> types{EventType::FeatherFrenzyEvent, EventType::BlackPearlParty,
                                                     EventType::FeatherSwapEvent};
    return types;
}

EventController::EventController(
    std::shared_ptr<Commons::ServerTime::IServerTime> time,
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<PersistentEventData>> persistentEventDataProvider,
    std::shared_ptr<IEventAssetDownloader> assetDownloader,
    std::shared_ptr<EventNotificationService> eventNotificationService,
    std::shared_ptr<Player::IGameDataProvider> gameDataProvider,
    std::shared_ptr<EventConversionCache> eventConversionCache,
    std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> assetLoader,
    std::shared_ptr<Pet::IFoodController> foodController, std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_filteredActiveEvents(ActiveEventFilters()),
      m_filteredDisabledEvents({std::make_shared<RemoveUnknownEventFilter>()}),
      m_time(std::move(time)),
      m_persistentEventDataProvider(std::move(persistentEventDataProvider)),
      m_assetDownloader(assetDownloader ? std::move(assetDownloader) : std::make_shared<NullEventAssetDownloader>()),
      m_eventNotificationService(std::move(eventNotificationService)),
      m_gameDataProvider(std::move(gameDataProvider)),
      m_eventConversionCache(eventConversionCache
                                 ? std::move(eventConversionCache)
                                 : std::make_shared<EventConversionCache>(std::make_shared<EventConverter>())),
      m_assetLoader(std::move(assetLoader)),
      m_foodController(std::move(foodController)),
      m_logger(std::move(logger)) {
    // Uses the members because the `time` and `persistentEventDataProvider` parameters were
    // already moved from in the initializer list.
    if (!m_eventNotificationService)
        m_eventNotificationService = std::make_shared<EventNotificationService>(m_time, m_persistentEventDataProvider);
    m_eventPopupContentTemplateProvider = std::make_shared<EventPopupContentTemplateProvider>(m_assetLoader, m_logger);
    {
        NotificationMessages& messages = SharedNotificationMessages();
        std::lock_guard guard(messages.lock);
        // Without an asset loader the map stays empty, which leaves the loading to a later
        // controller that has one.
        if (!messages.map && m_assetLoader) messages.map = EventNotificationDataMap::Load(*m_assetLoader);
    }
    // Guarantees a source from construction on; the other methods dereference m_eventSource
    // without checking it.
    SetEventSource(std::make_shared<StaticEventSource>());
}

// The subscribed callback holds a raw `this`, and the source may outlive the controller, so the
// subscription must end here.
EventController::~EventController() {
    if (m_eventSource && m_eventSourceSubscription)
        m_eventSource->OnActiveEventsUpdated().Unsubscribe(*m_eventSourceSubscription);
}

std::shared_ptr<IEventAssetProvider> EventController::AssetProvider() const { return m_assetDownloader; }

// Needed after a source is set, because SetEventSource rebuilds the lists without downloading any
// art.
Runtime::Task<void> EventController::Initialize() { return m_assetDownloader->DownloadAssets(ActiveEvents()); }

// Leaves the old source before taking the new one, so the controller listens to one source at a
// time. A null source becomes an empty static one. The switch is silent: it triggers no
// notifications and does not raise the refresh event.
void EventController::SetEventSource(std::shared_ptr<IEventSource> eventSource) {
    if (m_eventSource && m_eventSourceSubscription)
        m_eventSource->OnActiveEventsUpdated().Unsubscribe(*m_eventSourceSubscription);
    m_eventSourceSubscription.reset();
    m_eventSource = eventSource ? std::move(eventSource) : std::make_shared<StaticEventSource>();
    m_eventSourceSubscription = m_eventSource->OnActiveEventsUpdated().Subscribe(
        [this] { return UpdateEventsWithAssetsFromEventSourceAsync(); });
    ResetCollections();
    // Typed lists of the previous source's events would outlive them otherwise.
    m_typedEventCache.clear();
}

// Both lists are read from the source together, so an event that moved from active to disabled
// changes sides in a single step.
void EventController::ResetCollections() {
    m_filteredActiveEvents.SetAndFilterEvents(m_eventSource->ActiveEvents());
    m_filteredDisabledEvents.SetAndFilterEvents(m_eventSource->DisabledEvents());
}

Runtime::Task<void> EventController::UpdateEventsWithAssetsFromEventSourceAsync() {
    // Passes false because the refresh event is raised below, after the download, so subscribers
    // that redraw can find the new art. Passing true would raise it twice.
    UpdateEventsFromEventSource(false);
    co_await m_assetDownloader->DownloadAssets(ActiveEvents());
    m_onRefreshEventsCompleted.Raise();
}

// Rebuilds everything derived from the source. `notify` is true when no download follows and
// subscribers should be told at once.
void EventController::UpdateEventsFromEventSource(bool notify) {
    // Runs before the lists are read, so whatever it changes in the source is part of this
    // rebuild. It is skipped until the clock is synced, since an unsynced time could end events
    // wrongly.
    if (IsSynced()) m_eventSource->DetectNewDisabledEvents(Now());
    // The collection reuses its list, so the old one is copied before the rebuild.
    const std::vector<SourceEventPtr> oldEvents = ActiveEvents();
    ResetCollections();
    std::unordered_set<Runtime::Guid> oldIds;
    for (const SourceEventPtr& event : oldEvents) oldIds.insert(event->Id());
    for (const SourceEventPtr& event : ActiveEvents()) {
        // Compares ids, not pointers, so an event delivered again as a new object does not notify
        // twice. With old ids A and B and new ids B and C, only C can trigger, and only if it
        // carries a gameplay configuration.
        if (event->Is<Models::GameplayEventConfiguration>() && !oldIds.contains(event->Id()))
            m_eventNotificationService->TriggerNotification(event->Id());
    }
    // Typed lists were built from the old active events and must be made again from the new ones.
    m_typedEventCache.clear();
    CleanupEventData();
    if (notify && m_onRefreshEventsCompleted.HasSubscribers()) m_onRefreshEventsCompleted.Raise();
}

// Finds local events that ran out since the last rebuild. It does nothing without a scheduler, and
// otherwise rebuilds at most once per call, however many events have ended.
void EventController::DetectNewDisabledLocalEvents() {
    std::shared_ptr<ILocalEventScheduler> scheduler = ::ServiceLocator<ILocalEventScheduler>::Service();
    if (!scheduler) return;
    const Runtime::DateTime now = Now();
    const bool anyEndedLocal = std::any_of(ActiveEvents().begin(), ActiveEvents().end(), [&](const SourceEventPtr& e) {
        // Strictly later than the end, so at the exact end time an event no longer counts as
        // running but does not yet cause a rebuild.
        return now > e->EndDate && scheduler->IsLocalScheduledEvent(e->Id());
    });
    // Subscribers run inside this call. A caller must therefore fetch its event list afterwards,
    // or it would work on the one from before the rebuild.
    if (anyEndedLocal) UpdateEventsFromEventSource(true);
}

// A missing clock counts as not synced, which lets callers use this check to guard Now(), where
// the clock is dereferenced.
bool EventController::IsSynced() const { return m_time && m_time->IsSyncedWithServer(); }

Runtime::DateTime EventController::Now() const { return m_time->Now(); }

// Both ends are exclusive, and the grace period still counts as running.
bool EventController::IsRunning(const Event& event, Runtime::DateTime now) {
    return event.StartDate < now && event.EndDate > now;
}

// The grace period is the last stretch before the end. An event ending at 14:00 with one hour of
// grace stops matching at 13:00 exactly.
bool EventController::IsRunningNotInGracePeriod(const Event& event, Runtime::DateTime now) {
    return event.StartDate < now && event.EndDate - event.GracePeriod > now;
}

// Works on a copy, so sorting leaves the collection's own order alone. Events that have not
// started or have already ended are included; equal start dates keep the source's order.
std::vector<SourceEventPtr> EventController::GetEvents() const {
    std::vector<SourceEventPtr> events = ActiveEvents();
    std::stable_sort(events.begin(), events.end(),
                     [](const SourceEventPtr& a, const SourceEventPtr& b) { return a->StartDate < b->StartDate; });
    return events;
}

std::vector<SourceEventPtr> EventController::GetEvents(EventType eventType) const {
    std::vector<SourceEventPtr> events = GetEvents();
    std::erase_if(events, [&](const SourceEventPtr& e) { return e->Type != eventType; });
    return events;
}

std::vector<SourceEventPtr> EventController::GetRunningEvents() {
    // Start and end dates mean nothing against an unsynced clock, so the answer is empty until the
    // first sync.
    if (!IsSynced()) return {};
    // Must come before GetEvents, since it may replace the list that GetEvents copies.
    DetectNewDisabledLocalEvents();
    const Runtime::DateTime now = Now();
    std::vector<SourceEventPtr> events = GetEvents();
    std::erase_if(events, [&](const SourceEventPtr& e) { return !IsRunning(*e, now); });
    return events;
}

std::vector<SourceEventPtr> EventController::GetRunningEvents(EventType eventType) {
    std::vector<SourceEventPtr> events = GetRunningEvents();
    std::erase_if(events, [&](const SourceEventPtr& e) { return e->Type != eventType; });
    return events;
}

bool EventController::IsEventRunning(EventType eventType) { return IsSynced() && !GetRunningEvents(eventType).empty(); }

std::vector<SourceEventPtr> EventController::GetRunningEventsWithPopup() {
    std::vector<SourceEventPtr> events = GetRunningEvents();
    std::erase_if(events, [&](const SourceEventPtr& e) {
        // An event stays if it has either a popup template of its own or a custom template for its
        // type.
        return !m_eventPopupContentTemplateProvider->GetTemplate(*e) &&
               !m_eventPopupContentTemplateProvider->HasCustomTemplate(e->Type);
    });
    return events;
}

std::optional<SourceEventPtr> EventController::GetFirstOrDefaultRunningEventWithPopup(EventType eventType) {
    // The list is ordered by start date, so the first match is the running event of this type that
    // started earliest.
    for (const SourceEventPtr& event : GetRunningEventsWithPopup())
        if (event->Type == eventType) return event;
    return std::nullopt;
}

std::vector<LiveEventPtr> EventController::GetRunningEventsWhere(const std::function<bool(const LiveEvent&)>& isOfType,
                                                                 bool includeGracePeriod) {
    if (!IsSynced()) return {};
    const Runtime::DateTime now = Now();
    DetectNewDisabledLocalEvents();
    std::vector<SourceEventPtr> events = GetEvents();
    std::erase_if(events, [&](const SourceEventPtr& e) {
        // With `includeGracePeriod` false, an event in its grace period is left out although
        // GetRunningEvents would still return it. The predicate is asked just about events that
        // pass this time check.
        const bool running = includeGracePeriod ? IsRunning(*e, now) : IsRunningNotInGracePeriod(*e, now);
        return !running || !isOfType(*e);
    });
    return events;
}

std::shared_ptr<const Event> EventController::ConvertEventAs(const Event& eventToConvert,
                                                             const std::type_info& typedClass,
                                                             const TypedEventFactory& make) {
    return m_eventConversionCache->ConvertEventAs(eventToConvert, typedClass, make);
}

std::shared_ptr<PersistentEventData> EventController::PersistentData() const {
    // Null when there is no provider, which the callers below treat as having no stored data.
    return m_persistentEventDataProvider ? m_persistentEventDataProvider->Value() : nullptr;
}

bool EventController::HasEventData(const Runtime::Guid& eventId) const {
    std::shared_ptr<PersistentEventData> data = PersistentData();
    return data && data->HasEventData(eventId);
}

// A missing data class or missing store yields a NullEventData, so callers get an object to work
// with in those cases instead of a null pointer.
std::shared_ptr<IEventData> EventController::GetEventData(const Event& evt) {
    const EventDataClass* dataClass = EventDataClasses::FindForEventType(evt.Type);
    std::shared_ptr<PersistentEventData> data = PersistentData();
    if (!dataClass || !data) return std::make_shared<NullEventData>();
    auto tweak = m_gameDataProvider ? m_gameDataProvider->TweakData() : nullptr;
    // Falls back to the expiry of a default-built configuration while tweak data is not available,
    // as in controllers made without a game data provider.
    const int32_t expiryDays = tweak ? tweak->EventDataExpiry : Configuration::TweakDataConfiguration().EventDataExpiry;
    return data->GetEventData(*dataClass, evt, expiryDays);
}

// Searches the filtered list, so an event that a filter removed is reported as null even if the
// source still holds it.
SourceEventPtr EventController::FindActiveEvent(const Runtime::Guid& eventId) const {
    for (const SourceEventPtr& event : ActiveEvents())
        if (event->Id() == eventId) return event;
    return nullptr;
}

void EventController::CleanupEventData() {
    if (std::shared_ptr<PersistentEventData> data = PersistentData()) data->CleanupEventData(*m_time);
}

void EventController::UpdateDeletionDate(IEventData& eventData, const Event* eventConfig) {
    // Without a configuration there is no end date to keep the data until, so it gets the earliest
    // possible date. The cleanup that follows works with the new date at once.
    eventData.SetDeletionDate(eventConfig ? eventConfig->EndDate : Runtime::DateTime::MinValue());
    CleanupEventData();
}

void EventController::ClearDisabledEvents() {
    // Both the source and the filtered copy are cleared; if the source kept its events, the next
    // ResetCollections would bring them back.
    m_eventSource->ClearDisabledEvents();
    m_filteredDisabledEvents.RemoveAllEvents();
    m_typedEventCache.clear();
}

Runtime::Task<void> EventController::RefreshScheduledEvents() {
    std::shared_ptr<Online::IEventService> service = ::ServiceLocator<Online::IEventService>::Service();
    if (!service) throw Runtime::InvalidOperationException("No game-server event service is registered.");
    Online::HttpResponse<GameServer::Common::Http::Events::ScheduledEventsResponse> response =
        co_await service->RefreshScheduledEvents();
    // A failed request ends quietly and leaves the current events as they are, unlike a missing
    // service, which throws.
    if (!response.IsSuccessful()) co_return;
    std::shared_ptr<IServerEventProvider> provider = ::ServiceLocator<IServerEventProvider>::Service();
    if (!provider) throw Runtime::InvalidOperationException("No server event provider is registered.");
    // The new events go to the server event provider; this method does not change the controller's
    // own lists.
    co_await provider->SetActiveEvents(std::move(response.Response.ScheduledEvents));
}

// The ids are taken by value because the coroutine suspends, and references to a caller's
// temporaries could dangle by then. The response is returned on failure too, so the caller has to
// check it.
Runtime::Task<Online::HttpResponse<int32_t>> EventController::AddEventFood(Runtime::Guid eventId,
                                                                           Runtime::Guid foodId) {
    std::shared_ptr<Online::IEventService> service = ::ServiceLocator<Online::IEventService>::Service();
    if (!service) throw Runtime::InvalidOperationException("No game-server event service is registered.");
    Online::HttpResponse<int32_t> response =
        co_await ::BraskTaskExtensions::ToTask(service->AddEventFood(eventId, foodId));
    // A failed request carries no amount: the food stays as it is.
    if (response.IsSuccessful() && m_foodController) m_foodController->UpdatePlayerFood(response.Response, false);
    co_return response;
}

std::optional<std::string> EventController::GetNotificationMessageForEvent(EventType eventType) const {
    NotificationMessages& messages = SharedNotificationMessages();
    std::shared_ptr<const EventNotificationDataMap> map;
    {
        // The lock is held just for the pointer copy. The lookup then runs unlocked on a map that
        // the copy keeps alive.
        std::lock_guard guard(messages.lock);
        map = messages.map;
    }
    return map ? map->GetNotificationMessageForEvent(eventType) : std::nullopt;
}

std::optional<std::string> EventController::GetEventPopupContent(const Event& e) const {
    return m_eventPopupContentTemplateProvider->GetTemplate(e);
}

std::shared_ptr<IEventController> EventController::CreateEventController(
    const Player::TEZRAUser& user, std::shared_ptr<Player::IGameDataProvider> gameDataProvider,
    std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> assetLoader) {
    return CreateEventController(user.EventData, std::move(gameDataProvider), std::move(assetLoader));
}

std::shared_ptr<ITofCostumeEventData> EventController::GetTofCostumeEventData(const Event& event) {
    // The cast gives null when the event's data does not implement this interface.
    return std::dynamic_pointer_cast<ITofCostumeEventData>(GetEventData(event));
}

// Makes an independent controller over the given player's event data, with the same clock and
// logger but its own notification service and conversion cache. It shows no art and has no food
// controller, so AddEventFood on it does not update any food amount.
std::shared_ptr<EventController> EventController::CreateEventController(
    std::shared_ptr<PersistentEventData> userEventData, std::shared_ptr<Player::IGameDataProvider> gameDataProvider,
    std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> assetLoader) const {
    // A user without stored event data gets a new empty store, which the new controller's provider
    // then owns.
    if (!userEventData) userEventData = std::make_shared<PersistentEventData>();
    auto provider = std::make_shared<GameStates::ReferenceDataProvider<PersistentEventData>>(std::move(userEventData));
    auto controller = std::make_shared<EventController>(
        m_time, provider, std::make_shared<NullEventAssetDownloader>(),
        std::make_shared<EventNotificationService>(m_time, provider), std::move(gameDataProvider),
        std::make_shared<EventConversionCache>(std::make_shared<EventConverter>()), std::move(assetLoader), nullptr,
        m_logger);
    // Hands over the lists as they are now, already filtered. The new controller does not listen
    // to this one's source, so later changes here do not reach it.
    controller->SetEventSource(std::make_shared<StaticEventSource>(ActiveEvents(), DisabledEvents()));
    return controller;
}

}  // namespace Brask::Tezra::Events

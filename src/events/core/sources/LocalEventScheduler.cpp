/*
 * Keeps two ordered maps of device-scheduled events, active and disabled, keyed by event id, and
 * mirrors them into the player document. Scheduling first retires ended events, then tries to
 * extend a running event of the same kind, then falls back to a new event, and finally announces,
 * saves and raises the update. A merge writes the joined dates to a fresh object stored under the
 * kept id, so readers keep the dates they were given. After a document merge both maps are rebuilt
 * from the document.
 */
#include "events/core/sources/LocalEventScheduler.h"

#include <algorithm>
#include <exception>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/persistence/IPlayerDataStorageController.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "events/core/validation/EventValidation.h"
#include "events/scheduling/LocalEventScheduled.h"
#include "player/sections/events/core/EventsPersistentData.h"
#include "player/storage/PlayerDataMerge.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/Format.h"
#include "runtime/text/StringUtil.h"
#include "server/model/common/ValidationResult.h"
#include "server/model/events/EventConfigurations.h"

namespace Brask::Tezra::Events {

namespace Models = GameServer::Common::Models::Events;
using Models::Event;
using Models::EventType;
using Models::IEventConfiguration;

namespace {

// The kinds whose configurations merge, and how; the merged value goes into the first
// configuration, which is returned with every other field its own.
std::shared_ptr<IEventConfiguration> SolveMerge(EventType type, const std::shared_ptr<IEventConfiguration>& a,
                                                const std::shared_ptr<IEventConfiguration>& b) {
    // The tag is a null pointer that only carries the wanted type into the lambda and is never
    // dereferenced. A null configuration, or one of another class, fails the cast and throws.
    auto as = [](const std::shared_ptr<IEventConfiguration>& configuration, auto* typeTag) {
        using T = std::remove_pointer_t<decltype(typeTag)>;
        auto typed = std::dynamic_pointer_cast<T>(configuration);
        if (!typed) throw Runtime::InvalidCastException();
        return typed;
    };
    switch (type) {
        case EventType::FeatherFrenzyEvent: {
            auto kept = as(a, static_cast<Models::FeatherFrenzyEventConfiguration*>(nullptr));
            auto other = as(b, static_cast<Models::FeatherFrenzyEventConfiguration*>(nullptr));
            // The larger multiplier wins; they are not added or multiplied, so 2 and 3 give 3.
            // Both casts come first, so a wrong class on either side throws before the kept
            // configuration is changed.
            kept->TemporaryMultiplier = std::max(kept->TemporaryMultiplier, other->TemporaryMultiplier);
            return kept;
        }
        case EventType::BlackPearlParty: {
            auto kept = as(a, static_cast<Models::BlackPearlPartyEventConfiguration*>(nullptr));
            auto other = as(b, static_cast<Models::BlackPearlPartyEventConfiguration*>(nullptr));
            kept->TemporaryMultiplier = std::max(kept->TemporaryMultiplier, other->TemporaryMultiplier);
            return kept;
        }
        case EventType::FeatherSwapEvent: {
            auto kept = as(a, static_cast<Models::FeatherSwapEventConfiguration*>(nullptr));
            auto other = as(b, static_cast<Models::FeatherSwapEventConfiguration*>(nullptr));
            kept->IsRainbowFeather = kept->IsRainbowFeather || other->IsRainbowFeather;
            return kept;
        }
        default:
            return nullptr;
    }
}

// Must name the same kinds as the switch in SolveMerge. A kind listed only here would have its
// configuration replaced by the null of the default case; one listed only there would never be
// merged.
bool HasMergeSolver(EventType type) {
    return type == EventType::FeatherFrenzyEvent || type == EventType::BlackPearlParty ||
           type == EventType::FeatherSwapEvent;
}

std::shared_ptr<LocalEvent> Typed(const Event& event) {
    return std::make_shared<LocalEvent>(event.ToEvent<IEventConfiguration>());
}

}  // namespace

// The kind is checked and the windows are joined before the configurations, so a false return
// leaves the kept event as it was. Kinds without a merge rule keep the first event's
// configuration. The id and grace period of the kept event are not touched.
bool LocalEventMergeHandler::TryMergeEvents(LocalEvent& eventToKeep, const LocalEvent& eventToMerge) {
    if (eventToKeep.Type != eventToMerge.Type)
        throw Runtime::ArgumentException(
            Runtime::Format("Can't stack two events of different type: existing is {0}, new is {1}",
                            Runtime::EnumToString(eventToKeep.Type), Runtime::EnumToString(eventToMerge.Type)));
    if (!TryMergeDuration(eventToKeep, eventToMerge)) return false;
    if (HasMergeSolver(eventToKeep.Type))
        eventToKeep.SetConfiguration(
            SolveMerge(eventToKeep.Type, eventToKeep.Configuration(), eventToMerge.Configuration()));
    return true;
}

bool LocalEventMergeHandler::TryMergeDuration(Event& eventToKeep, const Event& eventToMerge) {
    // Both ends count as inside. Stacking depends on this, since it starts the new window exactly
    // at the kept one's end. 10:00-12:00 and 12:00-13:00 become 10:00-13:00; with 12:30-13:00
    // nothing changes.
    const bool touch = eventToKeep.StartDate <= eventToMerge.EndDate && eventToMerge.StartDate <= eventToKeep.EndDate;
    if (!touch) return false;
    eventToKeep.StartDate = std::min(eventToKeep.StartDate, eventToMerge.StartDate);
    eventToKeep.EndDate = std::max(eventToKeep.EndDate, eventToMerge.EndDate);
    return true;
}

LocalEventScheduler::LocalEventScheduler(
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<PersistentLocalEventCollectionData>>
        persistentLocalEventsProvider,
    std::shared_ptr<GameServer::Events::Commons::IEventValidator> eventValidator,
    std::shared_ptr<Commons::Logging::IDebugLogger> debugLogger, std::shared_ptr<GameStates::IEventManager> eventBus)
    : m_persistentLocalEventsProvider(std::move(persistentLocalEventsProvider)),
      m_eventValidator(std::move(eventValidator)),
      m_debugLogger(std::move(debugLogger)),
      m_eventBus(std::move(eventBus)) {
    // The bus is optional; without it no document merge triggers a reload. The handler captures
    // this object, so it has to be removed before the scheduler goes, which the destructor does
    // through Dispose.
    if (m_eventBus) {
        m_mergeSubscription = m_eventBus->RegisterHandler<Player::Storage::PlayerDataMergeOccurredEventArgs>(
            std::function<void(const Player::Storage::PlayerDataMergeOccurredEventArgs&)>(
                [this](const Player::Storage::PlayerDataMergeOccurredEventArgs& args) {
                    OnRefreshEventsFromPersistentData(args);
                }));
    }
}

LocalEventScheduler::~LocalEventScheduler() { Dispose(); }

void LocalEventScheduler::Dispose() {
    if (m_eventBus && m_mergeSubscription)
        m_eventBus->RemoveHandler<Player::Storage::PlayerDataMergeOccurredEventArgs>(*m_mergeSubscription);
    // Clearing the key makes a second call do nothing, as when the destructor follows an explicit
    // Dispose.
    m_mergeSubscription.reset();
}

Runtime::DateTime LocalEventScheduler::Now() const {
    auto time = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
    if (!time) throw Runtime::InvalidOperationException("The server clock is not registered.");
    return time->Now();
}

Runtime::Task<void> LocalEventScheduler::ScheduleEventNow(EventType eventType,
                                                          std::shared_ptr<IEventConfiguration> eventConfiguration,
                                                          Runtime::TimeSpan eventDurationWithoutGracePeriod,
                                                          Runtime::TimeSpan gracePeriodDuration,
                                                          std::string sourceForAnalytics) {
    const Runtime::DateTime now = Now();
    // Ended events must leave the active map first. Otherwise stacking could pick one whose end
    // has passed and add the new time to that past end.
    DetectNewDisabledEvents(now);
    LocalEvent newEvent;
    newEvent.SetConfiguration(std::move(eventConfiguration));
    newEvent.GracePeriod = gracePeriodDuration;
    newEvent.Type = eventType;
    // The fresh start runs only when stacking returns false, and it sets both dates again, so what
    // the failed attempt left in newEvent does not matter. When both fail the caller gets a
    // cancelled task, and nothing is sent, saved or raised for the new event.
    if (!TryStackNewEventWithExisting(newEvent, eventDurationWithoutGracePeriod, now) &&
        !ScheduleEventNowWithoutStacking(newEvent, eventDurationWithoutGracePeriod, now)) {
        Runtime::CancellationTokenSource cancelled;
        cancelled.Cancel();
        return Runtime::FromCanceled(cancelled.Token());
    }
    if (m_eventBus) m_eventBus->Send(LocalEventScheduledEventArgs{eventType, std::move(sourceForAnalytics)});
    // Only the active map changed since the detection above, which saves its own moves.
    SaveEventsToPersistentLocalStorage(true, false);
    return m_onActiveEventsUpdated.Raise();
}

bool LocalEventScheduler::TryStackNewEventWithExisting(LocalEvent& newEvent, Runtime::TimeSpan duration,
                                                       Runtime::DateTime now) {
    auto found = std::find_if(m_activeEventMap.begin(), m_activeEventMap.end(), [&](const auto& entry) {
        return entry.second->Type == newEvent.Type && entry.second->StartDate <= now;
    });
    if (found == m_activeEventMap.end()) return false;
    // The work is done on a new object that replaces the stored one only after validation and
    // merge succeed.
    std::shared_ptr<LocalEvent> eventToKeep = Typed(*found->second);
    // The new window is placed right behind the running one, so its full length is added. With a
    // running event at 10:00-12:00, a duration of 60 minutes and a grace period of 10, the new
    // window is 12:00-13:10 and the merged event runs 10:00-13:10.
    newEvent.StartDate = eventToKeep->EndDate;
    newEvent.EndDate = newEvent.StartDate + duration + newEvent.GracePeriod;
    // The validator sees the added window alone, not the merged one. A refusal is logged here even
    // if the fresh start then succeeds.
    if (!IsEventValid(newEvent)) return false;
    if (!LocalEventMergeHandler::TryMergeEvents(*eventToKeep, newEvent)) return false;
    found->second = std::move(eventToKeep);
    return true;
}

bool LocalEventScheduler::ScheduleEventNowWithoutStacking(LocalEvent& newEvent, Runtime::TimeSpan duration,
                                                          Runtime::DateTime now) {
    newEvent.StartDate = now;
    newEvent.EndDate = now + duration + newEvent.GracePeriod;
    // Unlike a stacked event, this one needs an id of its own, because the id becomes its key in
    // the map.
    newEvent.SetId(Runtime::Guid::NewGuid());
    if (!IsEventValid(newEvent)) return false;
    m_activeEventMap.insert_or_assign(newEvent.Id(), std::make_shared<LocalEvent>(newEvent));
    return true;
}

bool LocalEventScheduler::IsEventValid(Event& eventToValidate) {
    const Runtime::DateTime start = eventToValidate.StartDate;
    const Runtime::DateTime end = eventToValidate.EndDate;
    // The validator is given the dates with their kind set to Unspecified. The originals are put
    // back below because the same event is then stored or merged.
    eventToValidate.StartDate = Runtime::DateTime::SpecifyKind(start, Runtime::DateTimeKind::Unspecified);
    eventToValidate.EndDate = Runtime::DateTime::SpecifyKind(end, Runtime::DateTimeKind::Unspecified);
    GameServer::Common::Validation::ValidationResult result;
    // Being optional, it still counts as a failure when the message is empty.
    std::optional<std::string> failure;
    try {
        m_eventValidator->Validate(&eventToValidate, &result, "");
        if (!result.Success) failure = Runtime::Join("\n", result.ErrorMessages());
    } catch (const Runtime::Exception& error) {
        // A kind without a validator, or a service the validation context lacks: the event cannot
        // be checked, so it is not scheduled.
        failure = error.Message();
    }
    eventToValidate.StartDate = start;
    eventToValidate.EndDate = end;
    if (!failure) return true;
    if (m_debugLogger) m_debugLogger->LogError("Event Validation failed: " + *failure);
    return false;
}

bool LocalEventScheduler::IsLocalScheduledEvent(const Runtime::Guid& eventId) const {
    return m_activeEventMap.contains(eventId) || m_disabledEventMap.contains(eventId);
}

// Both outputs are set on every path; for an unknown id they become null and false.
bool LocalEventScheduler::TryGetLocalScheduledEventById(const Runtime::Guid& eventId, SourceEventPtr& foundEvent,
                                                        bool& isActiveEvent) const {
    if (auto active = m_activeEventMap.find(eventId); active != m_activeEventMap.end()) {
        foundEvent = active->second;
        isActiveEvent = true;
        return true;
    }
    if (auto disabled = m_disabledEventMap.find(eventId); disabled != m_disabledEventMap.end()) {
        foundEvent = disabled->second;
        isActiveEvent = false;
        return true;
    }
    foundEvent = nullptr;
    isActiveEvent = false;
    return false;
}

bool LocalEventScheduler::DeleteScheduledEvent(const Runtime::Guid& eventId) {
    SourceEventPtr found;
    bool isActive = false;
    if (!TryGetLocalScheduledEventById(eventId, found, isActive)) return false;
    (isActive ? m_activeEventMap : m_disabledEventMap).erase(eventId);
    // Only the list that held the event is written back. The update is raised for a disabled event
    // too, and its task is not awaited because the caller gets a plain bool.
    SaveEventsToPersistentLocalStorage(isActive, !isActive);
    Runtime::Forget(m_onActiveEventsUpdated.Raise());
    return true;
}

std::vector<SourceEventPtr> LocalEventScheduler::ActiveEvents() const {
    std::vector<SourceEventPtr> events;
    for (const auto& entry : m_activeEventMap) events.push_back(entry.second);
    return events;
}

std::vector<SourceEventPtr> LocalEventScheduler::DisabledEvents() const {
    std::vector<SourceEventPtr> events;
    for (const auto& entry : m_disabledEventMap) events.push_back(entry.second);
    return events;
}

void LocalEventScheduler::DetectNewDisabledEvents(Runtime::DateTime nowTime) {
    // Ids are gathered first, so that the map is not erased from while it is being looped over.
    std::vector<Runtime::Guid> ended;
    for (const auto& entry : m_activeEventMap)
        if (entry.second->EndDate < nowTime) ended.push_back(entry.first);
    if (ended.empty()) return;
    for (const Runtime::Guid& id : ended) {
        // The disabled map takes the shared pointer before the active entry goes, so the same
        // object moves across.
        m_disabledEventMap.insert_or_assign(id, m_activeEventMap.at(id));
        m_activeEventMap.erase(id);
    }
    SaveEventsToPersistentLocalStorage(true, true);
}

void LocalEventScheduler::ClearDisabledEvents() {
    if (m_disabledEventMap.empty()) return;
    m_disabledEventMap.clear();
    SaveEventsToPersistentLocalStorage(false, true);
}

// Replaces everything without asking the validator or merging by kind. If two events share an id,
// the later one wins.
void LocalEventScheduler::OverrideScheduledEvents(std::vector<Event> events) {
    m_activeEventMap.clear();
    m_disabledEventMap.clear();
    for (const Event& event : events) m_activeEventMap.insert_or_assign(event.Id(), Typed(event));
    SaveEventsToPersistentLocalStorage(true, true);
    Runtime::Forget(m_onActiveEventsUpdated.Raise());
}

void LocalEventScheduler::OnRefreshEventsFromPersistentData(const Player::Storage::PlayerDataMergeOccurredEventArgs&) {
    // Without a provider or a section, both maps end up empty.
    std::shared_ptr<PersistentLocalEventCollectionData> data =
        m_persistentLocalEventsProvider ? m_persistentLocalEventsProvider->Value() : nullptr;
    m_activeEventMap.clear();
    m_disabledEventMap.clear();
    if (data) {
        for (const Event& event : data->ActiveLocalEvents) m_activeEventMap.insert_or_assign(event.Id(), Typed(event));
        for (const Event& event : data->DisabledLocalEvents)
            m_disabledEventMap.insert_or_assign(event.Id(), Typed(event));
    }
    // Merging comes before the raise so that subscribers read the joined list. It changes only the
    // map in memory; the document gets the result at the next save of active events.
    CheckToMergeEventsOfSameType();
    Runtime::Forget(m_onActiveEventsUpdated.Raise());
}

void LocalEventScheduler::CheckToMergeEventsOfSameType() {
    Runtime::OrderedDictionary<EventType, std::shared_ptr<LocalEvent>> recordedByType;
    // A snapshot is looped over because map entries are replaced and erased on the way. The first
    // event of a kind is kept and later ones are joined to it in turn: 1:00-3:00 and 3:00-5:00
    // give 1:00-5:00, which a third at 4:00-6:00 extends to 6:00.
    const std::vector<SourceEventPtr> snapshot = ActiveEvents();
    for (const SourceEventPtr& event : snapshot) {
        auto recorded = recordedByType.find(event->Type);
        if (recorded == recordedByType.end()) {
            recordedByType.insert_or_assign(event->Type, Typed(*event));
            continue;
        }
        std::shared_ptr<LocalEvent> kept = Typed(*recorded->second);
        std::shared_ptr<LocalEvent> other = Typed(*event);
        if (!LocalEventMergeHandler::TryMergeEvents(*kept, *other)) continue;
        recorded->second = kept;
        // The joined event's id leaves the active map, so later lookups have to use the kept id.
        m_activeEventMap.insert_or_assign(kept->Id(), kept);
        m_activeEventMap.erase(event->Id());
    }
}

void LocalEventScheduler::SaveEventsToPersistentLocalStorage(bool updateActiveEvents, bool updateDisabledEvents) {
    std::shared_ptr<PersistentLocalEventCollectionData> data =
        m_persistentLocalEventsProvider ? m_persistentLocalEventsProvider->Value() : nullptr;
    if (!data) {
        if (m_debugLogger)
            m_debugLogger->LogError(
                "The local events could not be saved: the player document has no section for them.");
        return;
    }
    // Rebuilds a document list in map order as plain Event values; the cast picks the base part of
    // the typed event.
    auto copy = [](const EventMap& map, std::vector<Event>& into) {
        into.clear();
        for (const auto& entry : map) into.push_back(static_cast<const Event&>(*entry.second));
    };
    if (updateActiveEvents) copy(m_activeEventMap, data->ActiveLocalEvents);
    if (updateDisabledEvents) copy(m_disabledEventMap, data->DisabledLocalEvents);
    // The section is already filled at this point, so a missing controller delays only the write
    // to local storage.
    auto storage = ::ServiceLocator<Commons::Persistence::IPlayerDataStorageController>::Service();
    if (!storage) {
        if (m_debugLogger)
            m_debugLogger->LogError(
                "The local events wait for the next save: no player data storage controller is registered.");
        return;
    }
    storage->SaveToLocalStorage();
}

}  // namespace Brask::Tezra::Events

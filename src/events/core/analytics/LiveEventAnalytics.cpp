/*
 * Sends the live-event start and end events and fills in the ids of running events for other
 * analytics. The ports' calls differ in action enum and optional time, and are all reduced to the
 * SendEvent that takes a LiveEventAction, which alone builds and logs the event. Calls that give
 * only an event kind go through FindEvent first and send nothing when no such event runs, while
 * calls that bring their own id skip that lookup.
 */
#include "events/core/analytics/LiveEventAnalytics.h"

#include <utility>

#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "server/model/events/Event.h"

namespace Brask::Tezra::Events {

// The provider is built from the m_eventFetcher member because the parameter has been moved from.
// This relies on m_eventFetcher being declared before the provider, since members are initialised
// in declaration order.
LiveEventAnalytics::LiveEventAnalytics(std::shared_ptr<Analytics::IAnalyticsLogger> analyticsLogger,
                                       std::shared_ptr<Analytics::ISessionAnalytics> sessionAnalytics,
                                       std::shared_ptr<Analytics::IPlayerStateAnalytics> playerStateAnalytics,
                                       std::shared_ptr<BossSwapPorts::IRunningEventFetcher> eventFetcher)
    : m_analyticsLogger(std::move(analyticsLogger)),
      m_sessionAnalytics(std::move(sessionAnalytics)),
      m_playerStateAnalytics(std::move(playerStateAnalytics)),
      m_eventFetcher(std::move(eventFetcher)),
      m_liveEventFeatureDataProvider(LiveEventFeatureDataProviderFactory::Create(m_eventFetcher)) {}

LiveEventPtr LiveEventAnalytics::FindEvent(EventType eventType) const {
    // Null entries are skipped, and when several events of one kind run, the first in the
    // fetcher's order wins.
    for (const LiveEventPtr& event : m_eventFetcher->GetRunningEvents())
        if (event && event->Type == eventType) return event;
    return nullptr;
}

void LiveEventAnalytics::TrySendEvent(LiveEventAction action, EventType eventType, Runtime::DateTime startTime) {
    LiveEventPtr event = FindEvent(eventType);
    if (!event) return;
    SendEvent(action, ::Runtime::EnumToString(eventType), event->Id().ToString(), startTime);
}

void LiveEventAnalytics::TrySendEvents(LiveEventAction action, const std::vector<EventType>& eventTypes,
                                       Runtime::DateTime startTime) {
    // Each kind is looked up on its own, so a kind listed twice is sent twice if it runs.
    for (EventType eventType : eventTypes) TrySendEvent(action, eventType, startTime);
}

void LiveEventAnalytics::SendEvent(LiveEventAction action, const std::string& eventName, const std::string& eventId,
                                   Runtime::DateTime startTime) {
    Analytics::AnalyticsFields fields;
    fields.Add(EVENT_ID_FIELD, eventId);
    fields.Add(EVENT_NAME_FIELD, eventName);
    fields.Add(LIVE_OPS_IDS_FIELD, eventId);
    // A default DateTime stands for "no time given"; the overloads with an optional time turn an
    // empty one into it.
    if (startTime != Runtime::DateTime()) fields.Add(TIME_STARTED_FIELD, startTime.ToString());
    m_playerStateAnalytics->SetPlayerState(fields);
    m_sessionAnalytics->SetSessionData(fields);
    m_analyticsLogger->LogEvent(action == LiveEventAction::Start ? START_EVENT_NAME : END_EVENT_NAME, fields);
}

void LiveEventAnalytics::ReportLiveEventStarted(EventType eventType, std::optional<Runtime::DateTime> startTime) {
    TrySendEvent(LiveEventAction::Start, eventType, startTime.value_or(Runtime::DateTime()));
}

void LiveEventAnalytics::SendEvent(BossSwapPorts::LiveEventAnalyticsAction action, EventType eventType,
                                   std::optional<Runtime::DateTime> startTime) {
    // The boss swap's action is a separate enum, so it is mapped here, with everything but Start
    // becoming End.
    TrySendEvent(
        action == BossSwapPorts::LiveEventAnalyticsAction::Start ? LiveEventAction::Start : LiveEventAction::End,
        eventType, startTime.value_or(Runtime::DateTime()));
}

namespace {

LiveEventAction LiveEventAnalyticsRunAction(::Brask::Tezra::GameStates::LiveEventAnalyticsAction action) {
    return action == ::Brask::Tezra::GameStates::LiveEventAnalyticsAction::Start ? LiveEventAction::Start
                                                                                 : LiveEventAction::End;
}

}  // namespace

void LiveEventAnalytics::SendEvent(::Brask::Tezra::GameStates::LiveEventAnalyticsAction action,
                                   const std::string& eventRunTypeName, const std::string& eventId,
                                   std::optional<Runtime::DateTime> runStartTime) {
    // Sent with the caller's name and id as they are, whether or not the fetcher lists that event
    // as running.
    SendEvent(LiveEventAnalyticsRunAction(action), eventRunTypeName, eventId,
              runStartTime.value_or(Runtime::DateTime()));
}

void LiveEventAnalytics::TrySendEvents(::Brask::Tezra::GameStates::LiveEventAnalyticsAction action,
                                       const std::vector<EventType>& activeModifierEvents,
                                       std::optional<Runtime::DateTime> runStartTime) {
    TrySendEvents(LiveEventAnalyticsRunAction(action), activeModifierEvents,
                  runStartTime.value_or(Runtime::DateTime()));
}

void LiveEventAnalytics::AddNewField(Analytics::AnalyticsFields& fields, const std::string& key, std::string value) {
    // Add returns false when the key is already there, and this turns that into an exception
    // instead of silently keeping the old value.
    if (!fields.Add(key, std::move(value)))
        throw Runtime::ArgumentException("An item with the same key has already been added. Key: " + key, "dict");
}

void LiveEventAnalytics::SetLiveEventIds(Analytics::AnalyticsFields& fields,
                                         ::Brask::Tezra::FeatureUnlock::FeatureUnlock feature) {
    // The field is added even when the id list is empty, unlike in the overload for an event kind.
    AddNewField(fields, LIVE_OPS_IDS_FIELD, GetEventIdsByFeature(feature));
}

void LiveEventAnalytics::SetLiveEventIds(Analytics::AnalyticsFields& fields, EventType eventType) {
    LiveEventPtr event = FindEvent(eventType);
    // Returns before the duplicate check, so fields that already hold the key cause no exception
    // when no event of the kind runs.
    if (!event) return;
    AddNewField(fields, LIVE_OPS_IDS_FIELD, event->Id().ToString());
}

std::string LiveEventAnalytics::GetEventIdsByFeature(::Brask::Tezra::FeatureUnlock::FeatureUnlock feature) const {
    return m_liveEventFeatureDataProvider->GetEventIdsByFeature(feature);
}

}  // namespace Brask::Tezra::Events

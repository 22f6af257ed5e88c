/*
 * Builds the analytics records of the pig thief event and sends them by two routes. The start
 * record is logged at once, while progress and end records go through SendLater, which hands them
 * over together with a wait of DelayedRecordSeconds. Each of these three passes through Complete
 * first, so its fields are filled at the time of the call and not at delivery. Popup records take
 * a separate way through the popup analytics object, which shares the same logger and services.
 */
#include "saga/map_events/pig_thief/PigThiefAnalytics.h"

#include <utility>

#include "analytics/core/PopupAnalytics.h"
#include "bootstrap/commons/async/Awaitable.h"
#include "bootstrap/commons/async/AwaitableExtensions.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "game/run/setup/EnergyRules.h"
#include "saga/map_events/MapEventAnalyticsRecords.h"

namespace Brask::Tezra::Saga {

namespace {

// Maps the action that ended the event to the outcome field: an escaped thief is a failure, a
// timeout has its own text, and an action without a case here gives "undefined".
std::string OutcomeText(PigThiefEventAction action) {
    switch (action) {
        case PigThiefEventAction::ThiefEscape:
            return "failed";
        case PigThiefEventAction::TimeoutEvent:
            return "time_expired";
        case PigThiefEventAction::CompleteEvent:
            return "won";
        default:
            return "undefined";
    }
}

}  // namespace

// The popup analytics are built from the members, because the parameters have already been moved
// from. Members are initialised in the order of their declaration, so m_popupAnalytics has to stay
// declared after the logger and the two services it takes.
PigThiefAnalytics::PigThiefAnalytics(std::shared_ptr<Analytics::IAnalyticsLogger> analyticsLogger,
                                     std::shared_ptr<Analytics::ISessionAnalytics> sessionAnalytics,
                                     std::shared_ptr<Analytics::IPlayerStateAnalytics> playerStateAnalytics,
                                     std::shared_ptr<Levels::ILevelInfoProvider> levelInfoProvider)
    : m_analyticsLogger(std::move(analyticsLogger)),
      m_sessionAnalytics(std::move(sessionAnalytics)),
      m_playerStateAnalytics(std::move(playerStateAnalytics)),
      m_levelInfoProvider(std::move(levelInfoProvider)),
      m_popupAnalytics(
          std::make_shared<Analytics::PopupAnalytics>(m_analyticsLogger, m_playerStateAnalytics, m_sessionAnalytics)) {}

// The parts carry no labels and are told apart by position alone, so their order is part of the
// format.
std::string PigThiefAnalytics::GetActiveEventStateAnalytics(int32_t triggerLevel, int32_t thiefDistance,
                                                            int32_t thiefEscapeDistance) {
    return MapEventAnalyticsRecords::JoinDetails(
        {EventName, std::to_string(triggerLevel), std::to_string(thiefDistance), std::to_string(thiefEscapeDistance)});
}

std::string PigThiefAnalytics::GetRelevantEventStateAnalytics() const {
    return m_eventRunActive ? EventName : std::string();
}

void PigThiefAnalytics::LogEventStarted(int32_t eventId, int32_t eventDurationSeconds, int32_t thiefDistance,
                                        int32_t thiefEscapeDistance, int32_t currentPlayerLevel) {
    // Without a logger no record is built at all.
    if (!m_analyticsLogger) return;
    Analytics::AnalyticsFields fields;
    fields.Set("context", EventName);
    fields.Set("entry_point", EntryPoint);
    // In order: the event's duration in seconds, the thief's distance and the distance at which it
    // escapes.
    fields.Set("details", MapEventAnalyticsRecords::JoinDetails({std::to_string(eventDurationSeconds),
                                                                 std::to_string(thiefDistance),
                                                                 std::to_string(thiefEscapeDistance)}));
    fields.Set("description", std::to_string(eventId));
    Complete(fields, currentPlayerLevel);
    m_analyticsLogger->LogEvent("map_event_started", fields);
}

void PigThiefAnalytics::LogEventProgress(int32_t eventId, int32_t thiefDistanceChange, int32_t thiefDistance,
                                         int32_t thiefEscapeDistance, int32_t currentPlayerLevel) {
    Analytics::AnalyticsFields fields;
    fields.Set("context", EventName);
    // The sign of the change is flipped, so a distance change of -2 is recorded as 2. It is
    // widened to 64 bits first, because the lowest 32-bit value has no positive counterpart and
    // negating it would overflow.
    fields.Set("details", MapEventAnalyticsRecords::JoinDetails(
                              {std::to_string(-static_cast<int64_t>(thiefDistanceChange)),
                               std::to_string(thiefDistance), std::to_string(thiefEscapeDistance)}));
    fields.Set("description", std::to_string(eventId));
    Complete(fields, currentPlayerLevel);
    SendLater("map_event_progress", std::move(fields));
}

void PigThiefAnalytics::LogEventEnded(int32_t eventId, Runtime::TimeSpan timeLeft, int32_t eventActionCount,
                                      PigThiefEventAction endAction, int32_t currentPlayerLevel) {
    Analytics::AnalyticsFields fields;
    fields.Set("context", EventName);
    fields.Set("entry_point", EntryPoint);
    // The time left comes first, then the number of actions; the other two event records put
    // distances in this field.
    fields.Set("details",
               MapEventAnalyticsRecords::JoinDetails(
                   {MapEventAnalyticsRecords::WholeSecondsRoundedUp(timeLeft), std::to_string(eventActionCount)}));
    fields.Set("description", std::to_string(eventId));
    fields.Set("outcome", OutcomeText(endAction));
    Complete(fields, currentPlayerLevel);
    SendLater("map_event_ended", std::move(fields));
}

void PigThiefAnalytics::LogEventStartPopupShown() { LogPopupShown(EventStartContext); }
void PigThiefAnalytics::LogEventStartPopupClosed() { LogPopupClosed(EventStartContext); }
void PigThiefAnalytics::LogInfoPopupShown() { LogPopupShown(EventInfoContext); }
void PigThiefAnalytics::LogInfoPopupClosed() { LogPopupClosed(EventInfoContext); }

// Shared by the start and the info popup, which differ only in the context passed in; the entry
// point is the same for both.
void PigThiefAnalytics::LogPopupShown(const char* context) {
    if (!m_analyticsLogger) return;
    Analytics::PopupShownContext record;
    record.Context = context;
    record.EntryPoint = EntryPoint;
    m_popupAnalytics->LogPopupShown(record);
}

void PigThiefAnalytics::LogPopupClosed(const char* context) {
    // The popup analytics object exists even when the logger is null, so the check has to be made
    // on the logger itself.
    if (!m_analyticsLogger) return;
    Analytics::PopupClosedContext record;
    record.Context = context;
    record.EntryPoint = EntryPoint;
    m_popupAnalytics->LogPopupClosed(record);
}

// Lends the services as raw pointers and keeps their ownership. A service that was null at
// construction is passed on as null. Call it before the record is logged or moved into SendLater.
void PigThiefAnalytics::Complete(Analytics::AnalyticsFields& fields, int32_t currentPlayerLevel) {
    MapEventAnalyticsRecords::AddSessionPlayerStateAndLevel(
        fields, m_sessionAnalytics.get(), m_playerStateAnalytics.get(), m_levelInfoProvider.get(), currentPlayerLevel);
}

// Takes the fields by value and moves them on, so the waiting record doesn't depend on the
// caller's locals. The delivery is given the logger, the name and the fields but not this object.
void PigThiefAnalytics::SendLater(const std::string& eventName, Analytics::AnalyticsFields fields) {
    Runtime::Task<void> wait = Commons::Async::AwaitableExtensions::GetAwaiter(
        Commons::Async::Awaitable::WaitForSecondsAsync(DelayedRecordSeconds));
    MapEventAnalyticsRecords::DeliverAfter(std::move(wait), m_analyticsLogger, eventName, std::move(fields),
                                           "PigThiefAnalytics");
}

}  // namespace Brask::Tezra::Saga

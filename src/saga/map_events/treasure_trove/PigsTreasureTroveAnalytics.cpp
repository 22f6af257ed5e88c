/*
 * Builds the treasure trove's analytics records and passes them to the logger, either directly or
 * after a short wait. Each event method fills its own fields first, then calls Complete for the
 * shared session, player and level fields, and sends last. The start record goes straight to the
 * logger, while progress and end records go through SendLater. Popup calls take a separate path,
 * in which a small context record is handed to the popup helper that the constructor builds on the
 * same three services. The run flag is independent of all this: it changes only the text
 * GetRelevantEventStateAnalytics returns, not whether a record is sent.
 */
#include "saga/map_events/treasure_trove/PigsTreasureTroveAnalytics.h"

#include <utility>

#include "analytics/core/PopupAnalytics.h"
#include "bootstrap/commons/async/Awaitable.h"
#include "bootstrap/commons/async/AwaitableExtensions.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "game/run/setup/EnergyRules.h"
#include "saga/map_events/MapEventAnalyticsRecords.h"

namespace Brask::Tezra::Saga::TreasureTrove {

namespace {

// An action without a case of its own becomes "undefined", so an end record always carries an
// outcome text.
std::string OutcomeText(PigsTreasureTroveEventAction action) {
    switch (action) {
        case PigsTreasureTroveEventAction::EventFailed:
            return "failed";
        case PigsTreasureTroveEventAction::EventTimedOut:
            return "time_expired";
        case PigsTreasureTroveEventAction::EventCompleted:
            return "won";
        default:
            return "undefined";
    }
}

}  // namespace

PigsTreasureTroveAnalytics::PigsTreasureTroveAnalytics(
    std::shared_ptr<Analytics::IAnalyticsLogger> analyticsLogger,
    std::shared_ptr<Analytics::ISessionAnalytics> sessionAnalytics,
    std::shared_ptr<Analytics::IPlayerStateAnalytics> playerStateAnalytics,
    std::shared_ptr<Levels::ILevelInfoProvider> levelInfoProvider)
    : m_analyticsLogger(std::move(analyticsLogger)),
      m_sessionAnalytics(std::move(sessionAnalytics)),
      m_playerStateAnalytics(std::move(playerStateAnalytics)),
      m_levelInfoProvider(std::move(levelInfoProvider)),
      m_popupAnalytics(
          std::make_shared<Analytics::PopupAnalytics>(m_analyticsLogger, m_playerStateAnalytics, m_sessionAnalytics)) {}

std::string PigsTreasureTroveAnalytics::GetRelevantEventStateAnalytics() const {
    return m_eventRunActive ? EventName : std::string();
}

void PigsTreasureTroveAnalytics::LogEventStarted(int32_t eventId, int32_t eventDurationSeconds,
                                                 int32_t distanceFromReward, int32_t totalLevelsInEvent,
                                                 int32_t currentPlayerLevel) {
    // The logger is called directly at the end of this method, so without one there is nothing to
    // build.
    if (!m_analyticsLogger) return;
    Analytics::AnalyticsFields fields;
    fields.Set("context", EventName);
    fields.Set("entry_point", EntryPoint);
    // The order of the parts is their only label: duration, distance, level total. For example
    // 3600, 5 and 20 give "3600:5:20".
    fields.Set("details", MapEventAnalyticsRecords::JoinDetails({std::to_string(eventDurationSeconds),
                                                                 std::to_string(distanceFromReward),
                                                                 std::to_string(totalLevelsInEvent)}));
    fields.Set("description", std::to_string(eventId));
    Complete(fields, currentPlayerLevel);
    m_analyticsLogger->LogEvent("map_event_started", fields);
}

void PigsTreasureTroveAnalytics::LogEventProgress(int32_t eventId, int32_t levelProgress, int32_t distanceFromReward,
                                                  int32_t totalRewardDistance, int32_t currentPlayerLevel) {
    Analytics::AnalyticsFields fields;
    fields.Set("context", EventName);
    fields.Set("details",
               MapEventAnalyticsRecords::JoinDetails({std::to_string(levelProgress), std::to_string(distanceFromReward),
                                                      std::to_string(totalRewardDistance)}));
    fields.Set("description", std::to_string(eventId));
    // The shared fields are added now and not after the wait, so the record describes the session
    // and player at the time of the call.
    Complete(fields, currentPlayerLevel);
    SendLater("map_event_progress", std::move(fields));
}

void PigsTreasureTroveAnalytics::LogEventEnded(int32_t eventId, Runtime::TimeSpan timeLeft, int32_t eventActionCount,
                                               PigsTreasureTroveEventAction endAction, int32_t currentPlayerLevel) {
    Analytics::AnalyticsFields fields;
    fields.Set("context", EventName);
    fields.Set("entry_point", EntryPoint);
    // With 12.3 seconds left and 7 actions the details are "13:7".
    fields.Set("details",
               MapEventAnalyticsRecords::JoinDetails(
                   {MapEventAnalyticsRecords::WholeSecondsRoundedUp(timeLeft), std::to_string(eventActionCount)}));
    fields.Set("description", std::to_string(eventId));
    fields.Set("outcome", OutcomeText(endAction));
    Complete(fields, currentPlayerLevel);
    SendLater("map_event_ended", std::move(fields));
}

// The start and information popups share one path and differ only in the context text; both report
// the same entry point.
void PigsTreasureTroveAnalytics::LogEventStartPopupShown() { LogPopupShown(EventStartContext); }
void PigsTreasureTroveAnalytics::LogEventStartPopupClosed() { LogPopupClosed(EventStartContext); }
void PigsTreasureTroveAnalytics::LogInfoPopupShown() { LogPopupShown(EventInfoContext); }
void PigsTreasureTroveAnalytics::LogInfoPopupClosed() { LogPopupClosed(EventInfoContext); }

void PigsTreasureTroveAnalytics::LogPopupShown(const char* context) {
    // The popup helper exists even when the logger is null, because the constructor makes it
    // unconditionally, so the logger is what has to be tested here.
    if (!m_analyticsLogger) return;
    Analytics::PopupShownContext record;
    record.Context = context;
    record.EntryPoint = EntryPoint;
    m_popupAnalytics->LogPopupShown(record);
}

void PigsTreasureTroveAnalytics::LogPopupClosed(const char* context) {
    if (!m_analyticsLogger) return;
    Analytics::PopupClosedContext record;
    record.Context = context;
    record.EntryPoint = EntryPoint;
    m_popupAnalytics->LogPopupClosed(record);
}

// Must run after the caller has set its own fields, so that the shared ones follow them. The
// services are lent as raw pointers for this call only; this object keeps ownership.
void PigsTreasureTroveAnalytics::Complete(Analytics::AnalyticsFields& fields, int32_t currentPlayerLevel) {
    MapEventAnalyticsRecords::AddSessionPlayerStateAndLevel(
        fields, m_sessionAnalytics.get(), m_playerStateAnalytics.get(), m_levelInfoProvider.get(), currentPlayerLevel);
}

// Takes the fields by value, so callers can move theirs in and nothing refers to their locals once
// they return. The delivery is given the logger itself and not this object.
void PigsTreasureTroveAnalytics::SendLater(const std::string& eventName, Analytics::AnalyticsFields fields) {
    Runtime::Task<void> wait = Commons::Async::AwaitableExtensions::GetAwaiter(
        Commons::Async::Awaitable::WaitForSecondsAsync(DelayedRecordSeconds));
    MapEventAnalyticsRecords::DeliverAfter(std::move(wait), m_analyticsLogger, eventName, std::move(fields),
                                           "PigsTreasureTroveAnalytics");
}

}  // namespace Brask::Tezra::Saga::TreasureTrove

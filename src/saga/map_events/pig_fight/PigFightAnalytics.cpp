/*
 * Builds the pig fight's analytics records and passes them on by two routes. The event records are
 * put together field by field and go through Send, which adds the common fields at once and leaves
 * the delivery to the end of the frame. The info popup's records go straight to the popup
 * analytics made in the constructor. The only state that changes after construction is the
 * event-run flag, which the controller sets when an event starts and clears when it ends.
 */
#include "saga/map_events/pig_fight/PigFightAnalytics.h"

#include <utility>

#include "analytics/core/PopupAnalytics.h"
#include "bootstrap/commons/async/Awaitable.h"
#include "bootstrap/commons/async/AwaitableExtensions.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "game/run/setup/EnergyRules.h"
#include "saga/map_events/MapEventAnalyticsRecords.h"

namespace Brask::Tezra::Saga {

namespace {

// A value outside the two named outcomes falls through the switch and is logged as "undefined"
// instead of failing.
std::string OutcomeText(PigFightEventOutcome outcome) {
    switch (outcome) {
        case PigFightEventOutcome::TimeExpired:
            return "time_expired";
        case PigFightEventOutcome::Won:
            return "won";
    }
    return "undefined";
}

}  // namespace

// The popup analytics are built from the members, not from the parameters, which have been moved
// from by then. This relies on m_popupAnalytics being declared after the members it reads, since
// members are initialised in the order of their declaration.
PigFightAnalytics::PigFightAnalytics(std::shared_ptr<Analytics::IAnalyticsLogger> analyticsLogger,
                                     std::shared_ptr<Analytics::ISessionAnalytics> sessionAnalytics,
                                     std::shared_ptr<Analytics::IPlayerStateAnalytics> playerStateAnalytics,
                                     std::shared_ptr<Levels::ILevelInfoProvider> levelInfoProvider)
    : m_analyticsLogger(std::move(analyticsLogger)),
      m_sessionAnalytics(std::move(sessionAnalytics)),
      m_playerStateAnalytics(std::move(playerStateAnalytics)),
      m_levelInfoProvider(std::move(levelInfoProvider)),
      m_popupAnalytics(
          std::make_shared<Analytics::PopupAnalytics>(m_analyticsLogger, m_playerStateAnalytics, m_sessionAnalytics)) {}

std::string PigFightAnalytics::GetActiveEventStateAnalytics(int32_t levelId, int32_t currentQuestNumber,
                                                            int32_t totalQuests) const {
    return MapEventAnalyticsRecords::JoinDetails(
        {EventName, std::to_string(levelId), std::to_string(currentQuestNumber), std::to_string(totalQuests)});
}

// The event's level and quest numbers are left out here; GetActiveEventStateAnalytics carries
// them.
std::string PigFightAnalytics::GetRelevantEventStateAnalytics() const {
    return m_eventRunActive ? EventName : std::string();
}

void PigFightAnalytics::LogEventStarted(int32_t eventId, int32_t eventDurationSeconds, int32_t currentQuest,
                                        int32_t totalQuests, int32_t currentPlayerLevel) {
    Analytics::AnalyticsFields fields;
    fields.Set("context", EventName);
    fields.Set("entry_point", EntryPoint);
    // The details are the duration in seconds, the current quest and the quest total: 3600 seconds
    // at quest 0 of 5 gives "3600:0:5".
    fields.Set("details",
               MapEventAnalyticsRecords::JoinDetails(
                   {std::to_string(eventDurationSeconds), std::to_string(currentQuest), std::to_string(totalQuests)}));
    fields.Set("description", std::to_string(eventId));
    Send("map_event_started", std::move(fields), currentPlayerLevel);
}

void PigFightAnalytics::LogEventProgress(int32_t eventId, int32_t changeInDistance, int32_t currentDistance,
                                         int32_t maxDistance, int32_t currentPlayerLevel) {
    Analytics::AnalyticsFields fields;
    fields.Set("context", EventName);
    // The change comes first, then the value reached, then the goal. The controller counts in
    // quests, so finishing the third of five is logged as "1:3:5".
    fields.Set("details",
               MapEventAnalyticsRecords::JoinDetails(
                   {std::to_string(changeInDistance), std::to_string(currentDistance), std::to_string(maxDistance)}));
    fields.Set("description", std::to_string(eventId));
    Send("map_event_progress", std::move(fields), currentPlayerLevel);
}

void PigFightAnalytics::LogEventGoalProgress(int32_t eventId, int32_t currentPlayerLevel,
                                             const std::optional<EventGoalEntryStats>& goalEntry) {
    // The entry is optional; without one the method returns before any field is built.
    if (!goalEntry) return;
    const EventGoalEntryStats& eventGoalEntry = *goalEntry;
    Analytics::AnalyticsFields fields;
    fields.Set("context", EventName);
    // The action name leads, followed by the progress made, the progress reached and the progress
    // needed, for example "name:4:9:20".
    fields.Set("details",
               MapEventAnalyticsRecords::JoinDetails(
                   {eventGoalEntry.ActionName, std::to_string(eventGoalEntry.ProgressMade),
                    std::to_string(eventGoalEntry.CurrentProgress), std::to_string(eventGoalEntry.ProgressNeeded)}));
    fields.Set("description", std::to_string(eventId));
    Send("map_event_goal_progress", std::move(fields), currentPlayerLevel);
}

void PigFightAnalytics::LogEventEnded(int32_t eventId, Runtime::TimeSpan timeLeft, PigFightEventOutcome outcome,
                                      int32_t progressMade, int32_t currentPlayerLevel) {
    Analytics::AnalyticsFields fields;
    fields.Set("context", EventName);
    fields.Set("entry_point", EntryPoint);
    // The time left must be measured by the caller before it resets the event's data, as the
    // controller's EndEvent does. With 90 seconds left and 3 quests done the details are "90:3".
    fields.Set("details",
               MapEventAnalyticsRecords::JoinDetails(
                   {MapEventAnalyticsRecords::WholeSecondsRoundedUp(timeLeft), std::to_string(progressMade)}));
    fields.Set("outcome", OutcomeText(outcome));
    fields.Set("description", std::to_string(eventId));
    Send("map_event_ended", std::move(fields), currentPlayerLevel);
}

void PigFightAnalytics::LogInfoPopupShown() {
    // Without a logger the popup records are dropped here, before the popup analytics built on
    // that logger are used.
    if (!m_analyticsLogger) return;
    Analytics::PopupShownContext context;
    context.Context = EventName;
    context.EntryPoint = EntryPoint;
    m_popupAnalytics->LogPopupShown(context);
}

void PigFightAnalytics::LogInfoPopupClosed(const std::string& popupStatus) {
    if (!m_analyticsLogger) return;
    Analytics::PopupClosedContext context;
    context.Context = EventName;
    context.EntryPoint = EntryPoint;
    context.Status = popupStatus;
    m_popupAnalytics->LogPopupClosed(context);
}

// The fields are taken by value, so each record owns its own set until it is handed over.
void PigFightAnalytics::Send(const std::string& eventName, Analytics::AnalyticsFields fields,
                             int32_t currentPlayerLevel) {
    // Session, player state and level are read now and not at delivery, so the record shows the
    // state at the moment of logging. The controller relies on this when it logs an event's end
    // and then resets the data.
    MapEventAnalyticsRecords::AddSessionPlayerStateAndLevel(
        fields, m_sessionAnalytics.get(), m_playerStateAnalytics.get(), m_levelInfoProvider.get(), currentPlayerLevel);
    // Handed over at the end of this frame, behind the records logged before it.
    Runtime::Task<void> endOfFrame =
        Commons::Async::AwaitableExtensions::GetAwaiter(Commons::Async::Awaitable::EndOfFrameAsync());
    // The fields are moved on and must not be touched after this call.
    MapEventAnalyticsRecords::DeliverAfter(std::move(endOfFrame), m_analyticsLogger, eventName, std::move(fields),
                                           "PigFightAnalytics");
}

}  // namespace Brask::Tezra::Saga

/*
 * Turns what happens in the jetpack run into analytics calls, each passed on at once to the
 * service that handles it. Currency and run events share CreatePlayerData for their common fields
 * and go to the analytics logger. Popups, feature access and the live event's start and end go to
 * their own services, without those common fields. EnterContext and LeaveContext bracket the time
 * in which a JetPackRunAnalyticsContext with the same event id is set. The factory gathers the
 * services and the event's data for one live event.
 */
#include "events/core/analytics/JetpackRunAnalyticsLogger.h"

#include <string>
#include <utility>

#include "bootstrap/commons/time/IServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "events/core/analytics/JetPackRunAnalyticsContext.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventDataComponents.h"
#include "runtime/Exception.h"
#include "server/model/events/Event.h"

namespace Brask::Tezra::JetpackRun::Analytics {

namespace JetpackRunCore = ::Brask::Tezra::Analytics;

// No null check happens here. Create screens the services it looks up itself, and popupAnalytics
// has to arrive non-null from Create's caller.
JetpackRunAnalyticsLogger::JetpackRunAnalyticsLogger(
    std::shared_ptr<JetpackRunCore::IPopupAnalytics> popupAnalytics,
    std::shared_ptr<JetpackRunCore::IAnalyticsLogger> analyticsLogger,
    std::shared_ptr<JetpackRunCore::IFeatureAccessTrackingService> featureAccess,
    std::shared_ptr<::Brask::Tezra::Events::ILiveEventAnalytics> liveEventAnalytics,
    std::shared_ptr<JetpackRunCore::IPlayerStateAnalytics> playerStateAnalytics,
    std::shared_ptr<::Brask::Tezra::Commons::ServerTime::IServerTime> serverTime,
    std::shared_ptr<::Brask::Tezra::Events::JetpackRunEventData> eventData, std::string eventId,
    std::shared_ptr<JetpackRunCore::IAnalyticsContextService> contextService)
    : m_popupAnalytics(std::move(popupAnalytics)),
      m_analyticsLogger(std::move(analyticsLogger)),
      m_featureAccess(std::move(featureAccess)),
      m_liveEventAnalytics(std::move(liveEventAnalytics)),
      m_playerStateAnalytics(std::move(playerStateAnalytics)),
      m_serverTime(std::move(serverTime)),
      m_eventData(std::move(eventData)),
      m_eventId(std::move(eventId)),
      m_contextService(std::move(contextService)) {}

void JetpackRunAnalyticsLogger::EnterContext() {
    // Each call makes a new context with its own copy of the event id, so the context can outlive
    // this logger.
    m_contextService->SetContext(std::make_shared<JetPackRunAnalyticsContext>(m_eventId));
}

void JetpackRunAnalyticsLogger::LeaveContext() { m_contextService->ClearContext<JetPackRunAnalyticsContext>(); }

void JetpackRunAnalyticsLogger::LogPopupShown(const std::string& entryPoint, const std::string& popupName,
                                              JetpackRunCore::PopupSource source, int32_t ticketAmount) {
    JetpackRunCore::PopupShownContext context;
    context.Context = popupName;
    // Details holds only the ticket count as decimal text, for example "5" for 5 tickets, and the
    // popup's name goes into Context.
    context.Details = std::to_string(ticketAmount);
    context.EntryPoint = entryPoint;
    context.Source = source;
    m_popupAnalytics->LogPopupShown(context);
}

void JetpackRunAnalyticsLogger::LogPopupClosed(const std::string& entryPoint, const std::string& popupName,
                                               JetpackRunCore::PopupSource source, int32_t ticketAmount) {
    JetpackRunCore::PopupClosedContext context;
    context.Context = popupName;
    context.Details = std::to_string(ticketAmount);
    context.EntryPoint = entryPoint;
    context.Status = "closed";
    // This record's Source is text, unlike the shown record's, so the enum has to be converted
    // first.
    context.Source = ::Runtime::EnumToString(source);
    m_popupAnalytics->LogPopupClosed(context);
}

// Builds a fresh field set on each call, so the attempt count is the one in the event data at the
// moment of logging. Callers add their own fields afterwards, and because they use Set, a key that
// the player state also wrote ends up with the caller's value.
JetpackRunCore::AnalyticsFields JetpackRunAnalyticsLogger::CreatePlayerData() const {
    JetpackRunCore::AnalyticsFields fields;
    // Written directly, so the logger's own events carry the id even when no context is set.
    fields.Set("live_ops_ids", m_eventId);
    fields.Set("level_type", EVENT_NAME);
    fields.Set("event_level_attempts", std::to_string(m_eventData->TotalAttempts));
    m_playerStateAnalytics->SetPlayerState(fields);
    return fields;
}

void JetpackRunAnalyticsLogger::LogCurrencyChange(int32_t spentTickets, int32_t currentTicketAmount, bool isRetry) {
    JetpackRunCore::AnalyticsFields fields = CreatePlayerData();
    fields.Set("currency_type", "JetpackRun_ticket");
    fields.Set("context", EVENT_NAME);
    fields.Set("change_type", "Spend");
    // The amount under "delta_gems" is tickets, as "currency_type" tells. It is sent with the sign
    // it came with, so spending 3 passed as 3 gives "3", with "change_type" marking it as a spend.
    fields.Set("delta_gems", std::to_string(spentTickets));
    fields.Set("details", std::to_string(currentTicketAmount));
    fields.Set("category", isRetry ? "JetpackRun_PlayAgain" : "JetpackRun_Lobby");
    m_analyticsLogger->LogEvent("currency_change", fields);
}

void JetpackRunAnalyticsLogger::LogEventStarted() {
    // The server's current time serves as the start time, so this has to be called when the event
    // starts and not later.
    m_liveEventAnalytics->SendEvent(::Brask::Tezra::Events::LiveEventAction::Start, EVENT_NAME, m_eventId,
                                    m_serverTime->Now());
}

void JetpackRunAnalyticsLogger::LogEventEnded(Runtime::DateTime timeStarted) {
    // The time passed on is when the event started, not when it ended, so the caller must have
    // kept it.
    m_liveEventAnalytics->SendEvent(::Brask::Tezra::Events::LiveEventAction::End, EVENT_NAME, m_eventId, timeStarted);
}

void JetpackRunAnalyticsLogger::LogFeatureAccessed() {
    m_featureAccess->FeatureAccessed(JetpackRunCore::FeatureType::JetpackRun);
}

// Takes no feature argument, unlike FeatureAccessed, so the exit itself does not say which feature
// was left.
void JetpackRunAnalyticsLogger::LogFeatureExited() { m_featureAccess->FeatureExited(); }

void JetpackRunAnalyticsLogger::LogRunStarted(const std::string& customRunKey, const std::string& entryType) {
    JetpackRunCore::AnalyticsFields fields = CreatePlayerData();
    fields.Set("context", customRunKey);
    // The same id is already in "live_ops_ids"; run events carry it under both keys.
    fields.Set("event_id", m_eventId);
    fields.Set("entry_type", entryType);
    m_analyticsLogger->LogEvent("level_started", fields);
}

void JetpackRunAnalyticsLogger::LogRunFinished(const std::string& customRunKey, const std::string& entryType,
                                               int32_t score, const std::string& outcome, Runtime::DateTime timeStarted,
                                               const std::vector<int32_t>& gemsSpent) {
    // The first three fields below use the same keys as LogRunStarted, so passing the same run key
    // and entry type to both lets the two records be matched.
    JetpackRunCore::AnalyticsFields fields = CreatePlayerData();
    fields.Set("context", customRunKey);
    fields.Set("event_id", m_eventId);
    fields.Set("entry_type", entryType);
    fields.Set("level_score", std::to_string(score));
    fields.Set("level_outcome", outcome);
    fields.Set("time_started", timeStarted.ToString());
    fields.Set("level_gems_spent", FormatGemsSpent(gemsSpent));
    m_analyticsLogger->LogEvent("level_finished", fields);
}

// Positions follow the order of the vector, so it must list respawns in the order they were
// bought. For example, {10, 20} gives "JetpackRunRespawn:1:10;JetpackRunRespawn:2:20".
std::string JetpackRunAnalyticsLogger::FormatGemsSpent(const std::vector<int32_t>& gemsSpent) {
    std::string text;
    for (size_t i = 0; i < gemsSpent.size(); ++i) {
        // The separator goes before every entry but the first, so the text never ends in ";".
        if (i > 0) text += ';';
        text += "JetpackRunRespawn:" + std::to_string(i + 1) + ":" + std::to_string(gemsSpent[i]);
    }
    return text;
}

namespace {

// Looks up a service and throws when there is none. The name serves only the message: "server
// time" gives "The jetpack-run analytics need the server time."
template <class T>
std::shared_ptr<T> JetpackRunAnalyticsLoggerRequire(const char* name) {
    std::shared_ptr<T> service = ::ServiceLocator<T>::Service();
    if (!service)
        throw Runtime::InvalidOperationException(std::string("The jetpack-run analytics need the ") + name + ".");
    return service;
}

}  // namespace

std::shared_ptr<IJetpackRunAnalyticsLogger> JetpackRunAnalyticsLoggerFactory::Create(
    const ::Brask::Tezra::Events::LiveEvent& liveEvent,
    std::shared_ptr<JetpackRunCore::IPopupAnalytics> popupAnalytics) {
    using namespace ::Brask::Tezra;
    // Fetched ahead of the other services because the event data comes from it, so a missing
    // controller is the one reported even when others are missing too. The remaining lookups are
    // arguments of one call, and C++ does not fix the order in which those are evaluated.
    auto controller = JetpackRunAnalyticsLoggerRequire<Events::EventController>("event controller");
    return std::make_shared<JetpackRunAnalyticsLogger>(
        std::move(popupAnalytics),
        JetpackRunAnalyticsLoggerRequire<JetpackRunCore::IAnalyticsLogger>("analytics logger"),
        JetpackRunAnalyticsLoggerRequire<JetpackRunCore::IFeatureAccessTrackingService>("feature access tracking"),
        JetpackRunAnalyticsLoggerRequire<Events::ILiveEventAnalytics>("live-event analytics"),
        JetpackRunAnalyticsLoggerRequire<JetpackRunCore::IPlayerStateAnalytics>("player-state analytics"),
        JetpackRunAnalyticsLoggerRequire<Commons::ServerTime::IServerTime>("server time"),
        controller->GetEventDataComponent<Events::JetpackRunEventData>(liveEvent), liveEvent.Id().ToString(),
        JetpackRunAnalyticsLoggerRequire<JetpackRunCore::IAnalyticsContextService>("analytics context service"));
}

}  // namespace Brask::Tezra::JetpackRun::Analytics

// The hub's events of what the platform and the system's own diagnostics see: the news popup,
// the rate-app prompt, crash reports, the tracking permission, the platform's player
// statistics, performance measures, every popup shown or closed, and the first-time funnel.
#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <system_error>

#include "analytics/consent/UserTrackingStatusEvent.h"
#include "analytics/telemetry/TelemetryEvents.h"
#include "analytics_hub/hub/Analytics.h"
#include "bootstrap/diagnostics/CrashReportedEventArgs.h"
#include "commons/system/ServiceLocator.h"
#include "platform/events/NewsEvents.h"
#include "platform/events/RateAppEvents.h"
#include "ui/core/GUIPopup.h"

namespace Brask::Tezra::Analytics::Hub {

namespace {

// Booleans leave the hub as capitalised words, so event fields made here hold "True" or "False"
// and not "true" or "1".
const char* Flag(bool value) { return value ? "True" : "False"; }

// The shortest text that reads back as the same float.
std::string FloatText(float value) {
    // std::to_chars writes no terminating zero, so the string below is built from the range up to
    // the end pointer. The 32 characters leave ample room for the shortest form of a float.
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // A failed conversion gives an empty string, so no half-written text gets into an event.
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

// Takes any iterator pair, which lets OnCrashReported walk one list backwards and another
// forwards. "a" and "b" become "a,b", and an empty range gives an empty string.
std::string Joined(auto first, auto last) {
    std::string text;
    for (auto it = first; it != last; ++it) {
        if (it != first) text += ",";
        text += *it;
    }
    return text;
}

// Keeps two cases apart: a popup that gives no metadata yields nullopt, while one that gives an
// empty collection yields an empty PopupMetadata.
std::optional<PopupMetadata> Metadata(const UI::PopupEventMetadata& given) {
    if (!given) return std::nullopt;
    return PopupMetadata(given->begin(), given->end());
}

}  // namespace

// The choice is made anew on each call: the player's popup analytics win whenever they are
// present, and the hub's own instance is the fallback. Callers within the hub should therefore go
// through here each time and not keep the reference.
IPopupAnalytics& Analytics::Popups() {
    if (m_playerEventServices && m_playerEventServices->Popups) return *m_playerEventServices->Popups;
    if (!m_ownPopupAnalytics) {
        // The hub owns this analytics, so it holds the hub without owning it.
        std::shared_ptr<Analytics> self(std::shared_ptr<Analytics>(), this);
        // Built on the first call that needs it and then reused, so the entry point provider is
        // fetched from the locator just once, at that moment. An owning pointer to the hub here
        // would form a cycle, and neither object would ever be destroyed.
        m_ownPopupAnalytics =
            std::make_shared<PopupAnalytics>(self, self, self, ::ServiceLocator<IPopupEntryPointProvider>::Service());
    }
    return *m_ownPopupAnalytics;
}

void Analytics::OnNewsShown(const Platform::NewsShownEventArgs& e) {
    AnalyticsFields fields = StampedFields();
    fields.Add("entry_point", ToString(e.EntryPoint));
    LogEvent("news_shown", fields);
}

void Analytics::OnRateApp(const Platform::RateAppEventArgs& e) {
    AnalyticsFields fields = StampedFields();
    // "rate" is the default, so a type other than Decline or Remind is also reported as "rate".
    const char* response = "rate";
    if (e.Type == Platform::RateAppEventType::Decline) response = "decline";
    if (e.Type == Platform::RateAppEventType::Remind) response = "remind";
    fields.Add("rate_app_response", response);
    LogEvent("rate_app_clicked", fields);
}

void Analytics::OnRateApplicationCalled(const Platform::RateApplicationCalledEventArgs& e) {
    AnalyticsFields fields = StampedFields();
    fields.Add("event_id", e.EventId);
    fields.Add("details", Flag(e.WasFilteredFromCriteria));
    // The criteria value goes out only when the criteria filtered the call; otherwise the event
    // has no "identifier" field.
    if (e.WasFilteredFromCriteria) fields.Add("identifier", std::to_string(e.CriteriaInputValue));
    LogEvent("rate_app_called", fields);
}

void Analytics::OnCrashReported(const Frameworks::Diagnostics::Crashes::Analytics::CrashReportedEventArgs& e) {
    constexpr size_t NewestEntries = 10;
    AnalyticsFields fields = StampedFields();
    fields.Add("error_type", e.Message);
    fields.Add("details", e.StackTrace);
    fields.Add("context", ToString(e.CurrentGameState));
    fields.Add("arg0", Flag(e.IsInRun));
    // Caps the walk at the length of the queue, since stepping a reverse iterator past the end is
    // undefined. With 25 entries the last 10 are sent, with 3 all 3, starting from the back of the
    // queue.
    const size_t newest = std::min(NewestEntries, e.EventQueue.size());
    fields.Add("arg1", Joined(e.EventQueue.rbegin(), e.EventQueue.rbegin() + static_cast<std::ptrdiff_t>(newest)));
    // Unlike the event queue, the popup stack is sent whole and in its stored order.
    fields.Add("arg2", Joined(e.PopupStack.begin(), e.PopupStack.end()));
    fields.Add("arg3", Flag(e.CurrentApplicationState.HasFocus));
    fields.Add("arg4", Flag(e.CurrentApplicationState.IsQuitting));
    fields.Add("arg5", Flag(e.CurrentApplicationState.IsPaused));
    LogEvent("crash_reported", fields);
}

void Analytics::OnUserTrackingStatus(const Tezra::Analytics::UserTrackingStatusEvent& e) {
    AnalyticsFields fields = StampedFields();
    fields.Add("context", e.IsApiAvailable ? "Available" : "Unavailable");
    fields.Add("details", ToString(e.Status));
    fields.Add("entry_point", e.EntryPoint);
    fields.Add("att_valid_condition", Flag(e.IsTriggerConditionValid));
    LogEvent("user_tracking_status", fields);
}

void Analytics::OnGmsPlayerStatsResponse(const Tezra::Analytics::GmsPlayerStatsEventArgs& e) {
    // A response without statistics logs nothing, as every field below is read from them.
    if (!e.PlayerStats) return;
    const auto& stats = *e.PlayerStats;
    AnalyticsFields fields;
    // The three probabilities are scaled to percentages, so 0.25 is sent as "25". The 28-day spend
    // is a total and goes out unscaled.
    fields.Add("ps_churn", FloatText(stats.ChurnProbability * 100.0f));
    fields.Add("ps_highspend", FloatText(stats.HighSpenderProbability * 100.0f));
    fields.Add("ps_spend", FloatText(stats.SpendProbability * 100.0f));
    fields.Add("ps_spend_next28days", FloatText(stats.TotalSpendNext28Days));
    LogEvent("gms_playerstats", fields);
}

void Analytics::OnPerformanceMonitorEvent(const Tezra::Analytics::PerformanceMonitorEvent& e) {
    // Works on a copy, because the event is const and the session and player data are added to the
    // measures it brought.
    AnalyticsFields fields = e.Info;
    SetSessionData(fields);
    SetPlayerState(fields);
    LogEvent("performance_event", fields);
}

// A shown popup carries an entry point but no source; OnPopupClosed does the reverse and adds the
// status and last event id.
void Analytics::OnPopupShown(const UI::PopupShownEvent& e) {
    Popups().LogPopupShown(PopupShownContext{.Context = e.AnalyticsPopupId,
                                             .Details = e.AnalyticsPopupState,
                                             .Description = std::string(),
                                             .EntryPoint = e.AnalyticsEntryPoint,
                                             .Source = std::nullopt,
                                             .Metadata = Metadata(e.Get())});
}

void Analytics::OnPopupClosed(const UI::PopupClosedEvent& e) {
    Popups().LogPopupClosed(PopupClosedContext{.Context = e.AnalyticsPopupId,
                                               .Details = e.AnalyticsPopupState,
                                               .Description = std::string(),
                                               .EntryPoint = std::nullopt,
                                               .Status = e.AnalyticsStatus,
                                               .Source = e.AnalyticsOrigin,
                                               .LastEventId = e.AnalyticsLastEventId,
                                               .Metadata = Metadata(e.Get())});
}

// The step goes out twice, as its number in "context" and as its enum text in "details". Without
// includeState the event starts from empty fields and skips the stamping.
void Analytics::LogFtueFunnelStep(int32_t step, bool includeState) {
    AnalyticsFields fields = includeState ? StampedFields() : AnalyticsFields();
    fields.Add("context", std::to_string(step));
    fields.Add("details", ToString(static_cast<Social::FtueFunnelStep>(step)));
    LogEvent("tutorial_step", fields);
}

void Analytics::LogFtueFunnelRejection(Social::FtueFunnelRejectType rejectType) {
    AnalyticsFields fields = StampedFields();
    fields.Add("details", ToString(rejectType));
    LogEvent("tutorial_step_reject", fields);
}

}  // namespace Brask::Tezra::Analytics::Hub

#pragma once
// The jetpack-run event's analytics: its popups, ticket spending, runs, feature access, the
// live-event start and end, and the context that tags the economy events while the player is in
// the event. The logger's own events carry, in this order, "live_ops_ids" (the event id),
// "level_type" "JetpackRun" and "event_level_attempts" (the runs started), then the player-state
// fields, then their own fields. Numbers are decimal text, times the invariant
// "MM/dd/yyyy HH:mm:ss".
//
// Made per screen or run by the factory. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "analytics/context/IAnalyticsContextService.h"
#include "analytics/core/FeatureType.h"
#include "analytics/core/PopupAnalytics.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "pet/jetpack/JetpackRunEndOfRun.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Events {
class JetpackRunEventData;
}

namespace Brask::Tezra::JetpackRun::Analytics {

class IJetpackRunAnalyticsLogger : public ::Brask::Tezra::Pet::Jetpack::IJetpackRunRunAnalytics {
public:
    virtual ~IJetpackRunAnalyticsLogger() = default;
    // Sets the event's context in the context service.
    virtual void EnterContext() = 0;
    // Clears the jetpack-run context.
    virtual void LeaveContext() = 0;
    virtual void LogPopupShown(const std::string& entryPoint, const std::string& popupName,
                               ::Brask::Tezra::Analytics::PopupSource source, int32_t ticketAmount) = 0;
    virtual void LogPopupClosed(const std::string& entryPoint, const std::string& popupName,
                                ::Brask::Tezra::Analytics::PopupSource source, int32_t ticketAmount) = 0;
    // "currency_change" of tickets spent, "JetpackRun_PlayAgain" when `isRetry`, else
    // "JetpackRun_Lobby".
    virtual void LogCurrencyChange(int32_t spentTickets, int32_t currentTicketAmount, bool isRetry) = 0;
    // "live_ops_start" at the server's now.
    virtual void LogEventStarted() = 0;
    // "live_ops_end" with the given start time.
    virtual void LogEventEnded(Runtime::DateTime timeStarted) = 0;
    virtual void LogFeatureAccessed() = 0;
    virtual void LogFeatureExited() = 0;
    // LogRunStarted and LogRunFinished come from the run's analytics.
};

class JetpackRunAnalyticsLogger final : public IJetpackRunAnalyticsLogger {
public:
    static constexpr const char* EVENT_NAME = "JetpackRun";

    // No service and not `eventData` may be null; `eventId` is the hyphenated lower-case id.
    JetpackRunAnalyticsLogger(std::shared_ptr<::Brask::Tezra::Analytics::IPopupAnalytics> popupAnalytics,
                              std::shared_ptr<::Brask::Tezra::Analytics::IAnalyticsLogger> analyticsLogger,
                              std::shared_ptr<::Brask::Tezra::Analytics::IFeatureAccessTrackingService> featureAccess,
                              std::shared_ptr<::Brask::Tezra::Events::ILiveEventAnalytics> liveEventAnalytics,
                              std::shared_ptr<::Brask::Tezra::Analytics::IPlayerStateAnalytics> playerStateAnalytics,
                              std::shared_ptr<::Brask::Tezra::Commons::ServerTime::IServerTime> serverTime,
                              std::shared_ptr<::Brask::Tezra::Events::JetpackRunEventData> eventData,
                              std::string eventId,
                              std::shared_ptr<::Brask::Tezra::Analytics::IAnalyticsContextService> contextService);

    void EnterContext() override;
    void LeaveContext() override;
    void LogPopupShown(const std::string& entryPoint, const std::string& popupName,
                       ::Brask::Tezra::Analytics::PopupSource source, int32_t ticketAmount) override;
    void LogPopupClosed(const std::string& entryPoint, const std::string& popupName,
                        ::Brask::Tezra::Analytics::PopupSource source, int32_t ticketAmount) override;
    void LogCurrencyChange(int32_t spentTickets, int32_t currentTicketAmount, bool isRetry) override;
    void LogEventStarted() override;
    void LogEventEnded(Runtime::DateTime timeStarted) override;
    void LogFeatureAccessed() override;
    void LogFeatureExited() override;
    void LogRunStarted(const std::string& customRunKey, const std::string& entryType) override;
    void LogRunFinished(const std::string& customRunKey, const std::string& entryType, int32_t score,
                        const std::string& outcome, Runtime::DateTime timeStarted,
                        const std::vector<int32_t>& gemsSpent) override;

    // "JetpackRunRespawn:{position}:{gems}" per respawn (position from 1) joined by ";"; "" for none.
    static std::string FormatGemsSpent(const std::vector<int32_t>& gemsSpent);

private:
    ::Brask::Tezra::Analytics::AnalyticsFields CreatePlayerData() const;

    std::shared_ptr<::Brask::Tezra::Analytics::IPopupAnalytics> m_popupAnalytics;
    std::shared_ptr<::Brask::Tezra::Analytics::IAnalyticsLogger> m_analyticsLogger;
    std::shared_ptr<::Brask::Tezra::Analytics::IFeatureAccessTrackingService> m_featureAccess;
    std::shared_ptr<::Brask::Tezra::Events::ILiveEventAnalytics> m_liveEventAnalytics;
    std::shared_ptr<::Brask::Tezra::Analytics::IPlayerStateAnalytics> m_playerStateAnalytics;
    std::shared_ptr<::Brask::Tezra::Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<::Brask::Tezra::Events::JetpackRunEventData> m_eventData;
    std::string m_eventId;
    std::shared_ptr<::Brask::Tezra::Analytics::IAnalyticsContextService> m_contextService;
};

struct JetpackRunAnalyticsLoggerFactory {
    // The event's saved data from the event controller and the other services from the service
    // locator. Runtime::InvalidOperationException naming the first service that cannot be had.
    static std::shared_ptr<IJetpackRunAnalyticsLogger> Create(
        const ::Brask::Tezra::Events::LiveEvent& liveEvent,
        std::shared_ptr<::Brask::Tezra::Analytics::IPopupAnalytics> popupAnalytics);
};

}  // namespace Brask::Tezra::JetpackRun::Analytics

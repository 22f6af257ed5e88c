#pragma once
// The pigs' treasure trove's analytics: "map_event_started" (handed to the logger at once), and
// "map_event_progress" and "map_event_ended" (handed over 0.1 s of game time later, in the order of
// their calls), each with context "TreasureTrove", the event id as "description", details joined by
// colons, then the session, player-state, "level_id" and "level_type" fields; and the start and
// information popups' "popup_shown" and "popup_closed".
//
// The event-run flag (a run of the event's level is going on) lives only in memory.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "player/sections/saga/SagaPersistentData.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Analytics {
class AnalyticsFields;
class IAnalyticsLogger;
class IPlayerStateAnalytics;
class IPopupAnalytics;
class ISessionAnalytics;
}  // namespace Brask::Tezra::Analytics
namespace Brask::Tezra::Levels {
class ILevelInfoProvider;
}

namespace Brask::Tezra::Saga::TreasureTrove {

class PigsTreasureTroveAnalytics {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<Analytics::IAnalyticsLogger>, std::shared_ptr<Analytics::ISessionAnalytics>,
                   std::shared_ptr<Analytics::IPlayerStateAnalytics>, std::shared_ptr<Levels::ILevelInfoProvider>>;

    static constexpr const char* EventName = "TreasureTrove";
    static constexpr const char* EventStartContext = "TreasureTroveStart";
    static constexpr const char* EventInfoContext = "TreasureTroveInfo";
    static constexpr const char* EntryPoint = "Saga";
    static constexpr float DelayedRecordSeconds = 0.1f;

    PigsTreasureTroveAnalytics(std::shared_ptr<Analytics::IAnalyticsLogger> analyticsLogger,
                               std::shared_ptr<Analytics::ISessionAnalytics> sessionAnalytics,
                               std::shared_ptr<Analytics::IPlayerStateAnalytics> playerStateAnalytics,
                               std::shared_ptr<Levels::ILevelInfoProvider> levelInfoProvider);

    void SetEventRunActive(bool active) { m_eventRunActive = active; }
    bool IsEventRunActive() const { return m_eventRunActive; }
    // "TreasureTrove" while the event-run flag is set, else "".
    std::string GetRelevantEventStateAnalytics() const;

    void LogEventStarted(int32_t eventId, int32_t eventDurationSeconds, int32_t distanceFromReward,
                         int32_t totalLevelsInEvent, int32_t currentPlayerLevel);
    void LogEventProgress(int32_t eventId, int32_t levelProgress, int32_t distanceFromReward,
                          int32_t totalRewardDistance, int32_t currentPlayerLevel);
    // The details begin with the seconds left rounded up (negative after the end time).
    void LogEventEnded(int32_t eventId, Runtime::TimeSpan timeLeft, int32_t eventActionCount,
                       PigsTreasureTroveEventAction endAction, int32_t currentPlayerLevel);
    void LogEventStartPopupShown();
    void LogEventStartPopupClosed();
    void LogInfoPopupShown();
    void LogInfoPopupClosed();

private:
    void Complete(Analytics::AnalyticsFields& fields, int32_t currentPlayerLevel);
    void SendLater(const std::string& eventName, Analytics::AnalyticsFields fields);
    void LogPopupShown(const char* context);
    void LogPopupClosed(const char* context);

    std::shared_ptr<Analytics::IAnalyticsLogger> m_analyticsLogger;
    std::shared_ptr<Analytics::ISessionAnalytics> m_sessionAnalytics;
    std::shared_ptr<Analytics::IPlayerStateAnalytics> m_playerStateAnalytics;
    std::shared_ptr<Levels::ILevelInfoProvider> m_levelInfoProvider;
    std::shared_ptr<Analytics::IPopupAnalytics> m_popupAnalytics;
    bool m_eventRunActive = false;
};

}  // namespace Brask::Tezra::Saga::TreasureTrove

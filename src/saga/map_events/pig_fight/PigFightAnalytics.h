#pragma once
// The pig fight's analytics: "map_event_started", "map_event_progress", "map_event_goal_progress"
// and "map_event_ended" (context "PigFight", the event id as "description", details joined by
// colons, then the session, player-state, "level_id" and "level_type" fields), each handed to the
// logger at the end of the frame in which it was logged, so that one frame's records leave in
// their order; and the event info popup's "popup_shown" and "popup_closed". It also gives the
// event's state texts that the map event hub collects for the player-state fields.
//
// The event-run flag (a run of the event's level is going on) lives only in memory: after a
// restart it is clear until the next event starts.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "runtime/time/TimeSpan.h"
#include "saga/map_events/pig_fight/PigFightControllerServices.h"
#include "saga/map_events/pig_fight/PigFightQuests.h"
#include "saga/map_events/pig_fight/PigFightEventOutcome.h"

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

namespace Brask::Tezra::Saga {

class PigFightAnalytics final : public PigFight::IPigFightAnalytics {
public:
    using EventGoalEntryStats = PigFight::EventGoalEntryStats;
    using Dependencies =
        std::tuple<std::shared_ptr<Analytics::IAnalyticsLogger>, std::shared_ptr<Analytics::ISessionAnalytics>,
                   std::shared_ptr<Analytics::IPlayerStateAnalytics>, std::shared_ptr<Levels::ILevelInfoProvider>>;

    static constexpr const char* EventName = "PigFight";
    static constexpr const char* EntryPoint = "Saga";

    PigFightAnalytics(std::shared_ptr<Analytics::IAnalyticsLogger> analyticsLogger,
                      std::shared_ptr<Analytics::ISessionAnalytics> sessionAnalytics,
                      std::shared_ptr<Analytics::IPlayerStateAnalytics> playerStateAnalytics,
                      std::shared_ptr<Levels::ILevelInfoProvider> levelInfoProvider);

    void SetEventRunActive(bool active) { m_eventRunActive = active; }
    // "PigFight:<level>:<current quest>:<total quests>".
    std::string GetActiveEventStateAnalytics(int32_t levelId, int32_t currentQuestNumber, int32_t totalQuests) const;
    // "PigFight" while the event-run flag is set, else "".
    std::string GetRelevantEventStateAnalytics() const;

    void LogEventStarted(int32_t eventId, int32_t eventDurationSeconds, int32_t currentQuest, int32_t totalQuests,
                         int32_t currentPlayerLevel);
    void LogEventProgress(int32_t eventId, int32_t changeInDistance, int32_t currentDistance, int32_t maxDistance,
                          int32_t currentPlayerLevel);
    // Nothing is logged without an entry (the quest had been completed already).
    void LogEventGoalProgress(int32_t eventId, int32_t currentPlayerLevel,
                              const std::optional<EventGoalEntryStats>& eventGoalEntry) override;
    // The details begin with the seconds left rounded up (negative after the end time).
    void LogEventEnded(int32_t eventId, Runtime::TimeSpan timeLeft, PigFightEventOutcome outcome, int32_t progressMade,
                       int32_t currentPlayerLevel);
    void LogInfoPopupShown() override;
    void LogInfoPopupClosed(const std::string& popupStatus) override;

private:
    void Send(const std::string& eventName, Analytics::AnalyticsFields fields, int32_t currentPlayerLevel);

    std::shared_ptr<Analytics::IAnalyticsLogger> m_analyticsLogger;
    std::shared_ptr<Analytics::ISessionAnalytics> m_sessionAnalytics;
    std::shared_ptr<Analytics::IPlayerStateAnalytics> m_playerStateAnalytics;
    std::shared_ptr<Levels::ILevelInfoProvider> m_levelInfoProvider;
    std::shared_ptr<Analytics::IPopupAnalytics> m_popupAnalytics;
    bool m_eventRunActive = false;
};

}  // namespace Brask::Tezra::Saga

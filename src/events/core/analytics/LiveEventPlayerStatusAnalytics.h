#pragma once
// "player_live_ops_status": the ids of the running live events ("active_live_ops") and of those the
// player may take part in ("eligible_live_ops"), each list followed by a "," and the ids of the
// player's clan events (the eligible list only while the player is in a clan). The separating
// comma is written even when a side is empty.
//
// Built for one report: the running events and the player status are taken at construction.
// Main thread only.

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "events/core/eligibility/LiveEventEligibilityHandler.h"
#include "events/core/eligibility/PlayerStatus.h"
#include "game/orchestration/ports/events/BossSwapPorts.h"

namespace Brask::Tezra::Events {

class LiveEventPlayerStatusAnalytics {
public:
    static constexpr const char* PLAYER_STATUS_EVENT_NAME = "player_live_ops_status";
    static constexpr const char* ACTIVE_EVENTS_FIELD = "active_live_ops";
    static constexpr const char* ELIGIBLE_EVENTS_FIELD = "eligible_live_ops";

    // No service may be null; the running events are read from `eventFetcher` once, here.
    LiveEventPlayerStatusAnalytics(std::shared_ptr<Analytics::IAnalyticsLogger> analyticsLogger,
                                   std::shared_ptr<Analytics::ISessionAnalytics> sessionAnalytics,
                                   std::shared_ptr<Analytics::IPlayerStateAnalytics> playerStateAnalytics,
                                   std::shared_ptr<BossSwapPorts::IRunningEventFetcher> eventFetcher,
                                   std::shared_ptr<ILiveEventEligibilityHandler> eligibilityHandler,
                                   PlayerStatus playerStatusContainer);

    // Logs the report: the two lists, then the session fields, then the player-state fields.
    void SendEvent();
    // The running events' ids with the clan events.
    std::string GetActiveEventIds() const;
    // The ids of the running events whose kind the player is eligible for, in order, with the clan
    // events only while the player is in a clan.
    std::string GetEligibleEventIds() const;

private:
    std::string JoinIds(const std::vector<BossSwapPorts::LiveEventPtr>& events, bool withClanEvents) const;

    std::shared_ptr<Analytics::IAnalyticsLogger> m_analyticsLogger;
    std::shared_ptr<Analytics::ISessionAnalytics> m_sessionAnalytics;
    std::shared_ptr<Analytics::IPlayerStateAnalytics> m_playerStateAnalytics;
    std::shared_ptr<ILiveEventEligibilityHandler> m_eligibilityHandler;
    std::vector<BossSwapPorts::LiveEventPtr> m_activeEvents;
    PlayerStatus m_playerStatusContainer;
};

}  // namespace Brask::Tezra::Events

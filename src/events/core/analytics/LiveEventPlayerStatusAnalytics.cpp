/*
 * Builds two id lists from one snapshot of the running events and sends them as a single report.
 * The constructor fills the snapshot, both getters join ids through JoinIds, and SendEvent puts
 * the results into one field set that passes through the session and player-state services before
 * it is logged.
 */
#include "events/core/analytics/LiveEventPlayerStatusAnalytics.h"

#include <utility>

#include "server/model/events/Event.h"

namespace Brask::Tezra::Events {

// The fetcher is used only for this one read and is not kept, so events that start or end later do
// not change the report.
LiveEventPlayerStatusAnalytics::LiveEventPlayerStatusAnalytics(
    std::shared_ptr<Analytics::IAnalyticsLogger> analyticsLogger,
    std::shared_ptr<Analytics::ISessionAnalytics> sessionAnalytics,
    std::shared_ptr<Analytics::IPlayerStateAnalytics> playerStateAnalytics,
    std::shared_ptr<BossSwapPorts::IRunningEventFetcher> eventFetcher,
    std::shared_ptr<ILiveEventEligibilityHandler> eligibilityHandler, PlayerStatus playerStatusContainer)
    : m_analyticsLogger(std::move(analyticsLogger)),
      m_sessionAnalytics(std::move(sessionAnalytics)),
      m_playerStateAnalytics(std::move(playerStateAnalytics)),
      m_eligibilityHandler(std::move(eligibilityHandler)),
      m_activeEvents(eventFetcher->GetRunningEvents()),
      m_playerStatusContainer(std::move(playerStatusContainer)) {}

std::string LiveEventPlayerStatusAnalytics::JoinIds(const std::vector<BossSwapPorts::LiveEventPtr>& events,
                                                    bool withClanEvents) const {
    std::string ids;
    bool first = true;
    for (const BossSwapPorts::LiveEventPtr& event : events) {
        if (!first) ids += ',';
        ids += event->Id().ToString();
        first = false;
    }
    if (!withClanEvents) return ids;
    // Events a and b with clan event c give "a,b,c"; with no clan events the result is "a,b,", and
    // with only c it is ",c".
    ids += ',';
    if (const PlayerStatus::IdList& clanEvents = m_playerStatusContainer.ClanEventsIds) {
        // The separating comma is already written, so the flag starts over to keep the first clan
        // id from getting a second one.
        first = true;
        for (const std::string& id : *clanEvents) {
            if (!first) ids += ',';
            ids += id;
            first = false;
        }
    }
    return ids;
}

std::string LiveEventPlayerStatusAnalytics::GetActiveEventIds() const { return JoinIds(m_activeEvents, true); }

std::string LiveEventPlayerStatusAnalytics::GetEligibleEventIds() const {
    std::vector<BossSwapPorts::LiveEventPtr> eligible;
    for (const BossSwapPorts::LiveEventPtr& event : m_activeEvents)
        if (m_eligibilityHandler->IsEligible(event->Type)) eligible.push_back(event);
    // Outside a clan the flag is false, which drops the separating comma as well as the clan ids.
    return JoinIds(eligible, m_playerStatusContainer.IsInAClan);
}

void LiveEventPlayerStatusAnalytics::SendEvent() {
    Analytics::AnalyticsFields fields;
    fields.Add(ACTIVE_EVENTS_FIELD, GetActiveEventIds());
    fields.Add(ELIGIBLE_EVENTS_FIELD, GetEligibleEventIds());
    // Both services work on the same field set, so they have to run before LogEvent for their
    // fields to be in the report.
    m_sessionAnalytics->SetSessionData(fields);
    m_playerStateAnalytics->SetPlayerState(fields);
    m_analyticsLogger->LogEvent(PLAYER_STATUS_EVENT_NAME, fields);
}

}  // namespace Brask::Tezra::Events

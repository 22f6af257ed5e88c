/*
 * Thin adapters that pass the score tournament's and the bootcamp's requests on to the events
 * code, keeping no state but the analytics service.
 */
#include "events/core/daily_challenge/ScoreTournamentRuns.h"

#include "competitive/bootcamp/DailyScoreChallengeStateInfo.h"
#include "events/core/gameplay/EventDefinitionExtensions.h"

namespace Brask::Tezra::Events {

std::shared_ptr<const EventDefinition> ScoreTournamentRuns::ToEventDefinition(
    const GameServer::Common::Models::Shared::RunSettings& runSettings, const std::string& eventId) const {
    return EventDefinitionExtensions::ToEventDefinition(runSettings, eventId);
}

std::shared_ptr<const ::StateInfo> ScoreTournamentRuns::LobbyStateInfo(
    Competitive::ScoreTournamentStartScreenType startScreen) const {
    // Each call builds a new object; the null stands for the tournament data.
    return std::make_shared<Competitive::DailyScoreChallengeStateInfo>(nullptr, startScreen);
}

void BootcampLiveEventIds::SetLiveEventIds(Analytics::AnalyticsFields& fields) {
    // Without an analytics service the fields are left as they were.
    if (m_analytics) m_analytics->SetLiveEventIds(fields, FeatureUnlock::FeatureUnlock::AquilorsBootcamp);
}

}  // namespace Brask::Tezra::Events

#pragma once
// The live events' side of the score tournament's runs: the run recipe from the server's run
// settings and the lobby's state information (without tournament data); and the ids of the
// bootcamp's running live events for its analytics.

#include <memory>
#include <tuple>
#include <utility>

#include "competitive/ports/events/BootcampLiveEventIds.h"
#include "competitive/ports/events/ScoreTournamentRuns.h"
#include "events/core/analytics/LiveEventAnalytics.h"

namespace Brask::Tezra::Events {

class ScoreTournamentRuns final : public Competitive::IScoreTournamentRuns {
public:
    std::shared_ptr<const EventDefinition> ToEventDefinition(
        const GameServer::Common::Models::Shared::RunSettings& runSettings, const std::string& eventId) const override;
    std::shared_ptr<const ::StateInfo> LobbyStateInfo(
        Competitive::ScoreTournamentStartScreenType startScreen) const override;
};

// The bootcamp analytics' live-event ids: the running events of the bootcamp feature.
class BootcampLiveEventIds final : public Competitive::IBootcampLiveEventIds {
public:
    using Dependencies = std::tuple<std::shared_ptr<LiveEventAnalytics>>;
    explicit BootcampLiveEventIds(std::shared_ptr<LiveEventAnalytics> analytics) : m_analytics(std::move(analytics)) {}
    void SetLiveEventIds(Analytics::AnalyticsFields& fields) override;

private:
    std::shared_ptr<LiveEventAnalytics> m_analytics;
};

}  // namespace Brask::Tezra::Events

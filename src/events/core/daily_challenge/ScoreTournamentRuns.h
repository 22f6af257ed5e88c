#pragma once
// The live events' side of the score tournament's runs: the run recipe from the server's run
// settings and the lobby's state information (without tournament data).

#include "competitive/ports/events/ScoreTournamentRuns.h"

namespace Brask::Tezra::Events {

class ScoreTournamentRuns final : public Competitive::IScoreTournamentRuns {
public:
    std::shared_ptr<const EventDefinition> ToEventDefinition(
        const GameServer::Common::Models::Shared::RunSettings& runSettings, const std::string& eventId) const override;
    std::shared_ptr<const ::StateInfo> LobbyStateInfo(
        Competitive::ScoreTournamentStartScreenType startScreen) const override;
};

}  // namespace Brask::Tezra::Events

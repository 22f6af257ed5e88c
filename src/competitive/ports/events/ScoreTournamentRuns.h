#pragma once
// What the score tournament's runs take from the live events: the run recipe made from the game
// server's run settings, and the state request that opens the daily score challenge's lobby when
// the player leaves a run. The live events implement it; the tournament controller uses it.

#include <memory>
#include <string>

#include "competitive/aquilor/DailyScoreChallengeLauncher.h"
#include "player/sections/events/core/config/EventDefinition.h"
#include "server/model/runs/RunSettings.h"

class StateInfo;

namespace Brask::Tezra::Competitive {

class IScoreTournamentRuns {
public:
    virtual ~IScoreTournamentRuns() = default;

    // The recipe of a run of the event `eventId` with these settings.
    virtual std::shared_ptr<const Events::EventDefinition> ToEventDefinition(
        const GameServer::Common::Models::Shared::RunSettings& runSettings, const std::string& eventId) const = 0;
    // The state information of the lobby, without tournament data, opening on `startScreen`.
    virtual std::shared_ptr<const ::StateInfo> LobbyStateInfo(ScoreTournamentStartScreenType startScreen) const = 0;
};

}  // namespace Brask::Tezra::Competitive

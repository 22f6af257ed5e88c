#pragma once
// Where the backend session controller hands the live events the game server scheduled for the
// player. The live-events core implements it; until it does, a stand-in answers
// (backend/session/BackendSessionStandIns.h).

#include <vector>

#include "server/model/events/Event.h"

namespace Brask::Tezra::Events {

class IServerEventProvider {
public:
    virtual ~IServerEventProvider() = default;
    virtual void SetActiveEvents(std::vector<GameServer::Common::Models::Events::Event> events) = 0;
};

}  // namespace Brask::Tezra::Events

#pragma once
// Whether a tower-climb event can be played now, as the live events' play badge asks it. The
// tower-climb event brings the rule when it is built; until then this factory answers "cannot
// play" for every event, so no badge lights for a climb.
//
// Main thread only.

#include <memory>

#include "server/model/events/Event.h"

namespace Brask::Tezra::Player {
class IPlayerUnlockedBirds;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Events {
class EventController;
}
namespace Brask::Tezra::Events::GameplayEvent {
class ICanPlayEventEvaluator;
}

namespace Brask::Tezra::PowerGrind {

class PowerGrindEventEvaluatorFactory {
public:
    PowerGrindEventEvaluatorFactory(std::shared_ptr<Events::EventController> eventController,
                                    std::shared_ptr<Player::IPlayerUnlockedBirds> playerUnlockedBirds,
                                    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime);
    virtual ~PowerGrindEventEvaluatorFactory() = default;

    virtual std::shared_ptr<Events::GameplayEvent::ICanPlayEventEvaluator> Create(
        const GameServer::Common::Models::Events::Event& event);

private:
    std::shared_ptr<Events::EventController> m_eventController;
    std::shared_ptr<Player::IPlayerUnlockedBirds> m_playerUnlockedBirds;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
};

}  // namespace Brask::Tezra::PowerGrind

#include "events/tower_climb/PowerGrindEventEvaluatorFactory.h"

#include "events/content/gameplay_event/CanPlayEventEvaluators.h"

namespace Brask::Tezra::PowerGrind {

PowerGrindEventEvaluatorFactory::PowerGrindEventEvaluatorFactory(
    std::shared_ptr<Events::EventController> eventController,
    std::shared_ptr<Player::IPlayerUnlockedBirds> playerUnlockedBirds,
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime)
    : m_eventController(std::move(eventController)),
      m_playerUnlockedBirds(std::move(playerUnlockedBirds)),
      m_serverTime(std::move(serverTime)) {}

std::shared_ptr<Events::GameplayEvent::ICanPlayEventEvaluator> PowerGrindEventEvaluatorFactory::Create(
    const GameServer::Common::Models::Events::Event&) {
    return std::make_shared<Events::GameplayEvent::CannotPlayEventEvaluator>();
}

}  // namespace Brask::Tezra::PowerGrind

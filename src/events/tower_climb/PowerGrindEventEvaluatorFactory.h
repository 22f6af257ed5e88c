#pragma once
// Whether a tower-climb event can be played now, as the live events' play badge asks it: an
// evaluator over the event's shared data, a progression controller and the bird states. The badge
// state controller and the reward multiplier are the session's (the service lookup's unless given).
// An event that is no tower climb, or a missing multiplier (logged), cannot be played.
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

class PowerGrindNotificationBadgeStateController;
class PowerGrindRewardMultiplier;

class PowerGrindEventEvaluatorFactory {
public:
    PowerGrindEventEvaluatorFactory(
        std::shared_ptr<Events::EventController> eventController,
        std::shared_ptr<Player::IPlayerUnlockedBirds> playerUnlockedBirds,
        std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
        std::shared_ptr<PowerGrindNotificationBadgeStateController> badgeStateController = nullptr,
        std::shared_ptr<PowerGrindRewardMultiplier> rewardMultiplier = nullptr);
    virtual ~PowerGrindEventEvaluatorFactory() = default;

    virtual std::shared_ptr<Events::GameplayEvent::ICanPlayEventEvaluator> Create(
        const GameServer::Common::Models::Events::Event& event);

private:
    std::shared_ptr<Events::EventController> m_eventController;
    std::shared_ptr<Player::IPlayerUnlockedBirds> m_playerUnlockedBirds;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<PowerGrindNotificationBadgeStateController> m_badgeStateController;
    std::shared_ptr<PowerGrindRewardMultiplier> m_rewardMultiplier;
};

}  // namespace Brask::Tezra::PowerGrind

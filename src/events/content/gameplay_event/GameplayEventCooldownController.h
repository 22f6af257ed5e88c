#pragma once
// The play cooldown of a gameplay event: set when a level starts from the hub and again when a
// run is left without a win. The event's badge is scheduled to light up again when it ends.
//
// Main thread only.

#include <memory>

#include "server/model/events/Event.h"
#include "server/model/events/GameplayEventConfigurations.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Events {
class EventController;
class IGameplayChallengeEventData;
}  // namespace Brask::Tezra::Events

namespace Brask::Tezra::Events::GameplayEvent {

class GameplayEventCooldownController {
public:
    GameplayEventCooldownController(std::shared_ptr<EventController> eventController,
                                    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime);
    virtual ~GameplayEventCooldownController() = default;

    // PlayCooldown = now + the configuration's PlayCooldownInSeconds; the event's notifications
    // are replaced by one at that date.
    virtual void SetPlayCooldownForEvent(const GameServer::Common::Models::Events::TypedEvent<
                                             GameServer::Common::Models::Events::GameplayEventConfiguration>& event,
                                         IGameplayChallengeEventData& data);

private:
    std::shared_ptr<EventController> m_eventController;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
};

}  // namespace Brask::Tezra::Events::GameplayEvent

#pragma once
// Where the backend session controller hands the live events the game server scheduled for the
// player, and where the scheduled-events refresh asks how old that list is. The live-events core
// implements it (its server event source).

#include <cstdint>
#include <vector>

#include "runtime/tasks/Fwd.h"
#include "server/model/events/Event.h"

namespace Brask::Tezra::Events {

class IServerEventProvider {
public:
    virtual ~IServerEventProvider() = default;
    // Makes `events` the active server events, stores them and raises the source's update; the
    // task is that of the update's last subscriber.
    virtual Runtime::Task<void> SetActiveEvents(std::vector<GameServer::Common::Models::Events::Event> events) = 0;
    // Whole hours (halves to even) since the last SetActiveEvents of this launch; the hours since
    // year 1 before the first.
    virtual int32_t GetHoursSinceLastRefresh() = 0;
};

}  // namespace Brask::Tezra::Events

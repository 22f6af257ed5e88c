#pragma once
// The device scheduled a local live event.

#include <string>

#include "server/model/events/EventType.h"

namespace Brask::Tezra::Events {

struct LocalEventScheduledEventArgs {
    GameServer::Common::Models::Events::EventType ScheduledEventType{};
    std::string Source;
};

}  // namespace Brask::Tezra::Events

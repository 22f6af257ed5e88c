#pragma once
// The game server's answer with the scheduled live events.

#include <vector>

#include "runtime/json/JsonFwd.h"
#include "server/model/events/Event.h"

namespace Brask::Tezra::GameServer::Common::Http::Events {

struct ScheduledEventsResponse {
    std::vector<Models::Events::Event> ScheduledEvents;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ScheduledEvents", s.ScheduledEvents);
    }
};
TEZRA_JSON_RECORD(ScheduledEventsResponse);

}  // namespace Brask::Tezra::GameServer::Common::Http::Events

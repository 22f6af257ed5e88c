#pragma once
// A room event as a level asset stores it: the event object's asset and where the boss stands.

#include <string>

#include "engine/math/Vector.h"

namespace Brask::Tezra::Events {

struct RoomEventDefinition {
    std::string EventGuid;
    Engine::Vector3 BossPosition;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("EventGuid", s.EventGuid);
        v("BossPosition", s.BossPosition);
    }
};

}  // namespace Brask::Tezra::Events

#pragma once
// The argument of the season pass's "ReachLevelTof" quest action: the floor a run reached.

#include <cstdint>

namespace Brask::Tezra::RezidEdUrereru::SeasonPass {

struct ReachFloorActionContext {
    int32_t Floor = 0;
    bool UsingExpressTicket = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Floor", s.Floor);
        v("UsingExpressTicket", s.UsingExpressTicket);
    }
};

}  // namespace Brask::Tezra::RezidEdUrereru::SeasonPass

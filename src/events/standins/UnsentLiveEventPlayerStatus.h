#pragma once
// The live-event player status analytics until the live events replace it: there is no player
// status factory yet, so no status is built and nothing is sent.

#include <tuple>

#include "player/ports/events/LiveEventPlayerStatus.h"

namespace Brask::Tezra::Events {

class UnsentLiveEventPlayerStatus final : public ILiveEventPlayerStatusAnalytics {
public:
    using Interfaces = std::tuple<ILiveEventPlayerStatusAnalytics>;
    void SendPlayerStatus(const ::PlayerData&) override {}
};

}  // namespace Brask::Tezra::Events

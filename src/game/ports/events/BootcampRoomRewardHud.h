#pragma once
// The score event's room reward display on the HUD (one reward slot per room, following the room
// events) and the coin-rush rule that makes its coins glow. The live-event panels own the display;
// until they are built the HUD talks to whatever component on its room-reward object implements
// this.
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <vector>

namespace Brask::Tezra::Events {

class IGUIBootcampRoomRewardHud {
public:
    virtual ~IGUIBootcampRoomRewardHud() = default;
    // `roomRewards`: one reward per room in room order (empty when the run has none);
    // `coinsGlow`: coin rush is on for this run.
    virtual void Init(int32_t roomsClaimed, const std::vector<int32_t>& roomRewards, bool coinsGlow) = 0;
};

struct CoinRushMultiplierEvaluationHelper {
    // A multiplier of 1 or none leaves the coins as they are.
    static bool IsCoinRushActive(std::optional<int32_t> multiplier) {
        return multiplier.has_value() && *multiplier > 1;
    }
};

}  // namespace Brask::Tezra::Events

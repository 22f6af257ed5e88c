#pragma once
// The pet bird's current state from the server's timestamps and the feeding
// rules of its level, and whether it lends its score multiplier. All times
// are UTC. Stateless.

#include <cstdint>
#include <optional>

#include "runtime/time/DateTime.h"
#include "server/model/hatchlings/HatchlingState.h"

namespace Brask::Tezra::GameServer::Common::Models::Hatchlings {

struct PlayerHatchlingResponse;

class HatchlingStateHelper {
public:
    using DateTime = Runtime::DateTime;
    using OptionalTime = std::optional<DateTime>;
    using Level = Configs::HatchlingLevel;

    // None for an absent hatchling.
    static HatchlingState GetHatchlingState(const PlayerHatchlingResponse* hatchling, DateTime now);
    // No level below level 1, and none beyond the configured levels.
    static const Level* GetHatchlingLevel(const PlayerHatchlingResponse& hatchling,
                                          const Configs::HatchlingConfiguration& config);

    static bool IsHatching(const PlayerHatchlingResponse& hatchling, DateTime now);
    static bool IsHatchable(const PlayerHatchlingResponse& hatchling, DateTime now);
    static bool IsDead(const PlayerHatchlingResponse& hatchling, DateTime now);
    static bool IsDying(const PlayerHatchlingResponse& hatchling);
    static bool IsFed(const PlayerHatchlingResponse& hatchling, OptionalTime now, const Level* level,
                      OptionalTime timeTillHunger);
    static bool IsHungry(const PlayerHatchlingResponse& hatchling, DateTime now, const Level* level,
                         OptionalTime timeTillHunger, OptionalTime timeTillSadness);
    static bool IsSad(const PlayerHatchlingResponse& hatchling, DateTime now, const Level* level,
                      OptionalTime timeTillSadness);
    static bool IsActive(const PlayerHatchlingResponse& hatchling, DateTime now);

    static bool CanGiveScoreMultiplier(const PlayerHatchlingResponse& hatchling, DateTime now);
    static bool CanGiveScoreMultiplier(int32_t hatchlingLevel, HatchlingState hatchlingState);
    // 0 for an absent hatchling or one that does not lend it.
    static int32_t GetHatchlingScoreMultiplier(const PlayerHatchlingResponse* hatchling, DateTime now);
};

}  // namespace Brask::Tezra::GameServer::Common::Models::Hatchlings

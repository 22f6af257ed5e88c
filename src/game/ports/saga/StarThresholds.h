#pragma once
// The saga map configuration's star thresholds per level (the saga map builds on the game
// module): declared here, implemented there and put into the service locator (none: no level has
// thresholds of its own).

#include <cstdint>
#include <optional>
#include <vector>

namespace Brask::Tezra::Saga {

class IStarThresholds {
public:
    virtual ~IStarThresholds() = default;
    // The thresholds of the level, when the configuration defines them.
    virtual std::optional<std::vector<int32_t>> TryGetStarThresholds(int32_t totalLevelNumber) = 0;
};

}  // namespace Brask::Tezra::Saga

#pragma once
// One source of saga-level pickups. Level numbers are total level numbers, counted from 1 over
// all chapters in catalogue order. Main thread only.

#include <cstdint>
#include <optional>

#include "player/sections/saga/ILevelResources.h"

namespace Brask::Tezra::Saga {

class ILevelPickupProvider {
public:
    virtual ~ILevelPickupProvider() = default;
    // The source's pickup for the level, or none.
    virtual std::optional<Levels::LevelPickup> TryGet(int32_t level) = 0;
};

}  // namespace Brask::Tezra::Saga

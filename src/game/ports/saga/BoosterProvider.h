#pragma once
// The pre-run boosters of the coming run (granted by the saga map's winning streak), as the room
// construction and the level objects ask for them. Declared here for the saga map events,
// which implement the provider and bind it in the container; without one no booster is
// available.

#include <vector>

#include "player/sections/saga/config/Booster.h"

namespace Brask::Tezra::Saga {

class IBoosterProvider {
public:
    virtual ~IBoosterProvider() = default;
    // The booster is among GetAvailableBoosters.
    virtual bool IsAvailable(Booster requestedBooster) = 0;
    // The streak is enabled and unlocked by the player's newest unlocked level.
    virtual bool HasAccessToFeature() = 0;
    // The boosters of the current run's room, in the configured order; empty outside the first
    // room of a saga level never completed.
    virtual std::vector<Booster> GetAvailableBoosters() = 0;
    // The configured list, by streak step.
    virtual std::vector<Booster> GetAllBoosters() = 0;
};

}  // namespace Brask::Tezra::Saga

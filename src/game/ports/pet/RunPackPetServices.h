#pragma once
// What the run's gift packs ask of the hatchling pet (above the game module): whether
// today's daily food keeps food out of runs, and the food entry a run may hand out. The pet
// implements them; without them a run offers no food.
//
// Main thread only.

#include <optional>

#include "server/model/hatchlings/HatchlingState.h"

namespace Brask::Tezra::Pet {

class IHatchlingRunFood {
public:
    virtual ~IHatchlingRunFood() = default;
    // The daily food's DisableFoodGiveaway.
    virtual bool IsFoodGiveawayDisabled() const = 0;
};

class IRunFoodController {
public:
    virtual ~IRunFoodController() = default;
    // The food entry of that source, if there is one.
    virtual std::optional<GameServer::Common::Models::Hatchlings::HatchlingDailyFoodEntry> GetFoodEntry(
        GameServer::Common::Models::Hatchlings::HatchlingFoodSource source) = 0;
};

}  // namespace Brask::Tezra::Pet

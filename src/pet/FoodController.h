#pragma once
// Today's daily food of the hatchling, as the features that give food as a reward read it. The
// hatchling's food controller implements it.
//
// Main thread only.

#include <optional>
#include <vector>

#include "server/model/hatchlings/HatchlingRequests.h"
#include "server/model/hatchlings/HatchlingState.h"

namespace Brask::Tezra::Pet {

class IFoodController {
public:
    using DailyFoodList = GameServer::Common::Http::Hatchlings::HatchlingDailyFoodResponse;
    using FoodEntry = GameServer::Common::Models::Hatchlings::HatchlingDailyFoodEntry;
    using FoodSource = GameServer::Common::Models::Hatchlings::HatchlingFoodSource;

    virtual ~IFoodController() = default;
    // Today's daily food list, or nothing.
    virtual std::optional<DailyFoodList> DailyFood() const = 0;
    // Every unclaimed entry of the source in list order; empty without a daily list.
    virtual std::vector<FoodEntry> GetAllFoodBySource(FoodSource source) const = 0;
    // The first unclaimed entry of the source, or nothing (also without a daily list).
    virtual std::optional<FoodEntry> GetFoodBySource(FoodSource source) const = 0;
};

}  // namespace Brask::Tezra::Pet

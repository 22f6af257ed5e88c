#pragma once
// What the gachas use of the hatchling's daily food: the connection check before food is handed
// out, today's food list and the food of one source. Owned by the hatchling pet subsystem, which
// uses the reward model; declared here in the owner's namespace. The composition root binds it in
// the service locator (a stand-in that has no daily food until the pet builds its controller).
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/tasks/Task.h"
#include "server/model/hatchlings/HatchlingRequests.h"

namespace Brask::Tezra::Hatchling {

using DailyFood = GameServer::Common::Models::Hatchlings::HatchlingDailyFoodResponse;
using DailyFoodEntry = GameServer::Common::Models::Hatchlings::HatchlingDailyFoodEntry;
using FoodSource = GameServer::Common::Models::Configs::HatchlingFoodSource;

class IFoodController {
public:
    virtual ~IFoodController() = default;
    // Completes when the check has; a missing connection faults the task.
    virtual Runtime::Task<void> CheckInternetConnection() = 0;
    // Today's daily food; none when there is none.
    virtual std::optional<DailyFood> TodaysFood() const = 0;
    // Today's unclaimed and total amounts of one source (0 without food data).
    virtual int32_t GetAvailableFoodAmount(FoodSource source) const = 0;
    virtual int32_t GetTotalFoodAmount(FoodSource source) const = 0;
    // Today's unclaimed entries of the source, taken in order until their amounts add up to at
    // least `amount`; `found` is the sum of their amounts (0 without food data).
    virtual std::vector<DailyFoodEntry> GetFoodBySource(FoodSource source, int32_t amount, int32_t& found) = 0;
};

}  // namespace Brask::Tezra::Hatchling

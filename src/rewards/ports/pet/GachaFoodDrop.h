#pragma once
// The food controller as a shop chest reads it when it adds pet food to its cards: the internet
// check, today's food list and the pick of today's entries of one source. Owned by the hatchling
// pet subsystem, which implements it with its food controller.
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/tasks/Fwd.h"
#include "server/model/common/HatchlingConfiguration.h"
#include "server/model/hatchlings/HatchlingRequests.h"
#include "server/model/hatchlings/HatchlingState.h"

namespace Brask::Tezra::Hatchling {

class IGachaFoodDrop {
public:
    virtual ~IGachaFoodDrop() = default;
    // Completes when the check has ended; a failed check faults the task.
    virtual Runtime::Task<void> CheckInternetConnection() = 0;
    // Today's food list; none when there is no food data.
    virtual std::optional<GameServer::Common::Http::Hatchlings::HatchlingDailyFoodResponse> DailyFood() = 0;
    // Today's entries of `source`, taken in order until their amounts add up to at least
    // `requestedAmount`; `returnedAmount` is the sum of their amounts. Nothing and 0 without food
    // data or for a request below 1.
    virtual std::vector<GameServer::Common::Models::Hatchlings::HatchlingDailyFoodEntry> GetFoodBySource(
        GameServer::Common::Models::Configs::HatchlingFoodSource source, int32_t requestedAmount,
        int32_t& returnedAmount) = 0;
};

}  // namespace Brask::Tezra::Hatchling

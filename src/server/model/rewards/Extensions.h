#pragma once
// Amounts of a reward kind in a list of items that carry a Type and a
// Quantity (the season-shop items). Thread-safe, no state.

#include <cstdint>
#include <limits>

#include "runtime/Exception.h"
#include "server/model/rewards/RewardType.h"

namespace Brask::Tezra::GameServer::Common::Models::Shared {

class Extensions {
public:
    // The sum of Quantity over the items of that Type; 0 when none is.
    // OverflowException when the sum leaves the 32-bit range.
    template <class Items>
    static int32_t GetAmountOf(const Items& items, Rewards::RewardType type) {
        int64_t sum = 0;
        for (const auto& item : items) {
            if (item.Type != type) continue;
            sum += item.Quantity;
            if (sum > std::numeric_limits<int32_t>::max() || sum < std::numeric_limits<int32_t>::min()) {
                throw Runtime::OverflowException();
            }
        }
        return static_cast<int32_t>(sum);
    }
};

}  // namespace Brask::Tezra::GameServer::Common::Models::Shared

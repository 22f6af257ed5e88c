#pragma once
// One roll of the costume chest, from the spending confirmation to the last reward screen.
//
// Main thread only.

#include <cstdint>

#include "runtime/Guid.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Costumes::CostumeChest {

class IPurchaseController {
public:
    virtual ~IPurchaseController() = default;
    // True when the roll was made and its rewards were handed out; false when the flow stopped
    // on the way (declined, offline, not enough gems, or the roll request failed, in which case
    // the price is back in the wallet). A price of 0 is the free pull.
    virtual Runtime::Task<bool> Purchase(Runtime::Guid eventId, int32_t price, int32_t rollAmount) = 0;
    // The wallet's gems are at least `price`.
    virtual bool CanPurchase(int32_t price) = 0;
};

}  // namespace Brask::Tezra::Costumes::CostumeChest

#pragma once
// What the store asks of the season pass to deliver a bought premium pass: the pass's store
// product id, the current season, and the game server's consumption of the purchase. The season
// pass subsystem implements it; the composition root binds it. Without a binding the store has no
// pass to deliver and leaves such vouchers to the store.
//
// Main thread only.

#include <optional>
#include <string>

#include "runtime/Guid.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Store::SeasonPass {

// How the game server answered the consumption of a premium pass purchase.
enum class PremiumPurchaseConsumption {
    Consumed,
    // Consumed by an earlier request: the pass is the player's.
    AlreadyConsumed,
    // Any other answer: bad request, unknown purchase, upstream failure, no pass in the purchase.
    Refused,
};

struct PremiumPurchaseConsumptionResult {
    PremiumPurchaseConsumption Outcome = PremiumPurchaseConsumption::Refused;
    std::string Message;
};

class ISeasonPassPurchase {
public:
    virtual ~ISeasonPassPurchase() = default;
    // The premium pass's store product id; empty when no pass is sold.
    virtual std::string PremiumPassProductId() = 0;
    // The current season's id; none when there is no season.
    virtual std::optional<Runtime::Guid> CurrentSeasonId() = 0;
    // Has the game server consume the purchase for the season; fails with the request's error.
    virtual Runtime::Task<PremiumPurchaseConsumptionResult> ConsumePremiumPurchaseAsync(Runtime::Guid purchaseId,
                                                                                        Runtime::Guid seasonId) = 0;
};

}  // namespace Brask::Tezra::Store::SeasonPass

#pragma once
// How a shop pays for one of its items: whether the player can afford it, and the purchase
// itself, either reporting a failure as (false, none) or letting it through.
//
// Main thread only.

#include <optional>
#include <utility>

#include "runtime/tasks/Task.h"
#include "server/ports/store/ShopRecords.h"

namespace Brask::Tezra::Shop {

class IShopPurchaseAdapter {
public:
    using TryPurchaseResult = std::pair<bool, std::optional<ShopPurchaseResponse>>;

    virtual ~IShopPurchaseAdapter() = default;
    // (true, answer) once the server answered; (false, none) when the call failed.
    virtual Runtime::Task<TryPurchaseResult> TryPurchaseItemAsync(ShopItem shopItem) = 0;
    virtual Runtime::Task<bool> CanAffordAsync(ShopItem shopItem) = 0;
    // The failure of the call reaches the caller.
    virtual Runtime::Task<ShopPurchaseResponse> PurchaseItemAsync(ShopItem shopItem) = 0;
};

}  // namespace Brask::Tezra::Shop

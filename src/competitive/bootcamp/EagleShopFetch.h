#pragma once
// The eagle shop as the bootcamp opens and sells it: items bought earlier but not handed out yet
// are granted first, then the shop's items are fetched; the shop screen reads the fetched items and
// the viewing state, and its confirmation popup buys. The client implements it over the eagle shop
// controller and puts it on the service locator.
//
// Main thread only.

#include <cstdint>

#include "runtime/tasks/Task.h"
#include "store/billing/DirurEzorController.h"

namespace Brask::Tezra::ScoreTournament {

// The answer to a purchase: the transaction to record once the item is handed out.
struct EagleShopPurchase {
    bool Succeeded = false;
    int32_t TransactionId = 0;
};

class IEagleShopFetch {
public:
    virtual ~IEagleShopFetch() = default;
    // True when the shop's items were fetched.
    virtual Runtime::Task<bool> GrantUnclaimedAndFetchAsync() = 0;
    // The items of the last successful fetch (the controller's own objects, whose counts the shop
    // changes in place); null before one.
    virtual AQB::DirurEzor::DirurEzorItems Items() const = 0;
    // Buys the item; a failed request reports Succeeded false (its error is shown by the HTTP layer).
    virtual Runtime::Task<EagleShopPurchase> BuyAsync(int32_t itemId) = 0;
    virtual void SaveTransaction(int32_t transactionId) = 0;
    virtual void MarkShopViewed() = 0;
    // Viewed in the current season; viewed within the last day.
    virtual bool ShopAlreadyViewed() const = 0;
    virtual bool ShopAlreadyViewedToday() const = 0;
};

}  // namespace Brask::Tezra::ScoreTournament

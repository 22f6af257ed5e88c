#pragma once
// The player's store purchase history, which the game server keeps: per store product id, the
// dates on which the player bought it. The store's shop implements it (PurchaseHistoryService,
// store/shop/); it is declared here because the Payment Services Act, below the store, asks it.
//
// The client's copy starts empty and is filled only by a successful fetch; it is not kept on the
// device. A fetch while offline (or with the internet unreachable) sends nothing and answers the
// copy as it is. A fetch that fails empties the copy (the player then counts as having bought
// nothing) and faults its task with the error, so that a caller that must tell "no purchases"
// from "not known" can; a caller that only refreshes catches it and reads GetAllBillingPurchases.
//
// Threads: main thread; fetches and inserts may overlap, and the later answer wins.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/tasks/Fwd.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Commons::Vantor {
class IPlayerAdapter;
}

namespace Brask::Tezra::Shop {

// Store product id to the dates it was bought, as the game server sends them.
using PurchaseHistory = std::map<std::string, std::vector<Runtime::DateTime>>;

class IPurchaseHistoryService {
public:
    virtual ~IPurchaseHistoryService() = default;
    // Keeps the backend player whose id the requests send; called once at start-up.
    virtual void Init(std::shared_ptr<Commons::Vantor::IPlayerAdapter> playerAdapter) = 0;
    // Reports a delivered purchase to the game server, then fetches the history. A failed
    // report faults the task and leaves the history as it was.
    virtual Runtime::Task<void> InsertBillingPurchase(std::string billingId, std::string productId) = 0;
    // The current copy, without a request.
    virtual PurchaseHistory GetAllBillingPurchases() const = 0;
    // Refreshes the copy from the game server and answers it (see above for offline and failure).
    virtual Runtime::Task<PurchaseHistory> FetchBillingPurchasesAsync() = 0;
};

}  // namespace Brask::Tezra::Shop

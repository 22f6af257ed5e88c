#pragma once
// The player's store purchase history as the Payment Services Act reads it.
// The shop screens implement it over the backend billing service; they sit
// above the backend services and take this declaration over when built.

#include <map>
#include <string>
#include <vector>

#include "runtime/tasks/Fwd.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Shop {

class IPurchaseHistoryService {
public:
    virtual ~IPurchaseHistoryService() = default;
    // Store product id to the dates it was bought; empty when nothing was.
    virtual Runtime::Task<std::map<std::string, std::vector<Runtime::DateTime>>> FetchBillingPurchasesAsync() = 0;
};

}  // namespace Brask::Tezra::Shop

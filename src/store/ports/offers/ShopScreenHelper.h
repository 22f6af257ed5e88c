#pragma once
// The shops' connectivity and payment check before a shop screen opens: the connecting popup, the
// internet check (with a retry prompt unless silent), the payment controller's initialisation and
// the delivery of outstanding vouchers. Offers::ShopScreenHelper implements it; the gem shop finds
// it in the service locator and treats a missing check as reachable.
//
// Main thread only.

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Offers {

class IShopScreenHelper {
public:
    virtual ~IShopScreenHelper() = default;
    // True when the internet and the payments can be reached.
    virtual Runtime::Task<bool> CheckInternetAndPaymentsAsync(bool silentInternetCheck) = 0;
};

}  // namespace Brask::Tezra::Offers

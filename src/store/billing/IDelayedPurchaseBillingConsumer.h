#pragma once
// What the billing service hands to the delayed purchases: a product the store confirmed after
// its purchase had been reported pending, to be delivered at the next start. The delayed-purchase
// flow implements it.
//
// Main thread only.

#include <memory>
#include <string>

namespace Brask::Tezra::Store {
class IPaymentController;
}

namespace Core::BillingSystem::DelayedPurchase {

class IDelayedPurchaseBillingConsumer {
public:
    virtual ~IDelayedPurchaseBillingConsumer() = default;
    // Binds the consumer to the payment controller's purchases at start-up.
    virtual void SetupPaymentListeners(
        std::shared_ptr<::Brask::Tezra::Store::IPaymentController> paymentController) = 0;
    // Queues a confirmed product for delivery at the next start.
    virtual void PurchaseSucceeded(const std::string& productId) = 0;
};

}  // namespace Core::BillingSystem::DelayedPurchase

#pragma once
// Feeds the delayed-purchase cache from the payment controller's purchase events and the
// store's late confirmations: a succeeded product is queued for delivery at the next start, a
// failed one loses its cached records.
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>

#include "runtime/Event.h"
#include "store/billing/IDelayedPurchaseBillingConsumer.h"

namespace Core::BillingSystem::DelayedPurchase {

class IDelayedPurchaseCache;

class DelayedPurchaseBillingConsumer final : public IDelayedPurchaseBillingConsumer {
public:
    using Interfaces = std::tuple<IDelayedPurchaseBillingConsumer>;
    using Dependencies = std::tuple<std::shared_ptr<IDelayedPurchaseCache>>;

    // ArgumentNullException for a null cache.
    explicit DelayedPurchaseBillingConsumer(std::shared_ptr<IDelayedPurchaseCache> delayedPurchaseCache);

    // Hears the controller's succeeded and failed purchases for as long as this consumer lives;
    // a later call replaces the subscriptions. ArgumentException for a controller that raises no
    // purchase events (Store::IPaymentControllerEvents), ArgumentNullException for none.
    void SetupPaymentListeners(std::shared_ptr<::Brask::Tezra::Store::IPaymentController> paymentController) override;
    void PurchaseSucceeded(const std::string& productId) override;
    void PurchaseFailed(const std::string& productId);

private:
    std::shared_ptr<IDelayedPurchaseCache> m_delayedPurchaseCache;
    Runtime::Connection m_succeeded;
    Runtime::Connection m_failed;
};

}  // namespace Core::BillingSystem::DelayedPurchase

/*
 * Turns purchase outcomes into changes of the delayed-purchase cache, by product id.
 * SetupPaymentListeners subscribes to the controller's events, whose handlers pass on to
 * PurchaseSucceeded and PurchaseFailed; both can also be called directly. An event without a
 * product is ignored.
 */
#include "store/billing/DelayedPurchaseBillingConsumer.h"

#include <utility>

#include "backend/ports/store/PaymentController.h"
#include "player/ports/store/PaymentProduct.h"
#include "runtime/Exception.h"
#include "store/billing/IDelayedPurchaseCache.h"
#include "store/billing/PaymentControllerEvents.h"

namespace Core::BillingSystem::DelayedPurchase {

using ::Brask::Tezra::Store::PaymentProduct;

DelayedPurchaseBillingConsumer::DelayedPurchaseBillingConsumer(
    std::shared_ptr<IDelayedPurchaseCache> delayedPurchaseCache)
    : m_delayedPurchaseCache(std::move(delayedPurchaseCache)) {
    if (!m_delayedPurchaseCache) throw Runtime::ArgumentNullException("delayedPurchaseCache");
}

void DelayedPurchaseBillingConsumer::SetupPaymentListeners(
    std::shared_ptr<::Brask::Tezra::Store::IPaymentController> paymentController) {
    if (!paymentController) throw Runtime::ArgumentNullException("paymentController");
    // The events sit on a separate interface, hence the runtime cast. The checks come before the
    // subscriptions, so a refused controller leaves earlier ones in place.
    auto events = std::dynamic_pointer_cast<::Brask::Tezra::Store::IPaymentControllerEvents>(paymentController);
    if (!events) {
        throw Runtime::ArgumentException("The payment controller raises no purchase events.", "paymentController");
    }
    m_succeeded = events->PurchaseSucceeded().Subscribe([this](const std::shared_ptr<PaymentProduct>& product) {
        if (product) PurchaseSucceeded(product->Id());
    });
    m_failed = events->PurchaseFailed().Subscribe([this](const std::shared_ptr<PaymentProduct>& product) {
        if (product) PurchaseFailed(product->Id());
    });
}

void DelayedPurchaseBillingConsumer::PurchaseSucceeded(const std::string& productId) {
    // The id is only appended and the cached records stay, so two confirmations queue it twice.
    m_delayedPurchaseCache->AddSuccessfulPurchase(productId);
}

void DelayedPurchaseBillingConsumer::PurchaseFailed(const std::string& productId) {
    // The result is dropped, as a failed product need not have a record. An id already queued as
    // successful stays queued.
    m_delayedPurchaseCache->TryDeleteCachedPurchase(productId);
}

}  // namespace Core::BillingSystem::DelayedPurchase

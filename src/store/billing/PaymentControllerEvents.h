#pragma once
// The purchase events of the payment controller: a product whose purchase succeeded (its voucher
// was consumed) or failed. The payment controller raises them; the delayed purchases hear them.
//
// Main thread only.

#include <memory>

#include "runtime/Event.h"

namespace Brask::Tezra::Store {

class PaymentProduct;

class IPaymentControllerEvents {
public:
    virtual ~IPaymentControllerEvents() = default;
    virtual Runtime::EventSource<const std::shared_ptr<PaymentProduct>&>& PurchaseSucceeded() = 0;
    virtual Runtime::EventSource<const std::shared_ptr<PaymentProduct>&>& PurchaseFailed() = 0;
};

}  // namespace Brask::Tezra::Store

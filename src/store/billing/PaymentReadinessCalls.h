#pragma once
// The payment controller's calls that a shop's store check makes, each looking the controller up
// when it is called, so the check uses whatever controller is bound when the shop opens. Without
// one: internet is not required, payments are neither initialised nor initialising, starting them
// is logged, and consuming the vouchers reports an error.

#include <functional>
#include <memory>
#include <string>

namespace Brask::Tezra::Payment {

class PaymentController;

struct PaymentReadinessCalls {
    std::function<bool()> InternetRequired;
    std::function<bool()> Initialized;
    std::function<bool()> Initializing;
    std::function<void()> Initialize;
    std::function<void(std::function<void()> onDone, std::function<void(const std::string&)> onError)>
        ConsumeAnyUnconsumedVouchers;
};

// `logTag` opens the log line of a missing controller, e.g. "[FoodShop]".
PaymentReadinessCalls MakePaymentReadinessCalls(std::function<std::shared_ptr<PaymentController>()> payments,
                                                std::string logTag);

}  // namespace Brask::Tezra::Payment

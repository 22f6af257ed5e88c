/*
 * Wraps a controller lookup in five callables that share one `find` helper. Each call runs the
 * lookup afresh and falls back to a fixed answer when it yields null, so the struct can be built
 * before a controller exists.
 */
#include "store/billing/PaymentReadinessCalls.h"

#include <utility>

#include "engine/Debug.h"
#include "store/billing/PaymentController.h"

namespace Brask::Tezra::Payment {

PaymentReadinessCalls MakePaymentReadinessCalls(std::function<std::shared_ptr<PaymentController>()> payments,
                                                std::string logTag) {
    PaymentReadinessCalls calls;
    // An empty `payments` function and one that returns null end the same way. The returned
    // shared_ptr keeps the controller alive until the calling lambda returns.
    const auto find = [payments = std::move(payments)]() -> std::shared_ptr<PaymentController> {
        return payments ? payments() : nullptr;
    };
    calls.InternetRequired = [find] {
        auto controller = find();
        return controller && controller->InternetRequired();
    };
    calls.Initialized = [find] {
        auto controller = find();
        return controller && controller->IsInitialized();
    };
    calls.Initializing = [find] {
        auto controller = find();
        return controller && controller->IsInitializing();
    };
    calls.Initialize = [find, logTag] {
        if (auto controller = find()) controller->Initialize();
        else Engine::Debug::LogError(logTag + " No payment controller is bound.");
    };
    // Without a controller `onDone` is dropped uncalled, and an empty `onError` is tolerated on
    // that path.
    calls.ConsumeAnyUnconsumedVouchers = [find](std::function<void()> onDone,
                                                std::function<void(const std::string&)> onError) {
        auto controller = find();
        if (!controller) {
            if (onError) onError("no payment controller is bound");
            return;
        }
        controller->ConsumeAnyUnconsumedVouchers(std::move(onDone), std::move(onError));
    };
    return calls;
}

}  // namespace Brask::Tezra::Payment

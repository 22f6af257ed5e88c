/*
 * Forwards purchases and product look-ups to the payment controller of the service locator. The
 * adapter holds no state, so a controller registered or replaced later is used from the next call
 * on.
 */
#include "backend/config/PaymentControllerAdapter.h"

#include "commons/system/ServiceLocator.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Commons::Vantor {

namespace {
std::shared_ptr<Store::IPaymentController> PaymentController() {
    auto controller = ::ServiceLocator<Store::IPaymentController>::Service();
    if (!controller)
        throw Runtime::InvalidOperationException("[PaymentControllerAdapter] There is no payment controller.");
    return controller;
}
}  // namespace

Runtime::Task<Player::PurchaseStatus> PaymentControllerAdapter::PurchaseProductAsync(
    std::string productId, std::optional<Store::PurchaseProperties> purchaseProperties) {
    // This is no coroutine: without a controller the exception leaves the call itself, not the
    // returned task.
    return PaymentController()->PurchaseProductAsync(std::move(productId), std::move(purchaseProperties));
}

std::shared_ptr<Store::PaymentProduct> PaymentControllerAdapter::GetProduct(
    const std::string& productId, std::optional<::Brask::Tezra::Configuration::ProductDisplayGroup> groupFilter) {
    return PaymentController()->GetProduct(productId, groupFilter);
}

}  // namespace Brask::Tezra::Commons::Vantor

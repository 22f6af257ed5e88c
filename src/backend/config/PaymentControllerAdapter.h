#pragma once
// The payment controller behind the adapter interface the season pass and the store's screens
// are given: each call goes unchanged to the payment controller of the service locator, looked up
// at the call. Without one a call raises InvalidOperationException.
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "backend/ports/store/PaymentController.h"

namespace Brask::Tezra::Commons::Vantor {

class IPaymentControllerAdapter {
public:
    virtual ~IPaymentControllerAdapter() = default;
    virtual Runtime::Task<Player::PurchaseStatus> PurchaseProductAsync(
        std::string productId, std::optional<Store::PurchaseProperties> purchaseProperties) = 0;
    virtual std::shared_ptr<Store::PaymentProduct> GetProduct(
        const std::string& productId,
        std::optional<::Brask::Tezra::Configuration::ProductDisplayGroup> groupFilter) = 0;
};

class PaymentControllerAdapter final : public IPaymentControllerAdapter {
public:
    Runtime::Task<Player::PurchaseStatus> PurchaseProductAsync(
        std::string productId, std::optional<Store::PurchaseProperties> purchaseProperties) override;
    std::shared_ptr<Store::PaymentProduct> GetProduct(
        const std::string& productId,
        std::optional<::Brask::Tezra::Configuration::ProductDisplayGroup> groupFilter) override;
};

}  // namespace Brask::Tezra::Commons::Vantor

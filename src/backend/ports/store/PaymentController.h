#pragma once
// What the backend asks of the payment controller: initialise it at the online part of start-up,
// and buy or look up a product for the payment controller adapter. Declared here because the
// store builds on the backend. The store's payment controller implements both
// (store/billing/PaymentController.h); the adapter reaches it through the service locator.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Player {
enum class PurchaseStatus : int32_t;
}
namespace Brask::Tezra::Configuration {
enum class ProductDisplayGroup : int32_t;
}

namespace Brask::Tezra::Store {

class PaymentProduct;

// Handed through to the store with a purchase.
using PurchaseProperties = std::map<std::string, std::string>;

class IPaymentControllerInitialization {
public:
    virtual ~IPaymentControllerInitialization() = default;
    virtual Runtime::Task<void> InitializeAsync() = 0;
};

class IPaymentController {
public:
    virtual ~IPaymentController() = default;
    // Completes with Success, Failed or Pending as the store reports the purchase.
    virtual Runtime::Task<Player::PurchaseStatus> PurchaseProductAsync(
        std::string productId, std::optional<PurchaseProperties> purchaseProperties) = 0;
    // The product of an id, or null.
    virtual std::shared_ptr<PaymentProduct> GetProduct(
        const std::string& productId, std::optional<Configuration::ProductDisplayGroup> groupFilter) = 0;
    // The store's products are known.
    virtual bool IsInitialized() const = 0;
    // The ids of the store's products of a display group.
    virtual std::vector<std::string> GetProductIds(Configuration::ProductDisplayGroup displayGroup) = 0;
};

}  // namespace Brask::Tezra::Store

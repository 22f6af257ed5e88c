#pragma once
// What the player controller asks of the payment controller (billing subsystem, which
// implements it): the reference price of a store product by its id.
//
// Main thread only.

#include <optional>
#include <string>

namespace Brask::Tezra::Store::Billing {

class IProductPriceLookup {
public:
    virtual ~IProductPriceLookup() = default;
    // The product's reference price; none when the store has no such product.
    virtual std::optional<double> ReferencePriceOf(const std::string& productId) = 0;
};

}  // namespace Brask::Tezra::Store::Billing

#pragma once
// A buyable product card as the screens and the purchase flow talk to it: the product it shows,
// its pending state, its bundle art (when the art is a bundle), its place on screen and its
// discount badge.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "player/ports/store/PaymentProduct.h"

namespace Brask::Tezra::Shop {

class BundleShopItem;

class IGUIShopItem {
public:
    virtual ~IGUIShopItem() = default;
    // The product id.
    virtual std::string ItemId() const = 0;
    virtual std::shared_ptr<Store::PaymentProduct> Product() const = 0;
    virtual void SetPurchasePending(bool purchasePending) = 0;
    // Null unless the card's art is a bundle.
    virtual BundleShopItem* GetBundleItem() = 0;
    virtual Engine::Vector3 Position() const = 0;
    virtual void ActivateDiscount(int32_t valueMultiplier) = 0;
    virtual void DisableDiscount() = 0;
};

}  // namespace Brask::Tezra::Shop

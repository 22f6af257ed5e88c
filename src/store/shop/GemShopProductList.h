#pragma once
// What the gem shop lists and focuses, apart from the screen: the full-screen filter, the
// collected subscriptions moved to the end, the season pass placed (at the front, or behind the
// focused product), the configured appended bundles, and the focused product. Each step answers a
// new list. Also the screen's tabs and their tab-change message.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "player/ports/store/PaymentProduct.h"
#include "player/sections/store/shop/config/GemShopConfiguration.h"
#include "store/shop/ShopEvents.h"

namespace Brask::Tezra::Player::Ports {
class ISubscriptionController;
}

namespace Brask::Tezra::Shop {

// Loyalty is the Bonus tab; ArgumentOutOfRangeException (parameter "shopTabType", "Can't map old
// gem shop tab type") for any other value.
GemShopTabChangeEventArgs MakeGemShopTabChangeEvent(ShopTab tab);

class GemShopProductList {
public:
    using ProductPtr = std::shared_ptr<Store::PaymentProduct>;
    using ProductList = std::vector<ProductPtr>;

    struct Inputs {
        GemShopConfiguration Configuration;
        bool ShowShopOnFullscreen = false;
        // May be null: no subscription counts as active.
        std::shared_ptr<Player::Ports::ISubscriptionController> Subscriptions;
        // The current season's pass product id; empty when there is none.
        std::string SeasonPassProductId;
        // The ids the bundle strip promotes now.
        std::vector<std::string> PromotedBundleIds;
        // A product by id in any display group; null when there is none.
        std::function<ProductPtr(const std::string& id)> FindProduct;
    };

    explicit GemShopProductList(Inputs inputs) : m_inputs(std::move(inputs)) {}

    // Unchanged in full screen; otherwise without the products hidden outside it.
    ProductList FilterProducts(const ProductList& products) const;
    // Active subscriptions whose reward was collected today move to the end, in list order.
    ProductList ReorderSubscriptionProducts(const ProductList& products) const;
    // Passes of other seasons dropped; the current one at the front, or behind the focused product
    // when the configuration says so (`focusedProductId` empty: not in the list).
    ProductList PlaceSeasonPass(const ProductList& products, const std::string& focusedProductId) const;
    // The configured bundles that exist, that the strip does not promote and that the list lacks.
    ProductList AppendBundles(const ProductList& products) const;
    // The steps above in order over the base list.
    ProductList GetShopProducts(const ProductList& baseList, const std::string& focusedProductId) const;
    // The extra products that the strip does not promote, through the full-screen filter.
    ProductList FilterAgeCheckExtraProducts(const ProductList& extra) const;

    // The filtered products in price order (stable); the one with the candidate's id, else the
    // cheapest; null for an empty list.
    ProductPtr ChooseProductToFocus(const ProductList& products, const std::string& candidateId) const;

private:
    bool IsPromoted(const std::string& id) const;

    Inputs m_inputs;
};

}  // namespace Brask::Tezra::Shop

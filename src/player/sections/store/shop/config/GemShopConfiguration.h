#pragma once
// A section of the master configuration (key "GemShopConfiguration"): which store products are
// bundles and gem packs, how the gem shop chooses among them, the purchase-history windows, the
// products it hides, the subscriptions and how discounts show. Read-only for the client; a member
// the server leaves out keeps the built-in default below, and members not named here are ignored.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Enum.h"
#include "runtime/OrderedDictionary.h"

namespace Brask::Tezra::Shop {

// The spender rule that orders the bundles; exactly one is chosen.
enum class BundleHandler : int32_t {
    BasedOnLastPurchase = 0,
    BasedOnMostExpensivePurchase = 1,
    BasedOnMostExpensiveBundlePurchase = 2,
    BasedOnLastPurchaseWithMinimalClamp = 3,
    SlowDownshiftingHandler = 4,
    BasedOnVantorModel = 5,
};
TEZRA_ENUM(BundleHandler, BasedOnLastPurchase, BasedOnMostExpensivePurchase, BasedOnMostExpensiveBundlePurchase,
           BasedOnLastPurchaseWithMinimalClamp, SlowDownshiftingHandler, BasedOnVantorModel)

// The gem-pack rules switched on; each rule tests its own bit.
enum class GemPackHandler : int32_t {
    None = 0,
    BasedOnBundle = 1,
    FocusOnFirstGemPackForNonSpenders = 2,
    FocusOnSeasonPass = 4,
    BasedOnBundleGemReward = 8,
};
TEZRA_FLAGS(GemPackHandler, None, BasedOnBundle, FocusOnFirstGemPackForNonSpenders, FocusOnSeasonPass,
            BasedOnBundleGemReward)

// One letter subscription.
struct LetterConfiguration {
    std::optional<std::string> ProductId;
    // When set, the subscription product of ProductId is hidden from the shop.
    bool HideSubscription = false;

    LetterConfiguration() = default;
    LetterConfiguration(std::string productId, bool hideSubscription)
        : ProductId(std::move(productId)), HideSubscription(hideSubscription) {}

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ProductId", s.ProductId);
        v("HideSubscription", s.HideSubscription);
    }
};

struct GemShopConfiguration {
    // Store product ids that count as bundles (the fifth is the bare "pack.3999").
    std::vector<std::string> Bundles{"com.brask.quon.shoppack.299",
                                     "com.brask.quon.shoppack.699",
                                     "com.brask.quon.pack.1399",
                                     "com.brask.quon.shoppack.2099",
                                     "pack.3999",
                                     "com.brask.quon.shoppack.10999"};
    // Bundles shown to a spender, handed to the shop screen and the bundle strip.
    int32_t BundleAmount = 1;
    std::vector<std::string> ProductsToHideForBuyers{"com.brask.quon.shoppack.299"};
    std::vector<std::string> ProductsToHideWhenNotInFullscreen{"com.brask.quon.featherletter.999"};
    // Days of the recent-purchase window that drives the bundle layout.
    int32_t LayoutResetTimeout = 7;
    // Days a bundle purchase counts for the most-expensive-bundle rule.
    int32_t DaysToTrackShopBundlePurchase = 7;
    Shop::BundleHandler BundleHandler = Shop::BundleHandler::SlowDownshiftingHandler;
    std::vector<std::string> GemPacks{"gems.size.1", "gems.size.7", "gems.size.4", "gems.size.8",
                                      "gems.size.9", "gems.size.6", "gems.size.10"};
    Shop::GemPackHandler GemPackHandler = Shop::GemPackHandler::BasedOnBundle | Shop::GemPackHandler::FocusOnSeasonPass;
    // Subscription product id to its length in days.
    Runtime::OrderedDictionary<std::string, int32_t> Subscriptions{{"com.brask.quon.gemletter.999", 30},
                                                                   {"com.brask.quon.featherletter.999", 30}};
    // Discounts as a percentage label instead of the value-multiplier text.
    bool ShowDiscountAsPercentage = false;
    std::vector<std::string> AppendedBundles{"com.brask.quon.shoppack.10999"};
    LetterConfiguration FeatherLetterConfiguration{"com.brask.quon.featherletter.999", true};
    LetterConfiguration GemLetterConfiguration{"com.brask.quon.gemletter.999", false};
    // US dollars a purchase must reach to count for the slow downshift.
    float SlowDownshiftPriceTrigger = 20.99f;
    std::vector<std::string> SlowDownshiftLadder{"com.brask.quon.shoppack.2099"};
    // Purchase windows end a day after now (a purchase counts at once) or, when off, a day before.
    bool IsInstantUpshiftActive = true;
    // A bundle shown alone when it ends up first; the empty text matches none.
    std::string IsolatedBundle;
    std::vector<std::string> FallbackBundles{"com.brask.quon.pack.1399", "com.brask.quon.shoppack.2099"};
    bool ForceRemoveBundlesForUnderagePlayers = false;
    bool PutSeasonPassBundleAfterFocusedProduct = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Bundles", s.Bundles);
        v("BundleAmount", s.BundleAmount);
        v("ProductsToHideForBuyers", s.ProductsToHideForBuyers);
        v("ProductsToHideWhenNotInFullscreen", s.ProductsToHideWhenNotInFullscreen);
        v("LayoutResetTimeout", s.LayoutResetTimeout);
        v("DaysToTrackShopBundlePurchase", s.DaysToTrackShopBundlePurchase);
        v("BundleHandler", s.BundleHandler);
        v("GemPacks", s.GemPacks);
        v("GemPackHandler", s.GemPackHandler);
        v("Subscriptions", s.Subscriptions);
        v("ShowDiscountAsPercentage", s.ShowDiscountAsPercentage);
        v("AppendedBundles", s.AppendedBundles);
        v("FeatherLetterConfiguration", s.FeatherLetterConfiguration);
        v("GemLetterConfiguration", s.GemLetterConfiguration);
        v("SlowDownshiftPriceTrigger", s.SlowDownshiftPriceTrigger);
        v("SlowDownshiftLadder", s.SlowDownshiftLadder);
        v("IsInstantUpshiftActive", s.IsInstantUpshiftActive);
        v("IsolatedBundle", s.IsolatedBundle);
        v("FallbackBundles", s.FallbackBundles);
        v("ForceRemoveBundlesForUnderagePlayers", s.ForceRemoveBundlesForUnderagePlayers);
        v("PutSeasonPassBundleAfterFocusedProduct", s.PutSeasonPassBundleAfterFocusedProduct);
    }
};

}  // namespace Brask::Tezra::Shop

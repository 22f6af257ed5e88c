/*
 * Builds the ordered filter lists that decide which bundles and which gem packs the gem shop
 * offers, and holds the filters themselves. A filter is asked through CanHandle whether it
 * applies, and its Handle takes a list of product pointers and returns it narrowed, reordered or
 * unchanged. The bundle factory and the gem pack factory each return such a list from
 * CreateHandlers, while the season pass factories supply single filters that the gem pack factory
 * places in its own list. Filters hold shared providers and read the configuration, purchases and
 * bundles again when they are called, so one instance can give different results over time. Some
 * bundle rules wrap another rule and call its Handle directly as their fallback.
 */
#include "store/shop/ProductFilterHandlers.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "backend/compliance/ports/shop/PurchaseHistory.h"
#include "backend/ports/store/PaymentController.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "player/controller/PlayerController.h"
#include "player/sections/store/shop/config/GemShopConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "store/billing/IPaymentService.h"
#include "store/ports/season_pass/SeasonPassAvailability.h"
#include "store/ports/season_pass/SeasonPassPurchase.h"
#include "store/shop/PurchasedProductProvider.h"

namespace Brask::Tezra::Shops::Gems::Products {

namespace {

using Shop::BundleHandler;
using Shop::GemPackHandler;
using Shop::GemShopConfiguration;
using Shop::IPurchasedProductProvider;
using Shop::IPurchaseHistoryService;

// Linear search with exact, case-sensitive matching. An empty id list matches nothing, so a filter
// that keeps listed products returns an empty list, while one that hides listed products returns
// its input whole.
bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Tests one flag in a value that may combine several: 6 tested against 4 gives 4 and so true, 6
// tested against 1 gives 0 and so false. Several gem pack rules can therefore be on at once,
// unlike the bundle rule, which is compared for equality.
bool HasBit(GemPackHandler bits, GemPackHandler bit) {
    return (static_cast<int32_t>(bits) & static_cast<int32_t>(bit)) != 0;
}

// Takes the list by value so callers can move theirs in and get the same storage back. Survivors
// keep their relative order. The list holds pointers, and each one is dereferenced for the
// predicate, so it must not contain null.
template <class Keep>
ProductList KeepIf(ProductList products, Keep keep) {
    std::erase_if(products, [&keep](const StoreProduct* product) { return !keep(*product); });
    return products;
}

// The bundle rules share the configuration, the purchased products and the spender test.
class RuleHandler : public HandlerBase, public IProductFilterHandler {
public:
    // The rule value passed in ties an instance to one configuration setting, which lets a factory
    // build the same class as a listed filter or as another rule's fallback.
    RuleHandler(std::shared_ptr<GemShopConfigurationProvider> configuration,
                std::shared_ptr<IPurchasedProductProvider> purchasedProducts,
                std::shared_ptr<IPurchaseHistoryService> history, BundleHandler rule)
        : HandlerBase(std::move(history)),
          m_configuration(std::move(configuration)),
          m_purchasedProducts(std::move(purchasedProducts)),
          m_rule(rule) {}
    // Applies to spenders only, and only when the configured rule is exactly this instance's rule.
    // Since the configuration holds a single value, filters built with different rules exclude one
    // another. The configuration is read on each call, so a changed rule takes effect without
    // rebuilding the filters.
    bool CanHandle(const ProductMetadata*) override {
        return IsSpender() && m_configuration->GetConfiguration().BundleHandler == m_rule;
    }

protected:
    std::shared_ptr<GemShopConfigurationProvider> m_configuration;
    std::shared_ptr<IPurchasedProductProvider> m_purchasedProducts;
    BundleHandler m_rule;
};

// Drops the configured products for players who count as spenders. Both the bundle list and the
// gem pack list start with this filter.
class ProductsToHideForBuyersHandler final : public HandlerBase, public IProductFilterHandler {
public:
    ProductsToHideForBuyersHandler(std::shared_ptr<GemShopConfigurationProvider> configuration,
                                   std::shared_ptr<IPurchaseHistoryService> history)
        : HandlerBase(std::move(history)), m_configuration(std::move(configuration)) {}
    // Accepts without conditions because the spender test sits in Handle, which returns the list
    // untouched for non-spenders.
    bool CanHandle(const ProductMetadata*) override { return true; }
    ProductList Handle(ProductList products) override {
        if (!IsSpender()) return products;
        // A local copy, so the ids stay alive and unchanged while the predicate below refers to
        // them.
        const auto hidden = m_configuration->GetConfiguration().ProductsToHideForBuyers;
        return KeepIf(std::move(products),
                      [&hidden](const StoreProduct& product) { return !Contains(hidden, product.ProductId); });
    }

private:
    std::shared_ptr<GemShopConfigurationProvider> m_configuration;
};

// Allow-list filter: a product survives only if its id is in the configured Bundles. The order of
// the result comes from the incoming list, not from the order of the configured ids.
class SelectOnlyBundlesHandler final : public IProductFilterHandler {
public:
    explicit SelectOnlyBundlesHandler(std::shared_ptr<GemShopConfigurationProvider> configuration)
        : m_configuration(std::move(configuration)) {}
    bool CanHandle(const ProductMetadata*) override { return true; }
    ProductList Handle(ProductList products) override {
        const auto bundles = m_configuration->GetConfiguration().Bundles;
        return KeepIf(std::move(products),
                      [&bundles](const StoreProduct& product) { return Contains(bundles, product.ProductId); });
    }

private:
    std::shared_ptr<GemShopConfigurationProvider> m_configuration;
};

// Picks the bundle relative to what the player bought last, so a cheap recent purchase leads to a
// lower starting price than MostExpensivePurchaseHandler would use for the same player.
class LastPurchaseHandler final : public RuleHandler {
public:
    using RuleHandler::RuleHandler;
    ProductList Handle(ProductList products) override {
        ProductList sorted = SortByPrice(std::move(products));
        const auto last = m_purchasedProducts->GetLastValidPurchase();
        // Being a spender does not guarantee a valid last purchase. Without one there is no
        // reference price, and the list is returned merely sorted by price.
        if (!last) return sorted;
        return SelectNextDearer(std::move(sorted), last->ReferencePrice);
    }
};

// Same steps as LastPurchaseHandler, but measured against the dearest valid purchase, so a later
// cheaper purchase does not lower the reference price. It also serves as the fallback of the slow
// downshift rule and of the dearest bundle rule.
class MostExpensivePurchaseHandler final : public RuleHandler {
public:
    using RuleHandler::RuleHandler;
    ProductList Handle(ProductList products) override {
        ProductList sorted = SortByPrice(std::move(products));
        const auto dearest = m_purchasedProducts->GetMostExpensiveValidPurchase();
        if (!dearest) return sorted;
        // Only the reference price of the purchase is used, so the product bought need not be in
        // the list.
        return SelectNextDearer(std::move(sorted), dearest->ReferencePrice);
    }
};

// The rules that hand over to another rule keep it as their inner handler.
class DelegatingRuleHandler : public RuleHandler {
public:
    // The inner handler must be non-null, because derived classes call it without a test. They
    // call its Handle directly and skip its CanHandle: the inner one is built with a different
    // rule value, so its CanHandle would answer false while the outer rule is the configured one.
    DelegatingRuleHandler(std::shared_ptr<GemShopConfigurationProvider> configuration,
                          std::shared_ptr<IPurchasedProductProvider> purchasedProducts,
                          std::shared_ptr<IPurchaseHistoryService> history, BundleHandler rule,
                          std::shared_ptr<IProductFilterHandler> inner)
        : RuleHandler(std::move(configuration), std::move(purchasedProducts), std::move(history), rule),
          m_inner(std::move(inner)) {}

protected:
    std::shared_ptr<IProductFilterHandler> m_inner;
};

// Measures against the dearest bundle bought, unless the player once paid more for something else,
// in which case the inner rule decides.
class MostExpensiveBundlePurchaseHandler final : public DelegatingRuleHandler {
public:
    using DelegatingRuleHandler::DelegatingRuleHandler;
    ProductList Handle(ProductList products) override {
        ProductList sorted = SortByPrice(std::move(products));
        const auto bundle = m_purchasedProducts->GetMostExpensiveValidBundlePurchase();
        const auto dearest = m_purchasedProducts->GetMostExpensiveValidPurchase();
        // With a dearest bundle at 19.99 and a dearest purchase at 49.99, the inner rule takes
        // over. If both are 19.99 the strict comparison fails and the bundle price is used. The
        // null test on bundle has to come first, since the price comparison dereferences it.
        if (!bundle || (dearest && dearest->ReferencePrice > bundle->ReferencePrice)) {
            return m_inner->Handle(std::move(sorted));
        }
        return SelectNextDearer(std::move(sorted), bundle->ReferencePrice);
    }
};

// Follows the inner rule, but keeps a player with a very dear past purchase from being led by a
// cheap bundle after a small recent purchase.
class LastPurchaseWithMinimalClampHandler final : public DelegatingRuleHandler {
public:
    using DelegatingRuleHandler::DelegatingRuleHandler;
    ProductList Handle(ProductList products) override {
        // Fixed floors of this rule, not read from the configuration.
        constexpr float BIG_SPENDER_PRICE = 99.9f;
        // Lowest price the leading product may have once the big spender condition holds.
        constexpr float FLOOR_PRICE = 20.9f;
        ProductList sorted = SortByPrice(std::move(products));
        const auto dearest = m_purchasedProducts->GetMostExpensiveValidPurchase();
        // The inner rule gets a copy because sorted is needed again below to look for the floor
        // product.
        ProductList last = m_inner->Handle(sorted);
        // Three conditions must hold: the dearest purchase reaches 99.9, the inner result is not
        // empty, and its first product costs less than 20.9. Example: the dearest purchase was
        // 99.99 and the inner rule leads with 9.99. Among 4.99, 9.99, 19.99 and 24.99, the choice
        // becomes 24.99, since 19.99 is still under the floor. The empty test guards the call to
        // front.
        if (dearest && !(dearest->ReferencePrice < BIG_SPENDER_PRICE) && !last.empty() &&
            last.front()->ReferencePrice < FLOOR_PRICE) {
            // Finds the cheapest product at or above the floor only because sorted is in ascending
            // price order; on an unsorted list it would return whichever such product came first.
            const auto floor = std::find_if(sorted.begin(), sorted.end(), [](const StoreProduct* product) {
                return product->ReferencePrice >= FLOOR_PRICE;
            });
            // When no product reaches the floor, the first one of the sorted list is taken
            // instead.
            const StoreProduct* selected = floor != sorted.end() ? *floor : sorted.front();
            return ShiftBundle(std::move(sorted), selected);
        }
        return last;
    }
};

// Lowers the offer in steps as a large purchase recedes into the past. While a purchase at or
// above the trigger price lies within the base window, the inner rule decides. After that, longer
// windows are tried in turn, and each is paired with one product id of the configured ladder.
class SlowDownshiftBundleHandler final : public DelegatingRuleHandler {
public:
    SlowDownshiftBundleHandler(std::shared_ptr<GemShopConfigurationProvider> configuration,
                               std::shared_ptr<IPurchasedProductProvider> purchasedProducts,
                               std::shared_ptr<IPurchaseHistoryService> history,
                               std::shared_ptr<Payment::IPaymentService> paymentService,
                               std::shared_ptr<IProductFilterHandler> inner)
        : DelegatingRuleHandler(std::move(configuration), std::move(purchasedProducts), std::move(history),
                                BundleHandler::SlowDownshiftingHandler, std::move(inner)),
          m_paymentService(std::move(paymentService)) {}
    ProductList Handle(ProductList products) override {
        const GemShopConfiguration configuration = m_configuration->GetConfiguration();
        const int32_t window = configuration.LayoutResetTimeout;
        const float trigger = configuration.SlowDownshiftPriceTrigger;
        // An absent purchase counts as not reaching the trigger, and a price equal to the trigger
        // does reach it.
        const auto reaches = [trigger](const std::optional<StoreProduct>& purchase) {
            return purchase && purchase->ReferencePrice >= trigger;
        };
        // The ladder is looked at only when the base window holds no such purchase. A recent one
        // goes straight to the inner rule.
        if (!reaches(m_purchasedProducts->GetMostExpensivePurchaseOnTimeWindow(window))) {
            const auto& ladder = configuration.SlowDownshiftLadder;
            for (size_t i = 0; i < ladder.size(); ++i) {
                // The first rung uses twice the base window, the next three times, and so on. With
                // a window of 10 and a trigger of 50, a purchase of 60 that first shows up in the
                // window of 30 skips rung 0 (window 20) and selects ladder[1].
                const int32_t longer = window * static_cast<int32_t>(i + 2);
                // Windows are tried from shortest to longest and the first hit returns, so the
                // rung reflects how recent the purchase is. Reordering the ladder changes which
                // product goes with which window.
                if (!reaches(m_purchasedProducts->GetMostExpensivePurchaseOnTimeWindow(longer))) continue;
                // Stays null when the payment service has no product with the rung's id, and
                // ShiftBundle then receives null.
                const StoreProduct* step = nullptr;
                // The rung is looked up among the payment service's products rather than in the
                // incoming list, so it can be found even if an earlier filter removed it from that
                // list.
                for (const StoreProduct& product : m_paymentService->Products()) {
                    if (product.ProductId == ladder[i]) {
                        step = &product;
                        break;
                    }
                }
                return ShiftBundle(std::move(products), step);
            }
        }
        // Reached in two cases: a qualifying purchase inside the base window, or none in any of
        // the windows, which includes an empty ladder.
        return m_inner->Handle(std::move(products));
    }

private:
    std::shared_ptr<Payment::IPaymentService> m_paymentService;
};

// Lets a predicted price from the player's private profile override the inner rule's choice. When
// there is no prediction, no matching product, or the match was just bought, the inner rule's
// result stands.
class VantorModelHandler final : public DelegatingRuleHandler {
public:
    VantorModelHandler(std::shared_ptr<GemShopConfigurationProvider> configuration,
                       std::shared_ptr<IPurchasedProductProvider> purchasedProducts,
                       std::shared_ptr<IPurchaseHistoryService> history,
                       std::shared_ptr<Player::IPrivateProfileProvider> privateProfile,
                       std::shared_ptr<IProductFilterHandler> inner)
        : DelegatingRuleHandler(std::move(configuration), std::move(purchasedProducts), std::move(history),
                                BundleHandler::BasedOnVantorModel, std::move(inner)),
          m_privateProfile(std::move(privateProfile)) {}
    ProductList Handle(ProductList products) override {
        // Runs first because its result is both the fallback for the early returns and the set of
        // products the prediction may choose from.
        ProductList inner = m_inner->Handle(std::move(products));
        // A null profile provider is accepted and treated like a missing prediction.
        const std::optional<float> prediction =
            m_privateProfile ? m_privateProfile->GetBundlePricePrediction() : std::nullopt;
        if (!prediction) return inner;
        // Points to the product itself, not to a slot in the temporary sorted list, so it stays
        // usable after the loop ends.
        const StoreProduct* predicted = nullptr;
        for (const StoreProduct* product : SortByPrice(inner)) {
            // Takes the cheapest product that costs at least the prediction. For prices 4.99, 9.99
            // and 19.99, a prediction of 7.5 gives 9.99, while 25 gives nothing and leaves the
            // inner result in place.
            if (product->ReferencePrice >= *prediction) {
                predicted = product;
                break;
            }
        }
        // The null test must stay on the left, as the lookup reads the product's id. A product
        // bought within the window of 1 is not put forward again.
        if (!predicted || m_purchasedProducts->GetPurchasesWithinTimeWindow(1).contains(predicted->ProductId)) {
            return inner;
        }
        return ShiftBundle(std::move(inner), predicted);
    }

private:
    std::shared_ptr<Player::IPrivateProfileProvider> m_privateProfile;
};

// Counterpart of the purchase-based rules: those demand a spender, this one a non-spender, and
// without purchases to compare with it only sorts by price.
class NoPurchaseHandler final : public HandlerBase, public IProductFilterHandler {
public:
    using HandlerBase::HandlerBase;
    bool CanHandle(const ProductMetadata*) override { return !IsSpender(); }
    ProductList Handle(ProductList products) override { return SortByPrice(std::move(products)); }
};

// Keeps the product in first place and arranges the others around its price: dearer ones first in
// ascending order, then the rest. It relies on the incoming first product being the one already
// chosen, so it has to come after the rules that choose it.
class PrioritizeExtraBundlesHandler final : public HandlerBase, public IProductFilterHandler {
public:
    using HandlerBase::HandlerBase;
    bool CanHandle(const ProductMetadata*) override { return IsSpender(); }
    ProductList Handle(ProductList products) override {
        // Needed before front and begin() + 1, both of which are undefined on an empty vector.
        if (products.empty()) return products;
        const StoreProduct* first = products.front();
        ProductList rest = SortByPrice(ProductList(products.begin() + 1, products.end()));
        // The strict comparison puts products priced the same as the first one among those that
        // are not dearer.
        const auto dearer = std::find_if(rest.begin(), rest.end(), [first](const StoreProduct* product) {
            return product->ReferencePrice > first->ReferencePrice;
        });
        // Nothing is dearer than the first product, so the others run from dearest to cheapest:
        // with 99.99 first, 4.99, 19.99 and 49.99 become 49.99, 19.99, 4.99. A list of one product
        // also comes here, with an empty rest.
        if (dearer == rest.end()) {
            std::reverse(rest.begin(), rest.end());
        } else {
            // Moves the cheaper part behind the dearer part while each keeps its ascending order.
            // With 9.99 first, the others 4.99, 19.99 and 49.99 become 19.99, 49.99, 4.99.
            std::rotate(rest.begin(), dearer, rest.end());
        }
        rest.insert(rest.begin(), first);
        return rest;
    }
};

// Cuts the list to the number of bundles to show. It keeps the front of the list, so it depends on
// the ordering filters having run before it.
class ClampByBundleAmountHandler final : public HandlerBase, public IProductFilterHandler {
public:
    ClampByBundleAmountHandler(std::shared_ptr<IPurchaseHistoryService> history,
                               std::shared_ptr<IBundleAmountProvider> bundleAmount)
        : HandlerBase(std::move(history)), m_bundleAmount(std::move(bundleAmount)) {}
    bool CanHandle(const ProductMetadata*) override { return true; }
    ProductList Handle(ProductList products) override {
        // Non-spenders get one bundle whatever the provider says, and the provider is not asked
        // for them.
        const int32_t amount = IsSpender() ? m_bundleAmount->BundleAmount() : 1;
        // The sign is tested before the cast because a negative amount would turn into a huge
        // size_t. The size test means resize only shrinks; growing would append null pointers that
        // other filters dereference. An amount of 0 empties the list.
        if (amount >= 0 && products.size() > static_cast<size_t>(amount)) products.resize(amount);
        if (amount < 0) products.clear();
        return products;
    }

private:
    std::shared_ptr<IBundleAmountProvider> m_bundleAmount;
};

// Shows a particular bundle alone, but only when it already leads the list. If it sits further
// down, nothing changes, so this filter must follow the ones that settle the order.
class IsolateSpecificBundleHandler final : public IProductFilterHandler {
public:
    explicit IsolateSpecificBundleHandler(std::shared_ptr<GemShopConfigurationProvider> configuration)
        : m_configuration(std::move(configuration)) {}
    bool CanHandle(const ProductMetadata*) override { return true; }
    ProductList Handle(ProductList products) override {
        if (!products.empty() && products.front()->ProductId == m_configuration->GetConfiguration().IsolatedBundle) {
            products.resize(1);
        }
        return products;
    }

private:
    std::shared_ptr<GemShopConfigurationProvider> m_configuration;
};

// Yields an empty id when there is no provider. Callers check for the empty id before matching, so
// it stands for having no pass product.
std::string PassProductId(const std::shared_ptr<Store::SeasonPass::ISeasonPassPurchase>& provider) {
    return provider ? provider->PremiumPassProductId() : std::string();
}

// A missing availability provider counts as not for sale, which makes HideSeasonPassHandler apply
// and FocusOnSeasonPassHandler decline.
bool PassForSale(const std::shared_ptr<Store::SeasonPass::ISeasonPassPurchaseAvailability>& availability) {
    return availability && availability->Get();
}

// Removes the season pass while it cannot be bought. It is needed because
// SelectOnlyGemPacksHandler lets the pass through without looking at availability.
class HideSeasonPassHandler final : public HandlerBase, public IProductFilterHandler {
public:
    HideSeasonPassHandler(std::shared_ptr<IPurchaseHistoryService> history,
                          std::shared_ptr<Store::SeasonPass::ISeasonPassPurchaseAvailability> availability,
                          std::shared_ptr<Store::SeasonPass::ISeasonPassPurchase> productId)
        : HandlerBase(std::move(history)), m_availability(std::move(availability)), m_productId(std::move(productId)) {}
    bool CanHandle(const ProductMetadata*) override { return !PassForSale(m_availability); }
    ProductList Handle(ProductList products) override {
        const std::string pass = PassProductId(m_productId);
        // Without a pass id there is nothing to remove, so the list is returned as it came.
        if (pass.empty()) return products;
        return KeepIf(std::move(products), [&pass](const StoreProduct& product) { return product.ProductId != pass; });
    }

private:
    std::shared_ptr<Store::SeasonPass::ISeasonPassPurchaseAvailability> m_availability;
    std::shared_ptr<Store::SeasonPass::ISeasonPassPurchase> m_productId;
};

// Reduces a fullscreen shop to the season pass while the pass is for sale. Its availability test
// is the opposite of the one in HideSeasonPassHandler, so for the same answer only one of the two
// can apply.
class FocusOnSeasonPassHandler final : public HandlerBase, public IProductFilterHandler {
public:
    FocusOnSeasonPassHandler(std::shared_ptr<GemShopConfigurationProvider> configuration,
                             std::shared_ptr<IPurchaseHistoryService> history,
                             std::shared_ptr<Store::SeasonPass::ISeasonPassPurchaseAvailability> availability,
                             std::shared_ptr<Store::SeasonPass::ISeasonPassPurchase> productId,
                             std::shared_ptr<Commons::Logging::IDebugLogger> logger)
        : HandlerBase(std::move(history)),
          m_configuration(std::move(configuration)),
          m_availability(std::move(availability)),
          m_productId(std::move(productId)),
          m_logger(std::move(logger)) {}
    // The configuration flag alone is not enough: the metadata must describe a fullscreen shop and
    // the pass must be for sale. The metadata matters here, whereas the other filters ignore it.
    bool CanHandle(const ProductMetadata* metadata) override {
        return IsFullscreenShop(metadata) && PassForSale(m_availability) &&
               HasBit(m_configuration->GetConfiguration().GemPackHandler, GemPackHandler::FocusOnSeasonPass);
    }
    // The pass alone; a list without the pass passes through with a warning (the shop keeps its packs).
    ProductList Handle(ProductList products) override {
        const std::string pass = PassProductId(m_productId);
        const auto found = std::find_if(products.begin(), products.end(), [&pass](const StoreProduct* product) {
            // With an empty pass id no product matches, so the search ends in the same fallback as
            // a pass missing from the list.
            return !pass.empty() && product->ProductId == pass;
        });
        if (found == products.end()) {
            // The logger is optional; without one the fallback is the same but silent.
            if (m_logger) {
                m_logger->LogWarning(
                    "The season pass product {0} is not in the product list; showing the list as it is",
                    {Runtime::FormatArg(pass)});
            }
            return products;
        }
        return ProductList{*found};
    }

private:
    std::shared_ptr<GemShopConfigurationProvider> m_configuration;
    std::shared_ptr<Store::SeasonPass::ISeasonPassPurchaseAvailability> m_availability;
    std::shared_ptr<Store::SeasonPass::ISeasonPassPurchase> m_productId;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
};

// Allow-list for gem packs that also admits the season pass. If the pass were dropped here,
// FocusOnSeasonPassHandler later in the list could not find it.
class SelectOnlyGemPacksHandler final : public IProductFilterHandler {
public:
    SelectOnlyGemPacksHandler(std::shared_ptr<GemShopConfigurationProvider> configuration,
                              std::shared_ptr<Store::SeasonPass::ISeasonPassPurchase> productId)
        : m_configuration(std::move(configuration)), m_productId(std::move(productId)) {}
    bool CanHandle(const ProductMetadata*) override { return true; }
    ProductList Handle(ProductList products) override {
        const auto packs = m_configuration->GetConfiguration().GemPacks;
        const std::string pass = PassProductId(m_productId);
        return KeepIf(std::move(products), [&](const StoreProduct& product) {
            // The pass needs no entry in the configured GemPacks. The empty test keeps a missing
            // pass id from being compared with product ids.
            return Contains(packs, product.ProductId) || (!pass.empty() && product.ProductId == pass);
        });
    }

private:
    std::shared_ptr<GemShopConfigurationProvider> m_configuration;
    std::shared_ptr<Store::SeasonPass::ISeasonPassPurchase> m_productId;
};

// Offers a non-spender only the first pack in price order. With the same flag set, spenders are
// served by GemPackBasedOnBundleHandler instead.
class FocusOnFirstGemPackForNonSpendersHandler final : public HandlerBase, public IProductFilterHandler {
public:
    FocusOnFirstGemPackForNonSpendersHandler(std::shared_ptr<GemShopConfigurationProvider> configuration,
                                             std::shared_ptr<IPurchaseHistoryService> history)
        : HandlerBase(std::move(history)), m_configuration(std::move(configuration)) {}
    bool CanHandle(const ProductMetadata*) override {
        return !IsSpender() && HasBit(m_configuration->GetConfiguration().GemPackHandler,
                                      GemPackHandler::FocusOnFirstGemPackForNonSpenders);
    }
    ProductList Handle(ProductList products) override {
        ProductList sorted = SortByPrice(std::move(products));
        // The size test keeps resize from growing an empty list, which would add a null pointer.
        if (sorted.size() > 1) sorted.resize(1);
        return sorted;
    }

private:
    std::shared_ptr<GemShopConfigurationProvider> m_configuration;
};

// Offers the single gem pack priced just below the first bundle, so the choice follows whatever
// the bundle provider currently puts in front.
class GemPackBasedOnBundleHandler final : public HandlerBase, public IProductFilterHandler {
public:
    GemPackBasedOnBundleHandler(std::shared_ptr<GemShopConfigurationProvider> configuration,
                                std::shared_ptr<IPurchaseHistoryService> history,
                                std::shared_ptr<IProductProvider> bundleProvider,
                                std::shared_ptr<Commons::Logging::IDebugLogger> logger)
        : HandlerBase(std::move(history)),
          m_configuration(std::move(configuration)),
          m_bundleProvider(std::move(bundleProvider)),
          m_logger(std::move(logger)) {}
    // Two flags lead here. BasedOnBundle applies to everyone, while
    // FocusOnFirstGemPackForNonSpenders applies only to spenders, as its non-spender side is
    // handled by the filter of that name. A new condition on that flag has to be kept in step in
    // both classes.
    bool CanHandle(const ProductMetadata*) override {
        const GemPackHandler bits = m_configuration->GetConfiguration().GemPackHandler;
        return HasBit(bits, GemPackHandler::BasedOnBundle) ||
               (IsSpender() && HasBit(bits, GemPackHandler::FocusOnFirstGemPackForNonSpenders));
    }
    ProductList Handle(ProductList products) override {
        ProductList sorted = SortByPrice(std::move(products));
        // Asks for the bundles anew on each call and without metadata, so the bundle side cannot
        // tell which shop layout the packs are meant for.
        const ProductList bundles = m_bundleProvider->Get(nullptr);
        // Without packs there is nothing to choose, and without bundles there is no price to
        // compare with; the sorted list is then returned whole rather than cut to one.
        if (sorted.empty() || bundles.empty()) return sorted;
        const StoreProduct* firstBundle = bundles.front();
        const StoreProduct* selected = nullptr;
        for (const StoreProduct* product : sorted) {
            // Each match overwrites the previous one, so in ascending order the last pack below
            // the bundle price wins. With packs at 1.99, 4.99 and 9.99 and a bundle at 9.99, the
            // result is 4.99, because an equal price does not count as lower.
            if (product->ReferencePrice < firstBundle->ReferencePrice) selected = product;
        }
        if (!selected) {
            if (m_logger) {
                m_logger->LogWarning("Could not find a gem pack with a lower price than {0}",
                                     {Runtime::FormatArg(firstBundle->ReferencePrice)});
            }
            // If no pack is cheaper than the bundle, the first of the sorted list is offered, so a
            // non-empty list never ends up empty here.
            selected = sorted.front();
        }
        return ProductList{selected};
    }

private:
    std::shared_ptr<GemShopConfigurationProvider> m_configuration;
    std::shared_ptr<IProductProvider> m_bundleProvider;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
};

// Offers the single pack whose gem amount is closest to that of the richest bundle. Gem amounts
// come from the payment controller, so bundles and packs it returns no product for are left out of
// the comparison.
class GemPackBasedOnGemRewardHandler final : public HandlerBase, public IProductFilterHandler {
public:
    GemPackBasedOnGemRewardHandler(std::shared_ptr<GemShopConfigurationProvider> configuration,
                                   std::shared_ptr<IPurchaseHistoryService> history,
                                   std::shared_ptr<IProductProvider> bundleProvider,
                                   std::shared_ptr<Store::IPaymentController> paymentController)
        : HandlerBase(std::move(history)),
          m_configuration(std::move(configuration)),
          m_bundleProvider(std::move(bundleProvider)),
          m_paymentController(std::move(paymentController)) {}
    bool CanHandle(const ProductMetadata*) override {
        return HasBit(m_configuration->GetConfiguration().GemPackHandler, GemPackHandler::BasedOnBundleGemReward);
    }
    ProductList Handle(ProductList products) override {
        std::shared_ptr<Store::PaymentProduct> richest;
        for (const StoreProduct* bundle : m_bundleProvider->Get(nullptr)) {
            auto sellable = m_paymentController->GetProduct(bundle->ProductId, std::nullopt);
            // The strict comparison keeps the earlier bundle when two give the same number of
            // gems.
            if (sellable && (!richest || sellable->Gems > richest->Gems)) richest = std::move(sellable);
        }
        std::vector<std::shared_ptr<Store::PaymentProduct>> packs;
        for (const StoreProduct* product : products) {
            if (auto sellable = m_paymentController->GetProduct(product->ProductId, std::nullopt)) {
                packs.push_back(std::move(sellable));
            }
        }
        // With no sellable pack or no sellable bundle there is nothing to compare, so the whole
        // list is kept. This also guards the call to front and the use of richest below.
        if (packs.empty() || !richest) return products;
        // Distance counts in both directions, so a pack with more gems than the bundle can win.
        // Both amounts are widened before subtracting, so the difference is taken in long long.
        const auto distance = [&richest](const std::shared_ptr<Store::PaymentProduct>& pack) {
            return std::llabs(static_cast<long long>(pack->Gems) - static_cast<long long>(richest->Gems));
        };
        // Points into packs, which must not be changed while target is in use, since growth could
        // move its elements.
        const std::shared_ptr<Store::PaymentProduct>* target = &packs.front();
        for (const auto& pack : packs) {
            // For a richest bundle of 1200 gems and packs of 500, 1000 and 1400, the distances are
            // 700, 200 and 200. The pack of 1000 wins, because a tie does not replace the earlier
            // one.
            if (distance(pack) < distance(*target)) target = &pack;
        }
        const std::string& targetId = (*target)->Id();
        const auto chosen = std::find_if(products.begin(), products.end(), [&targetId](const StoreProduct* product) {
            return product->ProductId == targetId;
        });
        // The result must be a pointer from the incoming list, so the chosen payment product is
        // matched back by id. If its id is not found there, the list is returned unchanged.
        if (chosen == products.end()) return products;
        return ProductList{*chosen};
    }

private:
    std::shared_ptr<GemShopConfigurationProvider> m_configuration;
    std::shared_ptr<IProductProvider> m_bundleProvider;
    std::shared_ptr<Store::IPaymentController> m_paymentController;
};

}  // namespace

// Stores the providers that the created filters will share. The private profile provider may be
// null, since VantorModelHandler copes without it; the others are required.
BundleFilterHandlerFactory::BundleFilterHandlerFactory(
    std::shared_ptr<GemShopConfigurationProvider> gemShopConfigurationProvider,
    std::shared_ptr<Shop::IPurchasedProductProvider> purchasedProductProvider,
    std::shared_ptr<Shop::IPurchaseHistoryService> purchaseHistoryService,
    std::shared_ptr<Payment::IPaymentService> paymentService,
    std::shared_ptr<IBundleAmountProvider> bundleAmountProvider,
    std::shared_ptr<Player::IPrivateProfileProvider> privateProfileProvider)
    : m_configuration(std::move(gemShopConfigurationProvider)),
      m_purchasedProducts(std::move(purchasedProductProvider)),
      m_history(std::move(purchaseHistoryService)),
      m_paymentService(std::move(paymentService)),
      m_bundleAmount(std::move(bundleAmountProvider)),
      m_privateProfile(std::move(privateProfileProvider)) {
    // The checks read the members because the parameters have already been moved from and would
    // test as null here.
    if (!m_configuration) throw Runtime::ArgumentNullException("gemShopConfigurationProvider");
    if (!m_purchasedProducts) throw Runtime::ArgumentNullException("purchasedProductProvider");
    if (!m_history) throw Runtime::ArgumentNullException("purchaseHistoryService");
    if (!m_paymentService) throw Runtime::ArgumentNullException("paymentService");
    if (!m_bundleAmount) throw Runtime::ArgumentNullException("bundleAmountProvider");
}

// The order carries meaning when each filter works on the result of the one before: first remove
// unwanted products, then let the configured rule or the non-spender sort choose the leader, then
// arrange the others behind it, and only then cut the list. Clamping before the rules would limit
// what they can choose from.
HandlerList BundleFilterHandlerFactory::CreateHandlers() {
    return {CreateProductsToHideForBuyersHandler(),
            CreateSelectOnlyBundlesHandler(),
            CreateLastPurchaseHandler(),
            CreateSlowDownshiftingBundleHandler(),
            CreateVantorModelHandler(),
            CreateMostExpensivePurchaseHandler(),
            CreateMostExpensiveBundlePurchaseHandler(),
            CreateLastPurchaseWithMinimalClampHandler(),
            CreateNoPurchaseHandler(),
            CreatePrioritizeExtraBundlesHandler(),
            CreateClampByAmountHandler(),
            CreateIsolateSpecificBundleHandler()};
}

std::shared_ptr<IProductFilterHandler> BundleFilterHandlerFactory::CreateProductsToHideForBuyersHandler() {
    return std::make_shared<ProductsToHideForBuyersHandler>(m_configuration, m_history);
}
std::shared_ptr<IProductFilterHandler> BundleFilterHandlerFactory::CreateSelectOnlyBundlesHandler() {
    return std::make_shared<SelectOnlyBundlesHandler>(m_configuration);
}
std::shared_ptr<IProductFilterHandler> BundleFilterHandlerFactory::CreateLastPurchaseHandler() {
    return std::make_shared<LastPurchaseHandler>(m_configuration, m_purchasedProducts, m_history,
                                                 BundleHandler::BasedOnLastPurchase);
}
// Wraps a newly made dearest purchase rule, separate from the one that stands in the list. The two
// share providers but no other state.
std::shared_ptr<IProductFilterHandler> BundleFilterHandlerFactory::CreateSlowDownshiftingBundleHandler() {
    return std::make_shared<SlowDownshiftBundleHandler>(m_configuration, m_purchasedProducts, m_history,
                                                        m_paymentService, CreateMostExpensivePurchaseHandler());
}
// Builds a chain of three: the prediction falls back to the slow downshift, which in turn falls
// back to the dearest purchase rule.
std::shared_ptr<IProductFilterHandler> BundleFilterHandlerFactory::CreateVantorModelHandler() {
    return std::make_shared<VantorModelHandler>(m_configuration, m_purchasedProducts, m_history, m_privateProfile,
                                                CreateSlowDownshiftingBundleHandler());
}
std::shared_ptr<IProductFilterHandler> BundleFilterHandlerFactory::CreateMostExpensivePurchaseHandler() {
    return std::make_shared<MostExpensivePurchaseHandler>(m_configuration, m_purchasedProducts, m_history,
                                                          BundleHandler::BasedOnMostExpensivePurchase);
}
std::shared_ptr<IProductFilterHandler> BundleFilterHandlerFactory::CreateMostExpensiveBundlePurchaseHandler() {
    return std::make_shared<MostExpensiveBundlePurchaseHandler>(m_configuration, m_purchasedProducts, m_history,
                                                                BundleHandler::BasedOnMostExpensiveBundlePurchase,
                                                                CreateMostExpensivePurchaseHandler());
}
// The fallback is the last purchase rule, whose result this one corrects when it leads with too
// low a price.
std::shared_ptr<IProductFilterHandler> BundleFilterHandlerFactory::CreateLastPurchaseWithMinimalClampHandler() {
    return std::make_shared<LastPurchaseWithMinimalClampHandler>(m_configuration, m_purchasedProducts, m_history,
                                                                 BundleHandler::BasedOnLastPurchaseWithMinimalClamp,
                                                                 CreateLastPurchaseHandler());
}
std::shared_ptr<IProductFilterHandler> BundleFilterHandlerFactory::CreateNoPurchaseHandler() {
    return std::make_shared<NoPurchaseHandler>(m_history);
}
std::shared_ptr<IProductFilterHandler> BundleFilterHandlerFactory::CreatePrioritizeExtraBundlesHandler() {
    return std::make_shared<PrioritizeExtraBundlesHandler>(m_history);
}
std::shared_ptr<IProductFilterHandler> BundleFilterHandlerFactory::CreateClampByAmountHandler() {
    return std::make_shared<ClampByBundleAmountHandler>(m_history, m_bundleAmount);
}
std::shared_ptr<IProductFilterHandler> BundleFilterHandlerFactory::CreateIsolateSpecificBundleHandler() {
    return std::make_shared<IsolateSpecificBundleHandler>(m_configuration);
}

// Takes what is known up front, leaving the configuration and the history to Create. Null is
// accepted here because the filter tests all three before using them.
FocusOnSeasonPassHandlerFactory::FocusOnSeasonPassHandlerFactory(
    std::shared_ptr<Store::SeasonPass::ISeasonPassPurchaseAvailability> availability,
    std::shared_ptr<Store::SeasonPass::ISeasonPassPurchase> productIdProvider,
    std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_availability(std::move(availability)),
      m_productIdProvider(std::move(productIdProvider)),
      m_logger(std::move(logger)) {}

// The configuration is checked because the filter's CanHandle dereferences it without a test. The
// stored providers are copied rather than moved, so Create can be called repeatedly.
std::shared_ptr<IProductFilterHandler> FocusOnSeasonPassHandlerFactory::Create(
    std::shared_ptr<GemShopConfigurationProvider> gemShopConfigurationProvider,
    std::shared_ptr<Shop::IPurchaseHistoryService> purchaseHistoryService) {
    if (!gemShopConfigurationProvider) throw Runtime::ArgumentNullException("gemShopConfigurationProvider");
    return std::make_shared<FocusOnSeasonPassHandler>(std::move(gemShopConfigurationProvider),
                                                      std::move(purchaseHistoryService), m_availability,
                                                      m_productIdProvider, m_logger);
}

HideSeasonPassHandlerFactory::HideSeasonPassHandlerFactory(
    std::shared_ptr<Store::SeasonPass::ISeasonPassPurchaseAvailability> availability,
    std::shared_ptr<Store::SeasonPass::ISeasonPassPurchase> productIdProvider)
    : m_availability(std::move(availability)), m_productIdProvider(std::move(productIdProvider)) {}

// The configuration parameter is unnamed because hiding depends only on the pass id and its
// availability. It remains in the signature so that the gem pack factory can call both season pass
// factories in the same way.
std::shared_ptr<IProductFilterHandler> HideSeasonPassHandlerFactory::Create(
    std::shared_ptr<GemShopConfigurationProvider>,
    std::shared_ptr<Shop::IPurchaseHistoryService> purchaseHistoryService) {
    return std::make_shared<HideSeasonPassHandler>(std::move(purchaseHistoryService), m_availability,
                                                   m_productIdProvider);
}

// The season pass filters arrive as factories, so this class needs no availability provider of its
// own. The logger and the pass id provider may be null, as the filters using them test for that.
GemPackFilterHandlerFactory::GemPackFilterHandlerFactory(
    std::shared_ptr<GemShopConfigurationProvider> gemShopConfigurationProvider,
    std::shared_ptr<Shop::IPurchaseHistoryService> purchaseHistoryService,
    std::shared_ptr<IProductProvider> bundleProvider,
    std::shared_ptr<IProductFilterHandlerFactory> focusOnSeasonPassHandlerFactory,
    std::shared_ptr<IProductFilterHandlerFactory> hideSeasonPassHandlerFactory,
    std::shared_ptr<Store::IPaymentController> paymentController,
    std::shared_ptr<Store::SeasonPass::ISeasonPassPurchase> seasonPassProductIdProvider,
    std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_configuration(std::move(gemShopConfigurationProvider)),
      m_history(std::move(purchaseHistoryService)),
      m_bundleProvider(std::move(bundleProvider)),
      m_focusOnSeasonPass(std::move(focusOnSeasonPassHandlerFactory)),
      m_hideSeasonPass(std::move(hideSeasonPassHandlerFactory)),
      m_paymentController(std::move(paymentController)),
      m_seasonPassProductId(std::move(seasonPassProductIdProvider)),
      m_logger(std::move(logger)) {
    // As in the bundle factory, the members are tested because the parameters are empty after the
    // moves.
    if (!m_configuration) throw Runtime::ArgumentNullException("gemShopConfigurationProvider");
    if (!m_history) throw Runtime::ArgumentNullException("purchaseHistoryService");
    if (!m_bundleProvider) throw Runtime::ArgumentNullException("bundleProvider");
    if (!m_focusOnSeasonPass) throw Runtime::ArgumentNullException("focusOnSeasonPassHandlerFactory");
    if (!m_hideSeasonPass) throw Runtime::ArgumentNullException("hideSeasonPassHandlerFactory");
    if (!m_paymentController) throw Runtime::ArgumentNullException("paymentController");
}

// Selection comes first, as it lets the pass through for the two season pass filters that follow.
// The filters that reduce the list to one pack stand at the end, so they choose among products
// that have passed the removal steps.
HandlerList GemPackFilterHandlerFactory::CreateHandlers() {
    return {CreateProductsToHideForBuyersHandler(),
            CreateSelectOnlyGemPackHandler(),
            m_hideSeasonPass->Create(m_configuration, m_history),
            m_focusOnSeasonPass->Create(m_configuration, m_history),
            CreateFocusOnFirstGemPackForNonSpendersHandler(),
            CreateGemPackBasedOnBundleHandler(),
            CreateGemPackBasedOnGemRewardHandler()};
}

std::shared_ptr<IProductFilterHandler> GemPackFilterHandlerFactory::CreateProductsToHideForBuyersHandler() {
    return std::make_shared<ProductsToHideForBuyersHandler>(m_configuration, m_history);
}
// Receives the pass id provider besides the configuration, since the pass is admitted by its id
// and not through the configured packs.
std::shared_ptr<IProductFilterHandler> GemPackFilterHandlerFactory::CreateSelectOnlyGemPackHandler() {
    return std::make_shared<SelectOnlyGemPacksHandler>(m_configuration, m_seasonPassProductId);
}
std::shared_ptr<IProductFilterHandler> GemPackFilterHandlerFactory::CreateFocusOnFirstGemPackForNonSpendersHandler() {
    return std::make_shared<FocusOnFirstGemPackForNonSpendersHandler>(m_configuration, m_history);
}
std::shared_ptr<IProductFilterHandler> GemPackFilterHandlerFactory::CreateGemPackBasedOnBundleHandler() {
    return std::make_shared<GemPackBasedOnBundleHandler>(m_configuration, m_history, m_bundleProvider, m_logger);
}
std::shared_ptr<IProductFilterHandler> GemPackFilterHandlerFactory::CreateGemPackBasedOnGemRewardHandler() {
    return std::make_shared<GemPackBasedOnGemRewardHandler>(m_configuration, m_history, m_bundleProvider,
                                                            m_paymentController);
}

}  // namespace Brask::Tezra::Shops::Gems::Products

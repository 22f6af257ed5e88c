/*
 * Builds the shop's product list as a chain of steps, each taking a list and returning a new one,
 * so the inputs held by the object are only read. GetShopProducts runs the chain: filter,
 * collected subscriptions to the end, season pass, appended bundles. The extra products and the
 * choice of focus reuse the same filter but not the other steps. Null entries can pass the filter
 * in full screen, so later code checks for them or removes them before use.
 */
#include "store/shop/GemShopProductList.h"

#include <algorithm>
#include <utility>

#include "engine/Debug.h"
#include "player/ports/PlayerDataNeighbours.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Shop {

namespace {

using Configuration::TEZRAIAPType;

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

GemShopTabChangeEventArgs MakeGemShopTabChangeEvent(ShopTab tab) {
    switch (tab) {
        case ShopTab::Shop:
            return {GemShopTabType::Shop};
        case ShopTab::Loyalty:
            return {GemShopTabType::Bonus};
        case ShopTab::DailyDeals:
            return {GemShopTabType::DailyDeals};
    }
    // The switch has no default, so a compiler can warn about a new tab without a mapping; a value
    // outside the three cases ends up here.
    throw Runtime::ArgumentOutOfRangeException("shopTabType", "Can't map old gem shop tab type");
}

bool GemShopProductList::IsPromoted(const std::string& id) const { return Contains(m_inputs.PromotedBundleIds, id); }

GemShopProductList::ProductList GemShopProductList::FilterProducts(const ProductList& products) const {
    // The full-screen copy keeps even null entries; the loop below drops them along with the
    // hidden ids.
    if (m_inputs.ShowShopOnFullscreen) return products;
    ProductList kept;
    for (const ProductPtr& product : products) {
        if (product && !Contains(m_inputs.Configuration.ProductsToHideWhenNotInFullscreen, product->Id()))
            kept.push_back(product);
    }
    return kept;
}

GemShopProductList::ProductList GemShopProductList::ReorderSubscriptionProducts(const ProductList& products) const {
    ProductList kept;
    ProductList collected;
    for (const ProductPtr& product : products) {
        // All conditions must hold for a product to move, so a null entry, or any product when
        // there is no subscription controller, keeps its place. With S and T active and collected,
        // [A, S, B, T] becomes [A, B, S, T].
        const bool moves = product && product->Type == TEZRAIAPType::Subscription && m_inputs.Subscriptions &&
                           m_inputs.Subscriptions->IsSubscriptionActive(product->Id()) &&
                           !m_inputs.Subscriptions->IsDailyRewardAvailable(product->Id());
        (moves ? collected : kept).push_back(product);
    }
    kept.insert(kept.end(), collected.begin(), collected.end());
    return kept;
}

GemShopProductList::ProductList GemShopProductList::PlaceSeasonPass(const ProductList& products,
                                                                    const std::string& focusedProductId) const {
    const std::string& passId = m_inputs.SeasonPassProductId;
    const bool afterFocused = m_inputs.Configuration.PutSeasonPassBundleAfterFocusedProduct;
    // Taken before anything is removed.
    int32_t index = 0;
    if (afterFocused) {
        auto focused = std::find_if(products.begin(), products.end(), [&](const ProductPtr& product) {
            return product && !focusedProductId.empty() && product->Id() == focusedProductId;
        });
        // One past the focused product, or 0 when it is not found, which puts the pass at the
        // front. For [A, F, B, P] with F focused this gives 2, and the pass lands in [A, F, P, B].
        index = focused == products.end() ? 0 : static_cast<int32_t>(focused - products.begin()) + 1;
        // The inner max keeps the upper bound at 0 for an empty list; std::clamp is undefined when
        // the upper bound is below the lower.
        index = std::clamp(index, 0, std::max(0, static_cast<int32_t>(products.size()) - 1));
    }
    ProductList list;
    for (const ProductPtr& product : products) {
        if (!product) continue;
        if (product->Type == TEZRAIAPType::SeasonPass && product->Id() != passId) continue;
        list.push_back(product);
    }
    // Without a current pass there is nothing to place, and the list is already rid of null
    // entries and other passes.
    if (passId.empty()) return list;
    ProductList passes;
    ProductList rest;
    // Split by id and not by type; both halves keep their list order.
    for (const ProductPtr& product : list) (product->Id() == passId ? passes : rest).push_back(product);
    if (!afterFocused) {
        // Each goes to the front in turn.
        for (const ProductPtr& pass : passes) rest.insert(rest.begin(), pass);
        return rest;
    }
    for (const ProductPtr& pass : passes) {
        // The index was counted in the longer, original list, so it can reach the end of this one.
        // For [A, P, F] with F focused it is clamped from 3 to 2, the rest is [A, F], and the pass
        // is appended.
        if (static_cast<size_t>(index) >= rest.size()) {
            rest.push_back(pass);
        } else {
            rest.insert(rest.begin() + index, pass);
        }
    }
    return rest;
}

GemShopProductList::ProductList GemShopProductList::AppendBundles(const ProductList& products) const {
    ProductList list = products;
    if (!m_inputs.FindProduct) return list;
    for (const std::string& id : m_inputs.Configuration.AppendedBundles) {
        ProductPtr product = m_inputs.FindProduct(id);
        if (!product || IsPromoted(id)) continue;
        // Searches the list as it grows, so a found product whose id is configured twice is added
        // once.
        const bool listed =
            std::any_of(list.begin(), list.end(), [&](const ProductPtr& p) { return p && p->Id() == id; });
        if (!listed) list.push_back(std::move(product));
    }
    return list;
}

GemShopProductList::ProductList GemShopProductList::GetShopProducts(const ProductList& baseList,
                                                                    const std::string& focusedProductId) const {
    // The order matters: the pass position is counted after the subscriptions have moved, and the
    // appended bundles come last, so neither the filter nor the pass placement touches them.
    ProductList list = FilterProducts(baseList);
    list = ReorderSubscriptionProducts(list);
    list = PlaceSeasonPass(list, focusedProductId);
    return AppendBundles(list);
}

GemShopProductList::ProductList GemShopProductList::FilterAgeCheckExtraProducts(const ProductList& extra) const {
    ProductList kept;
    for (const ProductPtr& product : FilterProducts(extra)) {
        if (product && !IsPromoted(product->Id())) kept.push_back(product);
    }
    return kept;
}

GemShopProductList::ProductPtr GemShopProductList::ChooseProductToFocus(const ProductList& products,
                                                                        const std::string& candidateId) const {
    ProductList ordered = FilterProducts(products);
    // The comparison below dereferences both products, so null entries have to go first.
    ordered.erase(std::remove(ordered.begin(), ordered.end(), nullptr), ordered.end());
    // Stable, so among equal prices the earlier product wins: with prices 5, 2, 2 the first of the
    // two at 2 comes to the front and is the fallback when no id matches.
    std::stable_sort(ordered.begin(), ordered.end(), [](const ProductPtr& a, const ProductPtr& b) {
        return a->ReferencePrice() < b->ReferencePrice();
    });
    Engine::Debug::LogWarning("[FocusCandidateId]: " + candidateId + ")");
    if (ordered.empty()) return nullptr;
    for (const ProductPtr& product : ordered) {
        if (product->Id() == candidateId) return product;
    }
    return ordered.front();
}

}  // namespace Brask::Tezra::Shop

/*
 * Answers which past purchases count for the gem shop and which product among them is the latest
 * or the dearest. A query turns a number of days into a date interval, lets PurchasesDateFilter
 * cut the history copy down to it, and, where a product is asked for, matches the remaining ids
 * against the payment service's list. The copy is read as it stands: nothing here fetches it, so
 * the purchase history service must have done so before the answers mean anything.
 */
#include "store/shop/PurchasedProductProvider.h"

#include <algorithm>
#include <utility>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "player/sections/store/shop/config/GemShopConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/time/TimeSpan.h"
#include "store/billing/IPaymentService.h"

namespace Brask::Tezra::Shop {

PurchasedProductProvider::PurchasedProductProvider(std::shared_ptr<Payment::IPaymentService> paymentService,
                                                   std::shared_ptr<GemShopDataProvider> gemShopDataProvider,
                                                   std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                                                   std::shared_ptr<IPurchaseHistoryService> purchaseHistoryService)
    : m_paymentService(std::move(paymentService)),
      m_gemShopDataProvider(std::move(gemShopDataProvider)),
      m_serverTime(std::move(serverTime)),
      m_purchaseHistoryService(std::move(purchaseHistoryService)) {
    if (!m_paymentService) throw Runtime::ArgumentNullException("paymentService");
    if (!m_gemShopDataProvider) throw Runtime::ArgumentNullException("gemShopDataProvider");
    if (!m_serverTime) throw Runtime::ArgumentNullException("serverTime");
    if (!m_purchaseHistoryService) throw Runtime::ArgumentNullException("purchaseHistoryService");
}

// Shifts the whole window, not just its end, so its length is `days` either way. With now at day
// 20 and 7 days, it runs from day 14 to day 21 with instant upshift and from day 12 to day 19
// without. In the second case a purchase made on day 13 counts, while one made an hour ago does
// not yet.
WindowedPurchases PurchasedProductProvider::PurchaseWindow(int32_t days,
                                                           const GemShopConfiguration& configuration) const {
    const Runtime::TimeSpan day = Runtime::TimeSpan::FromDays(1);
    const Runtime::DateTime now = m_serverTime->Now();
    const Runtime::DateTime end = configuration.IsInstantUpshiftActive ? now + day : now - day;
    const Runtime::DateTime start = end - Runtime::TimeSpan::FromDays(days);
    return PurchasesDateFilter::GetOrderedBillingPurchasesFromDateInterval(
        start, end, m_purchaseHistoryService->GetAllBillingPurchases());
}

std::optional<StoreProduct> PurchasedProductProvider::MostExpensiveOf(const WindowedPurchases& purchases) const {
    const StoreProduct* dearest = nullptr;
    // Walks the store's list instead of the purchases, so ids that are no longer sold drop out and
    // the list order settles ties.
    for (const StoreProduct& product : m_paymentService->Products()) {
        if (!purchases.contains(product.ProductId)) continue;
        // The strict comparison keeps the earlier of equal prices: for 5, 20, 20 the second
        // product wins.
        if (!dearest || product.ReferencePrice > dearest->ReferencePrice) dearest = &product;
    }
    if (!dearest) return std::nullopt;
    return *dearest;
}

std::optional<StoreProduct> PurchasedProductProvider::GetLastValidPurchase() {
    const GemShopConfiguration configuration = m_gemShopDataProvider->GetConfiguration();
    const WindowedPurchases window = PurchaseWindow(configuration.LayoutResetTimeout, configuration);
    if (window.empty()) return std::nullopt;
    // Relies on the filter putting the newest purchase first; another order would change the
    // answer without any error.
    const std::string& latest = window.begin()->first;
    const std::vector<StoreProduct>& products = m_paymentService->Products();
    auto found = std::find_if(products.begin(), products.end(),
                              [&](const StoreProduct& product) { return product.ProductId == latest; });
    // Only the newest id is tried. If the store no longer lists it, the result is empty and no
    // older purchase takes its place.
    if (found == products.end()) return std::nullopt;
    return *found;
}

std::optional<StoreProduct> PurchasedProductProvider::GetMostExpensiveValidPurchase() {
    const GemShopConfiguration configuration = m_gemShopDataProvider->GetConfiguration();
    return MostExpensiveOf(PurchaseWindow(configuration.LayoutResetTimeout, configuration));
}

std::optional<StoreProduct> PurchasedProductProvider::GetMostExpensiveValidBundlePurchase() {
    const GemShopConfiguration configuration = m_gemShopDataProvider->GetConfiguration();
    // A second limit on top of the layout reset window, counted from now itself and not moved by
    // instant upshift. With now at day 20, a 7-day reset window without upshift and 5 tracking
    // days, the window is day 12 to 19 and the cut-off day 15, so a bundle bought on day 14 is
    // dropped and one bought on day 16 stays. With 1 tracking day the cut-off meets the window's
    // end and nothing is left.
    const Runtime::DateTime cutOff =
        m_serverTime->Now() - Runtime::TimeSpan::FromDays(configuration.DaysToTrackShopBundlePurchase);
    WindowedPurchases bundles;
    for (const auto& [productId, date] : PurchaseWindow(configuration.LayoutResetTimeout, configuration)) {
        if (date <= cutOff) continue;
        if (std::find(configuration.Bundles.begin(), configuration.Bundles.end(), productId) ==
            configuration.Bundles.end()) {
            continue;
        }
        // The order in this collection does not matter, since MostExpensiveOf only asks whether an
        // id is in it.
        bundles.emplace(productId, date);
    }
    return MostExpensiveOf(bundles);
}

std::optional<StoreProduct> PurchasedProductProvider::GetMostExpensivePurchaseOnTimeWindow(int32_t timeWindow) {
    // The caller's length replaces LayoutResetTimeout, but the configuration is still needed for
    // the upshift switch.
    return MostExpensiveOf(PurchaseWindow(timeWindow, m_gemShopDataProvider->GetConfiguration()));
}

WindowedPurchases PurchasedProductProvider::GetPurchasesWithinTimeWindow(int32_t timeWindowInDays) {
    const Runtime::DateTime now = m_serverTime->Now();
    // Ends at now, so a purchase made an hour ago is included even while PurchaseWindow would
    // still hold it back. The ids are not matched against the store's list, so products no longer
    // sold can appear.
    return PurchasesDateFilter::GetOrderedBillingPurchasesFromDateInterval(
        now - Runtime::TimeSpan::FromDays(timeWindowInDays), now, m_purchaseHistoryService->GetAllBillingPurchases());
}

}  // namespace Brask::Tezra::Shop

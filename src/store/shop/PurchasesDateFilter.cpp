/*
 * Reduces a purchase history to one date per product, keeps the dates inside a window and lists
 * the products newest first. The three steps are static and hold no state; each builds a new
 * dictionary from the one before, so the input history is left untouched.
 */
#include "store/shop/PurchasesDateFilter.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Brask::Tezra::Shop {

WindowedPurchases PurchasesDateFilter::GetOrderedBillingPurchasesFromDateInterval(
    Runtime::DateTime startDate, Runtime::DateTime endDate, const PurchaseHistory& billingPurchasesDictionary) {
    // The reduction has to run before the window test. With purchases on days 3 and 9 and a window
    // of days 1 to 5, the product is reduced to day 9 and dropped; filtering first would keep it
    // with day 3.
    return OrderPurchases(
        FilterFromDateInterval(startDate, endDate, FilterByMostRecentPurchase(billingPurchasesDictionary)));
}

WindowedPurchases PurchasesDateFilter::FilterByMostRecentPurchase(const PurchaseHistory& billingPurchasesDictionary) {
    WindowedPurchases latest;
    for (const auto& [productId, dates] : billingPurchasesDictionary) {
        // front() on an empty list is undefined, so this check must stay ahead of it.
        if (dates.empty()) continue;
        Runtime::DateTime newest = dates.front();
        for (const Runtime::DateTime& date : dates) {
            if (date.Ticks() > newest.Ticks()) newest = date;
        }
        latest.emplace(productId, newest);
    }
    return latest;
}

WindowedPurchases PurchasesDateFilter::FilterFromDateInterval(Runtime::DateTime startDate, Runtime::DateTime endDate,
                                                              const WindowedPurchases& purchases) {
    WindowedPurchases inside;
    for (const auto& [productId, date] : purchases) {
        if (startDate.Ticks() <= date.Ticks() && date.Ticks() <= endDate.Ticks()) inside.emplace(productId, date);
    }
    return inside;
}

WindowedPurchases PurchasesDateFilter::OrderPurchases(const WindowedPurchases& purchases) {
    std::vector<std::pair<std::string, Runtime::DateTime>> ordered(purchases.begin(), purchases.end());
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.second.Ticks() > b.second.Ticks(); });
    WindowedPurchases view;
    // The result's order comes solely from inserting in sorted order.
    for (auto& [productId, date] : ordered) view.emplace(std::move(productId), date);
    return view;
}

}  // namespace Brask::Tezra::Shop

#pragma once
// Views of the purchase history over a time window: per product only its most recent purchase
// counts, and the view lists the products from the most recent purchase to the oldest.

#include <string>

#include "backend/compliance/ports/shop/PurchaseHistory.h"
#include "runtime/OrderedDictionary.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Shop {

// Product id to its most recent purchase, most recent first.
using WindowedPurchases = Runtime::OrderedDictionary<std::string, Runtime::DateTime>;

class PurchasesDateFilter {
public:
    PurchasesDateFilter() = delete;

    // The products whose most recent purchase lies in [startDate, endDate] (both included),
    // most recent first. A product bought inside the window and again after it is not in it.
    static WindowedPurchases GetOrderedBillingPurchasesFromDateInterval(
        Runtime::DateTime startDate, Runtime::DateTime endDate, const PurchaseHistory& billingPurchasesDictionary);

    // Each product's latest date (the first of equal dates); products without dates are left out.
    static WindowedPurchases FilterByMostRecentPurchase(const PurchaseHistory& billingPurchasesDictionary);
    static WindowedPurchases FilterFromDateInterval(Runtime::DateTime startDate, Runtime::DateTime endDate,
                                                    const WindowedPurchases& purchases);
    // By date descending; equal dates keep their order.
    static WindowedPurchases OrderPurchases(const WindowedPurchases& purchases);
};

}  // namespace Brask::Tezra::Shop

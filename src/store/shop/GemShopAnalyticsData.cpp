/*
 * Turns shop data into the form analytics takes: products into id and price records, and a tab
 * into its feature type.
 */
#include "store/shop/GemShopAnalyticsData.h"

#include "player/ports/store/PaymentProduct.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Shop {

std::vector<ProductAnalyticsData> ProductAnalyticsDataFactory::Create(
    const std::vector<Store::PaymentProduct>& paymentProducts) {
    std::vector<ProductAnalyticsData> data;
    data.reserve(paymentProducts.size());
    for (const auto& product : paymentProducts) data.push_back(ProductAnalyticsData{product.Id(), product.Price()});
    return data;
}

Analytics::FeatureType GemShopTabAnalyticsExtensions::ToAnalyticsFeatureType(GemShopTabType tabType) {
    switch (tabType) {
        case GemShopTabType::Shop:
            return Analytics::FeatureType::Shop;
        case GemShopTabType::Bonus:
            return Analytics::FeatureType::ShopBonus;
        case GemShopTabType::DailyDeals:
            return Analytics::FeatureType::ShopDailyDeals;
    }
    // The switch has no default, so a compiler can warn about an unhandled new tab; only a value
    // outside the three enumerators, such as a cast integer, gets here.
    throw Runtime::ArgumentOutOfRangeException("tabType");
}

}  // namespace Brask::Tezra::Shop

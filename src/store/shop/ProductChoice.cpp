/*
 * Builds a product list by passing the store's records through a chain of handlers, and gives
 * those handlers the sorting and rotating they share. The list moves by value from step to step,
 * so a handler sees what the earlier ones left and the chain order is part of the result.
 * SelectNextDearer relies on a list already sorted by SortByPrice and uses ShiftBundle to bring
 * its pick to the front.
 */
#include "store/shop/ProductChoice.h"

#include <algorithm>
#include <utility>

#include "backend/compliance/ports/shop/PurchaseHistory.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "player/sections/store/shop/config/GemShopConfiguration.h"
#include "runtime/Exception.h"
#include "store/billing/IPaymentService.h"

namespace Brask::Tezra::Shops::Gems::Products {

bool IsFullscreenShop(const ProductMetadata* metadata) {
    if (!metadata) return false;
    const auto it = metadata->find(FULLSCREEN_SHOP_KEY);
    if (it == metadata->end()) return false;
    // The pointer form of any_cast gives null on a mismatch instead of throwing std::bad_any_cast.
    // The type must match exactly: an int 1 is refused, not read as true.
    const bool* value = std::any_cast<bool>(&it->second);
    if (!value) throw Runtime::InvalidCastException("The \"FullscreenShop\" metadata value is not a bool.");
    return *value;
}

GemShopBundleAmountProvider::GemShopBundleAmountProvider(
    std::shared_ptr<GemShopConfigurationProvider> gemShopConfigurationProvider)
    : m_gemShopConfigurationProvider(std::move(gemShopConfigurationProvider)) {
    if (!m_gemShopConfigurationProvider) throw Runtime::ArgumentNullException("gemShopConfigurationProvider");
}

int32_t GemShopBundleAmountProvider::BundleAmount() {
    return m_gemShopConfigurationProvider->GetConfiguration().BundleAmount;
}

ProductProvider::ProductProvider(std::shared_ptr<Payment::IPaymentService> paymentService,
                                 std::vector<std::shared_ptr<IProductFilterHandler>> handlers,
                                 std::shared_ptr<GemShopConfigurationProvider> gemShopConfigurationProvider)
    : m_paymentService(std::move(paymentService)),
      m_handlers(std::move(handlers)),
      m_gemShopConfigurationProvider(std::move(gemShopConfigurationProvider)) {
    if (!m_paymentService) throw Runtime::ArgumentNullException("paymentService");
    for (const auto& handler : m_handlers) {
        if (!handler) throw Runtime::ArgumentNullException("handlers");
    }
}

ProductList ProductProvider::Get(const ProductMetadata* metadata) {
    ProductList products;
    // The loop variable must stay a reference: pointers to copies would dangle and would not match
    // the store's records by identity.
    for (const StoreProduct& product : m_paymentService->Products()) products.push_back(&product);
    for (const auto& handler : m_handlers) {
        if (handler->CanHandle(metadata)) products = handler->Handle(std::move(products));
    }
    return products;
}

HandlerBase::HandlerBase(std::shared_ptr<Shop::IPurchaseHistoryService> purchaseHistoryService)
    : m_purchaseHistoryService(std::move(purchaseHistoryService)) {
    if (!m_purchaseHistoryService) throw Runtime::ArgumentNullException("purchaseHistoryService");
}

bool HandlerBase::IsSpender() const { return !m_purchaseHistoryService->GetAllBillingPurchases().empty(); }

ProductList HandlerBase::ShiftBundle(ProductList bundles, const StoreProduct* selectedItemToShow) {
    const auto selected = std::find(bundles.begin(), bundles.end(), selectedItemToShow);
    if (selectedItemToShow == nullptr || selected == bundles.end()) return bundles;
    // With A, B, C, D and C selected, the result is C, D, A, B.
    std::rotate(bundles.begin(), selected, bundles.end());
    return bundles;
}

ProductList HandlerBase::SortByPrice(ProductList products) {
    std::stable_sort(products.begin(), products.end(), [](const StoreProduct* left, const StoreProduct* right) {
        return left->ReferencePrice < right->ReferencePrice;
    });
    return products;
}

ProductList HandlerBase::SelectNextDearer(ProductList sorted, float referencePrice) {
    // Must come first, because back() below is undefined on an empty vector.
    if (sorted.empty()) return sorted;
    // The comparison is strict, so a product at the reference price itself is passed over. Prices
    // 1, 5, 10 with reference 5 pick 10 and give 10, 1, 5; with reference 10 none is dearer, the
    // last is taken and the result is the same.
    const auto dearer = std::find_if(sorted.begin(), sorted.end(), [referencePrice](const StoreProduct* product) {
        return product->ReferencePrice > referencePrice;
    });
    const StoreProduct* selected = dearer != sorted.end() ? *dearer : sorted.back();
    return ShiftBundle(std::move(sorted), selected);
}

}  // namespace Brask::Tezra::Shops::Gems::Products

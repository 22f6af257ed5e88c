#pragma once
// The gem shop's product choice: a ProductProvider runs one chain of filter handlers over the
// store's product list (every handler whose CanHandle holds replaces the list by its Handle, in
// chain order). The bundle chain picks and orders the bundles a player sees; the gem-pack chain
// picks the one pack the full gem shop focuses (see ProductFilterHandlers.h).
//
// A product list holds the store's own records (pointers into the payment service's Products,
// never null): a rotation finds its product by identity, and the records stay valid until the
// store's catalogue is rebuilt, so read a result at once rather than keeping it.
//
// Sorting is by ReferencePrice ascending and stable. Nothing here catches exceptions: a failing
// service reaches the caller of Get. Main thread only.

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "player/ports/store/PaymentProduct.h"

namespace Brask::Tezra::Payment {
class IPaymentService;
}
namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Shop {
struct GemShopConfiguration;
class IPurchaseHistoryService;
}  // namespace Brask::Tezra::Shop

namespace Brask::Tezra::Shops::Gems::Products {

using StoreProduct = Payment::InAppPurchaseProduct::Product;
using ProductList = std::vector<const StoreProduct*>;
// Optional facts of the caller; the only key read is "FullscreenShop" (a bool).
using ProductMetadata = std::map<std::string, std::any>;
using GemShopConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<Shop::GemShopConfiguration>;

inline constexpr const char* FULLSCREEN_SHOP_KEY = "FullscreenShop";

// True when the metadata is given and holds "FullscreenShop" as a true bool; InvalidCastException when
// the value is of another type.
bool IsFullscreenShop(const ProductMetadata* metadata);

class IProductFilterHandler {
public:
    virtual ~IProductFilterHandler() = default;
    // Whether this step runs for the current player and configuration; `metadata` may be null.
    virtual bool CanHandle(const ProductMetadata* metadata) = 0;
    virtual ProductList Handle(ProductList products) = 0;
};

class IProductProvider {
public:
    virtual ~IProductProvider() = default;
    // `metadata` may be null (every caller but the gem shop screen passes none).
    virtual ProductList Get(const ProductMetadata* metadata) = 0;
};

class IProductFilterHandlerFactory {
public:
    virtual ~IProductFilterHandlerFactory() = default;
    virtual std::shared_ptr<IProductFilterHandler> Create(
        std::shared_ptr<GemShopConfigurationProvider> gemShopConfigurationProvider,
        std::shared_ptr<Shop::IPurchaseHistoryService> purchaseHistoryService) = 0;
};

// How many bundles a buyer is shown.
class IBundleAmountProvider {
public:
    virtual ~IBundleAmountProvider() = default;
    virtual int32_t BundleAmount() = 0;
};

// The current configuration's BundleAmount.
class GemShopBundleAmountProvider final : public IBundleAmountProvider {
public:
    // ArgumentNullException for a null provider.
    explicit GemShopBundleAmountProvider(std::shared_ptr<GemShopConfigurationProvider> gemShopConfigurationProvider);
    int32_t BundleAmount() override;

private:
    std::shared_ptr<GemShopConfigurationProvider> m_gemShopConfigurationProvider;
};

class FixedBundleAmountProvider final : public IBundleAmountProvider {
public:
    explicit FixedBundleAmountProvider(int32_t bundleAmount) : m_bundleAmount(bundleAmount) {}
    int32_t BundleAmount() override { return m_bundleAmount; }

private:
    int32_t m_bundleAmount;
};

// Runs its handlers over the payment service's Products.
class ProductProvider final : public IProductProvider {
public:
    // ArgumentNullException for a null service or handler; the configuration provider is kept
    // for the handlers' callers and not read here.
    ProductProvider(std::shared_ptr<Payment::IPaymentService> paymentService,
                    std::vector<std::shared_ptr<IProductFilterHandler>> handlers,
                    std::shared_ptr<GemShopConfigurationProvider> gemShopConfigurationProvider);
    ProductList Get(const ProductMetadata* metadata) override;

private:
    std::shared_ptr<Payment::IPaymentService> m_paymentService;
    std::vector<std::shared_ptr<IProductFilterHandler>> m_handlers;
    std::shared_ptr<GemShopConfigurationProvider> m_gemShopConfigurationProvider;
};

// What every handler shares: the spender test over the purchase history and the rotation.
class HandlerBase {
public:
    // ArgumentNullException for a null history.
    explicit HandlerBase(std::shared_ptr<Shop::IPurchaseHistoryService> purchaseHistoryService);

    // The selected record (by identity) first, then the records after it, then those before it;
    // unchanged when it is null or absent.
    static ProductList ShiftBundle(ProductList bundles, const StoreProduct* selectedItemToShow);
    // Stable, by ReferencePrice ascending.
    static ProductList SortByPrice(ProductList products);
    // The first of the price-sorted `sorted` dearer than `referencePrice` (the last when none is),
    // rotated to the front; an empty list stays empty.
    static ProductList SelectNextDearer(ProductList sorted, float referencePrice);

protected:
    // The history holds at least one product id.
    bool IsSpender() const;

    std::shared_ptr<Shop::IPurchaseHistoryService> m_purchaseHistoryService;
};

}  // namespace Brask::Tezra::Shops::Gems::Products

#pragma once
// The player's past store purchases as the gem shop's product choice asks them: within time
// windows of the purchase history, looked up among the store's current products. A purchased id
// the store no longer sells is skipped. Holds no state: every query reads the configuration, the
// clock and the history afresh.
//
// The purchase window of `days` days ends one day after the server's now while instant upshift is
// on (a purchase counts at once) and one day before it otherwise (it counts after a day), and
// starts `days` days before its end; the layout reset window is that of LayoutResetTimeout.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>

#include "player/ports/store/PaymentProduct.h"
#include "store/shop/PurchasesDateFilter.h"

namespace Brask::Tezra::Payment {
class IPaymentService;
}
namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}

namespace Brask::Tezra::Shop {

struct GemShopConfiguration;
class IPurchaseHistoryService;

using StoreProduct = Payment::InAppPurchaseProduct::Product;

class IPurchasedProductProvider {
public:
    virtual ~IPurchasedProductProvider() = default;
    // The most recent purchase of the layout reset window.
    virtual std::optional<StoreProduct> GetLastValidPurchase() = 0;
    // The dearest product bought in the layout reset window (the first listed of equal prices).
    virtual std::optional<StoreProduct> GetMostExpensiveValidPurchase() = 0;
    // The dearest bundle of the layout reset window bought strictly after now minus
    // DaysToTrackShopBundlePurchase days.
    virtual std::optional<StoreProduct> GetMostExpensiveValidBundlePurchase() = 0;
    // As GetMostExpensiveValidPurchase over the purchase window of `timeWindow` days.
    virtual std::optional<StoreProduct> GetMostExpensivePurchaseOnTimeWindow(int32_t timeWindow) = 0;
    // The view of [now minus `timeWindowInDays` days, now], without the upshift shift.
    virtual WindowedPurchases GetPurchasesWithinTimeWindow(int32_t timeWindowInDays) = 0;
};

class PurchasedProductProvider final : public IPurchasedProductProvider {
public:
    using GemShopDataProvider = Commons::Configuration::IConfigurationDataProvider<GemShopConfiguration>;

    // ArgumentNullException for a null argument.
    PurchasedProductProvider(std::shared_ptr<Payment::IPaymentService> paymentService,
                             std::shared_ptr<GemShopDataProvider> gemShopDataProvider,
                             std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                             std::shared_ptr<IPurchaseHistoryService> purchaseHistoryService);

    std::optional<StoreProduct> GetLastValidPurchase() override;
    std::optional<StoreProduct> GetMostExpensiveValidPurchase() override;
    std::optional<StoreProduct> GetMostExpensiveValidBundlePurchase() override;
    std::optional<StoreProduct> GetMostExpensivePurchaseOnTimeWindow(int32_t timeWindow) override;
    WindowedPurchases GetPurchasesWithinTimeWindow(int32_t timeWindowInDays) override;

private:
    WindowedPurchases PurchaseWindow(int32_t days, const GemShopConfiguration& configuration) const;
    std::optional<StoreProduct> MostExpensiveOf(const WindowedPurchases& purchases) const;

    std::shared_ptr<Payment::IPaymentService> m_paymentService;
    std::shared_ptr<GemShopDataProvider> m_gemShopDataProvider;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<IPurchaseHistoryService> m_purchaseHistoryService;
};

}  // namespace Brask::Tezra::Shop

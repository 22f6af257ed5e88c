#pragma once
// The payment controller: the one service through which the game sells store products. It starts
// the billing service, joins the store catalogue with the active product filter's metadata into
// products per display group, buys a product and delivers every bought item through its voucher.
//
// Delivery is decided by the purchase ledger, so an item is granted once and never lost when the
// game ends half-way. Each voucher of a run, in the store's order:
// - a receipt the ledger holds: only its consumption is finished (on the game server for the season
//   pass, else in the store; another processor's server step is not repeated), then the record is
//   marked consumed and the document saved; nothing is granted, raised or sent again;
// - a new receipt: a processor's server step first; then the ledger record, the loyalty points and
//   the purchase loot (whose local save carries the record), the purchase event, a local save, and
//   only then the store's consumption; on success the record is marked consumed and saved.
// A voucher of a product that is not on sale stays in the store. A failure ends the run; the
// vouchers left are delivered by the next run.
//
// One run at a time: a request during a run joins it; when a request arrives during a run the
// run fetches the store's vouchers once more before it ends, and every joined request is answered
// when it ends. A purchase answers Success when its run delivered (or found delivered) a voucher of
// the product, else Pending: the store took the money and the item is delivered later.
//
// Main thread only; the billing service answers there.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "backend/ports/store/PaymentController.h"
#include "player/ports/store/ProductLookup.h"
#include "runtime/Event.h"
#include "store/billing/IPaymentService.h"
#include "store/billing/PaymentControllerEvents.h"
#include "store/billing/PaymentControllerPorts.h"

namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::Commons::Stagebind {
class IPlayerPrefs;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Shop {
struct GemShopConfiguration;
class IPurchaseHistoryService;
}  // namespace Brask::Tezra::Shop
namespace Brask::Tezra::LoyaltyProgram {
class LoyaltyProgramController;
}
namespace Brask::Tezra::Shops::Gems::Products {
class IProductProvider;
}
namespace Core::BillingSystem::DelayedPurchase {
class PurchaseLedger;
}

namespace Brask::Tezra::Payment {

// A subscription product: its gems are always the callback's answer for the base amount (the
// metadata's gems at construction), the base amount raised by the player's feature bonus.
class SubscriptionPaymentProduct final : public PaymentProduct {
public:
    using GemCalculation = std::function<int32_t(int32_t basicGemAmount)>;

    SubscriptionPaymentProduct(std::shared_ptr<Configuration::ProductMetaData> metaData,
                               InAppPurchaseProduct::Product info, GemCalculation calculateGems);

    void SetGemAmountFromBaseAmount(int32_t baseAmount) override;

private:
    GemCalculation m_calculateGems;
};

class PaymentController final : public Store::IPaymentController,
                                public Store::IPaymentControllerInitialization,
                                public Store::IPaymentControllerEvents,
                                public Store::Billing::IProductPriceLookup {
public:
    using TweakDataSection = Commons::Configuration::IConfigurationDataProvider<Configuration::TweakDataConfiguration>;
    using GemShopSection = Commons::Configuration::IConfigurationDataProvider<Shop::GemShopConfiguration>;

    struct Services {
        std::shared_ptr<Player::PlayerController> Player;
        std::shared_ptr<IPaymentService> PaymentService;
        std::shared_ptr<GemShopSection> GemShopConfiguration;
        std::shared_ptr<TweakDataSection> TweakDataConfiguration;
        std::shared_ptr<IProductFilterProvider> ProductFilterProvider;
        std::shared_ptr<::Core::BillingSystem::DelayedPurchase::PurchaseLedger> PurchaseLedger;
        std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
        std::shared_ptr<GameStates::IEventManager> EventManager;
        std::shared_ptr<Commons::Logging::IDebugLogger> Logger;
        // Optional: without a history every product counts as never bought and nothing is reported.
        std::shared_ptr<Shop::IPurchaseHistoryService> PurchaseHistoryService;
        // Optional: without the loyalty programme no points are added.
        std::shared_ptr<LoyaltyProgram::LoyaltyProgramController> LoyaltyProgram;
        // Optional: the gem shop's bundle chooser, whose first bundle the purchase analytics name
        // as the active bundle (none when it offers none or is missing).
        std::shared_ptr<Shops::Gems::Products::IProductProvider> BundleProvider;
        // Optional: the device preferences that hold an offer's purchase intent.
        std::shared_ptr<Commons::Stagebind::IPlayerPrefs> PlayerPrefs;
    };

    using RunDone = std::function<void()>;
    using RunError = std::function<void(const std::string& message)>;

    // The texts of the billing service's own start failures, which are not logged.
    static const std::vector<std::string> InternalBillingServiceErrors;
    static constexpr const char* OfferIntentPaymentProductIdKey = "OfferIntent_PaymentProductId";
    static constexpr const char* OfferIntentOfferProductIdKey = "OfferIntent_OfferProductId";

    // ArgumentNullException for a missing required service.
    explicit PaymentController(Services services);
    ~PaymentController() override;

    bool IsInitialized() const override;
    bool IsInitializing() const { return m_isInitializing; }
    bool InternetRequired() const { return true; }
    Configuration::PurchaseCloudSyncFlag PurchaseSyncFlag() const;

    // Starts the billing service unless it is started or starting.
    void Initialize();
    // Completes at once: a shop's first payment check starts the billing service.
    Runtime::Task<void> InitializeAsync() override;
    // Rebuilds the product lists from the active product filter, then raises ProductFilterChanged.
    void ApplyProductFilter();

    std::shared_ptr<PaymentProduct> GetProduct(const std::string& productId,
                                               std::optional<ProductDisplayGroup> groupFilter) override;
    // The group's products in build order; with `iapTypes` only those of the listed kinds.
    std::vector<std::shared_ptr<PaymentProduct>> GetProducts(
        ProductDisplayGroup displayGroup, const std::optional<std::vector<TEZRAIAPType>>& iapTypes = std::nullopt);
    // Stable by reference price; the buyers' hide list applies when `userPurchases` has an entry.
    std::vector<std::shared_ptr<PaymentProduct>> GetProductsInPriceOrder(
        ProductDisplayGroup displayGroup, const std::optional<std::vector<TEZRAIAPType>>& iapTypes,
        const std::optional<std::vector<std::string>>& userPurchases);
    std::vector<std::string> GetProductIds(ProductDisplayGroup displayGroup) override;

    // `onStatus` is called once with Success, Failed or Pending.
    void PurchaseProduct(const std::string& productId, std::function<void(PurchaseStatus)> onStatus,
                         std::optional<PurchaseProperties> purchaseProperties);
    Runtime::Task<PurchaseStatus> PurchaseProductAsync(std::string productId,
                                                       std::optional<PurchaseProperties> purchaseProperties) override;
    // Delivers every voucher the store holds (see above); calls one of the two once.
    void ConsumeAnyUnconsumedVouchers(RunDone onDone, RunError onError);
    bool IsDelivering() const { return m_run != nullptr; }

    // Asked in order before a voucher is consumed in the store.
    void AddVoucherProcessor(std::shared_ptr<IVoucherProcessor> processor);

    std::optional<double> ReferencePriceOf(const std::string& productId) override;

    Runtime::EventSource<bool>& Initialized() { return m_initialized; }
    Runtime::EventSource<const std::shared_ptr<PaymentProduct>&>& PurchaseSucceeded() override {
        return m_purchaseSucceeded;
    }
    Runtime::EventSource<const std::shared_ptr<PaymentProduct>&>& PurchaseFailed() override { return m_purchaseFailed; }
    Runtime::EventSource<>& ProductFilterChanged() { return m_productFilterChanged; }

private:
    struct Run;
    using RunAnswer = std::function<void(const std::optional<std::string>& error, const Run& run)>;

    void JoinRun(RunAnswer answer);
    void FetchPass();
    void Next(std::vector<Voucher> vouchers, size_t index);
    void Settle(const std::string& receiptId, std::function<void()> next);
    void EndRun(std::optional<std::string> error);
    void ConsumeInStore(const Voucher& voucher, const std::string& receiptId, std::function<void()> next);
    bool Grant(const Voucher& voucher, const std::string& receiptId, const std::shared_ptr<PaymentProduct>& product);
    void ConsumeProduct(const std::shared_ptr<PaymentProduct>& product, const std::string& receiptId,
                        VoucherSourceType source);
    std::string OfferIdFor(const std::string& productId);
    bool SaveLocally();
    // Sends the game server the record of each delivered receipt it has not taken yet (one whose
    // report failed, the application closed before its answer), one request per receipt at a time.
    void ReportUnreported();
    Runtime::Task<void> ReportAsync(std::string receiptId, std::string productId);
    void Warn(const std::string& message);
    std::shared_ptr<IVoucherProcessor> ProcessorFor(const Voucher& voucher);
    std::vector<std::shared_ptr<PaymentProduct>>* ListOf(ProductDisplayGroup displayGroup);

    Services m_services;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    Runtime::Event<bool> m_initialized;
    Runtime::Event<const std::shared_ptr<PaymentProduct>&> m_purchaseSucceeded;
    Runtime::Event<const std::shared_ptr<PaymentProduct>&> m_purchaseFailed;
    Runtime::Event<> m_productFilterChanged;
    // One list per display group, the groups in the order they were first met.
    std::vector<std::pair<ProductDisplayGroup, std::vector<std::shared_ptr<PaymentProduct>>>> m_filteredProducts;
    std::vector<std::shared_ptr<IVoucherProcessor>> m_voucherProcessors;
    std::unique_ptr<Run> m_run;
    // The receipts whose record is on its way to the game server.
    std::set<std::string> m_reporting;
    bool m_isInitializing = false;
};

}  // namespace Brask::Tezra::Payment

#pragma once
// The store-billing front: the one implementation of IPaymentService, over the store billing
// adapter that the backend hub makes on first use (asked for at every operation). It brings the
// store up, turns the catalogue into the payment layer's products, starts purchases, lists and
// consumes vouchers, and reports every store answer as an event.
//
// Hold-back: when the store answers a purchase Pending, Failed or Waiting, the caller's answer is
// held for the tuning's SecondsToWaitForSuccessfulCallbackOn...Purchase (read at each use; 0 or
// less answers at once), in case the store confirms the pending purchase meanwhile. Each purchase
// has its own held entry. A confirmation releases the entry of the same purchase id (by product
// name where either side has no id) with Success; one that matches no entry releases nothing.
// Every confirmation, matched or not, queues its product with the delayed-purchase consumer.
// An entry still held at the end of its wait answers the outcome first reported.
//
// Every operation calls exactly one of its callbacks, once, on every path: a store that answers
// twice is heard once, and a store call that raises is answered as a failure.
//
// IsInitialized answers false while a store initialisation is under way, also while the caller's
// success callback of Init runs.
//
// The task-based IBillingService over the newer catalogue entries is offered too; nothing in the
// client calls it.
//
// Main thread only: callers, store callbacks and the hold-back's waits (on the engine clock).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/tasks/Fwd.h"
#include "store/billing/IPaymentService.h"
#include "store/billing/IVantorBilling.h"

namespace Core::BillingSystem::DelayedPurchase {
class IDelayedPurchaseBillingConsumer;
}
namespace Brask::Tezra::Player {
class IGameDataProvider;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::Backend::Vantor {
class IOfflineModeChecker;
}

namespace Brask::Tezra::BillingSystem {

// A product of the newer catalogue.
struct BillingProduct {
    BillingProduct(std::string productName, std::string localizedPrice, uint64_t priceAmountMicros,
                   StringMap properties, ItemMap inventoryItems)
        : ProductName(std::move(productName)),
          LocalizedPrice(std::move(localizedPrice)),
          PriceAmountMicros(priceAmountMicros),
          Properties(std::move(properties)),
          InventoryItems(std::move(inventoryItems)) {}

    const std::string ProductName;
    const std::string LocalizedPrice;
    const uint64_t PriceAmountMicros;
    const StringMap Properties;
    const ItemMap InventoryItems;
};

enum class ConsumableSource : int32_t {
    // The purchase details carry no store id.
    Donation = 0,
    Purchase = 1,
};

struct ConsumeResult {
    ConsumeResult(float price, ConsumableSource source, std::optional<std::string> purchaseId,
                  std::optional<std::string> currencyCode)
        : PurchaseId(std::move(purchaseId)),
          CurrencyCode(std::move(currencyCode)),
          UsdReferencePrice(price),
          Source(source) {}

    const std::optional<std::string> PurchaseId;
    const std::optional<std::string> CurrencyCode;
    const float UsdReferencePrice;
    const ConsumableSource Source;
};

class IBillingService {
public:
    virtual ~IBillingService() = default;
    virtual std::vector<BillingProduct> GetBillingProducts() = 0;
    // The catalogue products with a "DisplayGroup" property that the store holds bought items of.
    virtual std::vector<BillingProduct> GetAllUnconsumedPurchasedProducts() = 0;
    // The same for items the store holds without a store id (donated).
    virtual std::vector<BillingProduct> GetAllUnconsumedDonatedProducts() = 0;
    virtual Runtime::Task<Payment::PurchaseStatus> PurchaseProduct(std::string virtualProductName) = 0;
    // None when the store lists no such consumable or the consume fails.
    virtual Runtime::Task<std::optional<ConsumeResult>> ConsumeProduct(std::string virtualProductName) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Init(Payment::IPaymentService::InitCallback onDone) = 0;
};

class BillingService final : public Payment::IPaymentService, public IBillingService {
public:
    static constexpr const char* USD_REFERENCE_PRICE_KEY = "USDCatalogPriceMicros";
    static constexpr float MICRO_PRICE_TO_REGULAR_PRICE = 0.000001f;
    static constexpr const char* BILLING_PRODUCT_KEY = "Type";
    static constexpr const char* PRODUCT_GROUP_KEY = "DisplayGroup";

    using DelayedPurchaseConsumer = Core::BillingSystem::DelayedPurchase::IDelayedPurchaseBillingConsumer;
    using Interfaces = std::tuple<Payment::IPaymentService>;
    using Dependencies =
        std::tuple<std::shared_ptr<IVantorBillingProvider>, std::shared_ptr<Player::IGameDataProvider>,
                   std::shared_ptr<DelayedPurchaseConsumer>, std::shared_ptr<GameStates::IEventManager>,
                   std::shared_ptr<Commons::Logging::IDebugLogger>,
                   std::shared_ptr<Backend::Vantor::IOfflineModeChecker>>;

    // Every service is required (ArgumentNullException).
    BillingService(std::shared_ptr<IVantorBillingProvider> cloudService,
                   std::shared_ptr<Player::IGameDataProvider> gameDataProvider,
                   std::shared_ptr<DelayedPurchaseConsumer> delayedPurchaseConsumer,
                   std::shared_ptr<GameStates::IEventManager> eventManager,
                   std::shared_ptr<Commons::Logging::IDebugLogger> debugLogger,
                   std::shared_ptr<Backend::Vantor::IOfflineModeChecker> offlineModeChecker);
    ~BillingService() override;

    void Init(InitCallback onDone) override;
    void PurchaseProduct(const std::string& id, PurchaseCallback onDone,
                         std::optional<Payment::PurchaseProperties> purchaseProperties) override;
    bool IsInitialized() const override;
    const std::vector<Payment::InAppPurchaseProduct::Product>& Products() const override;
    void FetchUnconsumedVouchers(VouchersCallback onSuccess, ErrorCallback onError) override;
    void ConsumeVoucher(const Payment::Voucher& voucher, ConsumedCallback onSuccess, ErrorCallback onError) override;

    std::vector<BillingProduct> GetBillingProducts() override;
    std::vector<BillingProduct> GetAllUnconsumedPurchasedProducts() override;
    std::vector<BillingProduct> GetAllUnconsumedDonatedProducts() override;
    Runtime::Task<Payment::PurchaseStatus> PurchaseProduct(std::string virtualProductName) override;
    Runtime::Task<std::optional<ConsumeResult>> ConsumeProduct(std::string virtualProductName) override;

    bool IsInitializing() const;

    static ConsumableSource GetConsumableSource(const std::optional<std::string>& storeId);
    // No "Type" property.
    static bool IsOldProduct(const IProductAdapter& product);
    static BillingProduct ToBillingProductInfo(const IProductAdapter& product);
    // The default USD price, or a differing "USDCatalogPriceMicros" item (with a warning).
    Payment::InAppPurchaseProduct::Product ToProductInfo(const IProductAdapter& product) const;
    float GetSecondsToWaitForPendingCallback(StorePurchaseStatus status) const;

    // Shared with the store's callbacks and the hold-back's waits, which may outlive the service.
    struct State;

private:
    std::vector<BillingProduct> UnconsumedProducts(bool purchased);

    std::shared_ptr<State> m_state;
};

}  // namespace Brask::Tezra::BillingSystem

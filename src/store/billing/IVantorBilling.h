#pragma once
// The store billing as the billing service sees it: the store's catalogue, its unconsumed
// purchases, purchase and consume, and the pending-purchase handler, over read-only adapters of
// the backend binding's billing records. The adapters only map and wrap; every conversion into
// payment records is the billing service's.
//
// A product or consumable has two names: the field `VirtualProductName` and what
// `GetVirtualProductName()` answers. For products they agree; for consumables the binding answers
// the empty text from the operation while the field holds the product id.
//
// Adapters that GetPrice, GetPurchaseDetails and Product make are new objects at every call.
//
// Main thread only: the store calls every callback on the main thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/sdk/VantorTypes.h"
#include "runtime/IDisposable.h"

namespace Brask::Tezra::BillingSystem {

using BillingErrorCode = ::Vantor::BillingErrorCode;
// The store's status of a purchase.
using StorePurchaseStatus = ::Vantor::PurchaseStatus;
using StringMap = ::Vantor::StringMap;
using ItemMap = std::map<std::string, uint32_t>;

class ICatalogPriceAdapter {
public:
    virtual ~ICatalogPriceAdapter() = default;
    virtual std::optional<std::string> LocalizedPrice() const = 0;
    // Millionths of the currency unit.
    virtual uint64_t PriceAmountMicros() const = 0;
    virtual std::optional<std::string> CountryCode() const = 0;
    virtual std::optional<std::string> CurrencyCode() const = 0;
};

class IProductAdapter {
public:
    virtual ~IProductAdapter() = default;
    virtual std::optional<std::string> VirtualProductName() const = 0;
    virtual std::optional<std::string> GetVirtualProductName() const = 0;
    virtual StringMap GetProperties() const = 0;
    virtual ItemMap GetItems() const = 0;
    virtual const ::Vantor::Product& GetAdaptee() const = 0;
    virtual std::shared_ptr<ICatalogPriceAdapter> GetPrice() const = 0;
    // The default USD price, in micros.
    virtual uint64_t UsdDefaultPriceAmountMicros() const = 0;
};

class IPurchaseDetailsAdapter {
public:
    virtual ~IPurchaseDetailsAdapter() = default;
    // None or empty: the item was donated, not bought.
    virtual std::optional<std::string> StoreId() const = 0;
    virtual std::optional<std::string> PurchaseId() const = 0;
    virtual ::Vantor::Price UsdPrice() const = 0;
    virtual ::Vantor::Price Price() const = 0;
    virtual StringMap Properties() const = 0;
};

// A purchased item the store has not been told is delivered.
class IConsumableAdapter {
public:
    virtual ~IConsumableAdapter() = default;
    virtual std::optional<std::string> VirtualProductName() const = 0;
    virtual std::string GetVirtualProductName() const = 0;
    virtual std::shared_ptr<IPurchaseDetailsAdapter> GetPurchaseDetails() const = 0;
    virtual const ::Vantor::Consumable& GetAdaptee() const = 0;
};

class IPurchaseInfoAdapter {
public:
    virtual ~IPurchaseInfoAdapter() = default;
    virtual std::optional<std::string> PurchaseId() const = 0;
    virtual StorePurchaseStatus Status() const = 0;
    virtual std::shared_ptr<IProductAdapter> Product() const = 0;
};

class IVantorBilling : public Runtime::IDisposable {
public:
    using SuccessCallback = std::function<void()>;
    using ErrorCallback = std::function<void(BillingErrorCode code, const std::optional<std::string>& message)>;
    using ConsumeSuccessCallback = std::function<void(const std::string& result)>;
    using PurchaseSuccessCallbackAdapter = std::function<void(std::shared_ptr<IPurchaseInfoAdapter> info)>;
    using PurchaseErrorCallbackAdapter =
        std::function<void(BillingErrorCode errorCode, std::shared_ptr<IPurchaseInfoAdapter> info)>;

    virtual bool IsInitialized() = 0;
    // The catalogue, in the store's order.
    virtual std::vector<std::shared_ptr<IProductAdapter>> GetProducts() = 0;
    // Purchased and not yet consumed, in the store's order.
    virtual std::vector<std::shared_ptr<IConsumableAdapter>> GetConsumables() = 0;
    // The store keeps `onPendingPurchaseSuccess` and calls it whenever a pending purchase
    // completes, also long after the purchase that started it.
    virtual void Initialize(SuccessCallback onSuccess, ErrorCallback onError,
                            PurchaseSuccessCallbackAdapter onPendingPurchaseSuccess) = 0;
    virtual void Consume(std::shared_ptr<IConsumableAdapter> consumable, ConsumeSuccessCallback onSuccess,
                         ErrorCallback onError) = 0;
    // The store answers every purchase with one of the two callbacks.
    virtual void Purchase(std::shared_ptr<IProductAdapter> product, PurchaseSuccessCallbackAdapter onSuccess,
                          PurchaseErrorCallbackAdapter onError) = 0;
    virtual void Purchase(std::shared_ptr<IProductAdapter> product, const StringMap& properties,
                          PurchaseSuccessCallbackAdapter onSuccess, PurchaseErrorCallbackAdapter onError) = 0;
};

// Where the billing service gets the adapter at each operation: the same one until the backend
// session is reset, a new one (not initialised) afterwards.
class IVantorBillingProvider {
public:
    virtual ~IVantorBillingProvider() = default;
    virtual std::shared_ptr<IVantorBilling> GetOrCreateBillingService() = 0;
};

}  // namespace Brask::Tezra::BillingSystem

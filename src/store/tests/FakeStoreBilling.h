/*
 * Lets a billing test play the store's side of each exchange. Initialize, Consume and Purchase
 * only count the call and keep its callbacks; nothing is answered until the test calls the
 * matching method, such as InitSucceeds or PurchaseFails, so an answer must follow the call it
 * belongs to. Initialize and Consume remember just their latest callbacks, while each purchase
 * stays in a list and several can be open and answered in any order. Products and consumables are
 * shared with the test, which can go on changing them after adding them.
 */
#pragma once
// A scriptable store behind the billing adapter contract, for the billing tests: products with
// item and property maps, consumables with both of their names, and answers the test gives when
// it chooses; the pending-purchase handler that Initialize hands over is kept and can be triggered.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/billing/IVantorBilling.h"

namespace StoreBillingTesting {

namespace B = ::Brask::Tezra::BillingSystem;

class FakePrice final : public B::ICatalogPriceAdapter {
public:
    // Both stay empty until a test sets them, so a product without a localized price or currency
    // needs no extra fake.
    std::optional<std::string> localized, currency;
    uint64_t micros = 0;
    std::optional<std::string> LocalizedPrice() const override { return localized; }
    uint64_t PriceAmountMicros() const override { return micros; }
    std::optional<std::string> CountryCode() const override { return "US"; }
    std::optional<std::string> CurrencyCode() const override { return currency; }
};

class FakeProduct final : public B::IProductAdapter {
public:
    explicit FakeProduct(std::string productName) : name(std::move(productName)) {}
    std::string name;
    B::StringMap properties;
    B::ItemMap items;
    uint64_t usdMicros = 0;
    FakePrice price;

    // Both name accessors give the same text here, unlike those of FakeConsumable, where a test
    // can make them differ.
    std::optional<std::string> VirtualProductName() const override { return name; }
    std::optional<std::string> GetVirtualProductName() const override { return name; }
    B::StringMap GetProperties() const override { return properties; }
    B::ItemMap GetItems() const override { return items; }
    // A default-built product that does not follow `name`, `items` or `price`, so code under test
    // gets the scripted values only through the adapter's own methods.
    const ::Vantor::Product& GetAdaptee() const override { return m_adaptee; }
    // A copy made at the call: changing `price` later affects the next GetPrice, not a price
    // already handed out.
    std::shared_ptr<B::ICatalogPriceAdapter> GetPrice() const override { return std::make_shared<FakePrice>(price); }
    uint64_t UsdDefaultPriceAmountMicros() const override { return usdMicros; }

private:
    ::Vantor::Product m_adaptee;
};

class FakeDetails final : public B::IPurchaseDetailsAdapter {
public:
    std::optional<std::string> storeId, purchaseId;
    ::Vantor::Price usdPrice, price;
    std::optional<std::string> StoreId() const override { return storeId; }
    std::optional<std::string> PurchaseId() const override { return purchaseId; }
    ::Vantor::Price UsdPrice() const override { return usdPrice; }
    ::Vantor::Price Price() const override { return price; }
    B::StringMap Properties() const override { return {}; }
};

class FakeConsumable final : public B::IConsumableAdapter {
public:
    // The field and the operation's answer, which differ in the binding.
    std::optional<std::string> fieldName;
    // AddConsumable sets both names alike; a test that needs them to differ changes one
    // afterwards.
    std::string operationName;
    FakeDetails details;

    std::optional<std::string> VirtualProductName() const override { return fieldName; }
    std::string GetVirtualProductName() const override { return operationName; }
    std::shared_ptr<B::IPurchaseDetailsAdapter> GetPurchaseDetails() const override {
        // A snapshot, as with FakeProduct's price, so `details` has to be complete before the code
        // under test asks for it.
        return std::make_shared<FakeDetails>(details);
    }
    const ::Vantor::Consumable& GetAdaptee() const override { return m_adaptee; }

private:
    ::Vantor::Consumable m_adaptee;
};

class FakeInfo final : public B::IPurchaseInfoAdapter {
public:
    std::optional<std::string> purchaseId;
    B::StorePurchaseStatus status = B::StorePurchaseStatus::None;
    std::string productName;
    std::optional<std::string> PurchaseId() const override { return purchaseId; }
    B::StorePurchaseStatus Status() const override { return status; }
    // Builds a new product that carries only the name. Items, properties and price of the store's
    // own product are absent, and its pointer never equals one from GetProducts, so match by name.
    std::shared_ptr<B::IProductAdapter> Product() const override { return std::make_shared<FakeProduct>(productName); }
};

class FakeStore final : public B::IVantorBilling {
public:
    // Turned on by InitSucceeds, not by Initialize, so the store reports itself as not ready while
    // the answer is still open. InitFails leaves it unchanged.
    bool initialized = false;
    std::vector<std::shared_ptr<FakeProduct>> products;
    std::vector<std::shared_ptr<FakeConsumable>> consumables;
    int initializeCalls = 0, purchaseCalls = 0, consumeCalls = 0;
    // Tells the two Purchase overloads apart: no value after a purchase without properties, and a
    // map, possibly empty, after one with them.
    std::optional<B::StringMap> lastProperties;

    // The returned product is the one in the list, so a test can fill in items, properties and
    // price after adding it.
    std::shared_ptr<FakeProduct> AddProduct(std::string name) {
        products.push_back(std::make_shared<FakeProduct>(std::move(name)));
        return products.back();
    }
    std::shared_ptr<FakeConsumable> AddConsumable(std::string name, std::string purchaseId) {
        auto consumable = std::make_shared<FakeConsumable>();
        consumable->fieldName = name;
        consumable->operationName = name;
        consumable->details.purchaseId = std::move(purchaseId);
        consumable->details.storeId = "play";
        consumables.push_back(consumable);
        return consumable;
    }

    // The store's answers to the last call of each kind.
    void InitSucceeds() {
        // Set before the callback runs, so code in the callback that asks IsInitialized already
        // gets true.
        initialized = true;
        m_initSuccess();
    }
    void InitFails(B::BillingErrorCode code, std::optional<std::string> message) { m_initError(code, message); }
    // `purchase` counts the purchases asked of the store from 0; -1 is the last one.
    void PurchaseSucceeds(B::StorePurchaseStatus status, std::optional<std::string> purchaseId, int purchase = -1) {
        // The entry stays in the list after its answer, so the numbers of later purchases do not
        // shift. The answer names the product that this purchase was started with.
        const StartedPurchase& p = Started(purchase);
        p.onSuccess(Info(status, std::move(purchaseId), p.product));
    }
    void PurchaseFails(B::StorePurchaseStatus status, std::optional<std::string> purchaseId, int purchase = -1) {
        const StartedPurchase& p = Started(purchase);
        // The error code is the same for every failed purchase; the status and the purchase id are
        // what a test varies.
        p.onError(B::BillingErrorCode::ErrorOperationFailed, Info(status, std::move(purchaseId), p.product));
    }
    // The kept handler: the store confirms a pending purchase.
    void ConfirmPending(std::string productName, std::optional<std::string> purchaseId) {
        // The product name comes from the test and not from a started purchase, so a purchase can
        // be confirmed that this store object was never asked for. Initialize must have run, since
        // it supplies the handler.
        m_pending(Info(B::StorePurchaseStatus::Succeeded, std::move(purchaseId), std::move(productName)));
    }
    void ConsumeSucceeds() { m_consumeSuccess("ok"); }
    void ConsumeFails(std::optional<std::string> message) {
        m_consumeError(B::BillingErrorCode::ErrorOperationFailed, message);
    }

    bool IsInitialized() override { return initialized; }
    std::vector<std::shared_ptr<B::IProductAdapter>> GetProducts() override {
        // A vector of fake pointers does not convert to a vector of adapter pointers, so the list
        // is rebuilt element by element. The products themselves are still shared, not copied.
        return {products.begin(), products.end()};
    }
    std::vector<std::shared_ptr<B::IConsumableAdapter>> GetConsumables() override {
        return {consumables.begin(), consumables.end()};
    }
    void Initialize(SuccessCallback onSuccess, ErrorCallback onError,
                    PurchaseSuccessCallbackAdapter onPendingPurchaseSuccess) override {
        // A second call replaces all three callbacks, including the pending-purchase handler, so
        // later answers reach the newest caller alone.
        ++initializeCalls;
        m_initSuccess = std::move(onSuccess);
        m_initError = std::move(onError);
        m_pending = std::move(onPendingPurchaseSuccess);
    }
    void Consume(std::shared_ptr<B::IConsumableAdapter>, ConsumeSuccessCallback onSuccess,
                 ErrorCallback onError) override {
        ++consumeCalls;
        m_consumeSuccess = std::move(onSuccess);
        m_consumeError = std::move(onError);
    }
    void Purchase(std::shared_ptr<B::IProductAdapter> product, PurchaseSuccessCallbackAdapter onSuccess,
                  PurchaseErrorCallbackAdapter onError) override {
        // Passes through the other overload so that both count and record in the same way. That
        // one stores an empty map as the properties, so the reset has to come after it.
        Purchase(std::move(product), B::StringMap{}, std::move(onSuccess), std::move(onError));
        lastProperties.reset();
    }
    void Purchase(std::shared_ptr<B::IProductAdapter> product, const B::StringMap& properties,
                  PurchaseSuccessCallbackAdapter onSuccess, PurchaseErrorCallbackAdapter onError) override {
        ++purchaseCalls;
        lastProperties = properties;
        m_started.push_back(
            StartedPurchase{product->GetVirtualProductName().value_or(""), std::move(onSuccess), std::move(onError)});
    }
    void Dispose() override {}

private:
    struct StartedPurchase {
        std::string product;
        PurchaseSuccessCallbackAdapter onSuccess;
        PurchaseErrorCallbackAdapter onError;
    };
    // Turns a purchase number into a list entry: with two purchases started, -1 and 1 both give
    // the second. With none started, the size minus one wraps to a huge index, which `at` refuses
    // with an exception and does not read.
    const StartedPurchase& Started(int purchase) const {
        return m_started.at(purchase < 0 ? m_started.size() - 1 : static_cast<size_t>(purchase));
    }

    static std::shared_ptr<B::IPurchaseInfoAdapter> Info(B::StorePurchaseStatus status,
                                                         std::optional<std::string> purchaseId, std::string name) {
        auto info = std::make_shared<FakeInfo>();
        info->status = status;
        info->purchaseId = std::move(purchaseId);
        info->productName = std::move(name);
        return info;
    }

    SuccessCallback m_initSuccess;
    ErrorCallback m_initError;
    PurchaseSuccessCallbackAdapter m_pending;
    std::vector<StartedPurchase> m_started;
    ConsumeSuccessCallback m_consumeSuccess;
    ErrorCallback m_consumeError;
};

// Every request returns the same store, so what a test scripts on `store` is what the code under
// test meets, and `requests` shows how often it asked.
class FakeBillingProvider final : public B::IVantorBillingProvider {
public:
    std::shared_ptr<FakeStore> store = std::make_shared<FakeStore>();
    int requests = 0;
    std::shared_ptr<B::IVantorBilling> GetOrCreateBillingService() override {
        ++requests;
        return store;
    }
};

}  // namespace StoreBillingTesting

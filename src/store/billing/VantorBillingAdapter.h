/*
 * Gives the store code interface-typed views over the binding's records, so that callers can read
 * them without handling the binding's own types. Records are passed by value and moved in, so
 * every view owns the record object it reads from. Nested records are wrapped on request: a
 * product yields a price view, a consumable yields its purchase details and a purchase info yields
 * its product. Where a call needs the binding's type again, GetAdaptee hands back the wrapped
 * record. VantorBillingAdapter differs from the views in that it shares ownership of a live
 * service.
 */
#pragma once
// The billing adapters over the backend binding's billing service and records: each holds the
// one binding object it wraps, set at construction and never replaced.
//
// Main thread only.

#include <memory>

#include "backend/sdk/VantorServices.h"
#include "store/billing/IVantorBilling.h"

namespace Brask::Tezra::BillingSystem {

// Absent text fields come back as nullopt, while the amount is a plain number and has no way to
// say that it is missing.
class CatalogPriceAdapter final : public ICatalogPriceAdapter {
public:
    explicit CatalogPriceAdapter(::Vantor::CatalogPrice price) : m_price(std::move(price)) {}
    std::optional<std::string> LocalizedPrice() const override { return m_price.LocalizedPrice; }
    uint64_t PriceAmountMicros() const override { return m_price.PriceAmountMicros; }
    std::optional<std::string> CountryCode() const override { return m_price.CountryCode; }
    std::optional<std::string> CurrencyCode() const override { return m_price.CurrencyCode; }

private:
    ::Vantor::CatalogPrice m_price;
};

// The two name accessors are not interchangeable: one reads the record's field, the other asks the
// record's method, and the interface keeps both answers apart.
class ProductAdapter final : public IProductAdapter {
public:
    explicit ProductAdapter(::Vantor::Product product) : m_product(std::move(product)) {}
    std::optional<std::string> VirtualProductName() const override { return m_product.VirtualProductName; }
    std::optional<std::string> GetVirtualProductName() const override { return m_product.GetVirtualProductName(); }
    StringMap GetProperties() const override { return m_product.GetProperties(); }
    ItemMap GetItems() const override { return m_product.GetItems(); }
    // The reference points into this adapter, so it is valid only while the adapter lives; copy
    // the product to keep it longer.
    const ::Vantor::Product& GetAdaptee() const override { return m_product; }
    // Every call wraps a fresh copy of the price. Two calls give different pointers, and a result
    // stays usable after this product adapter is gone.
    std::shared_ptr<ICatalogPriceAdapter> GetPrice() const override {
        return std::make_shared<CatalogPriceAdapter>(m_product.Price);
    }
    // Comes from a different record than GetPrice, and just its amount is exposed.
    uint64_t UsdDefaultPriceAmountMicros() const override { return m_product.UsdDefaultPrice.PriceAmountMicros; }

private:
    ::Vantor::Product m_product;
};

class PurchaseDetailsAdapter final : public IPurchaseDetailsAdapter {
public:
    explicit PurchaseDetailsAdapter(::Vantor::PurchaseDetails details) : m_details(std::move(details)) {}
    std::optional<std::string> StoreId() const override { return m_details.StoreId; }
    std::optional<std::string> PurchaseId() const override { return m_details.PurchaseId; }
    ::Vantor::Price UsdPrice() const override { return m_details.UsdPrice; }
    ::Vantor::Price Price() const override { return m_details.Price; }
    StringMap Properties() const override { return m_details.Properties; }

private:
    ::Vantor::PurchaseDetails m_details;
};

// GetVirtualProductName answers a plain string here, while the field accessor beside it can answer
// nullopt.
class ConsumableAdapter final : public IConsumableAdapter {
public:
    explicit ConsumableAdapter(::Vantor::Consumable consumable) : m_consumable(std::move(consumable)) {}
    std::optional<std::string> VirtualProductName() const override { return m_consumable.VirtualProductName; }
    std::string GetVirtualProductName() const override { return m_consumable.GetVirtualProductName(); }
    // Asks the wrapped consumable again on every call and puts the answer in a new adapter, so do
    // not compare results by pointer.
    std::shared_ptr<IPurchaseDetailsAdapter> GetPurchaseDetails() const override {
        return std::make_shared<PurchaseDetailsAdapter>(m_consumable.GetPurchaseDetails());
    }
    // Bound to this adapter's lifetime, as with the product's GetAdaptee.
    const ::Vantor::Consumable& GetAdaptee() const override { return m_consumable; }

private:
    ::Vantor::Consumable m_consumable;
};

class PurchaseInfoAdapter final : public IPurchaseInfoAdapter {
public:
    explicit PurchaseInfoAdapter(::Vantor::PurchaseInfo info) : m_info(std::move(info)) {}
    std::optional<std::string> PurchaseId() const override { return m_info.PurchaseId; }
    StorePurchaseStatus Status() const override { return m_info.Status; }
    // The product is copied into a new adapter, which may therefore outlive this purchase info.
    std::shared_ptr<IProductAdapter> Product() const override {
        return std::make_shared<ProductAdapter>(m_info.Product);
    }

private:
    ::Vantor::PurchaseInfo m_info;
};

class BillingServiceExtensions {
public:
    // Holds static helpers and no state, so instances are ruled out.
    BillingServiceExtensions() = delete;
    // The binding's catalogue; empty when there is no billing service.
    static std::vector<::Vantor::Product> GetProductsSafely(const ::Vantor::IBilling* billing);
};

// Forwards to the binding's billing service, wrapping its records in the adapters above.
class VantorBillingAdapter final : public IVantorBilling {
public:
    // Null billing raises ArgumentNullException.
    explicit VantorBillingAdapter(std::shared_ptr<::Vantor::IBilling> billing);

    bool IsInitialized() override;
    std::vector<std::shared_ptr<IProductAdapter>> GetProducts() override;
    std::vector<std::shared_ptr<IConsumableAdapter>> GetConsumables() override;
    void Initialize(SuccessCallback onSuccess, ErrorCallback onError,
                    PurchaseSuccessCallbackAdapter onPendingPurchaseSuccess) override;
    // A null consumable or product raises ArgumentNullException.
    void Consume(std::shared_ptr<IConsumableAdapter> consumable, ConsumeSuccessCallback onSuccess,
                 ErrorCallback onError) override;
    void Purchase(std::shared_ptr<IProductAdapter> product, PurchaseSuccessCallbackAdapter onSuccess,
                  PurchaseErrorCallbackAdapter onError) override;
    void Purchase(std::shared_ptr<IProductAdapter> product, const StringMap& properties,
                  PurchaseSuccessCallbackAdapter onSuccess, PurchaseErrorCallbackAdapter onError) override;
    void Dispose() override;

private:
    // Shared ownership keeps the service alive for as long as this adapter, even after its source
    // has moved on to another one.
    std::shared_ptr<::Vantor::IBilling> m_billing;
};

}  // namespace Brask::Tezra::BillingSystem

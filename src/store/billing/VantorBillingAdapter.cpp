/*
 * Places the billing library behind the game's own billing interface by forwarding each call to
 * one ::Vantor::IBilling. Products and consumables leave wrapped in adapters, and Purchase and
 * Consume take the library's object back out through GetAdaptee. Purchase callbacks are wrapped
 * too, so the game receives a PurchaseInfoAdapter rather than the library's type.
 */
#include "store/billing/VantorBillingAdapter.h"

#include "runtime/Exception.h"

namespace Brask::Tezra::BillingSystem {

namespace {

::Vantor::IBilling::PurchaseSuccess WrapSuccess(IVantorBilling::PurchaseSuccessCallbackAdapter onSuccess) {
    // The lambda owns the callback, so it stays valid after the starting call has returned. The
    // library gets a callable function even when the game passed an empty one, hence the test
    // inside.
    return [onSuccess = std::move(onSuccess)](const ::Vantor::PurchaseInfo& info) {
        if (onSuccess) onSuccess(std::make_shared<PurchaseInfoAdapter>(info));
    };
}

::Vantor::IBilling::PurchaseError WrapError(IVantorBilling::PurchaseErrorCallbackAdapter onError) {
    return [onError = std::move(onError)](BillingErrorCode code, const ::Vantor::PurchaseInfo& info) {
        if (onError) onError(code, std::make_shared<PurchaseInfoAdapter>(info));
    };
}

// The reference is valid only while the caller's shared_ptr holds the object; the callers below
// use it within a single call.
template <class T>
const T& Required(const std::shared_ptr<T>& value, const char* name) {
    if (!value) throw Runtime::ArgumentNullException(name);
    return *value;
}

}  // namespace

std::vector<::Vantor::Product> BillingServiceExtensions::GetProductsSafely(const ::Vantor::IBilling* billing) {
    if (billing == nullptr) return {};
    return billing->GetProducts();
}

VantorBillingAdapter::VantorBillingAdapter(std::shared_ptr<::Vantor::IBilling> billing)
    : m_billing(std::move(billing)) {
    if (!m_billing) throw Runtime::ArgumentNullException("billing");
}

bool VantorBillingAdapter::IsInitialized() { return m_billing->IsInitialized(); }

std::vector<std::shared_ptr<IProductAdapter>> VantorBillingAdapter::GetProducts() {
    std::vector<std::shared_ptr<IProductAdapter>> products;
    // The list is a temporary that lives until the loop ends, so its products can be moved out.
    // Every call makes new adapters, so the same product does not keep the same pointer between
    // calls.
    for (::Vantor::Product& product : BillingServiceExtensions::GetProductsSafely(m_billing.get())) {
        products.push_back(std::make_shared<ProductAdapter>(std::move(product)));
    }
    return products;
}

std::vector<std::shared_ptr<IConsumableAdapter>> VantorBillingAdapter::GetConsumables() {
    std::vector<std::shared_ptr<IConsumableAdapter>> consumables;
    for (::Vantor::Consumable& consumable : m_billing->GetConsumables()) {
        consumables.push_back(std::make_shared<ConsumableAdapter>(std::move(consumable)));
    }
    return consumables;
}

void VantorBillingAdapter::Initialize(SuccessCallback onSuccess, ErrorCallback onError,
                                      PurchaseSuccessCallbackAdapter onPendingPurchaseSuccess) {
    // Only the pending purchase callback carries a library type; the other two pass through
    // unwrapped.
    m_billing->Initialize(std::move(onSuccess), std::move(onError), WrapSuccess(std::move(onPendingPurchaseSuccess)));
}

void VantorBillingAdapter::Consume(std::shared_ptr<IConsumableAdapter> consumable, ConsumeSuccessCallback onSuccess,
                                   ErrorCallback onError) {
    // A null consumable throws before the library is called, so neither callback runs in that
    // case.
    m_billing->Consume(Required(consumable, "consumable").GetAdaptee(), std::move(onSuccess), std::move(onError));
}

void VantorBillingAdapter::Purchase(std::shared_ptr<IProductAdapter> product, PurchaseSuccessCallbackAdapter onSuccess,
                                    PurchaseErrorCallbackAdapter onError) {
    m_billing->Purchase(Required(product, "product").GetAdaptee(), WrapSuccess(std::move(onSuccess)),
                        WrapError(std::move(onError)));
}

void VantorBillingAdapter::Purchase(std::shared_ptr<IProductAdapter> product, const StringMap& properties,
                                    PurchaseSuccessCallbackAdapter onSuccess, PurchaseErrorCallbackAdapter onError) {
    // The properties go to the library unchanged; the null check and the wrapping match the
    // overload above.
    m_billing->Purchase(Required(product, "product").GetAdaptee(), properties, WrapSuccess(std::move(onSuccess)),
                        WrapError(std::move(onError)));
}

// Only forwards: m_billing is kept, so disposing does not release this adapter's share of the
// object.
void VantorBillingAdapter::Dispose() { m_billing->Dispose(); }

}  // namespace Brask::Tezra::BillingSystem

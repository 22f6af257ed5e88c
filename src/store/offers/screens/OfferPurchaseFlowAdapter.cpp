/*
 * Lets an offer screen buy through a shared purchase flow: Init hooks the flow's pending and
 * success reports and passes them to the adapter's own handlers, and BuyShopItem starts the
 * purchase. Dispose or the destructor unhooks them.
 */
#include "store/offers/screens/OfferPurchaseFlowAdapter.h"

#include <utility>

#include "backend/ports/store/PaymentController.h"
#include "runtime/Exception.h"
#include "store/billing/PurchaseFlow.h"
#include "store/offers/screens/OfferWidgets.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Offers {

OfferPurchaseFlowAdapter::OfferPurchaseFlowAdapter(std::shared_ptr<Payment::PurchaseFlow> flow,
                                                   std::shared_ptr<Payment::IGUIPurchaseConfirmation> confirmation)
    : m_flow(std::move(flow)), m_confirmation(std::move(confirmation)) {
    // Rejecting null here lets every other method, the destructor included, use m_flow unchecked.
    if (!m_flow) throw Runtime::ArgumentNullException("purchaseFlow");
}

// Both callbacks capture this, and the flow is shared and may outlive the adapter, so they are
// removed here even if Dispose was not called.
OfferPurchaseFlowAdapter::~OfferPurchaseFlowAdapter() {
    m_success.Disconnect();
    m_flow->OnPurchasePending = nullptr;
}

void OfferPurchaseFlowAdapter::Init(std::shared_ptr<UI::UIInteractionLayer> layer) {
    m_flow->Init(std::move(layer), m_confirmation);
    // The handlers are read when the flow reports, so they may be set after Init.
    m_flow->OnPurchasePending = [this](const std::string& itemId) {
        if (OnPurchasePending) OnPurchasePending(itemId);
    };
    m_success = m_flow->OnPurchaseSuccess.Add([this](const std::shared_ptr<Store::PaymentProduct>& product) {
        if (OnPurchaseSuccess) OnPurchaseSuccess(product);
    });
}

std::shared_ptr<UI::UIOperation> OfferPurchaseFlowAdapter::BuyShopItem(
    OfferShopItemView& item, std::unordered_map<std::string, std::string> properties) {
    // Copies the entries into the property type the flow takes.
    Store::PurchaseProperties purchaseProperties(properties.begin(), properties.end());
    return m_flow->BuyShopItem(item, nullptr, std::move(purchaseProperties));
}

void OfferPurchaseFlowAdapter::Dispose() {
    // Unhooking comes first, so nothing the flow reports while disposing reaches the screen's
    // handlers.
    m_success.Disconnect();
    m_flow->OnPurchasePending = nullptr;
    m_flow->Dispose();
}

}  // namespace Brask::Tezra::Offers

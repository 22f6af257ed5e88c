#pragma once
// The offer screens' purchase flow over the shop's: a buy runs at once (no confirmation popup),
// tracked on the screen's layer, with the offer's purchase properties.
//
// Main thread only.

#include <memory>
#include <string>
#include <unordered_map>

#include "store/offers/screens/OfferScreenPresenter.h"

namespace Brask::Tezra::Payment {
class PurchaseFlow;
class IGUIPurchaseConfirmation;
}  // namespace Brask::Tezra::Payment

namespace Brask::Tezra::Offers {

class OfferPurchaseFlowAdapter final : public IOfferPurchaseFlow {
public:
    // ArgumentNullException without a flow; the confirmation may be null.
    OfferPurchaseFlowAdapter(std::shared_ptr<Payment::PurchaseFlow> flow,
                             std::shared_ptr<Payment::IGUIPurchaseConfirmation> confirmation);
    ~OfferPurchaseFlowAdapter() override;

    void Init(std::shared_ptr<UI::UIInteractionLayer> layer) override;
    std::shared_ptr<UI::UIOperation> BuyShopItem(OfferShopItemView& item,
                                                 std::unordered_map<std::string, std::string> properties) override;
    void Dispose() override;

private:
    std::shared_ptr<Payment::PurchaseFlow> m_flow;
    std::shared_ptr<Payment::IGUIPurchaseConfirmation> m_confirmation;
    Runtime::Connection m_success;
};

}  // namespace Brask::Tezra::Offers

#pragma once
// The screens of a purchase in the running game: the offline block, the connecting popup on the UI
// core's full-screen popup stack (at most one per flow), the act's confirmation popup made on that
// stack with its presenter, and the season pass's purchase popup.
//
// Main thread only.

#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "store/billing/PurchaseFlow.h"

namespace Brask::Tezra::UI {
class IUICore;
class OfflineAccessBlock;
class IPopupStack;
class GUIConnectingPopup;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::Analytics {
class IPopupAnalytics;
}

namespace Brask::Tezra::Payment {

class PurchaseFlowScreens final : public IPurchaseFlowScreens {
public:
    // The UI core and the offline block are required; without the popup stack or the pass popup
    // factory the confirmation of that kind fails with InvalidOperationException; the analytics
    // may be null (the confirmation then reports nothing).
    PurchaseFlowScreens(std::shared_ptr<UI::IUICore> uiCore, std::shared_ptr<UI::OfflineAccessBlock> offlineAccessBlock,
                        std::shared_ptr<UI::IPopupStack> popupStack,
                        std::shared_ptr<Store::SeasonPass::IPassPurchasePopupFactory> passPurchasePopups,
                        std::shared_ptr<Analytics::IPopupAnalytics> popupAnalytics);
    ~PurchaseFlowScreens() override;

    Runtime::Task<bool> TryBlockOffline() override;
    void ShowConnectingPopup() override;
    Runtime::Task<void> CloseConnectingPopup() override;
    std::shared_ptr<Compliance::PaymentServicesAct::UI::Purchasing::ConfirmationPresenter> CreateConfirmation()
        override;
    std::shared_ptr<IPassPurchasePresenter> CreatePassPurchase(const std::string& entryPoint) override;

private:
    std::shared_ptr<UI::IUICore> m_uiCore;
    std::shared_ptr<UI::OfflineAccessBlock> m_offlineAccessBlock;
    std::shared_ptr<UI::IPopupStack> m_popupStack;
    std::shared_ptr<Store::SeasonPass::IPassPurchasePopupFactory> m_passPurchasePopups;
    std::shared_ptr<Analytics::IPopupAnalytics> m_popupAnalytics;
    Engine::Ref<UI::GUIConnectingPopup> m_connectingPopup;
};

}  // namespace Brask::Tezra::Payment

#pragma once
// Runs the store's purchase dialog in portrait: while a purchase is with the store the screen is
// turned to portrait and the cameras of the "GUI" layer are switched off; whichever callback the
// store answers with first turns the screen back and the cameras on again, and only then reaches
// the caller. Every other operation goes to the wrapped adapter unchanged.
//
// Each camera object comes back to the active state it had when the purchase began, so a GUI
// camera that was off stays off. The state spans one purchase; the store answers every purchase
// with one of its two callbacks.
//
// Main thread only: the handlers change scene objects and the screen orientation.

#include <memory>
#include <vector>

#include "store/billing/IVantorBilling.h"

namespace Brask::Tezra::BillingSystem {

class VantorBillingPortraitDecorator final : public IVantorBilling {
public:
    static constexpr const char* GUI_LAYER_NAME = "GUI";

    // Looks the "GUI" layer up once. Null adapter raises ArgumentNullException.
    explicit VantorBillingPortraitDecorator(std::shared_ptr<IVantorBilling> adapter);

    bool IsInitialized() override;
    std::vector<std::shared_ptr<IProductAdapter>> GetProducts() override;
    std::vector<std::shared_ptr<IConsumableAdapter>> GetConsumables() override;
    void Initialize(SuccessCallback onSuccess, ErrorCallback onError,
                    PurchaseSuccessCallbackAdapter onPendingPurchaseSuccess) override;
    void Consume(std::shared_ptr<IConsumableAdapter> consumable, ConsumeSuccessCallback onSuccess,
                 ErrorCallback onError) override;
    void Purchase(std::shared_ptr<IProductAdapter> product, PurchaseSuccessCallbackAdapter onSuccess,
                  PurchaseErrorCallbackAdapter onError) override;
    void Purchase(std::shared_ptr<IProductAdapter> product, const StringMap& properties,
                  PurchaseSuccessCallbackAdapter onSuccess, PurchaseErrorCallbackAdapter onError) override;
    void Dispose() override;

    // Switches the GUI cameras off and the screen to portrait, remembering what it changes.
    void SetOrientationToPortrait();
    // Puts back what SetOrientationToPortrait changed; nothing when nothing is changed.
    void RestoreOrientation();
    // Sets every GUI-layer camera's object of the loaded scenes, inactive ones too, active or not.
    void SetCameraActive(bool isActive);

private:
    // Shared with the handlers of a purchase under way, which may answer after the decorator went.
    struct State;

    PurchaseSuccessCallbackAdapter Restoring(PurchaseSuccessCallbackAdapter onSuccess);
    PurchaseErrorCallbackAdapter Restoring(PurchaseErrorCallbackAdapter onError);
    template <class Start>
    void RunPurchase(Start start);

    std::shared_ptr<IVantorBilling> m_adapter;
    std::shared_ptr<State> m_state;
};

}  // namespace Brask::Tezra::BillingSystem

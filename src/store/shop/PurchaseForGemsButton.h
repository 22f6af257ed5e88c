#pragma once
// A button that buys something for gems in place: a press asks the owner's withdrawal for the
// price; paid, it runs the owner's success callback and sets the gem bar to the wallet's gems;
// otherwise it opens the gem shop from the out-of-birds entry point and enables itself again when
// the shop has closed. The button never disables itself; its owner does while no purchase is
// possible. The price label (optional) shows the price against the wallet.
//
// Main thread only.

#include <memory>

#include "engine/scene/Ref.h"
#include "rewards/ports/store/PurchaseForGemsButton.h"
#include "store/shop/GUIPriceLabel.h"

namespace Brask::Tezra::Shops::UI {

class PurchaseForGemsButton : public Shop::PurchaseForGemsButton {
public:
    void Init(std::shared_ptr<Tezra::UI::UIInteractionLayer> layer, Purchase purchase) override;
    // The press: the operation the button's layer waits for.
    std::shared_ptr<Tezra::UI::UIOperation> OnButtonPressed();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Tezra::UI::GUI::Button::SceneFields(v, s);
        v("m_priceLabel", s.m_priceLabel);
    }

    Engine::Ref<GUIPriceLabel> m_priceLabel;

private:
    Purchase m_purchase;
};

}  // namespace Brask::Tezra::Shops::UI

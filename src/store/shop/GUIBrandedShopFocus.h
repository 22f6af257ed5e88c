#pragma once
// A panel that shows one product as a display-only shop card (no buy button, no buy collider) with
// an information text ("KORRIN-Shop-Message") and a close button. Closing plays the panel's tween
// backward, waits 0.35 s of real time and destroys the panel.
//
// Main thread only.

#include <memory>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/widgets/Label.h"
#include "ui/core/Button.h"

namespace Brask::Tezra::Store {
class PaymentProduct;
}
namespace Brask::Tezra::UI {
class UIInteractionLayer;
class UIOperation;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Shop {

class GUIShopItem;

class GUIBrandedShopFocus final : public KXBehaviour {
public:
    static constexpr const char* INFO_LOCALIZATION_KEY = "KORRIN-Shop-Message";
    static constexpr float EXIT_SECONDS = 0.35f;

    // The card from its template under m_bundleSlot, initialised with the product (not pending, no
    // scroll view) and shown only. ArgumentNullException without a product or layer;
    // InvalidOperationException when the card cannot be made.
    void Init(std::shared_ptr<Store::PaymentProduct> product, std::shared_ptr<UI::UIInteractionLayer> layer);
    // Starts closing; the returned operation has finished already.
    std::shared_ptr<UI::UIOperation> OnExit();

    GUIShopItem* Card() const { return m_card.Get(); }

    Engine::Ref<Engine::Transform> m_bundleSlot;
    Engine::Ref<Engine::Widgets::Label> m_infoLabel;
    Engine::Ref<UI::GUI::Button> m_closeButton;
    Engine::Ref<Engine::PlayTween> m_playTween;
    Engine::Ref<Engine::Widgets::Label> m_tapInfo;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_bundleSlot", s.m_bundleSlot);
        v("m_infoLabel", s.m_infoLabel);
        v("m_closeButton", s.m_closeButton);
        v("m_playTween", s.m_playTween);
        v("m_tapInfo", s.m_tapInfo);
    }

private:
    Engine::Routine Exit();

    Engine::Ref<GUIShopItem> m_card;
    bool m_exiting = false;
};

}  // namespace Brask::Tezra::Shop

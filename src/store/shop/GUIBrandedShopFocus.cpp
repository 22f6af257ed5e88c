/*
 * Shows one shop card for viewing only and removes itself when closed. Init makes the card, takes
 * away its buying and scrolling, and ties the close button to OnExit. That starts the Exit
 * coroutine, which plays the closing tween, waits and destroys the object.
 */
#include "store/shop/GUIBrandedShopFocus.h"

#include <utility>

#include "bootstrap/localization/LocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Collider.h"
#include "runtime/Exception.h"
#include "player/ports/store/PaymentProduct.h"
#include "store/shop/GUIShopItem.h"
#include "ui/core/UI.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Shop {

void GUIBrandedShopFocus::Init(std::shared_ptr<Store::PaymentProduct> product,
                               std::shared_ptr<UI::UIInteractionLayer> layer) {
    if (!product) throw Runtime::ArgumentNullException("product");
    if (!layer) throw Runtime::ArgumentNullException("layer");
    GUIShopItem* card = UI::UI::Create<GUIShopItem>(m_bundleSlot.Get());
    if (card == nullptr) throw Runtime::InvalidOperationException("The branded shop card could not be made");
    card->Init(std::move(product), layer, false, nullptr);
    // Shown only: nothing on it can be bought, and it takes no drags.
    if (UI::GUI::Button* buy = card->Button()) buy->GameObject()->SetActive(false);
    if (Engine::Collider* scroll = card->ScrollCollider()) scroll->SetEnabled(false);
    m_card = card;
    if (UI::GUI::Button* close = m_closeButton.Get()) close->SetClickDelegate(layer, [this] { return OnExit(); });
    if (Engine::Widgets::Label* info = m_infoLabel.Get()) {
        // Without a localization service the key itself is shown, so the label is not left with
        // stale text.
        auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
        info->SetText(localization ? localization->Get(INFO_LOCALIZATION_KEY) : INFO_LOCALIZATION_KEY);
    }
}

std::shared_ptr<UI::UIOperation> GUIBrandedShopFocus::OnExit() {
    // The flag is never reset, so further clicks during the closing tween start no second
    // coroutine, which would replay the tween and destroy the object again. The caller gets a
    // finished operation at once and does not wait for the closing.
    if (!m_exiting) {
        m_exiting = true;
        StartCoroutine(Exit());
    }
    return std::make_shared<UI::FinishedOperation>();
}

Engine::Routine GUIBrandedShopFocus::Exit() {
    if (Engine::PlayTween* tween = m_playTween.Get()) tween->Play(false);
    // The wait is a fixed real-time span, not tied to the tween's end: a tween longer than
    // EXIT_SECONDS is cut off by the destruction.
    co_yield Engine::WaitForSecondsRealtime(EXIT_SECONDS);
    Engine::Object::Destroy(GameObject());
}

}  // namespace Brask::Tezra::Shop

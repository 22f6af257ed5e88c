/*
 * Forwards the presenter's calls to labels and mannequin content, and turns button clicks into
 * presenter handlers. Each click creates an operation, starts the handler with it and returns the
 * operation to the UI at once, while the handler's task runs on by itself. The popup owns its
 * presenter until OnDestroy, which releases it and reports the destruction. Labels, buttons or
 * content that are not set are skipped without an error.
 */
#include "costumes/evolution/purchase/EvolutionDirectPurchaseView.h"

#include "bootstrap/commons/async/AsyncHelper.h"
#include "costumes/evolution/purchase/EvolutionDirectPurchasePresenter.h"
#include "costumes/ports/events/EventShopEvolutionConfirmation.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/widgets/Label.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Costumes::Evolution {

void EvolutionDirectPurchaseView::SetPresenter(std::shared_ptr<EvolutionDirectPurchasePresenter> presenter) {
    m_presenter = std::move(presenter);
    using Handler = Runtime::Task<void> (EvolutionDirectPurchasePresenter::*)(std::shared_ptr<UI::AsyncOperation>);
    // The buttons are children of the popup, so their handlers never outlive it.
    auto click = [this](Handler handler) -> UI::ClickDelegate {
        // Reads m_presenter at click time, not when the delegate is made, so a click after
        // OnDestroy has emptied it finds null. The local copy keeps the presenter alive throughout
        // the call.
        return [this, handler]() -> std::shared_ptr<UI::UIOperation> {
            auto operation = std::make_shared<UI::AsyncOperation>();
            std::shared_ptr<EvolutionDirectPurchasePresenter> presenter = m_presenter;
            if (!presenter) {
                // Returned already finished, since no handler will run to finish it and the layer
                // would stay busy.
                operation->MarkAsFinished();
                return operation;
            }
            // Nobody awaits this task; the UI learns of the end through the operation alone.
            Utility::Async::AsyncHelper::Forget(((*presenter).*handler)(operation));
            return operation;
        };
    };
    if (UI::GUI::Button* back = BackButton())
        back->SetClickDelegate(GetInteractionLayer(), click(&EvolutionDirectPurchasePresenter::OnClosePressed),
                               GetUICoordinator());
    if (UI::GUI::Button* buy = m_buyButton.Get())
        buy->SetClickDelegate(GetInteractionLayer(), click(&EvolutionDirectPurchasePresenter::OnBuyPressed),
                              GetUICoordinator());
}

// Set this before the confirmation is shown: mannequin calls made without content are dropped and
// not repeated later.
void EvolutionDirectPurchaseView::SetMannequinContent(
    std::shared_ptr<::Brask::Tezra::Events::IEventShopEvolutionConfirmationView> content) {
    m_mannequins = std::move(content);
}

void EvolutionDirectPurchaseView::SetTitle(const std::string& text) {
    if (Engine::Widgets::Label* label = m_titleLabel.Get()) label->SetText(text);
}

void EvolutionDirectPurchaseView::SetPriceText(const std::string& text) {
    if (Engine::Widgets::Label* label = m_priceLabel.Get()) label->SetText(text);
}

void EvolutionDirectPurchaseView::SetPriceColor(bool isAffordable) {
    if (Engine::Widgets::Label* label = m_priceLabel.Get())
        label->SetColor(isAffordable ? m_affordablePriceColor : m_notAffordablePriceColor);
}

// The content takes the multiplier text before the target tier, the reverse of the order here.
void EvolutionDirectPurchaseView::ActivateMannequinComponent(const CostumePartId& part,
                                                             CostumeEvolutionTier mannequinTier,
                                                             CostumeEvolutionTier targetTier,
                                                             const std::string& flockPowerMultiplierText) {
    if (m_mannequins)
        m_mannequins->ActivateMannequinComponent(part, mannequinTier, flockPowerMultiplierText, targetTier);
}

void EvolutionDirectPurchaseView::HideMannequinFlockpower(CostumeEvolutionTier mannequinTier) {
    if (m_mannequins) m_mannequins->HideEvolutionFlockpower(mannequinTier);
}

// The returned task is what the presenter awaits before it completes the confirmation.
Runtime::Task<void> EvolutionDirectPurchaseView::HideAsync() { return BackAfterTweenAsync(); }

// The presenter is moved out first, so the member is already empty during the callback while the
// local keeps the object alive until the end. It is told before the base class tears the popup
// down.
void EvolutionDirectPurchaseView::OnDestroy() {
    std::shared_ptr<EvolutionDirectPurchasePresenter> presenter = std::move(m_presenter);
    m_mannequins.reset();
    if (presenter) presenter->OnViewDestroyed();
    UI::GUIPopup::OnDestroy();
}

// Must run before the popup is first created. The type reference is discarded because the call is
// made only for its effect.
void RegisterEvolutionDirectPurchaseSceneComponents() {
    Engine::ComponentRegistry::Register<EvolutionDirectPurchaseView>("EvolutionDirectPurchaseView");
    // Made by type on the full-screen popup stack from the template the UI configuration maps it to.
    (void)UI::TypeRef::Of<EvolutionDirectPurchaseView>();
}

}  // namespace Brask::Tezra::Costumes::Evolution

/*
 * Sets up the guest-bird popup, whose OK button starts its close, and registers the popup classes
 * by name as scene components.
 */
#include "events/content/small_popups/SmallFeaturePopups.h"

#include "engine/content/ComponentRegistry.h"
#include "ui/core/Button.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Events::SmallPopups {

void GUIGuestBirdChallengePopup::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack,
                                      std::shared_ptr<UI::UICoordinator> coordinator) {
    if (!context) context = std::make_shared<InitContextBase>();
    // Set before the base Init, which is handed this same context. A context passed in by the
    // caller is shared, so the caller's object changes too.
    context->HideBackButton = true;
    UI::GUIPopup::Init(context, popupStack, coordinator);
    // Without a button reference the popup still initialises, only with no OK handler.
    if (UI::GUI::Button* ok = m_okButton.Get())
        ok->SetClickDelegate(
            GetInteractionLayer(), [this] { return OnPressOK(); }, GetUICoordinator());
}

std::shared_ptr<UI::UIOperation> GUIGuestBirdChallengePopup::OnPressOK() {
    BackAfterTween();
    return std::make_shared<UI::FinishedOperation>();
}

void RegisterSmallFeaturePopupSceneComponents() {
    Engine::ComponentRegistry::Register<GUIGuestBirdChallengePopup>("GUIGuestBirdChallengePopup");
    Engine::ComponentRegistry::Register<GUIClanAccountLocked>("GUIClanAccountLocked");
    Engine::ComponentRegistry::Register<GUICasinoIntroPopup>("GUICasinoIntroPopup");
}

}  // namespace Brask::Tezra::Events::SmallPopups

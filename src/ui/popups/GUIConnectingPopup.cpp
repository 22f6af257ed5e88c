#include "ui/popups/GUIConnectingPopup.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "ui/core/FullScreenPopupStack.h"

namespace Brask::Tezra::UI {

void GUIConnectingPopup::Init(std::shared_ptr<InitContextBase> context, FullScreenPopupStack& popupStack) {
    GUIFullscreenPopup::Init(context, popupStack);
    auto connecting = std::dynamic_pointer_cast<InitContext>(context);
    const bool internet = !connecting || connecting->Type == ConnectionType::InternetConnection;
    if (Engine::GameObject* icon = m_checkInternetConnectionIcon.Get()) icon->SetActive(internet);
    if (Engine::GameObject* icon = m_facebookIcon.Get()) icon->SetActive(!internet);
    SetBlockAndroidBackButton(true);
}

void GUIConnectingProgressPopup::Init(std::shared_ptr<InitContextBase> context, FullScreenPopupStack& popupStack) {
    GUIFullscreenPopup::Init(std::move(context), popupStack);
    SetBlockAndroidBackButton(true);
}

void GUIConnectingPopup::Hide() { HideKeepingOtherLayers(); }

void GUIConnectingPopup::HideKeepingOtherLayers() {
    GameObject()->SetActive(false);
    if (IsOpen()) {
        SetOpen(false);
        TweenController().FinishPending();
        std::shared_ptr<FullScreenPopupStack> stack = PopupStack();
        if (stack) {
            std::vector<GUIFullscreenPopup*> popups = stack->Popups();
            const bool stacked = std::find(popups.begin(), popups.end(), this) != popups.end();
            // Only this popup leaves: a popup above it stays on the stack.
            if (stacked && !stack->IsOnTop(this)) {
                stack->Forget(this);
            } else if (stacked || !LeaveOnlyWhileStacked()) {
                stack->Pop(this);
            }
        }
        if (BlockInteraction() && GetUICoordinator()) GetUICoordinator()->PopLayerOnly(GetInteractionLayer().get());
        StopListeningToBackKey();
        SettleShowWaiters(false);
    }
    InvokeExited();
}

}  // namespace Brask::Tezra::UI

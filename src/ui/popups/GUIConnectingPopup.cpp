/*
 * Shows the connecting popups and takes them down again without closing popups that cover them.
 * ShowConnectingPopup puts a popup on the UI core's stack, whose Init picks the icon from the
 * connection type, and returns a handle through which the caller closes it. Hide skips that
 * handle's closing tween: it switches the object off at once, then settles stack, interaction
 * layer, back key and show waiters before Exited runs.
 */
#include "ui/popups/GUIConnectingPopup.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "commons/system/ServiceLocator.h"
#include "runtime/Exception.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra::UI {

void GUIConnectingPopup::Init(std::shared_ptr<InitContextBase> context, FullScreenPopupStack& popupStack) {
    GUIFullscreenPopup::Init(context, popupStack);
    auto connecting = std::dynamic_pointer_cast<InitContext>(context);
    // A null context, or one of another type, casts to null and counts as an internet connection,
    // so one icon is switched on and the other off in every case.
    const bool internet = !connecting || connecting->Type == ConnectionType::InternetConnection;
    if (Engine::GameObject* icon = m_checkInternetConnectionIcon.Get()) icon->SetActive(internet);
    if (Engine::GameObject* icon = m_facebookIcon.Get()) icon->SetActive(!internet);
    SetBlockAndroidBackButton(true);
}

void GUIConnectingProgressPopup::Init(std::shared_ptr<InitContextBase> context, FullScreenPopupStack& popupStack) {
    // Calls the fullscreen base directly and skips the icon choice of GUIConnectingPopup::Init, so
    // both icons stay as the template has them.
    GUIFullscreenPopup::Init(std::move(context), popupStack);
    SetBlockAndroidBackButton(true);
}

void GUIConnectingPopup::Hide() { HideKeepingOtherLayers(); }

void GUIConnectingPopup::HideKeepingOtherLayers() {
    GameObject()->SetActive(false);
    // A popup that is not open has nothing to unwind, yet its exit handlers still run below.
    if (IsOpen()) {
        SetOpen(false);
        TweenController().FinishPending();
        std::shared_ptr<FullScreenPopupStack> stack = PopupStack();
        if (stack) {
            std::vector<GUIFullscreenPopup*> popups = stack->Popups();
            // Covered popups are forgotten and the top one is popped. One that is not on the stack
            // is popped only if LeaveOnlyWhileStacked is false, as for the progress popup.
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

namespace {

class ShownConnectingPopup final : public IConnectingPopup {
public:
    explicit ShownConnectingPopup(GUIConnectingPopup* popup) : m_popup(popup) {}
    std::shared_ptr<Engine::CustomYieldInstruction> BackAfterTween() override {
        // Once the popup is destroyed there is nothing to close, so the caller gets an operation
        // that has already finished.
        if (GUIConnectingPopup* popup = m_popup.Get()) return popup->BackAfterTween();
        return std::make_shared<FinishedOperation>();
    }

private:
    Engine::Ref<GUIConnectingPopup> m_popup;
};

}  // namespace

std::shared_ptr<IConnectingPopup> ConnectingPopupStack::ShowConnectingPopup(GUIConnectingPopupInitContext context) {
    std::shared_ptr<UICore> core = ::ServiceLocator<UICore>::Service();
    IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
    if (stack == nullptr) throw Runtime::InvalidOperationException("The UI core is not initialized.");
    GUIConnectingPopup* popup =
        stack->Show<GUIConnectingPopup>(std::make_shared<GUIConnectingPopup::InitContext>(context.Type));
    return std::make_shared<ShownConnectingPopup>(popup);
}

}  // namespace Brask::Tezra::UI

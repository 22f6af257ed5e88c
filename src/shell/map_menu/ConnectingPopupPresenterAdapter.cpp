/*
 * Opens and closes the connecting popup through the UI core's full-screen popup stack. Show keeps
 * a reference to the view it opened and Hide takes it back, so that reference decides whether a
 * further Show is ignored and whether Hide has anything to close.
 */
#include "shell/map_menu/ConnectingPopupPresenterAdapter.h"

#include <utility>

#include "bootstrap/commons/async/Awaitable.h"
#include "runtime/Exception.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIConnectingPopup.h"

namespace Brask::Tezra::StartScreen {

namespace {

Runtime::Task<void> WaitUntilFinished(std::shared_ptr<UI::UIOperation> operation,
                                      Engine::Ref<UI::GUIConnectingPopup> view) {
    // A null operation ends the wait at once, and the view test ends it if the popup is destroyed
    // before its operation reports the finish.
    while (operation && !operation->HasFinished() && view.Get() != nullptr) {
        co_await Commons::Async::Awaitable::NextFrameAsync();
    }
}

}  // namespace

ConnectingPopupPresenterAdapter::ConnectingPopupPresenterAdapter(std::shared_ptr<UI::IUICore> uiCore)
    : m_uiCore(std::move(uiCore)) {
    if (!m_uiCore) throw Runtime::ArgumentNullException("uiCore");
}

void ConnectingPopupPresenterAdapter::Show() {
    if (m_view.Get() != nullptr) return;
    UI::IFullScreenPopupStack* stack = m_uiCore->GetFullScreenPopupStack();
    if (stack == nullptr) {
        throw Runtime::InvalidOperationException(
            "The connecting popup needs the UI's popup stack; the UI core is not initialized.");
    }
    m_view = Engine::Ref<UI::GUIConnectingPopup>(stack->Show<UI::GUIConnectingPopup>(
        std::make_shared<UI::GUIConnectingPopup::InitContext>(UI::ConnectionType::InternetConnection)));
}

Runtime::Task<void> ConnectingPopupPresenterAdapter::Hide() {
    UI::GUIConnectingPopup* view = m_view.Get();
    // Forgotten before the tween starts, so a Show during the closing opens a new popup and a
    // second Hide completes at once.
    m_view = {};
    if (view == nullptr) return Runtime::CompletedTask();
    return WaitUntilFinished(view->BackAfterTween(), Engine::Ref<UI::GUIConnectingPopup>(view));
}

}  // namespace Brask::Tezra::StartScreen

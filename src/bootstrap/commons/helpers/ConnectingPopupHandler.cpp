/*
 * Shows a connecting popup on construction and sends it back at most once, through HidePopupAsync
 * or Dispose. The popup pointer is the only state: while it is set, there is something left to
 * hide.
 */
#include "bootstrap/commons/helpers/ConnectingPopupHandler.h"

#include "bootstrap/commons/async/Awaitable.h"
#include "bootstrap/ports/ui/ConnectingPopup.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Commons::UI {

namespace {

// Takes the operation by value, so the coroutine keeps it alive while polling; a null one
// completes at once.
Runtime::Task<void> UntilFinished(std::shared_ptr<Engine::CustomYieldInstruction> operation) {
    while (operation && operation->KeepWaiting()) co_await Async::Awaitable::NextFrameAsync();
}

}  // namespace

ConnectingPopupHandler::ConnectingPopupHandler(bool showConnectingPopup,
                                               std::shared_ptr<Tezra::UI::IConnectingPopupStack> popupStack) {
    if (showConnectingPopup) {
        m_popup = popupStack->ShowConnectingPopup(
            Tezra::UI::GUIConnectingPopupInitContext{Tezra::UI::ConnectionType::InternetConnection});
    }
}

// Destruction itself sends nothing back; the owner calls HidePopupAsync or Dispose for that.
ConnectingPopupHandler::~ConnectingPopupHandler() = default;

Runtime::Task<void> ConnectingPopupHandler::HidePopupAsync() {
    // Sent back once only: a second hide, or disposal after a hide, finds nothing to close.
    std::shared_ptr<Tezra::UI::IConnectingPopup> popup = std::move(m_popup);
    if (!popup) return Runtime::CompletedTask();
    return UntilFinished(popup->BackAfterTween());
}

// HidePopupAsync is not a coroutine, so the popup is sent back before this returns; only the wait
// for the tween is dropped.
void ConnectingPopupHandler::Dispose() { (void)HidePopupAsync(); }

}  // namespace Brask::Tezra::Commons::UI

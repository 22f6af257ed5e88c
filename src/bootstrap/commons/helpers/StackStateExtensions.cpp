/*
 * Polls the popup stack from a coroutine, giving up the thread for a frame between checks.
 */
#include "bootstrap/commons/helpers/StackStateExtensions.h"

#include "bootstrap/commons/async/Awaitable.h"
#include "bootstrap/ports/ui/PopupStackTop.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Commons::UI {

Runtime::Task<void> StackStateExtensions::WaitUntilTopOfStackAsync(
    const Tezra::UI::GUIFullscreenPopup* popup, std::shared_ptr<Tezra::UI::IPopupStackTop> popupStack,
    Runtime::CancellationToken cancellationToken) {
    while (!popupStack->IsOnTop(popup)) {
        cancellationToken.ThrowIfCancellationRequested();
        co_await Async::Awaitable::NextFrameAsync();
        // Checked again after the frame, before the loop asks the stack about the popup, so a
        // cancellation during the wait wins.
        cancellationToken.ThrowIfCancellationRequested();
    }
}

}  // namespace Brask::Tezra::Commons::UI

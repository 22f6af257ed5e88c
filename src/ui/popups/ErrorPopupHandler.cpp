/*
 * Creates one error popup on the full-screen stack and turns its end into a task. The overloads
 * without a configuration choose the button layout and the text, then pass both to the last one,
 * which does the work. All of them share one completion source, which the popup's Exited event or
 * the watching coroutine settles.
 */
#include "ui/popups/ErrorPopupHandler.h"

#include <utility>

#include "bootstrap/diagnostics/ExceptionIdProvider.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/Exception.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/popups/GUIErrorPopup.h"

namespace Brask::Tezra::UI {

ErrorPopupHandler::ErrorPopupHandler(
    std::shared_ptr<IUICore> uiCore,
    std::shared_ptr<Frameworks::Diagnostics::Exceptions::ExceptionIdProvider> exceptionIdProvider)
    : m_uiCore(std::move(uiCore)), m_exceptionIdProvider(std::move(exceptionIdProvider)) {}

namespace {

// The popup's close wait ends cancelled when it is destroyed without exiting.
Runtime::Task<void> CancelWhenDestroyed(Runtime::Task<void> closed, Runtime::TaskCompletionSource<void> source) {
    // Both parameters are taken by value, so the task and the source's shared state live in the
    // coroutine frame although the caller drops the returned task.
    try {
        co_await closed;
    } catch (const Runtime::OperationCanceledException&) {
        source.TrySetCanceled();
    }
}

}  // namespace

Runtime::Task<void> ErrorPopupHandler::ShowAsync() {
    return ShowAsync(GUIErrorPopup::ButtonConfiguration::OK, std::string());
}

Runtime::Task<void> ErrorPopupHandler::ShowAsync(std::exception_ptr error, std::string sourceName) {
    // Without a provider the id is empty and the popup reads just "Error Code: ".
    std::string id = m_exceptionIdProvider ? m_exceptionIdProvider->Get(error, sourceName) : std::string();
    return ShowAsync(GUIErrorPopup::ButtonConfiguration::Unrecoverable, "Error Code: " + id);
}

Runtime::Task<void> ErrorPopupHandler::ShowAsync(GUIErrorPopup::ButtonConfiguration buttonConfiguration,
                                                 std::string errorMessage) {
    if (m_shown) return m_taskCompletionSource.Task();
    // Set before the stack lookup, so a call after a failed first one gets that same failed task
    // and makes no new attempt.
    m_shown = true;
    IFullScreenPopupStack* stack = m_uiCore ? m_uiCore->GetFullScreenPopupStack() : nullptr;
    if (stack == nullptr) {
        m_taskCompletionSource.TrySetException(
            std::make_exception_ptr(Runtime::InvalidOperationException("The UI core is not initialized.")));
        return m_taskCompletionSource.Task();
    }
    auto context = std::make_shared<GUIErrorPopup::InitContext>();
    context->ErrorText = std::move(errorMessage);
    context->Configuration = buttonConfiguration;
    GUIErrorPopup* popup = stack->CreateAndInitButDontShow<GUIErrorPopup>(context);
    if (popup == nullptr) {
        m_taskCompletionSource.TrySetCanceled();
        return m_taskCompletionSource.Task();
    }
    // The source outlives neither the handler nor the popup's callbacks: both
    // hold a copy of its shared state.
    Runtime::TaskCompletionSource<void> source = m_taskCompletionSource;
    // Subscribed before Show, so that an exit during Show still completes the task.
    popup->Exited.Add([source]() mutable { source.TrySetResult(); });
    // Through the base: the popup's own static Show forms hide the member.
    static_cast<GUIPopup*>(popup)->Show();
    (void)CancelWhenDestroyed(popup->WaitUntilClosedAsync(), source);
    return m_taskCompletionSource.Task();
}

}  // namespace Brask::Tezra::UI

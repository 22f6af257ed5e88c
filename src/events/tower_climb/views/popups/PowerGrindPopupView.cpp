/*
 * Passes a popup view's show and closing tween on to the popup it keeps, and settles for each
 * entry point what happens without one.
 */
#include "events/tower_climb/views/popups/PowerGrindPopupView.h"

#include <utility>

#include "runtime/Exception.h"

namespace Brask::Tezra::PowerGrind::UI {

Runtime::Task<bool> PowerGrindPopupView::ShowPopupAsync(const char* notInitialised) {
    // This method is no coroutine, so the exception leaves at the call itself and not when the
    // task is awaited.
    if (m_popupView == nullptr) throw Runtime::InvalidOperationException(notInitialised);
    return m_popupView->ShowAsync();
}

Runtime::Task<void> PowerGrindPopupView::ShowKeptPopupAsync() {
    if (m_popupView == nullptr) co_return;
    co_await m_popupView->ShowAsync();
}

Runtime::Task<void> PowerGrindPopupView::CloseTweenAsync() {
    if (m_popupView == nullptr) return Runtime::CompletedTask();
    return m_popupView->BackAfterTweenAsync();
}

Runtime::Task<void> PowerGrindPopupView::CloseThen(std::function<void()> callback) {
    if (m_popupView != nullptr) co_await m_popupView->BackAfterTweenAsync();
    if (callback) callback();
}

}  // namespace Brask::Tezra::PowerGrind::UI

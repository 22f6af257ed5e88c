/*
 * Makes the opening of the popup stored by Initialize a task that callers can await.
 */
#include "shell/app/RestartApplicationPopupView.h"

#include "ui/core/IPopupView.h"

namespace RestartApplication::UI {

namespace {

Runtime::Task<void> ShowPopup(Brask::Tezra::UI::IPopupView* popupView) { co_await popupView->ShowAsync(); }

}  // namespace

void RestartApplicationPopupView::Initialize(Brask::Tezra::UI::IPopupView& popupView) { m_popupView = &popupView; }

Runtime::Task<void> RestartApplicationPopupView::Show() {
    // Show is no coroutine itself, so this case needs a finished task to return.
    if (m_popupView == nullptr) return Runtime::CompletedTask();
    return ShowPopup(m_popupView);
}

}  // namespace RestartApplication::UI

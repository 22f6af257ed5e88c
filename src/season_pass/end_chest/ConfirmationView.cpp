/*
 * Shows the confirmation popup and turns its closing into the end of a task. The factory has the
 * popup stack make the view and wraps it in an adapter, to which the presenter adds its click
 * handlers. On showing, the adapter binds those handlers and the view puts them on its buttons. A
 * handler later calls BackAfterTweenAsync, whose result ends the wait in ShowAsync. Initialize has
 * to come before the showing.
 */
#include "season_pass/end_chest/ConfirmationView.h"

#include "engine/content/ComponentRegistry.h"
#include "runtime/Exception.h"
#include "ui/core/IPopupView.h"
#include "ui/core/SerializableType.h"

namespace Brask::Tezra::SeasonPass::EndChest::ConfirmationPopup {

void ConfirmationView::Initialize(UI::IPopupView& popupView) {
    m_popupView = &popupView;
    m_waitResponseTask = Runtime::TaskCompletionSource<bool>();
}

Runtime::Task<void> ConfirmationView::ShowAsync(UI::ClickAsyncDelegate close, UI::ClickAsyncDelegate collect) {
    // Before Initialize there is no popup to open, so the showing completes at once.
    if (m_popupView == nullptr) co_return;
    m_popupView->SetBackClickAsyncDelegate(close);
    if (UI::GUI::Button* decline = declineButton.Get())
        decline->SetClickAsyncDelegate(m_popupView->GetInteractionLayer(), close, m_popupView->GetUICoordinator());
    if (UI::GUI::Button* accept = acceptButton.Get())
        accept->SetClickAsyncDelegate(m_popupView->GetInteractionLayer(), collect, m_popupView->GetUICoordinator());
    // Copied before the first wait, so an Initialize during the opening cannot swap the completion
    // this showing waits on. Relies on copies sharing one state with the member.
    Runtime::TaskCompletionSource<bool> wait = m_waitResponseTask;
    co_await m_popupView->ShowAsync();
    co_await wait.Task();
}

void ConfirmationView::SetSeasonPoints(const std::string& text) {
    if (Engine::Widgets::Label* label = seasonPointsLabel.Get()) label->SetText(text);
}

Runtime::Task<void> ConfirmationView::BackAfterTweenAsync() {
    Runtime::TaskCompletionSource<bool> wait = m_waitResponseTask;
    if (m_popupView != nullptr) co_await m_popupView->BackAfterTweenAsync();
    // Set after the tween, so ShowAsync does not complete while the popup is still animating out.
    wait.TrySetResult(true);
}

void ConfirmationViewAdapter::SetSeasonPoints(const std::string& text) {
    if (ConfirmationView* view = m_view.Get()) view->SetSeasonPoints(text);
}

Runtime::Task<void> ConfirmationViewAdapter::ShowAsync() {
    ConfirmationView* view = m_view.Get();
    // A completed task rather than an endless wait: the launcher's showing ends when the view is
    // gone.
    if (view == nullptr) return Runtime::CompletedTask();
    return view->ShowAsync(m_close.Bind(), m_collect.Bind());
}

Runtime::Task<void> ConfirmationViewAdapter::BackAfterTweenAsync() {
    ConfirmationView* view = m_view.Get();
    if (view == nullptr) return Runtime::CompletedTask();
    return view->BackAfterTweenAsync();
}

// --- factory ---

ConfirmationPresenterFactory::ConfirmationPresenterFactory(std::shared_ptr<UI::IPopupStack> popupStack,
                                                           std::shared_ptr<Frameworks::Localization::ILocale> locale)
    : m_popupStack(std::move(popupStack)), m_locale(std::move(locale)) {
    if (!m_popupStack) throw Runtime::ArgumentNullException("popupStack");
    if (!m_locale) throw Runtime::ArgumentNullException("locale");
}

std::unique_ptr<ConfirmationPresenter> ConfirmationPresenterFactory::Create() {
    // The stack is null when a derived factory used the protected default constructor; that ends
    // in the same exception as a failed creation.
    ConfirmationView* view = m_popupStack ? m_popupStack->CreateAndInit<ConfirmationView>() : nullptr;
    if (view == nullptr)
        throw Runtime::InvalidOperationException("[SeasonPass] The end chest confirmation popup was not made.");
    return std::make_unique<ConfirmationPresenter>(
        std::make_shared<ConfirmationViewAdapter>(Engine::Ref<ConfirmationView>(view)), m_locale);
}

void RegisterConfirmationSceneComponents() {
    Engine::ComponentRegistry::Register<ConfirmationView>("SeasonPass.EndChestConfirmationView");
    (void)UI::TypeRef::Of<ConfirmationView>();
}

}  // namespace Brask::Tezra::SeasonPass::EndChest::ConfirmationPopup

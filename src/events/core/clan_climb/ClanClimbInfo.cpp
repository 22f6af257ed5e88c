/*
 * Shows the clan climb's info popup and lets a caller wait until its go button has closed it. The
 * launcher has the factory create a view and presenter, initializes the presenter and awaits
 * ShowAsync, which stays pending on a completion source. A click on the button runs the handlers
 * stored in the view; the presenter's handler closes the popup and then completes that source.
 */
#include "events/core/clan_climb/ClanClimbInfo.h"

#include "engine/content/ComponentRegistry.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/IPopupView.h"
#include "ui/core/SerializableType.h"

namespace Brask::Tezra::Events::ClanClimb::UI::Info {

void ClanClimbInfoView::Initialize() {
    if (!goButton) return;
    goButton->SetClickAsyncDelegate(
        m_popupView != nullptr ? m_popupView->GetInteractionLayer() : nullptr, [this] { return OnGoButtonClicked(); },
        m_popupView != nullptr ? m_popupView->GetUICoordinator() : nullptr);
}

// The handlers run one after another in the order they were added, each awaited before the next.
// One that throws keeps the later ones from running.
Runtime::Task<void> ClanClimbInfoView::OnGoButtonClicked() {
    // Copied: a handler may change the list.
    const std::vector<::Brask::Tezra::UI::ClickAsyncDelegate> handlers = m_goButtonClickedAsync;
    for (const auto& handler : handlers) co_await handler();
}

Runtime::Task<bool> ClanClimbInfoView::ShowAsync() {
    if (m_popupView == nullptr) return Runtime::FromResult(false);
    return m_popupView->ShowAsync();
}

Runtime::Task<void> ClanClimbInfoView::BackAfterTweenAsync() {
    if (m_popupView == nullptr) return Runtime::CompletedTask();
    return m_popupView->BackAfterTweenAsync();
}

void ClanClimbInfoView::AddGoButtonClickedAsync(::Brask::Tezra::UI::ClickAsyncDelegate handler) {
    if (handler) m_goButtonClickedAsync.push_back(std::move(handler));
}

// Appends a handler on each call, so calling it twice would run the click handling twice.
void ClanClimbInfoPresenter::Initialize() {
    std::weak_ptr<ClanClimbInfoPresenter> weak = weak_from_this();
    m_view->AddGoButtonClickedAsync([weak]() -> Runtime::Task<void> {
        if (auto self = weak.lock()) return self->OnGoButtonClickedAsync();
        return Runtime::CompletedTask();
    });
    m_taskCompletionSource = std::make_shared<Runtime::TaskCompletionSource<bool>>();
    m_view->Initialize();
}

Runtime::Task<bool> ClanClimbInfoPresenter::ShowAsync() {
    std::shared_ptr<ClanClimbInfoPresenter> self = shared_from_this();
    // Initializes only if the caller has not done so, which the completion source shows.
    if (!m_taskCompletionSource) Initialize();
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> completion = m_taskCompletionSource;
    co_await m_view->ShowAsync();
    // The popup is already shown here; this second wait lasts until the go button's handler sets
    // the result.
    co_return co_await completion->Task();
}

// The source is completed only after the closing tween, so whoever awaits ShowAsync continues once
// the popup has gone back. TrySetResult lets a repeated click pass without an exception.
Runtime::Task<void> ClanClimbInfoPresenter::OnGoButtonClickedAsync() {
    std::shared_ptr<ClanClimbInfoPresenter> self = shared_from_this();
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> completion = m_taskCompletionSource;
    co_await m_view->BackAfterTweenAsync();
    if (completion) completion->TrySetResult(false);
}

ClanClimbInfoFactory::ClanClimbInfoFactory(std::shared_ptr<::Brask::Tezra::UI::IPopupStack> popupStack)
    : m_popupStack(std::move(popupStack)) {}

std::shared_ptr<ClanClimbInfoPresenter> ClanClimbInfoFactory::Create() {
    if (!m_popupStack)
        throw Runtime::InvalidOperationException("There is no popup stack to open the clan climb's info on");
    ClanClimbInfoView* view = m_popupStack->CreateAndInit<ClanClimbInfoView>();
    if (view == nullptr) throw Runtime::InvalidOperationException("The clan climb's info popup could not be made");
    return std::make_shared<ClanClimbInfoPresenter>(*view);
}

ClanClimbInfoLauncher::ClanClimbInfoLauncher(std::shared_ptr<ClanClimbInfoFactory> infoFactory)
    : m_infoFactory(std::move(infoFactory)) {
    if (!m_infoFactory) throw Runtime::ArgumentNullException("infoFactory");
}

Runtime::Task<void> ClanClimbInfoLauncher::LaunchAsync() {
    // This local keeps the presenter alive while the popup is open, as the view's handler refers
    // to it only weakly.
    std::shared_ptr<ClanClimbInfoPresenter> presenter = m_infoFactory->Create();
    presenter->Initialize();
    co_await presenter->ShowAsync();
}

void RegisterClanClimbInfoSceneComponents() {
    Engine::ComponentRegistry::Register<ClanClimbInfoView>("Events.ClanClimbInfoView");
    // The popup stack opens it by type from the UI configuration.
    (void)::Brask::Tezra::UI::TypeRef::Of<ClanClimbInfoView>();
}

}  // namespace Brask::Tezra::Events::ClanClimb::UI::Info

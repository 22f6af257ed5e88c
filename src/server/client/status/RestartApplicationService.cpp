#include "server/client/status/RestartApplicationService.h"

#include "runtime/Exception.h"
#include "server/ports/ui/RestartPopup.h"

namespace Brask::Tezra::Online {

RestartApplicationPopupPresenter::RestartApplicationPopupPresenter(
    std::shared_ptr<UI::IRestartApplicationPopupView> view)
    : m_view(std::move(view)) {
    if (!m_view) throw Runtime::ArgumentNullException("view");
}

// The popup's showing runs on its own; the caller waits on a source nothing sets (the player
// leaves by restarting the game). No coroutine waits on that source, so a presenter that goes
// away leaves no suspended frame behind.
Runtime::Task<void> RestartApplicationPopupPresenter::Show() {
    m_showing = m_view->Show();
    return m_forever.Task();
}

RestartApplicationService::RestartApplicationService(std::shared_ptr<UI::IRestartApplicationPopupStack> popupStack)
    : m_popupStack(std::move(popupStack)) {
    if (!m_popupStack) throw Runtime::ArgumentNullException("popupStack");
}

Runtime::Task<void> RestartApplicationService::TryShowRestartApplicationPopup() {
    if (!m_restartRequested) return Runtime::CompletedTask();
    return CreatePopupPresenter()->Show();
}

std::shared_ptr<RestartApplicationPopupPresenter> RestartApplicationService::CreatePopupPresenter() {
    return std::make_shared<RestartApplicationPopupPresenter>(m_popupStack->CreateAndInit());
}

}  // namespace Brask::Tezra::Online

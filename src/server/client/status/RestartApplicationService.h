#pragma once
// The prompt to restart the game: once a restart was requested (it stays
// requested for the rest of the run), every TryShowRestartApplicationPopup
// shows the restart popup and answers a task that never completes, so the
// caller stays behind the popup until the player restarts the game; without
// a request it completes at once and shows nothing.
//
// Main thread only.

#include <memory>
#include <optional>
#include <tuple>

#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::UI {
class IRestartApplicationPopupStack;
class IRestartApplicationPopupView;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Online {

class RestartApplicationPopupPresenter {
public:
    explicit RestartApplicationPopupPresenter(std::shared_ptr<UI::IRestartApplicationPopupView> view);
    // Shows the view; the task stays pending (the popup stays on screen).
    Runtime::Task<void> Show();

private:
    std::shared_ptr<UI::IRestartApplicationPopupView> m_view;
    std::optional<Runtime::Task<void>> m_showing;
    Runtime::TaskCompletionSource<void> m_forever;
};

class RestartApplicationService {
public:
    using Dependencies = std::tuple<std::shared_ptr<UI::IRestartApplicationPopupStack>>;

    explicit RestartApplicationService(std::shared_ptr<UI::IRestartApplicationPopupStack> popupStack);

    void RequestRestartApplication() noexcept { m_restartRequested = true; }
    bool IsRestartRequested() const noexcept { return m_restartRequested; }
    Runtime::Task<void> TryShowRestartApplicationPopup();
    std::shared_ptr<RestartApplicationPopupPresenter> CreatePopupPresenter();

private:
    std::shared_ptr<UI::IRestartApplicationPopupStack> m_popupStack;
    bool m_restartRequested = false;
};

}  // namespace Brask::Tezra::Online

#pragma once
// The shared offline popup with a retry button, as the consent and age-gate flows ask for it: no
// back button, and the task completes with true once the player pressed retry and the popup has
// closed. One popup at a time: while it is open, another Create gives the same pending task.
//
// Main thread only.

#include <tuple>

#include "backend/compliance/ports/ShellPorts.h"
#include "engine/scene/Ref.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::UI {
class GUIOfflinePopup;
}

namespace Brask::Tezra::StartScreen {

class RetryPopupFactory final : public IRetryPopupFactory {
public:
    using Interfaces = std::tuple<IRetryPopupFactory>;

    // InvalidOperationException while the UI core has no popup stack. The task ends cancelled when
    // the popup is destroyed before the player pressed retry, so no waiter is left behind.
    Runtime::Task<bool> Create() override;

private:
    Runtime::TaskCompletionSource<bool> m_taskCompletionSource;
    Engine::Ref<UI::GUIOfflinePopup> m_popup;
};

}  // namespace Brask::Tezra::StartScreen

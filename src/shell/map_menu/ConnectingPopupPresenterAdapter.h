#pragma once
// The shared "connecting" popup as the network flows show and hide it: at most one at a time.
//
// Main thread only.

#include <memory>
#include <tuple>

#include "engine/scene/Ref.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::UI {
class IUICore;
class GUIConnectingPopup;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::StartScreen {

class IConnectingPopupPresenter {
public:
    virtual ~IConnectingPopupPresenter() = default;
    // Shows the popup unless this presenter shows one already.
    virtual void Show() = 0;
    // Closes the popup with its tween; completes once it has closed, at once when none is shown.
    virtual Runtime::Task<void> Hide() = 0;
};

class ConnectingPopupPresenterAdapter final : public IConnectingPopupPresenter {
public:
    using Interfaces = std::tuple<IConnectingPopupPresenter>;
    using Dependencies = std::tuple<std::shared_ptr<UI::IUICore>>;

    explicit ConnectingPopupPresenterAdapter(std::shared_ptr<UI::IUICore> uiCore);

    // InvalidOperationException while the UI core has no popup stack.
    void Show() override;
    // A popup destroyed meanwhile counts as closed.
    Runtime::Task<void> Hide() override;

private:
    std::shared_ptr<UI::IUICore> m_uiCore;
    Engine::Ref<UI::GUIConnectingPopup> m_view;
};

}  // namespace Brask::Tezra::StartScreen

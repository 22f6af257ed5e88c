#pragma once
// Brings the player back to the start screen behind the loading screen: once the loading screen
// is shown, the start-screen state is requested with a plain entry (no entry action, no level, no
// skipped sync or session refresh). The age check calls it after a player who is not new has
// answered.
//
// Main thread only.

#include <functional>
#include <memory>

#include "backend/compliance/ports/ShellPorts.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::UI {
class IUICore;
}

namespace Brask::Tezra::StartScreen {

class StartScreenLoader final : public IStartScreenLoader {
public:
    StartScreenLoader(std::shared_ptr<UI::IUICore> uiCore, std::shared_ptr<GameStates::IEventManager> eventManager);

    void Load() override;

private:
    std::shared_ptr<UI::IUICore> m_uiCore;
    // Sends the start-screen request; one instance serves every load.
    std::function<void()> m_onLoadingScreenShown;
};

}  // namespace Brask::Tezra::StartScreen

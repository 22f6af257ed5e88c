/*
 * Builds the start-screen request once, in the constructor, and hands the same callback to the UI
 * core on each Load, so the state change is sent only when the UI core calls back.
 */
#include "shell/StartScreenLoader.h"

#include <utility>

#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "game/ports/shell/StateServices.h"
#include "runtime/Exception.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::StartScreen {

StartScreenLoader::StartScreenLoader(std::shared_ptr<UI::IUICore> uiCore,
                                     std::shared_ptr<GameStates::IEventManager> eventManager)
    : m_uiCore(std::move(uiCore)) {
    // Tests the member, since the parameter is empty after the move.
    if (!m_uiCore) throw Runtime::ArgumentNullException("uiCore");
    if (!eventManager) throw Runtime::ArgumentNullException("eventManager");
    // Captures the event manager and not the loader, so the callback stays valid without it.
    m_onLoadingScreenShown = [events = std::move(eventManager)] {
        auto info = std::make_shared<StartScreenStateInfo>(StartScreenEntryAction::None, false, 0, false,
                                                           Runtime::Guid(), false);
        events->Send(GameStateChangeEventArgs(Code::System::GameState::StartScreen, std::move(info)));
    };
}

void StartScreenLoader::Load() { m_uiCore->ShowLoadingScreen(nullptr, m_onLoadingScreenShown, false, false); }

}  // namespace Brask::Tezra::StartScreen

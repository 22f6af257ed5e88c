/*
 * Runs the leave as one coroutine: it waits for the loading screen and only then sends the state
 * change, so the lobby is never requested before the screen is covered.
 */
#include "competitive/bootcamp/ScoreTournamentLeaveHandler.h"

#include <utility>

#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/ports/run/RunServices.h"
#include "runtime/Exception.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::ScoreTournament {

ScoreTournamentLeaveHandler::ScoreTournamentLeaveHandler(std::shared_ptr<GameStates::IEventManager> eventManager,
                                                         std::shared_ptr<UI::IUICore> uiCore,
                                                         std::shared_ptr<const ::StateInfo> lobbyStateInfo)
    : m_eventManager(std::move(eventManager)),
      m_uiCore(std::move(uiCore)),
      m_lobbyStateInfo(std::move(lobbyStateInfo)) {
    // Leave calls the event manager unconditionally, so it is required here. The UI core may be
    // null and is checked where it is used.
    if (!m_eventManager) throw Runtime::ArgumentNullException("eventManager");
}

std::optional<Runtime::Task<void>> ScoreTournamentLeaveHandler::OnLeaveAsync(
    std::shared_ptr<Run::StartRunInfo> startRunInfo) {
    return Leave(std::move(startRunInfo));
}

Runtime::Task<void> ScoreTournamentLeaveHandler::Leave(std::shared_ptr<Run::StartRunInfo> startRunInfo) {
    // A null run info gives a null chapter, and the loading screen is still requested with it.
    std::shared_ptr<const Saga::ChapterDefinition> chapter =
        startRunInfo != nullptr ? startRunInfo->ChapterSettings : nullptr;
    if (m_uiCore != nullptr) co_await m_uiCore->ShowLoadingScreenAsync(chapter, false);
    // Members are read after the await, so this handler must stay alive until the task ends.
    m_eventManager->Send(GameStateChangeEventArgs(Code::System::GameState::DailyScoreChallengeLobby, m_lobbyStateInfo));
}

}  // namespace Brask::Tezra::ScoreTournament

#pragma once
// What leaving a bootcamp run does, whatever its outcome: the run's loading screen covers the
// screen, then the daily score challenge's lobby opens. The score is not sent from here: the
// post-run popups submit it.
//
// Main thread only.

#include <memory>
#include <optional>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "game/orchestration/runs/RunStrategies.h"

class StateInfo;

namespace Brask::Tezra::UI {
class IUICore;
}

namespace Brask::Tezra::ScoreTournament {

class ScoreTournamentLeaveHandler final : public GameStates::IRunLeaveHandler {
public:
    // `lobbyStateInfo` goes with the request for the lobby and may be null. ArgumentNullException
    // without an event manager.
    ScoreTournamentLeaveHandler(std::shared_ptr<GameStates::IEventManager> eventManager,
                                std::shared_ptr<UI::IUICore> uiCore, std::shared_ptr<const ::StateInfo> lobbyStateInfo);

    // A loading-screen error ends the task with that error and no state change.
    std::optional<Runtime::Task<void>> OnLeaveAsync(std::shared_ptr<Run::StartRunInfo> startRunInfo) override;

private:
    Runtime::Task<void> Leave(std::shared_ptr<Run::StartRunInfo> startRunInfo);

    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::shared_ptr<UI::IUICore> m_uiCore;
    std::shared_ptr<const ::StateInfo> m_lobbyStateInfo;
};

}  // namespace Brask::Tezra::ScoreTournament

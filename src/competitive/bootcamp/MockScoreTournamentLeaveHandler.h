#pragma once
// What leaving a run started from the mock tournament controller does: the run's loading screen
// covers the screen, the run's score goes to the controller (which answers locally) while the
// tournament has not ended, then the daily score challenge's lobby opens as after a real run.
//
// Main thread only.

#include <memory>
#include <optional>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "competitive/bootcamp/ScoreTournamentController.h"
#include "game/orchestration/runs/RunStrategies.h"
#include "runtime/time/DateTime.h"

class StateInfo;

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::UI {
class IUICore;
}

namespace Brask::Tezra::ScoreTournament {

class MockScoreTournamentLeaveHandler final : public GameStates::IRunLeaveHandler {
public:
    struct Services {
        std::shared_ptr<GameStates::IEventManager> EventManager;
        // May be null: no loading screen is shown.
        std::shared_ptr<UI::IUICore> UICore;
        std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
        // Goes with the request for the lobby; the lobby screen without tournament data when null.
        std::shared_ptr<const ::StateInfo> LobbyStateInfo;
    };

    // The controller is held weakly: once it has gone nothing is submitted (logged). ArgumentNull
    // without an event manager or a server time.
    MockScoreTournamentLeaveHandler(std::weak_ptr<IScoreTournamentController> controller, Runtime::DateTime endDate,
                                    Services services);

    // A loading-screen error ends the task with that error and no state change. A run without a
    // score outcome or validator, or a failed submission, is logged and still returns to the lobby.
    std::optional<Runtime::Task<void>> OnLeaveAsync(std::shared_ptr<Run::StartRunInfo> startRunInfo) override;

private:
    Runtime::Task<void> Leave(std::shared_ptr<Run::StartRunInfo> startRunInfo);
    Runtime::Task<void> Submit(std::shared_ptr<Run::StartRunInfo> startRunInfo);

    std::weak_ptr<IScoreTournamentController> m_controller;
    Runtime::DateTime m_endDate;
    Services m_services;
};

}  // namespace Brask::Tezra::ScoreTournament

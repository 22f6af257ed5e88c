/*
 * Answers game-state questions from the application's state machine and sends change requests as
 * events on its bus, so a request never touches the machine directly. ComingFromRunEvaluator looks
 * at the previous state through a controller, while GameStateHelper looks at a machine's current
 * state; each uses its own list of run states.
 */
#include "shell/app/GameStateAdapters.h"

#include <algorithm>
#include <utility>

#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "commons/system/ServiceLocator.h"
#include "game/orchestration/events/EventManager.h"
#include "game/run/setup/CurrentRunServices.h"
#include "runtime/Exception.h"

namespace Core::GameState {

namespace {

using Code::System::GameState;

const Brask::Tezra::GameStates::IGameStateMachine& Machine() {
    auto machine = ::ServiceLocator<Brask::Tezra::GameStates::IGameStateMachine>::Service();
    if (!machine) throw Runtime::InvalidOperationException("The application has no game-state machine.");
    // The root container owns the machine for the application's life.
    return *machine;
}

}  // namespace

GameState GameStateControllerAdapter::GetCurrentGameState() { return Machine().CurrentState(); }

GameState GameStateControllerAdapter::GetPreviousGameState() { return Machine().PreviousState(); }

void GameStateControllerAdapter::ChangeGameState(GameState newGameState, std::shared_ptr<const ::StateInfo> stateInfo) {
    // The bus is looked up per call, so a request made before it exists is dropped, not queued.
    if (auto events = Brask::Tezra::GameStates::EventManager::Instance()) {
        events->Send(GameStateChangeEventArgs(newGameState, std::move(stateInfo)));
    }
}

ComingFromRunEvaluator::ComingFromRunEvaluator(std::shared_ptr<IGameStateController> gameStateController)
    : m_gameStateController(std::move(gameStateController)) {}

bool ComingFromRunEvaluator::IsComingFromRun() {
    const auto& runStates = Brask::Tezra::Run::RunStateProvider::RunStates();
    // With FTUETraining as the previous state this is true, though RunGameStates below does not
    // contain it.
    return std::ranges::find(runStates, m_gameStateController->GetPreviousGameState()) != runStates.end();
}

const std::unordered_set<GameState>& GameStateHelper::RunGameStates() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::unordered_set<GameState> states = {GameState::Run,         GameState::CustomRun,
                                                         GameState::DailyRun,    GameState::EventRun,
                                                         GameState::StrippedRun, GameState::FirstTimeFTUE};
    return states;
}

bool GameStateHelper::IsRunGameStateActive(const Brask::Tezra::GameStates::IGameStateMachine& game) {
    // HasCurrentState must come first: reading CurrentState before the machine's first state
    // raises an exception.
    return game.HasCurrentState() && RunGameStates().contains(game.CurrentState());
}

}  // namespace Core::GameState

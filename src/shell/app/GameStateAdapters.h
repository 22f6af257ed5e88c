#pragma once
// Lets features ask for the current and previous game state and request a change without touching
// the state machine, and tells whether a run is in progress or was just left.
//
// Main thread only.

#include <memory>
#include <tuple>
#include <unordered_set>

#include "bootstrap/commons/system/GameState.h"
#include "bootstrap/commons/system/StateInfo.h"

namespace Brask::Tezra::GameStates {
class IGameStateMachine;
class IEventManager;
}  // namespace Brask::Tezra::GameStates

namespace Core::GameState {

class IGameStateController {
public:
    virtual ~IGameStateController() = default;
    virtual ::Code::System::GameState GetCurrentGameState() = 0;
    virtual ::Code::System::GameState GetPreviousGameState() = 0;
    virtual void ChangeGameState(::Code::System::GameState newGameState,
                                 std::shared_ptr<const ::StateInfo> stateInfo) = 0;
};

// Over the application's state machine and event bus, read from the service locator at each call.
// The state reads raise the machine's InvalidOperationException before it has the state asked for.
class GameStateControllerAdapter final : public IGameStateController {
public:
    using Interfaces = std::tuple<IGameStateController>;

    ::Code::System::GameState GetCurrentGameState() override;
    ::Code::System::GameState GetPreviousGameState() override;
    // Sends GameStateChangeEventArgs on the application's bus; nothing without one.
    void ChangeGameState(::Code::System::GameState newGameState, std::shared_ptr<const ::StateInfo> stateInfo) override;
};

class IComingFromRunEvaluator {
public:
    virtual ~IComingFromRunEvaluator() = default;
    virtual bool IsComingFromRun() = 0;
};

// Whether the previous state is one of the states marked as run states (these include
// FTUETraining and BrandedRun, which GameStateHelper does not count).
class ComingFromRunEvaluator final : public IComingFromRunEvaluator {
public:
    explicit ComingFromRunEvaluator(std::shared_ptr<IGameStateController> gameStateController);
    bool IsComingFromRun() override;

private:
    std::shared_ptr<IGameStateController> m_gameStateController;
};

class GameStateHelper {
public:
    GameStateHelper() = delete;
    // Run, CustomRun, DailyRun, EventRun, StrippedRun and FirstTimeFTUE.
    static const std::unordered_set<::Code::System::GameState>& RunGameStates();
    // Whether the machine's current state is one of RunGameStates; false before its first state.
    static bool IsRunGameStateActive(const Brask::Tezra::GameStates::IGameStateMachine& game);
};

}  // namespace Core::GameState

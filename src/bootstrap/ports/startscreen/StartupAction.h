#pragma once
// An action of the start screen's start-up queue, as the features that bring actions write them: the
// queue asks each action whether it applies now and runs the routine of each chosen one to its end,
// one after another. The queue belongs to the start screen; it is declared here, below every feature,
// because actions come from features on both sides of the start screen (compliance, deck, saga,
// events, ...).
//
// The queue keeps the action alive until its routine has ended. Main thread only.

#include <memory>

#include "engine/routines/Routine.h"

namespace Brask::Tezra::StartScreen {

// Made fresh by the queue for every action it runs.
class StartupActionContext {
public:
    // Set by an action to stop the rest of the queue.
    bool ShouldExitFlow = false;
};

class StartupAction {
public:
    virtual ~StartupAction() = default;

    // Whether the action applies now.
    virtual bool ConditionPassed() = 0;
    // The action's work, stepped once a frame until it ends.
    virtual Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) = 0;
};

}  // namespace Brask::Tezra::StartScreen

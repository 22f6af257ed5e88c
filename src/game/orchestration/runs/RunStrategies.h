#pragma once
// The strategy objects an event run carries in its description: each gives
// the run one piece of its rules. Their members come with the run-state
// flows that call them.

#include <memory>

#include "game/orchestration/validation/SimpleRunValidationManager.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Run {
struct StartRunInfo;
}

namespace Brask::Tezra::GameStates {

// The run-type rules of an event run: start, refills, end.
class IRunLogic {
public:
    virtual ~IRunLogic() = default;
};

// Records how an event run ended.
class IRunOutcome {
public:
    virtual ~IRunOutcome() = default;
};

// The popups shown when an event run is left.
class IPostRunPopupHandler {
public:
    virtual ~IPostRunPopupHandler() = default;
};

// Builds an event run's HUD.
class IRunSetupHUD {
public:
    virtual ~IRunSetupHUD() = default;
};

// Hears the event run state's run-change notifications.
class IGameRunChangeEventHandler {
public:
    virtual ~IGameRunChangeEventHandler() = default;
};

// What leaving an event run does.
class IRunLeaveHandler {
public:
    virtual ~IRunLeaveHandler() = default;
};

// Collects an event run's validation log.
using IRunValidationManager = RunValidation::Common::IRunValidationManager;

// How a run may use spells; builds the deck; shows the popups before the run;
// the birds available to the run.
class ISpellUseEvaluator {
public:
    virtual ~ISpellUseEvaluator() = default;
    // Whether the run may bring and draw spells.
    virtual bool CanUseSpells(const Run::StartRunInfo& startRunInfo) const = 0;
};
class IRunDeckInitializer {
public:
    virtual ~IRunDeckInitializer() = default;
};
class IPreRunPopupRunner {
public:
    virtual ~IPreRunPopupRunner() = default;
    // Runs the popups before a run (bird and spell selection and others); they may set the run
    // state's bird list and spell selection.
    virtual Runtime::Task<void> Show(std::shared_ptr<Run::StartRunInfo> startRunInfo) = 0;
};
class IRunBirdListProvider {
public:
    virtual ~IRunBirdListProvider() = default;
};

}  // namespace Brask::Tezra::GameStates

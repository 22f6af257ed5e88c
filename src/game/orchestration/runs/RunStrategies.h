#pragma once
// The strategy objects an event run carries in its description: each gives
// the run one piece of its rules. Their members come with the run-state
// flows that call them.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/routines/Routine.h"
#include "game/orchestration/validation/SimpleRunValidationManager.h"
#include "runtime/Event.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Run {
struct StartRunInfo;
class IRunHud;
class IRunStateRun;
}  // namespace Brask::Tezra::Run
namespace Brask::Tezra::Cards {
class Card;
}

namespace Brask::Tezra::GameStates {

class EventRunState;
enum class RunFinishedEventType : int32_t;
struct RunFinishedEventArgs;

// A refill the run logic asks for (see BaseRunState::HandleOnMoreCardsBoughtOutOfBirds).
struct RefillCardsRequest {
    int32_t Cost = 0;
    int32_t NumberOfCards = 0;
    bool AdditionalChili = false;
    float SpellChance = 0.0f;
    std::vector<std::shared_ptr<Cards::Card>> CustomCards;
    int32_t CurrencyType = 0;
};

// The run-type rules of an event run: start, refills, end. The hooks do nothing by default.
class IRunLogic {
public:
    virtual ~IRunLogic() = default;
    virtual void Init(EventRunState& state) { (void)state; }
    virtual void EndRun(RunFinishedEventType gameRunState) { (void)gameRunState; }
    virtual void Cleanup() {}
    virtual void OnReloadRoom() {}
    virtual void OnFinishRoom() {}

    // Raised by the logic when the player gets more cards.
    Runtime::Event<RefillCardsRequest> OnRefillCards;
};

// Records how an event run ended.
class IRunOutcome {
public:
    virtual ~IRunOutcome() = default;
    virtual void Init() {}
    virtual void Cleanup() {}
};

// The outcome of a score-event run: what its score submission sends.
class IScoreRunOutcome : public virtual IRunOutcome {
public:
    virtual int32_t Score() const = 0;
    virtual int32_t RoomsCleared() const = 0;
};

// The popups shown when an event run is left: a routine, none for no popups.
class IPostRunPopupHandler {
public:
    virtual ~IPostRunPopupHandler() = default;
    virtual std::optional<Engine::Routine> ShowPopups(EventRunState& state, bool hasQuit) {
        (void)state;
        (void)hasQuit;
        return std::nullopt;
    }
};

// Builds an event run's HUD.
class IRunSetupHUD {
public:
    virtual ~IRunSetupHUD() = default;
    virtual std::shared_ptr<Run::IRunHud> CreateHUD(EventRunState& state, Run::IRunStateRun& run) {
        (void)state;
        (void)run;
        return nullptr;
    }
    virtual void Cleanup() {}
};

// Hears the event run state's run-change notifications.
class IGameRunChangeEventHandler {
public:
    virtual ~IGameRunChangeEventHandler() = default;
    virtual void OnGameRunChange(EventRunState& state, const RunFinishedEventArgs& eventArgs) {
        (void)state;
        (void)eventArgs;
    }
};

// What leaving an event run does; none: nothing to wait for.
class IRunLeaveHandler {
public:
    virtual ~IRunLeaveHandler() = default;
    virtual std::optional<Runtime::Task<void>> OnLeaveAsync(std::shared_ptr<Run::StartRunInfo> startRunInfo) {
        (void)startRunInfo;
        return std::nullopt;
    }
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
// A game state that decides spell use for the runs it plays (the run states); the HUD asks the
// current state at creation. Null: the state sets no rule.
class ISpellUseEvaluatorSource {
public:
    virtual ~ISpellUseEvaluatorSource() = default;
    virtual std::shared_ptr<ISpellUseEvaluator> CurrentSpellUseEvaluator() const = 0;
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
    // The cards the run starts with.
    virtual Runtime::Task<std::vector<std::shared_ptr<Cards::Card>>> Get(
        std::shared_ptr<Run::StartRunInfo> startRunInfo) = 0;
};

}  // namespace Brask::Tezra::GameStates

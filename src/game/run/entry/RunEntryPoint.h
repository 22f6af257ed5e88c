#pragma once
// The one service through which every level run begins. It chooses the run's collaborators
// (spell-use evaluator, bird-list provider, pre-run popup runner, deck initializer) for the kind of
// run, packs them with the description into a run-state record and asks the game-state machine for
// the run state: saga runs enter GameState::Run (or re-initialize the active run state for a next
// level or a retry), event runs GameState::EventRun, the first-time tutorial GameState::FirstTimeFTUE.
//
// Main thread only; every call builds fresh collaborators, owned by the record.

#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/system/GameState.h"
#include "bootstrap/ports/run/RunServices.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/run/entry/PreRunPopups.h"
#include "game/run/entry/RunBirdLists.h"
#include "player/sections/game/run/config/RunConfiguration.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::GameStates {

// The discard pile and set-up finalizer a run's deck initializer is built with.
enum class DiscardPileKind : int32_t { Default = 0, PickYourFlock = 1 };
enum class CardGameSetupFinalizerKind : int32_t { GameRun = 0, Empty = 1 };

// Builds a run's deck initializer: a deck initializer over the basic one with the chosen discard
// pile (the pick-your-flock one consults the evaluator) and set-up finalizer.
class IRunDeckInitializerFactory {
public:
    virtual ~IRunDeckInitializerFactory() = default;
    virtual std::shared_ptr<IRunDeckInitializer> Create(std::shared_ptr<const Run::StartRunInfo> startRunInfo,
                                                        DiscardPileKind discardPile,
                                                        std::shared_ptr<ISpellUseEvaluator> evaluator,
                                                        CardGameSetupFinalizerKind finalizer) = 0;
};

// Whether an event run may pick its flock: valid event data, an event-run type other than
// NewArena, and either its own pick amount or a running pick-your-flock event for its type.
class PickYourFlockRunDataProvider final : public IPickYourFlockRunDataProvider {
public:
    // The bird count of the running pick-your-flock event that suits the event-run type; none
    // when none runs.
    using RunningEventBirdCount = std::function<std::optional<int32_t>(Run::EventRunType)>;
    explicit PickYourFlockRunDataProvider(RunningEventBirdCount runningEventBirdCount);
    bool CanPickFlockBeforeRun(const StartEventRunInfo& startEventRunInfo) override;
    int32_t GetSelectableBirdsAmount(const StartEventRunInfo& startEventRunInfo) override;

    static const std::vector<Run::EventRunType>& NotAllowedEventRunTypes();

private:
    RunningEventBirdCount m_runningEventBirdCount;
};

struct RunEntryPointServices {
    std::shared_ptr<IEventManager> EventManager;
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<Run::RunConfiguration>> RunConfiguration;
    std::shared_ptr<GameStates::PreRunPopupRunnerFactory> PreRunPopupRunnerFactory;
    // The player's active rule-breaking reward birds; none: no reward birds.
    std::shared_ptr<Cards::IRuleBreakingDataExtractor> RewardDataExtractor;
    // The rule-breaking birds of running events; none: the events of the service lookup.
    std::shared_ptr<Cards::IRuleBreakingDataExtractor> EventDataExtractor;
    std::shared_ptr<IPickYourFlockRunDataProvider> PickYourFlock;
    std::shared_ptr<IFlockPicker> FlockPicker;
    std::shared_ptr<IRunDeckInitializerFactory> DeckInitializers;
    // For the first-time tutorial's consent popups.
    std::shared_ptr<IFirstRunConsents> Consents;
    std::shared_ptr<IPreRunPopupViews> Views;
    // The run state that a reused saga run re-initializes; none: the current state.
    RunStateSource ActiveRunState;
    // Told of a reused run state in place of the state change, in order (tutorial director,
    // first-time funnel, player data controller, analytics).
    std::vector<std::function<void(::Code::System::GameState, const std::shared_ptr<const RunStateInfo>&)>>
        StateChangeListeners;
};

class RunEntryPoint final : public Run::IRunEntryPoint {
public:
    using Interfaces = std::tuple<Run::IRunEntryPoint>;

    explicit RunEntryPoint(RunEntryPointServices services);

    void PlaySagaRun(std::shared_ptr<Run::StartRunInfo> startRunInfo, bool reuseRunState);
    void PlayEventRun(std::shared_ptr<StartEventRunInfo> startEventRunInfo);
    void PlayFtueRun(std::shared_ptr<const Run::StartRunInfo> startRunInfo,
                     Runtime::Task<bool> pendingInitialization) override;

    static bool IsExtraBirdChallengeActive(const StartEventRunInfo& startEventRunInfo);

private:
    std::shared_ptr<IRunBirdListProvider> CreateDefaultBirdListProvider() const;
    // The event's rule-breaking birds over the default list, then the flock picker's choice when the
    // run may pick its flock and is no extra-bird challenge.
    std::shared_ptr<IRunBirdListProvider> CreateEventBirdListProvider(const StartEventRunInfo& startEventRunInfo,
                                                                      bool canPickFlock) const;
    std::shared_ptr<IRunDeckInitializer> CreateRunDeckInitializer(std::shared_ptr<const Run::StartRunInfo> startRunInfo,
                                                                  DiscardPileKind discardPile,
                                                                  std::shared_ptr<ISpellUseEvaluator> evaluator,
                                                                  CardGameSetupFinalizerKind finalizer) const;
    void ReuseRunStateForRun(::Code::System::GameState state, const std::shared_ptr<RunStateInfo>& record);
    void RequestState(::Code::System::GameState state, std::shared_ptr<const RunStateInfo> record);

    RunEntryPointServices m_services;
};

}  // namespace Brask::Tezra::GameStates

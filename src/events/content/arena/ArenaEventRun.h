#pragma once
// The pieces of an arena event run (event-run type NewArena): the provider of its description, its
// run logic, the factory of its event definitions, its setup HUD and its post-run handler. No flow
// starts such a run yet; how one is started, what its post-run handler shows and how it is left are
// open, so both handler operations fail as not implemented.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/ports/competitive/ArenaFactory.h"
#include "game/orchestration/runs/EventRunInfoProviders.h"
#include "game/orchestration/runs/EventRunSetupHUDs.h"
#include "game/orchestration/runs/EventRunStrategies.h"
#include "game/orchestration/runs/RunStrategies.h"
#include "game/ports/events/EventRunSetup.h"
#include "game/run/RunProgress.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Events::Arena {

class IArenaEventDefinitionFactory {
public:
    virtual ~IArenaEventDefinitionFactory() = default;
    virtual std::shared_ptr<EventDefinition> Create(const std::string& levelId) = 0;
};

// A copy of the override definition (else the default one) seeded and named by the level id; the
// stored definitions are never changed.
class ArenaEventDefinitionFactory final : public IArenaEventDefinitionFactory {
public:
    // ArgumentNullException without a default definition.
    ArenaEventDefinitionFactory(std::shared_ptr<const EventDefinition> defaultEventDefinition,
                                std::shared_ptr<const EventDefinition> overrideEventDefinition);
    std::shared_ptr<EventDefinition> Create(const std::string& levelId) override;

private:
    std::shared_ptr<const EventDefinition> m_defaultEventDefinition;
    std::shared_ptr<const EventDefinition> m_overrideEventDefinition;
};

// The standard HUD in the arena's scoring state with the countdown to the run's "kickOutTime" on the
// device's UTC clock, in the override colour, until the clean-up.
class NewArenaSetupHUD final : public GameStates::CountdownRunSetupHUD {
public:
    std::shared_ptr<Run::IRunHud> CreateHUD(GameStates::EventRunState& state, Run::IRunStateRun& run) override;
};

class IPostArenaRunHandler {
public:
    virtual ~IPostArenaRunHandler() = default;
};

// NotImplementedException from both operations.
class NewArenaEventPostRunHandler final : public GameStates::IPostRunPopupHandler,
                                          public GameStates::IRunLeaveHandler,
                                          public IPostArenaRunHandler {
public:
    std::optional<Engine::Routine> ShowPopups(GameStates::EventRunState& state, bool hasQuit) override;
    std::optional<Runtime::Task<void>> OnLeaveAsync(std::shared_ptr<Run::StartRunInfo> startRunInfo) override;
};

class NewArenaRunInfoProvider final : public GameStates::IStartEventRunInfoProvider {
public:
    NewArenaRunInfoProvider(std::vector<std::string> birds, std::string eventId,
                            std::shared_ptr<NewArenaEventPostRunHandler> postRunPopupHandler,
                            int32_t usedRestartMatchCount, int32_t usedReloadRoomCount,
                            std::vector<Run::LevelGemsSpentEntry> gemsSpent, Runtime::DateTime kickOutTime,
                            std::shared_ptr<IArenaEventDefinitionFactory> eventDefinitionFactory,
                            std::shared_ptr<Competitive::IArenaFactory> arenaFactory);
    // ArgumentNullException without the setup data's definition.
    std::shared_ptr<GameStates::StartEventRunInfo> Get(const RunEventSetupData& setupData) override;

    std::vector<std::string> m_birds;
    std::string m_eventId;
    std::shared_ptr<NewArenaEventPostRunHandler> m_postRunPopupHandler;
    int32_t m_usedRestartMatchCount;
    int32_t m_usedReloadRoomCount;
    std::vector<Run::LevelGemsSpentEntry> m_gemsSpent;
    Runtime::DateTime m_kickOutTime;
    std::shared_ptr<IArenaEventDefinitionFactory> m_eventDefinitionFactory;
    std::shared_ptr<Competitive::IArenaFactory> m_arenaFactory;
};

class NewArenaEventRunLogic final : public GameStates::DefaultRunLogic {
public:
    NewArenaEventRunLogic(GameStates::EventDefinitionPtr eventDefinition, std::vector<std::string> allowedBirds,
                          std::shared_ptr<IArenaEventDefinitionFactory> eventDefinitionFactory,
                          std::shared_ptr<Competitive::IArenaFactory> arenaFactory,
                          std::optional<GameStates::RunFinishedEventType> onlyAllowedRunFinishedEventType);

    void Init(GameStates::EventRunState& state) override;
    // Only starts the restart-match showing, which ends at once without finishing the run.
    void EndRun(GameStates::RunFinishedEventType type) override;
    // The run's end with the arena score ratio: the run's total score over the opponent's recorded
    // one ("opponentRun"); 0 without a recording (or with a recorded score of 0).
    void FinishRun(GameStates::RunFinishedEventType type) override;
    // A clean-up finish, then the restart with the new opponent.
    Runtime::Task<void> OnNewOpponentBought();
    // Hides the HUD and cleans up the run's setup HUD.
    Runtime::Task<void> RestartRunWithNewOpponent();
    void RestartRunWithSameOpponent(int32_t usedRestartMatchCount);
    Runtime::Task<void> ShowRestartMatchAndFinishRun();
    void Cleanup() override { DefaultRunLogic::Cleanup(); }
    void OnReloadRoom() override {}
    void OnFinishRoom() override {}

    std::vector<std::string> AllowedBirds;

private:
    std::shared_ptr<IArenaEventDefinitionFactory> m_eventDefinitionFactory;
    std::shared_ptr<Competitive::IArenaFactory> m_arenaFactory;
    GameStates::EventRunState* m_state = nullptr;
};

}  // namespace Brask::Tezra::Events::Arena

#pragma once
// The description of a live-event run: the plain run description plus the
// event's identity, its options and the strategy objects that give the run
// its rules; and RunStateInfo, which carries a description into the run
// states with a state-change request.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/system/StateInfo.h"
#include "bootstrap/ports/run/RunServices.h"
#include "game/orchestration/runs/Metadata.h"
#include "game/orchestration/runs/RunStrategies.h"
#include "game/run/PlayerEventForwarder.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "player/sections/game/run/EventRunType.h"
#include "runtime/Enum.h"
#include "server/model/events/EventType.h"
#include "server/model/events/GameplayModifierType.h"

namespace Brask::Tezra::GameStates {

// The kinds of event run are the player state's (its run records keep them).
using Run::EventRunType;

struct StartEventRunInfo : Run::StartRunInfo {
    std::string EventId;
    EventRunType EventType = EventRunType::Streak;
    std::shared_ptr<IRunLogic> RunLogic;
    std::shared_ptr<IPostRunPopupHandler> PostRunPopupHandler;
    std::shared_ptr<IGameRunChangeEventHandler> GameRunChangeHandler;
    std::shared_ptr<IRunSetupHUD> RunSetupHUD;
    std::shared_ptr<IRunOutcome> RunOutcome;
    // May be empty.
    std::shared_ptr<IRunLeaveHandler> RunLeaveHandler;
    // Copied into the run's own metadata when the run loads.
    GameStates::Metadata Metadata;
    std::shared_ptr<IRunValidationManager> RunValidator;
    bool CanSelectSpells = false;
    bool UseSpecificCardOrder = false;
    // Birds to pick before the run; 0: no pick.
    int32_t PickYourFlockAmount = 0;
    int32_t EventTileIndex = 0;
    std::vector<GameServer::Common::Models::Events::EventType> ActiveModifierEvents;
    std::vector<GameServer::Common::Models::Events::GameplayModifierType> GameplayModifiers;
    bool RestartAllowed = false;
    bool ShuffleAllowed = false;

    // A copy that plays the given seeds and shares this one's strategy
    // objects; it starts with empty Metadata and ActiveModifierEvents and
    // without a pickup handler.
    std::shared_ptr<Run::StartRunInfo> CreateCloneWithNewSeed(std::vector<Run::RunSeed> randomSeeds) const override;
};

// The request's information for a run state. The run entry point fills the
// members after construction. The player state reads the run's level from it.
class RunStateInfo : public ::StateInfo, public Player::Ports::Game::IRunLevelInfoSource {
public:
    explicit RunStateInfo(std::shared_ptr<Run::StartRunInfo> startRunInfo) : StartRunInfo(std::move(startRunInfo)) {}

    Player::Ports::Game::RunLevelInfo StartRunLevel() const override {
        return Run::ToPlayerRunLevel(StartRunInfo.get());
    }

    // A StartEventRunInfo for event runs.
    std::shared_ptr<Run::StartRunInfo> StartRunInfo;
    std::shared_ptr<ISpellUseEvaluator> SpellUseEvaluator;
    std::shared_ptr<IRunDeckInitializer> RunDeckInitializer;
    std::shared_ptr<IPreRunPopupRunner> PreRunPopupRunner;
    std::shared_ptr<IRunBirdListProvider> BirdListProvider;
    // The active run state may be reused instead of a fresh state change.
    bool ShouldReuseRunState = false;
};

}  // namespace Brask::Tezra::GameStates

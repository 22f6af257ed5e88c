/*
 * Copies an event run's description field by field so that it can be played with other seeds. The
 * strategy pointers are copied as pointers, so state kept inside those objects is common to both
 * descriptions. A field added to the description reaches the clone only when it gets its own line
 * here.
 */
#include "game/orchestration/runs/StartEventRunInfo.h"

#include <utility>

namespace Brask::Tezra::GameStates {

std::shared_ptr<Run::StartRunInfo> StartEventRunInfo::CreateCloneWithNewSeed(
    std::vector<Run::RunSeed> randomSeeds) const {
    auto clone = std::make_shared<StartEventRunInfo>();
    clone->ChapterSettings = ChapterSettings;
    clone->LevelDefinition = LevelDefinition;
    clone->TotalLevelNumber = TotalLevelNumber;
    clone->RunIndex = RunIndex;
    clone->UseUniqueTowersPerRoom = UseUniqueTowersPerRoom;
    clone->Mode = Mode;
    clone->GiveBrandedSpell = GiveBrandedSpell;
    clone->StartRunTime = StartRunTime;
    clone->RunDeckProvider = RunDeckProvider;
    clone->RunConfig = RunConfig;
    clone->EventId = EventId;
    clone->EventType = EventType;
    clone->RunLogic = RunLogic;
    clone->PostRunPopupHandler = PostRunPopupHandler;
    clone->GameRunChangeHandler = GameRunChangeHandler;
    clone->RunSetupHUD = RunSetupHUD;
    clone->RunOutcome = RunOutcome;
    clone->RunLeaveHandler = RunLeaveHandler;
    clone->RunValidator = RunValidator;
    clone->CanSelectSpells = CanSelectSpells;
    clone->UseSpecificCardOrder = UseSpecificCardOrder;
    clone->PickYourFlockAmount = PickYourFlockAmount;
    clone->EventTileIndex = EventTileIndex;
    clone->GameplayModifiers = GameplayModifiers;
    clone->RestartAllowed = RestartAllowed;
    clone->ShuffleAllowed = ShuffleAllowed;
    // The old seeds are not copied at all. The parameter is the function's own copy, so it can be
    // moved from without touching the caller's list.
    clone->RandomizationSeeds = std::move(randomSeeds);
    return clone;
}

}  // namespace Brask::Tezra::GameStates

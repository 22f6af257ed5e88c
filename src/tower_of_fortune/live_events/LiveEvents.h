#pragma once
// What a live event that rides on the Tower of Fortune offers the tower. Every tower live event
// registered in the container is an ILiveEvent; the capabilities below are told apart with
// dynamic_cast. The live events implement these contracts from above the tower, and the tower's
// LiveEventRunner serves them to the game model and the screen.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rewards/core/IReward.h"
#include "runtime/tasks/Fwd.h"
#include "tower_of_fortune/model/FloorRewardInfo.h"
#include "tower_of_fortune/model/cards/Card.h"
#include "tower_of_fortune/model/cards/CardSelection.h"

namespace Engine {
class GameObject;
}
namespace Brask::Tezra::UI {
class UIInteractionLayer;
}

namespace Brask::Tezra::RezidEdUrereru::LiveEvents {

class ILiveEvent {
public:
    virtual ~ILiveEvent() = default;
    // The id of the data-driven tower configuration to play while the event runs; empty for none.
    virtual std::string GetDataDrivenToFConfig() = 0;
    // Running and not in its grace period.
    virtual bool IsRunningNotInGrace() = 0;
    // Running, grace period included.
    virtual bool IsRunning() = 0;
    // Fills the event's part of the tower's intro popup; `layer` is the tower screen's.
    virtual void ShowIntroContent(Engine::GameObject& introPopup,
                                  std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer> layer) = 0;
};

// An event that acts on the picks.
class ILiveEventCardsModifier {
public:
    virtual ~ILiveEventCardsModifier() = default;
    // Offers the event's repick; true when the player repicked. An invalid task counts as no repick.
    virtual Runtime::Task<bool> HandleRepickAsync(const Cards::CardList& cards, int32_t continueCost) = 0;
    virtual bool CanRepick(CardSelectionContext& cardSelectionContext, int32_t floorNumber) = 0;
    // May rearrange the hand of the selection before the pick is resolved.
    virtual void ModifyCardSelection(int32_t floor, CardSelectionContext& cardSelection) = 0;
    // May change the entries of the floor loot table when the tower screen opens; the list keeps its
    // length.
    virtual void ModifyLootTable(std::vector<FloorRewardInfo>& lootTableEntries) = 0;
};

// An event that gives rewards when the player leaves the tower.
class ILiveEventRewardsProvider {
public:
    virtual ~ILiveEventRewardsProvider() = default;
    virtual Rewards::RewardList GetRewardsOnExit(int32_t floorsClimbed) = 0;
};

}  // namespace Brask::Tezra::RezidEdUrereru::LiveEvents

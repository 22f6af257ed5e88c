#pragma once
// The state of one tower climb, owned by the game model; a new one is made for every run. The
// saved form of a run leaves Collecting, DiscountEndTime and DiscountTimerStopped out.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>

#include "rewards/core/IReward.h"
#include "runtime/time/DateTime.h"
#include "tower_of_fortune/model/cards/Card.h"

namespace Brask::Tezra::RezidEdUrereru::Persistence::SaveState {

struct RezidEdUrereruGameState {
    // The floor the player stands on, counted from 1.
    int32_t FloorNumber = 1;
    // Pigs answered by a video on this run.
    int32_t RewardVideoAdsWatched = 0;
    // Continues taken (video or gems); indexes the continue price lists.
    int32_t ContinueStep = 0;
    // A pig was picked and not yet answered: only continue or forfeit is possible.
    bool WaitingForPigResponse = false;
    // A pig was picked, or removed by the detector, on this floor.
    bool PigHasBeenDrawnOnCurrentFloor = false;
    // The player started to collect the loot and leave.
    bool Collecting = false;
    // Entered by paying (gems or ticket) rather than for free.
    bool DidBuyEntry = false;
    // Entered with an express ticket.
    bool DidBuyExpress = false;
    int32_t PigDetectorCharges = 0;
    // The free entry of this run was counted in the player's progress (once per run).
    bool FreeEntryCounted = false;
    // Server time at which the continue discount ends.
    std::optional<Runtime::DateTime> DiscountEndTime;
    // The discount window is frozen open.
    bool DiscountTimerStopped = false;
    // The current floor's hand in table order (the index the screen passes), never null; a pick's
    // CardSelectionContext shares this very list.
    std::shared_ptr<Cards::CardList> CardContents = std::make_shared<Cards::CardList>();
    // The loot so far, one entry per distinct stackable reward.
    Rewards::RewardList RewardsInLootPile;
};

}  // namespace Brask::Tezra::RezidEdUrereru::Persistence::SaveState

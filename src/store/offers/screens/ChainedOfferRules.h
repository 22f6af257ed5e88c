#pragma once
// The rules of the chained offers screen, whose steps unlock one after the other: each step's
// look from the set's state, the step the row focuses, and when the time-left text is rewritten.
//
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "player/controller/InventoryChange.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Offers {

class OfferSet;
struct OfferProduct;

enum class ChainedOfferStepState : int32_t { Active = 0, Bought = 1, Locked = 2 };

struct ChainedOfferTiming {
    // The active step's content scale.
    static constexpr float ACTIVE_SCALE_FACTOR = 1.12f;
    static constexpr float ACTIVE_TWEEN_SECONDS = 0.3f;
    static constexpr float BOUGHT_TWEEN_SECONDS = 0.5f;
    // After a purchase: the row moves this long after the bought look, and the next step unlocks
    // this long after the row move.
    static constexpr float FOCUS_DELAY_SECONDS = 0.2f;
    static constexpr float UNLOCK_DELAY_SECONDS = 0.4f;
    static constexpr size_t VISIBLE_STEPS = 4;
};

// Active when the set can claim the step now, else bought when it is claimed, else locked. An
// index outside the products is locked.
ChainedOfferStepState ChainedOfferStepStateOf(const OfferSet& offerSet, size_t index);

// The claimed products from the first up to the first unclaimed one.
size_t LeadingClaimedCount(const std::vector<bool>& claimed);

// The step the row starts with: the first unclaimed step while `visible` steps are left from it,
// else the one that starts the last `visible` steps; 0 when there are fewer steps than that.
size_t ChainedOfferFocusTarget(size_t products, size_t leadingClaimed,
                               size_t visible = ChainedOfferTiming::VISIBLE_STEPS);

// One unit finer than the single offer's rule: with a day left the text changes with the hours,
// with an hour left with the minutes, with a minute or a second left every second, else never.
bool ChainedOfferCountdownNeedsRewrite(Runtime::TimeSpan oldTimeLeft, Runtime::TimeSpan newTimeLeft);

enum class ChainedOfferBuyAction : int32_t { RefreshLook = 0, None = 1, Purchase = 2, FreeClaim = 3 };

// What a step's buy press does: a step the set cannot claim now (locked or bought) only refreshes
// its look; while busy nothing happens; a step with a store product is bought, any other is free.
ChainedOfferBuyAction ChooseChainedOfferBuyAction(const OfferSet& offerSet, const OfferProduct& product,
                                                  bool interactionAllowed, bool hasStoreProduct);

struct ChainedOfferFreeClaimSteps {
    std::function<void(bool allowed)> SetInteractionAllowed;
    std::function<void(int32_t gems, Player::InventoryChangeType changeType)> AddGems;
    std::function<void()> ShowRewards;
    // Keeps the player's offer data on disk; a set saves a claim itself only when it completes.
    std::function<void()> Save;
};

// A free step: busy, its gems (when it has any, as a chained-offer change), its handout, then it
// is claimed in the set and saved. False, with nothing done, when the set cannot claim it now.
bool ClaimFreeChainedOfferStep(OfferSet& offerSet, const OfferProduct& product,
                               const ChainedOfferFreeClaimSteps& steps);

struct ChainedOfferUnlockSteps {
    // The bought look of a step, animated.
    std::function<void(size_t step)> ShowBought;
    // The row moves to its focus target.
    std::function<void()> FocusRow;
    // The active look of a step, animated (its "Unlock" trigger).
    std::function<void(size_t step)> Unlock;
    std::function<Runtime::Task<void>(float seconds, Runtime::CancellationToken token)> Delay;
};

// After a step's handout: its bought look, the row move after the focus delay, and after the
// unlock delay the next step's active look unless the bought step was the last one. Without a
// delay port the steps follow at once.
Runtime::Task<void> RunChainedOfferUnlock(size_t boughtStep, size_t steps, ChainedOfferUnlockSteps ports,
                                          Runtime::CancellationToken token);

}  // namespace Brask::Tezra::Offers

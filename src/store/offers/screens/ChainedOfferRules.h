#pragma once
// The rules of the chained offers screen, whose steps unlock one after the other: each step's
// look from the set's state, the step the row focuses, and when the time-left text is rewritten.
//
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Offers {

class OfferSet;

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

}  // namespace Brask::Tezra::Offers

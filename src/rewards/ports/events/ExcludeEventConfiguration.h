#pragma once
// Which live-event effects a reward ignores. Owned by the live-events core,
// which takes this declaration over. Its dictionary form holds the three
// flags as boxed bools under their own names.

#include "rewards/core/RewardData.h"

namespace Brask::Tezra::Events {

struct ExcludeEventConfiguration {
    bool ExcludeFeatherSwap = false;
    bool ExcludeMutableAmount = false;
    bool IgnoreRewardReplacementEvents = false;

    bool IsDefault() const { return !ExcludeFeatherSwap && !ExcludeMutableAmount && !IgnoreRewardReplacementEvents; }
    bool operator==(const ExcludeEventConfiguration& other) const = default;

    Rewards::RewardData ToDictionary() const;
    static ExcludeEventConfiguration CreateExcludeAll() { return {true, true, true}; }
    // By key name; a missing key or an empty box leaves the flag false. A flag
    // may be a bool, an integer (non-zero is true) or the text "true"/"false"
    // in any case; other text raises FormatException, other values
    // InvalidCastException.
    static ExcludeEventConfiguration FromDictionary(const Rewards::RewardData& data);
};

}  // namespace Brask::Tezra::Events

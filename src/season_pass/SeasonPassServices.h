#pragma once
// What the season pass's set-up asks of its seasonal blueprints and its claimable rewards: loading
// the season blueprints, and caching whether the current season's premium pass is owned.
// SeasonalBlueprintProvider and SeasonPassClaimableRewardsProvider implement them.
//
// Main thread only.

#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::SeasonPass {

class ISeasonalBlueprintInitialization {
public:
    virtual ~ISeasonalBlueprintInitialization() = default;
    // Fills the provider with the season blueprints.
    virtual Runtime::Task<void> InitializeAsync() = 0;
};

class ISeasonPassPremiumCache {
public:
    virtual ~ISeasonPassPremiumCache() = default;
    // Caches whether the premium pass of the current season is owned.
    virtual void CachePremium() = 0;
};

}  // namespace Brask::Tezra::SeasonPass

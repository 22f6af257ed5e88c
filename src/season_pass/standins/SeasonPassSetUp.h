#pragma once
// Stand-ins of the season pass's seasonal blueprints, premium cache and player cache for its
// set-up, until those are built: there are no blueprints to load, nothing to cache, and the
// player's record is not fetched. The season pass's installer registers them.
//
// Main thread only.

#include <tuple>

#include "runtime/tasks/Task.h"
#include "season_pass/SeasonPassServices.h"
#include "season_pass/standins/SeasonPassStartScreen.h"

namespace Brask::Tezra::SeasonPass {

class StandInSeasonPassSetUp final : public ISeasonalBlueprintInitialization,
                                     public ISeasonPassPremiumCache,
                                     public IPlayerSeasonPassCacheController {
public:
    using Interfaces =
        std::tuple<ISeasonalBlueprintInitialization, ISeasonPassPremiumCache, IPlayerSeasonPassCacheController>;

    Runtime::Task<void> InitializeAsync() override { return Runtime::CompletedTask(); }
    void CachePremium() override {}
    bool TryGetQuests() override { return false; }
    Runtime::Task<void> RefreshAsync(Runtime::CancellationToken) override { return Runtime::CompletedTask(); }
};

}  // namespace Brask::Tezra::SeasonPass

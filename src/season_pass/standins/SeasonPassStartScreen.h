#pragma once
// What the start screen asks of the season pass: whether quests are cached and a current season
// runs (its button shows only then), and the refresh of the player's season-pass cache after a
// popup has closed. The season pass implements these; until it does, neither is registered and the
// start screen shows no season-pass button.
//
// Main thread only.

#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::SeasonPass {

class IPlayerSeasonPassCacheController {
public:
    virtual ~IPlayerSeasonPassCacheController() = default;
    virtual bool TryGetQuests() = 0;
    // Ends cancelled when the token fires first.
    virtual Runtime::Task<void> RefreshAsync(Runtime::CancellationToken cancellationToken) = 0;
};

class ISeasonalBlueprintProvider {
public:
    virtual ~ISeasonalBlueprintProvider() = default;
    // False while the current blueprint is the null blueprint.
    virtual bool HasCurrentSeason() = 0;
};

}  // namespace Brask::Tezra::SeasonPass

#pragma once
// What the start screen asks of the season pass's player cache: whether quests are cached (its
// button shows only then, and only in a current season) and the refresh of the cache after a popup
// has closed. The season pass's player cache implements it (PlayerSeasonPassCache.h); without one
// the start screen shows no season-pass button.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::SeasonPass {

// The player's state of one quest: `Id` is the record's own id, `QuestId` the blueprint's.
struct PlayerSeasonPassQuest {
    std::string Id;
    std::string QuestId;
    int32_t CounterValue = 0;
};

class IPlayerSeasonPassCacheController {
public:
    virtual ~IPlayerSeasonPassCacheController() = default;
    virtual bool TryGetQuests() = 0;
    // The player's quests as last synced; none for a cache that keeps none.
    virtual std::vector<PlayerSeasonPassQuest> GetQuests() { return {}; }
    // Ends cancelled when the token fires first.
    virtual Runtime::Task<void> RefreshAsync(Runtime::CancellationToken cancellationToken) = 0;
};

}  // namespace Brask::Tezra::SeasonPass

/*
 * Edits a tower-climb event's saved record in memory: the stash of won rewards and the list of
 * per-bird progressions. Lookups are linear and act on the first match, so entries added through
 * them stay unique per reward id or bird. A missing progression is created on demand, while a
 * missing stash or floor throws.
 */
#include "events/tower_climb/data/PowerGrindEventDataExtensions.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "runtime/Exception.h"

namespace Brask::Tezra::PowerGrind {

Events::PersistentRewardQuantity PersistentRewardQuantityExtensions::ToPersistentRewardQuantity(
    const GameServer::Common::Models::Rewards::RewardQuantity& reward) {
    Events::PersistentRewardQuantity stored;
    stored.Id = reward.Id.Value();
    stored.Quantity = reward.Quantity;
    return stored;
}

GameServer::Common::Models::Rewards::RewardQuantity PersistentRewardQuantityExtensions::ToRewardQuantity(
    const Events::PersistentRewardQuantity& reward) {
    return {GameServer::Common::Models::Rewards::RewardId(reward.Id), reward.Quantity};
}

void PowerGrindEventDataExtensions::AddRewardToStash(Events::PowerGrindEventData& progression,
                                                     const GameServer::Common::Models::Rewards::RewardQuantity& toAdd) {
    if (!progression.StashedRewards)
        throw Runtime::InvalidOperationException("The tower-climb stash is used before it was created");
    // Widening to 64 bits before the addition keeps the sum itself from overflowing: 2147483640 +
    // 10 gives 2147483650, which is stored as 2147483647.
    for (Events::PersistentRewardQuantity& entry : *progression.StashedRewards) {
        if (entry.Id != toAdd.Id.Value()) continue;
        // A sum past the quantity's range saturates instead of wrapping.
        entry.Quantity = static_cast<int32_t>(std::clamp<int64_t>(int64_t{entry.Quantity} + toAdd.Quantity,
                                                                  std::numeric_limits<int32_t>::min(),
                                                                  std::numeric_limits<int32_t>::max()));
        return;
    }
    progression.StashedRewards->push_back(PersistentRewardQuantityExtensions::ToPersistentRewardQuantity(toAdd));
}

Events::PowerGrindBirdProgression& PowerGrindProgressionExtensions::GetSelectedBirdProgression(
    Events::PowerGrindEventData& data) {
    if (!data.BirdProgressions) data.BirdProgressions.emplace();
    for (Events::PowerGrindBirdProgression& progression : *data.BirdProgressions)
        if (progression.BirdId == data.SelectedBird) return progression;
    // No entry matched, so even a caller that only wants to read the level adds an entry to the
    // record.
    return CreateBirdProgressionForSelectedBird(data);
}

// Does not look for an existing entry: a second one for the same bird would stay hidden behind the
// first in GetSelectedBirdProgression. SelectedBird has to be set before the call.
Events::PowerGrindBirdProgression& PowerGrindProgressionExtensions::CreateBirdProgressionForSelectedBird(
    Events::PowerGrindEventData& data) {
    if (!data.BirdProgressions) data.BirdProgressions.emplace();
    Events::PowerGrindBirdProgression progression;
    progression.BirdId = data.SelectedBird;
    data.BirdProgressions->push_back(std::move(progression));
    return data.BirdProgressions->back();
}

const GameServer::Common::Models::Events::Floor& PowerGrindProgressionExtensions::GetCurrentFloor(
    const GameServer::Common::Models::Events::BirdChapter& chapter,
    const Events::PowerGrindBirdProgression& progression) {
    // A fresh progression at Level 0 looks up key 1, one at Level 4 looks up key 5.
    const int32_t key = progression.Level + 1;
    if (chapter.Floors) {
        const auto floor = chapter.Floors->find(key);
        // The result refers into the chapter's own map, so the chapter has to outlive it.
        if (floor != chapter.Floors->end()) return floor->second;
    }
    throw Runtime::InvalidOperationException("The tower-climb chapter of " + chapter.Id.Value + " has no floor " +
                                             std::to_string(key));
}

}  // namespace Brask::Tezra::PowerGrind

/*
 * Merges two copies of the timed rewards in place, matching entries by kind.
 */
#include "player/sections/rewards/TimedRewardData.h"

#include <algorithm>

namespace Brask::Tezra::Rewards {

std::shared_ptr<Commons::Persistence::ConflictHandlingData> TimedRewardData::Resolve(
    const std::shared_ptr<ConflictHandlingData>& otherObject) {
    auto other = std::dynamic_pointer_cast<TimedRewardData>(otherObject);
    // A null or different record ends the merge here, before any unknown members are taken over.
    if (!other) return Self();
    for (const TimedRewardEntry& entry : other->ActivatedRewards) {
        // Searched anew for each entry, since the push_back below can invalidate earlier
        // iterators; it also finds kinds added during this merge.
        auto local = std::find_if(ActivatedRewards.begin(), ActivatedRewards.end(),
                                  [&](const TimedRewardEntry& mine) { return mine.Type == entry.Type; });
        if (local == ActivatedRewards.end()) ActivatedRewards.push_back(entry);
        else if (entry.ExpirationTime > local->ExpirationTime) local->ExpirationTime = entry.ExpirationTime;
    }
    KeepUnknownMembersOf(otherObject);
    return Self();
}

}  // namespace Brask::Tezra::Rewards

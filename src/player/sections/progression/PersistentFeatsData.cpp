/*
 * Merges two copies of the player's feats, matched by Id, into a new record that starts as a copy
 * of the local one, so neither source's feats change.
 */
#include "player/sections/progression/PersistentFeatsData.h"

#include <algorithm>

namespace Brask::Tezra::Progression {

std::shared_ptr<Commons::Persistence::ConflictHandlingData> PersistentFeatsData::Resolve(
    const std::shared_ptr<ConflictHandlingData>& otherObject) {
    auto remote = std::dynamic_pointer_cast<PersistentFeatsData>(otherObject);
    if (!remote) return Self();
    // The copy carries this record's unknown members; the remote's ones it lacks are added below.
    auto result = std::make_shared<PersistentFeatsData>(*this);
    for (const PersistentFeatData& theirs : remote->Feats) {
        auto ours = std::find_if(result->Feats.begin(), result->Feats.end(),
                                 [&theirs](const PersistentFeatData& feat) { return feat.Id == theirs.Id; });
        if (ours == result->Feats.end()) {
            result->Feats.push_back(theirs);
            continue;
        }
        // Beyond this check the remote index is equal or higher, so the assignment never lowers
        // it. A local feat at tier 3 against a remote at 2 skips the tier merge too.
        if (theirs.CurrentTierIndex < ours->CurrentTierIndex) continue;
        ours->CurrentTierIndex = theirs.CurrentTierIndex;
        for (size_t i = 0; i < theirs.Tiers.size(); ++i) {
            // With one local tier and three remote ones, tiers 1 and 2 are appended whole, in
            // order. Local tiers past the remote's end stay untouched.
            if (i >= ours->Tiers.size()) {
                ours->Tiers.push_back(theirs.Tiers[i]);
                continue;
            }
            PersistentFeatTierData& tier = ours->Tiers[i];
            // Local 40 claimed and remote 55 unclaimed give 55 claimed.
            tier.CurrentValue = std::max(tier.CurrentValue, theirs.Tiers[i].CurrentValue);
            tier.HasClaimedReward = tier.HasClaimedReward || theirs.Tiers[i].HasClaimedReward;
        }
    }
    KeepUnknownMembersOf(result->m_unknownData, remote->m_unknownData);
    return result;
}

}  // namespace Brask::Tezra::Progression

/*
 * Merges two copies of a billing section by different rules: the piggy bank picks one copy as a
 * whole, while the ad usages are joined into this copy entry by entry. The piggy bank may answer
 * the other object, so the merged state is in the returned pointer.
 */
#include "player/sections/store/billing/BillingPersistentData.h"

#include <algorithm>

namespace Brask::Tezra::Store::Billing {

std::shared_ptr<Commons::Persistence::ConflictHandlingData> PiggyBankPersistentData::Resolve(
    const std::shared_ptr<ConflictHandlingData>& otherObject) {
    auto other = std::dynamic_pointer_cast<PiggyBankPersistentData>(otherObject);
    if (!other || other->GemsCollected <= GemsCollected) {
        KeepUnknownMembersOf(otherObject);
        return Self();
    }
    other->KeepUnknownMembersOf(Self());
    return other;
}

std::shared_ptr<Commons::Persistence::ConflictHandlingData> AdUsagePersistentData::Resolve(
    const std::shared_ptr<ConflictHandlingData>& otherObject) {
    auto other = std::dynamic_pointer_cast<AdUsagePersistentData>(otherObject);
    if (!other) return Self();
    for (const AdUsageStatus& remote : other->AdUsages) {
        // The search covers entries just appended, so a new feature repeated in the other copy
        // still ends up once, with its larger timestamp.
        auto local = std::find_if(AdUsages.begin(), AdUsages.end(),
                                  [&](const AdUsageStatus& mine) { return mine.Feature == remote.Feature; });
        if (local == AdUsages.end()) {
            AdUsages.push_back(remote);
        } else {
            local->LastTimestamp = std::max(local->LastTimestamp, remote.LastTimestamp);
        }
    }
    KeepUnknownMembersOf(otherObject);
    return Self();
}

}  // namespace Brask::Tezra::Store::Billing

/*
 * Looks up the usage status of a feature and merges another copy's statuses into this record in
 * place, using Find to decide between updating and appending.
 */
#include "player/sections/progression/FreeUsagePersistentData.h"

#include <algorithm>

namespace Brask::Tezra::Progression {

// The pointer leads into the vector, so an append to FreeUsages can invalidate it. Resolve
// therefore looks up afresh for each remote status.
FreeUsageStatus* FreeUsagePersistentData::Find(Configuration::FreeUsageFeature feature) {
    auto found = std::find_if(FreeUsages.begin(), FreeUsages.end(),
                              [feature](const FreeUsageStatus& status) { return status.Feature == feature; });
    return found == FreeUsages.end() ? nullptr : &*found;
}

std::shared_ptr<Commons::Persistence::ConflictHandlingData> FreeUsagePersistentData::Resolve(
    const std::shared_ptr<ConflictHandlingData>& otherObject) {
    auto remote = std::dynamic_pointer_cast<FreeUsagePersistentData>(otherObject);
    if (!remote) return Self();
    for (const FreeUsageStatus& theirs : remote->FreeUsages) {
        // Stored 100 against a remote 250 becomes 250; against a remote 40 it stays 100.
        if (FreeUsageStatus* ours = Find(theirs.Feature))
            ours->LastTimestamp = std::max(ours->LastTimestamp, theirs.LastTimestamp);
        else FreeUsages.push_back(theirs);
    }
    KeepUnknownMembersOf(m_unknownData, remote->m_unknownData);
    return Self();
}

}  // namespace Brask::Tezra::Progression

/*
 * Merges the local copy of four sections with a remote one. Loyalty data goes into a new record,
 * while events and start-up actions are updated in this record before KeepLocal produces the
 * answer. A failed cast skips the section's own merging.
 */
#include "player/document/SmallSections.h"

#include <algorithm>

#include "player/document/SectionMerge.h"

namespace Brask::Tezra::Player {

std::shared_ptr<Commons::Persistence::ConflictHandlingData> PersistentLoyaltyData::Resolve(
    const std::shared_ptr<ConflictHandlingData>& otherObject) {
    auto remote = std::dynamic_pointer_cast<PersistentLoyaltyData>(otherObject);
    // Starting from a copy leaves this record untouched and gives a null or differently typed
    // remote a plain result.
    auto merged = std::make_shared<PersistentLoyaltyData>(*this);
    if (!remote) return merged;
    merged->LoyaltyPoints = std::max(LoyaltyPoints, remote->LoyaltyPoints);
    // Local {3, 5} with remote {5, 7} gives {3, 5, 7}.
    merged->ClaimedLoyaltyRewards = SectionMerge::MergeUnique(ClaimedLoyaltyRewards, remote->ClaimedLoyaltyRewards);
    KeepUnknownMembersOf(merged->m_unknownData, remote->m_unknownData);
    return merged;
}

std::shared_ptr<Commons::Persistence::ConflictHandlingData> GuestBirdData::Resolve(
    const std::shared_ptr<ConflictHandlingData>& otherObject) {
    return KeepLocal(otherObject);
}

std::shared_ptr<Commons::Persistence::ConflictHandlingData> PersistentClientEvents::Resolve(
    const std::shared_ptr<ConflictHandlingData>& otherObject) {
    auto remote = std::dynamic_pointer_cast<PersistentClientEvents>(otherObject);
    if (remote && remote.get() != this) {
        for (const auto& event : remote->Events) {
            // Searches the growing list, so an Id repeated in the remote is added once.
            const bool known =
                std::any_of(Events.begin(), Events.end(), [&](const auto& ours) { return ours.Id() == event.Id(); });
            if (!known) Events.push_back(event);
        }
    }
    return KeepLocal(otherObject);
}

std::shared_ptr<Commons::Persistence::ConflictHandlingData> StartupData::Resolve(
    const std::shared_ptr<ConflictHandlingData>& otherObject) {
    auto remote = std::dynamic_pointer_cast<StartupData>(otherObject);
    // The longer log replaces the other whole; on equal sizes the local one stays.
    if (remote && remote->ActionsData.size() > ActionsData.size()) ActionsData = remote->ActionsData;
    return KeepLocal(otherObject);
}

}  // namespace Brask::Tezra::Player

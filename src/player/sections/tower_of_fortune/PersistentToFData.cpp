/*
 * Merges two tower records field by field into the local copy, which stays the live object.
 */
#include "player/sections/tower_of_fortune/PersistentToFData.h"

#include <algorithm>

namespace Brask::Tezra::TowerOfFortune {

std::shared_ptr<Commons::Persistence::ConflictHandlingData> PersistentToFData::Resolve(
    const std::shared_ptr<ConflictHandlingData>& otherObject) {
    auto other = std::dynamic_pointer_cast<PersistentToFData>(otherObject);
    if (!other) return KeepLocal(otherObject);
    // Merging an object with itself would hand KeepUnknownMembersOf one container as both target
    // and source.
    if (other.get() == this) return Self();
    // Floor and time move together: local 12 against 15 takes both from the other copy, while a
    // tie keeps the local time.
    if (other->LastKnownJackpotEggFloor > LastKnownJackpotEggFloor) {
        LastKnownJackpotEggFloor = other->LastKnownJackpotEggFloor;
        LastJackpotRatchetTime = other->LastJackpotRatchetTime;
    }
    IsFtueEligibilityDecided = IsFtueEligibilityDecided && other->IsFtueEligibilityDecided;
    IsEligibleForFtue = IsEligibleForFtue && other->IsEligibleForFtue;
    VisitCount = std::max(VisitCount, other->VisitCount);
    KeepUnknownMembersOf(m_unknownData, other->m_unknownData);
    return Self();
}

}  // namespace Brask::Tezra::TowerOfFortune

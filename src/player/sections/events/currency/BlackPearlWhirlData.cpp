/*
 * Merges two copies of the section field by field into the receiver, so spins used on either
 * device still count.
 */
#include "player/sections/events/currency/BlackPearlWhirlData.h"

#include <algorithm>

namespace Brask::Tezra::Events::Currency {

std::shared_ptr<Commons::Persistence::ConflictHandlingData> BlackPearlWhirlData::Resolve(
    const std::shared_ptr<ConflictHandlingData>& otherObject) {
    auto other = std::dynamic_pointer_cast<BlackPearlWhirlData>(otherObject);
    if (!other) return KeepLocal(otherObject);
    if (other.get() == this) return Self();
    // Counts are not added, since both copies may include the same spins: 2 and 4 give 4.
    FreeSpinCount = std::max(FreeSpinCount, other->FreeSpinCount);
    PaidSpinCount = std::max(PaidSpinCount, other->PaidSpinCount);
    if (!(LastSpinTime > other->LastSpinTime)) LastSpinTime = other->LastSpinTime;
    KeepUnknownMembersOf(m_unknownData, other->m_unknownData);
    return Self();
}

}  // namespace Brask::Tezra::Events::Currency

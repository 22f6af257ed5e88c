/*
 * Settles two copies of the layout record by choosing one whole, so index, size and change time
 * never mix.
 */
#include "player/sections/store/shop/PersistentLayoutData.h"

namespace Brask::Tezra::Store::Shop {

std::shared_ptr<Commons::Persistence::ConflictHandlingData> PersistentLayoutData::Resolve(
    const std::shared_ptr<ConflictHandlingData>& otherObject) {
    auto other = std::dynamic_pointer_cast<PersistentLayoutData>(otherObject);
    if (!other || other->LastLayoutIndex <= LastLayoutIndex) return KeepLocal(otherObject);
    // Modifies the other copy, which becomes the result.
    KeepUnknownMembersOf(other->m_unknownData, m_unknownData);
    return other;
}

}  // namespace Brask::Tezra::Store::Shop

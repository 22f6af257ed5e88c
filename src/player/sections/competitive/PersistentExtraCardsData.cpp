/*
 * Merges two copies of the extra card list into a new record, leaving both inputs unchanged. The
 * local list is the base, and each card of the other copy is matched against it by source alone.
 */
#include "player/sections/competitive/PersistentExtraCardsData.h"

#include <algorithm>

namespace Brask::Tezra::Competitive {

std::shared_ptr<Commons::Persistence::ConflictHandlingData> PersistentExtraCardsData::Resolve(
    const std::shared_ptr<ConflictHandlingData>& otherObject) {
    auto other = std::dynamic_pointer_cast<PersistentExtraCardsData>(otherObject);
    if (!other) return Self();
    auto merged = std::make_shared<PersistentExtraCardsData>();
    merged->AqbExtraCards = AqbExtraCards;
    merged->m_unknownData = m_unknownData;
    KeepUnknownMembersOf(merged->m_unknownData, other->m_unknownData);
    for (const ExtraCardData& card : other->AqbExtraCards) {
        auto& cards = merged->AqbExtraCards;
        auto present = std::find_if(cards.begin(), cards.end(),
                                    [&card](const ExtraCardData& mine) { return mine.Source == card.Source; });
        if (present == cards.end()) {
            cards.push_back(card);
        } else if (present->ActivationTimestamp < card.ActivationTimestamp) {
            // Only a strictly later card gets here, so a tie keeps the local one. A local card
            // from 10:00 loses to one of the same source from 12:00.
            cards.erase(present);
            cards.push_back(card);
        }
    }
    return merged;
}

}  // namespace Brask::Tezra::Competitive

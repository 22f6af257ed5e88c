/*
 * Edits a hand while keeping the order of its remaining cards.
 */
#include "tower_of_fortune/model/cards/CardHand.h"

#include <utility>

#include "runtime/Exception.h"

namespace Brask::Tezra::RezidEdUrereru::Cards {

void CardHand::Add(CardPtr card) { m_cards.push_back(std::move(card)); }

void CardHand::RemoveAt(int32_t index) {
    // The check must come before the erase, which is undefined outside the vector. An index equal
    // to Count() is refused as well, so an empty hand refuses every index.
    if (index < 0 || index >= Count()) {
        throw Runtime::ArgumentOutOfRangeException(
            "index", "Index was out of range. Must be non-negative and less than the size of the collection.");
    }
    m_cards.erase(m_cards.begin() + index);
}

}  // namespace Brask::Tezra::RezidEdUrereru::Cards

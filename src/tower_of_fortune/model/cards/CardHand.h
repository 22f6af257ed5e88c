#pragma once
// The hand a dealer returns for one floor, in table order. The game model copies its cards into
// the run state and keeps no reference to the hand.
//
// Main thread only.

#include <cstdint>

#include "tower_of_fortune/model/cards/Card.h"

namespace Brask::Tezra::RezidEdUrereru::Cards {

class CardHand {
public:
    const CardList& Cards() const { return m_cards; }
    int32_t Count() const { return static_cast<int32_t>(m_cards.size()); }
    // Appends at the end.
    void Add(CardPtr card);
    // The later cards move up by one; ArgumentOutOfRangeException "index" outside the hand.
    void RemoveAt(int32_t index);

private:
    CardList m_cards;
};

}  // namespace Brask::Tezra::RezidEdUrereru::Cards

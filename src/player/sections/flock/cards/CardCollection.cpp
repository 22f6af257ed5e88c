/*
 * Lookups walk the cards in order, skip null entries and match on the template identifier, so
 * cards of one template count as equal here.
 */
#include "player/sections/flock/cards/CardCollection.h"

namespace Brask::Tezra::Cards {

std::shared_ptr<Card> CardCollection::GetCard(const std::string& cardId) const {
    for (const auto& card : m_cards)
        if (card && card->CardTemplateIdentifier() == cardId) return card;
    return nullptr;
}

std::vector<std::pair<std::shared_ptr<Card>, int32_t>> CardCollection::GetDistinctCards() const {
    std::vector<std::pair<std::shared_ptr<Card>, int32_t>> distinct;
    for (const auto& card : m_cards) {
        if (!card) continue;
        bool counted = false;
        // A linear search keeps first-occurrence order: cards A, B, A give A with 2, then B with
        // 1.
        for (auto& entry : distinct) {
            if (entry.first->CardTemplateIdentifier() == card->CardTemplateIdentifier()) {
                ++entry.second;
                counted = true;
                break;
            }
        }
        if (!counted) distinct.emplace_back(card, 1);
    }
    return distinct;
}

}  // namespace Brask::Tezra::Cards

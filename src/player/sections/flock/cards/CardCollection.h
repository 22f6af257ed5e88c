#pragma once
// A collection of cards, in the order given; several cards of one template may be in it.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "player/sections/flock/cards/Card.h"

namespace Brask::Tezra::Cards {

class CardCollection {
public:
    CardCollection() = default;
    explicit CardCollection(std::vector<std::shared_ptr<Card>> cards) : m_cards(std::move(cards)) {}
    const std::vector<std::shared_ptr<Card>>& Cards() const { return m_cards; }
    std::vector<std::shared_ptr<Card>>& Cards() { return m_cards; }

    bool HasCard(const std::string& cardId) const { return GetCard(cardId) != nullptr; }
    // The first card of that template identifier, or null.
    std::shared_ptr<Card> GetCard(const std::string& cardId) const;
    // One entry per template identifier, in order of first occurrence: its first card and how
    // many cards have it.
    std::vector<std::pair<std::shared_ptr<Card>, int32_t>> GetDistinctCards() const;

private:
    std::vector<std::shared_ptr<Card>> m_cards;
};

}  // namespace Brask::Tezra::Cards

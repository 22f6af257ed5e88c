#pragma once
// A collection of cards, in the order given. The flock subsystem owns it.

#include <memory>
#include <utility>
#include <vector>

#include "player/sections/flock/cards/Card.h"

namespace Brask::Tezra::Cards {

class CardCollection {
public:
    explicit CardCollection(std::vector<std::shared_ptr<Card>> cards) : m_cards(std::move(cards)) {}
    const std::vector<std::shared_ptr<Card>>& Cards() const { return m_cards; }

private:
    std::vector<std::shared_ptr<Card>> m_cards;
};

}  // namespace Brask::Tezra::Cards

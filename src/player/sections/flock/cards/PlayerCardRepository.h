#pragma once
// The cards one player owns, by kind: the source behind a game-card repository. The run deck
// implements it for the local player and for another player's public record.
//
// Main thread only.

#include <memory>
#include <vector>

#include "player/sections/flock/cards/Card.h"

namespace Brask::Tezra::Cards {

class IPlayerCardRepository {
public:
    virtual ~IPlayerCardRepository() = default;
    virtual std::vector<std::shared_ptr<Card>> GetCoreBirdCards() = 0;
    virtual std::vector<std::shared_ptr<Card>> GetGuestBirdCards() = 0;
    virtual std::vector<std::shared_ptr<Card>> GetSpellCards() = 0;
};

}  // namespace Brask::Tezra::Cards

#pragma once
// The player's bird cards as the reward model reads them. Owned by the run
// deck and cards subsystem, which implements it and takes the declaration
// over.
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
};

}  // namespace Brask::Tezra::Cards

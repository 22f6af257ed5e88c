#pragma once
// What the player state uses of the run deck's card provider: new cards from
// their template id, and the card levels of the cards configuration.

#include <cstdint>
#include <memory>
#include <string>

#include "player/sections/flock/cards/Card.h"

namespace Brask::Tezra::Cards {

class ICardProvider {
public:
    virtual ~ICardProvider() = default;
    // A new card of that template with that maximum level and tokens (its
    // level follows from the tokens); null for an empty or unknown id.
    virtual std::shared_ptr<Card> CreateCard(const std::string& identifier, int32_t maximumLevel, int32_t tokens) = 0;
    // The cards configuration's description of a card level.
    virtual BirdLevelDescription GetBirdLevelDesc(int32_t level) = 0;
};

}  // namespace Brask::Tezra::Cards

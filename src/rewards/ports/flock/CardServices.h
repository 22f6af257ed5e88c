#pragma once
// What the reward classes use of the cards: the card provider that makes a
// spell card (owned by the run deck). The analytics record of gained tokens is
// the cards' own (player/sections/flock/cards/CardEvents.h).
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "player/sections/flock/cards/CardEvents.h"

namespace Brask::Tezra::Cards {
class Card;
}

namespace Brask::Tezra::Flock {

class ISpellCardProvider {
public:
    virtual ~ISpellCardProvider() = default;
    // Null for an unknown card template.
    virtual std::shared_ptr<Cards::Card> CreateCard(const std::string& templateId, int32_t level, int32_t tokens) = 0;
};

}  // namespace Brask::Tezra::Flock

#pragma once
// The card colour of a rarity level, as the flock's card colour configuration gives it. Owned by
// the flock, which the composition root binds in the service locator; the gacha drop-rate popup
// colours its tier cards with it.
//
// Main thread only.

#include <cstdint>

#include "engine/math/Color.h"

namespace Brask::Tezra::Flock {

class ICardRarityColors {
public:
    virtual ~ICardRarityColors() = default;
    virtual Engine::Color GetCardColorByRarityLevel(int32_t rarityLevel) = 0;
};

}  // namespace Brask::Tezra::Flock

#pragma once
// What the run's scoring uses of the flock and its cards, which builds on the game
// module: declared in the flock's namespace, implemented there. The total flock power of a bird
// card (`ITotalFlockPowerCalculator::Calculate` of its id, declared with the other users of the
// calculator) is the score multiplier of the bird; the spell multiplier is served by the player
// controller. Both are reached as the run gives them or through the service locator.

#include <cstdint>

#include "bootstrap/ports/flock/FlockPowerCalculators.h"

namespace Brask::Tezra::Flock {

// The total card multiplier of the player's core bird with the lowest bird power: the score
// multiplier of every spell.
class ISpellScoreMultiplierSource {
public:
    virtual ~ISpellScoreMultiplierSource() = default;
    virtual int32_t LowestBirdPowerCardMultiplier() = 0;
};

}  // namespace Brask::Tezra::Flock

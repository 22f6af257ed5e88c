#pragma once
// What the run's scoring uses of the flock and its cards (subsystem 18), which builds on the game
// module: declared here in the flock's namespace, implemented there. The spell multiplier is
// served by the player controller; both are reached as the run gives them or through the service
// locator.

#include <cstdint>
#include <string>

namespace Brask::Tezra::Flock {

// The total flock power of a bird card: the score multiplier of the bird.
class ITotalFlockPowerCalculator {
public:
    virtual ~ITotalFlockPowerCalculator() = default;
    virtual int32_t Calculate(const std::string& cardTemplateIdentifier) = 0;
};

// The total card multiplier of the player's core bird with the lowest bird power: the score
// multiplier of every spell.
class ISpellScoreMultiplierSource {
public:
    virtual ~ISpellScoreMultiplierSource() = default;
    virtual int32_t LowestBirdPowerCardMultiplier() = 0;
};

}  // namespace Brask::Tezra::Flock

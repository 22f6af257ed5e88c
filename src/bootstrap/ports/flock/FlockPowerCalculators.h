#pragma once
// The flock's power calculators: what start-up's milestone tracking, the run's
// scoring and the run deck's deck power ask of them. Powers are 32-bit; a sum
// or product beyond that range saturates. Declared here, the lowest module all of them
// include, in the flock's namespace; the flock implements them.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brask::Tezra::Flock {

class ITotalFlockPowerCalculator {
public:
    virtual ~ITotalFlockPowerCalculator() = default;
    // The total flock power of the calculator's deck.
    virtual int32_t Calculate() = 0;
    // The sum of the birds' flock powers.
    virtual int32_t Calculate(const std::vector<std::string>& birdIds) = 0;
    // One bird's flock power: the score multiplier of its card.
    virtual int32_t Calculate(const std::string& birdId) = 0;
    // A term of the bird's power is raised by an event now.
    virtual bool IsBirdPowerBoosted(const std::string& birdId) = 0;
};

// The local player's MaxDeckSize strongest owned birds, each counted with its card and slingshot
// terms only: no deck, hats, hatchling or fever.
class IHiddenFlockPowerCalculator {
public:
    virtual ~IHiddenFlockPowerCalculator() = default;
    virtual int32_t Calculate() = 0;
};

class IFlockPowerCalculatorFactory {
public:
    virtual ~IFlockPowerCalculatorFactory() = default;
    // The local player's total over the selected deck.
    virtual std::shared_ptr<ITotalFlockPowerCalculator> CreateTotalFlockPowerCalculator() = 0;
    virtual std::shared_ptr<IHiddenFlockPowerCalculator> CreateHiddenFlockPowerCalculator() = 0;
};

}  // namespace Brask::Tezra::Flock

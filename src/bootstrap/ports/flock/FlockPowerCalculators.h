#pragma once
// The flock's power calculators: what start-up's milestone tracking, the run's
// scoring and the run deck's deck power ask of them. Declared here, the lowest module all of them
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

class IFlockPowerCalculatorFactory {
public:
    virtual ~IFlockPowerCalculatorFactory() = default;
    virtual std::shared_ptr<ITotalFlockPowerCalculator> CreateTotalFlockPowerCalculator() = 0;
};

}  // namespace Brask::Tezra::Flock

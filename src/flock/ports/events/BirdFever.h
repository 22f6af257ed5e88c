#pragma once
// What the flock power calculators use of the bird-fever live event, which builds on the flock.
// Declared here in the owner's namespace; the fever service implements it when the live event
// content is built.
//
// Main thread only.

#include <cstdint>
#include <string>

namespace Brask::Tezra::Events {

class IBirdFeverMultipliers {
public:
    virtual ~IBirdFeverMultipliers() = default;
    virtual bool IsEventActive() = 0;
    // The bird is unlocked and listed by the running event.
    virtual bool IsValidFeverEventIdentifier(const std::string& birdId) = 0;
    // The running event's bird multiplier; raises InvalidOperationException without a running event.
    virtual int32_t GetBirdMultiplier() = 0;
};

}  // namespace Brask::Tezra::Events

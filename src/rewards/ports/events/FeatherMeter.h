#pragma once
// The feather meter of a bird's feather-meter event as the feather rewards
// feed it. Owned by the live event content subsystem, which implements the
// accumulator and takes these declarations over.
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>

namespace Brask::Tezra::Events {

// What adding feathers to a bird's meter did.
struct AccumulateFeathersResult {
    int32_t PreviousAccumulatedAmount = 0;
    int32_t CurrentAccumulatedAmount = 0;
    int32_t Required = 0;
    bool BirdWasUnlocked = false;
};

class IFeatherMeterAccumulator {
public:
    virtual ~IFeatherMeterAccumulator() = default;
    // Nothing when the bird has no running or joined feather-meter event.
    virtual std::optional<AccumulateFeathersResult> AccumulateFeathers(const std::string& birdId, int32_t amount) = 0;
};

}  // namespace Brask::Tezra::Events

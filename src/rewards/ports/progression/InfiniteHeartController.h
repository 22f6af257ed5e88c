#pragma once
// The infinite-hearts boost as the reward widgets read it and the infinite-hearts
// reward starts it. Owned by the
// achievements, feats and progression helpers subsystem, which implements it
// and takes the declaration over.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Progression {

class IReadOnlyInfiniteHeartController {
public:
    virtual ~IReadOnlyInfiniteHeartController() = default;
    virtual bool IsActive() = 0;
    virtual Runtime::TimeSpan GetRemainingActivationDuration() = 0;
};

}  // namespace Brask::Tezra::Progression

namespace Brask::Tezra::Progression {

class IInfiniteHeartController : public IReadOnlyInfiniteHeartController {
public:
    // ArgumentException "Duration must be positive!" below one minute.
    virtual void ActivateInfiniteHearts(int32_t durationInMinutes, const std::string& source,
                                        const std::string& productId) = 0;
};

}  // namespace Brask::Tezra::Progression

#pragma once
// The infinite-hearts boost as the reward widgets read it. Owned by the
// achievements, feats and progression helpers subsystem, which implements it
// and takes the declaration over.
//
// Main thread only.

#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Progression {

class IReadOnlyInfiniteHeartController {
public:
    virtual ~IReadOnlyInfiniteHeartController() = default;
    virtual bool IsActive() = 0;
    virtual Runtime::TimeSpan GetRemainingActivationDuration() = 0;
};

}  // namespace Brask::Tezra::Progression

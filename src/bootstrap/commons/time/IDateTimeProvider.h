#pragma once
// The device's current local time, for the game-server request chain (its
// retry handler measures with it how long its circuit breaker has been open).

#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Commons::System {

class IDateTimeProvider {
public:
    virtual ~IDateTimeProvider() = default;
    virtual Runtime::DateTime Now() const = 0;
};

}  // namespace Brask::Tezra::Commons::System

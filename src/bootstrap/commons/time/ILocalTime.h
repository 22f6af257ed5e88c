#pragma once
// The device's own clock, unrelated to the server's.

#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Commons::LocalTime {

class ILocalTime {
public:
    virtual ~ILocalTime() = default;
    // The device's local time.
    virtual Runtime::DateTime Now() const = 0;
    // The device's universal time.
    virtual Runtime::DateTime UtcNow() const = 0;
};

}  // namespace Brask::Tezra::Commons::LocalTime

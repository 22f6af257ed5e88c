#pragma once
// The clock of the commons library: the system's UTC time, or an override set
// for one logical flow of execution, and the Unix-epoch conversions.
//
// Threads: any thread. An override set by some code is seen by that code and
// by every continuation and task it starts afterwards, on whatever thread they
// run; one set inside such a continuation never flows back to the code that
// started it. Concurrent flows can each fix their own time. The running game
// never sets one; the override is for code that drives the library from
// outside (tests, tools).

#include <cstdint>

#include "runtime/time/DateTime.h"

namespace Brask::Commons::System {

class DateTimeProvider {
public:
    // The override of this flow, else the system clock's UTC time.
    static Runtime::DateTime UtcNow();
    // Stores the override of this flow; the minimum date-time removes it.
    static void SetUtcNow(Runtime::DateTime value);
    // Sets the override to that day at midnight (or that time), kind UTC, and
    // answers UtcNow. Invalid parts raise ArgumentOutOfRangeException.
    static Runtime::DateTime SetUtcNow(int32_t year, int32_t month, int32_t day);
    static Runtime::DateTime SetUtcNow(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                                       int32_t second);
    // Removes the override of this flow.
    static void Reset();

    // 1970-01-01T00:00:00, kind UTC.
    static Runtime::DateTime Epoch();
    // Whole seconds since the epoch, truncated toward zero (so half a second
    // before the epoch is 0); a negative result raises
    // ArgumentOutOfRangeException on "datetime".
    static int64_t ToEpoch(Runtime::DateTime datetime);
    // The epoch plus that many seconds or milliseconds, kind UTC. A negative
    // argument raises ArgumentOutOfRangeException on "secondsSinceEpoch" or
    // "millisecondsSinceEpoch"; a result past the last date-time raises it too.
    static Runtime::DateTime FromEpoch(int64_t secondsSinceEpoch);
    static Runtime::DateTime FromEpochMilliseconds(int64_t millisecondsSinceEpoch);
};

}  // namespace Brask::Commons::System

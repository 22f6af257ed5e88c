/*
 * Serves the current UTC time with an optional override, and converts between date-times and
 * counts since the Unix epoch. The setters and Reset write one AsyncLocal slot; UtcNow reads it
 * and turns to the system clock when it holds the minimum date-time. The conversions do not touch
 * the slot.
 */
#include "commons/system/DateTimeProvider.h"

#include "commons/system/DateTimeExtensions.h"
#include "runtime/Exception.h"
#include "runtime/tasks/AsyncLocal.h"

namespace Brask::Commons::System {
namespace {

using Runtime::DateTime;
using Runtime::DateTimeKind;
using Runtime::TimeSpan;

// Unset reads as the minimum date-time: no override.
Runtime::AsyncLocal<DateTime>& UtcNowPerThread() {
    // One slot object serves the whole process; the separate values per flow come from AsyncLocal,
    // not from this static.
    static Runtime::AsyncLocal<DateTime> slot;
    return slot;
}

}  // namespace

DateTime DateTimeProvider::UtcNow() {
    const DateTime value = UtcNowPerThread().Value();
    return value == DateTime::MinValue() ? DateTime::UtcNow() : value;
}

void DateTimeProvider::SetUtcNow(DateTime value) { UtcNowPerThread().SetValue(value); }

DateTime DateTimeProvider::SetUtcNow(int32_t year, int32_t month, int32_t day) {
    return SetUtcNow(year, month, day, 0, 0, 0);
}

DateTime DateTimeProvider::SetUtcNow(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                                     int32_t second) {
    // The date-time is built before the slot is written, so invalid parts leave the earlier
    // override in place.
    SetUtcNow(DateTime(year, month, day, hour, minute, second, DateTimeKind::Utc));
    return UtcNow();
}

void DateTimeProvider::Reset() { UtcNowPerThread().SetValue(DateTime::MinValue()); }

DateTime DateTimeProvider::Epoch() { return DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc); }

int64_t DateTimeProvider::ToEpoch(DateTime datetime) {
    // The double of the difference is exact to well below a second for every
    // date-time, and the cast truncates toward zero.
    const auto seconds = static_cast<int64_t>(DateTimeExtensions::TotalSecondsFromEpoc(datetime));
    // The sign is tested after truncation: 1.5 seconds before the epoch becomes -1 and throws.
    if (seconds < 0) throw Runtime::ArgumentOutOfRangeException("datetime");
    return seconds;
}

DateTime DateTimeProvider::FromEpoch(int64_t secondsSinceEpoch) {
    if (secondsSinceEpoch < 0) throw Runtime::ArgumentOutOfRangeException("secondsSinceEpoch");
    // Checked before multiplying into ticks, which could otherwise overflow.
    constexpr int64_t maxSeconds = DateTime::MaxTicks / TimeSpan::TicksPerSecond;
    // This bound only protects the multiplication. A count just under it still passes, and its sum
    // with the epoch is left to AddTicks.
    if (secondsSinceEpoch > maxSeconds) throw Runtime::ArgumentOutOfRangeException("secondsSinceEpoch");
    return Epoch().AddTicks(secondsSinceEpoch * TimeSpan::TicksPerSecond);
}

DateTime DateTimeProvider::FromEpochMilliseconds(int64_t millisecondsSinceEpoch) {
    if (millisecondsSinceEpoch < 0) throw Runtime::ArgumentOutOfRangeException("millisecondsSinceEpoch");
    // The same guard in the finer unit: 1500 passes and gives 1.5 seconds after the epoch.
    constexpr int64_t maxMilliseconds = DateTime::MaxTicks / TimeSpan::TicksPerMillisecond;
    if (millisecondsSinceEpoch > maxMilliseconds) {
        throw Runtime::ArgumentOutOfRangeException("millisecondsSinceEpoch");
    }
    return Epoch().AddTicks(millisecondsSinceEpoch * TimeSpan::TicksPerMillisecond);
}

}  // namespace Brask::Commons::System

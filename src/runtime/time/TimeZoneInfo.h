#pragma once
// The machine's local time zone (read through the C library's TZ rules) and
// UTC. Local() is read once and cached; ClearCachedData() makes the next
// Local() re-read the machine zone (after a change of TZ). Conversions may be
// called from any thread; ClearCachedData must not race with a test's own
// setenv("TZ").

#include <string>

#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"

namespace Runtime {

class TimeZoneInfo {
public:
    static const TimeZoneInfo& Local();
    static const TimeZoneInfo& Utc();
    static void ClearCachedData();

    // The zone's name ("UTC", the TZ value, or the standard abbreviation).
    const std::string& Id() const { return m_id; }
    // The offset of standard time in this zone now.
    TimeSpan BaseUtcOffset() const { return m_baseUtcOffset; }
    // A Utc value is an instant; Local and Unspecified are clock readings of
    // this zone (a reading in a spring-forward gap takes the standard offset).
    TimeSpan GetUtcOffset(DateTime dateTime) const;
    bool IsDaylightSavingTime(DateTime dateTime) const;
    // Clock readings skipped, or met twice, by a change of offset.
    bool IsInvalidTime(DateTime dateTime) const;
    bool IsAmbiguousTime(DateTime dateTime) const;

    // Kind Utc and Unspecified are read as UTC (Local raises
    // ArgumentException); the result has kind Local for the local zone and
    // Utc for UTC. Results beyond the range are clamped to it.
    static DateTime ConvertTimeFromUtc(DateTime dateTime, const TimeZoneInfo& destination);
    // Utc stays; otherwise the value is a clock reading of the local zone. A
    // reading skipped by a spring-forward change raises ArgumentException.
    static DateTime ConvertTimeToUtc(DateTime dateTime);
    // A Local value must come with the local zone and a Utc one with UTC
    // (ArgumentException otherwise); Unspecified is read in `source`.
    static DateTime ConvertTimeToUtc(DateTime dateTime, const TimeZoneInfo& source);

    // Offset and daylight flag of the UTC instant `utcTicks` (any value of
    // int64 ticks; far instants are clamped to the calendar's range).
    TimeSpan GetUtcOffsetFromUtc(int64_t utcTicks, bool* isDaylight = nullptr) const;
    // Offset of the clock reading `localTicks` in this zone: a reading met
    // twice takes the standard (or else the earlier) offset, or the daylight
    // one when `preferDaylight`; a skipped one the offset in force before the
    // change.
    struct LocalReading {
        TimeSpan offset;
        bool isDaylight = false;
        bool isInvalid = false;
        bool isAmbiguous = false;
    };
    LocalReading ReadLocal(int64_t localTicks, bool preferDaylight = false) const;

    bool IsUtc() const { return m_isUtc; }

private:
    TimeZoneInfo(std::string id, TimeSpan baseUtcOffset, bool isUtc);
    // Reads the machine zone from TZ, or the system's zone file when unset.
    static const TimeZoneInfo* ReadMachineZone();

    std::string m_id;
    TimeSpan m_baseUtcOffset;
    bool m_isUtc;
};

}  // namespace Runtime

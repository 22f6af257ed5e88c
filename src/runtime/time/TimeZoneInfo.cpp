/*
 * Answers offset and daylight questions for UTC and the machine's own zone, and converts
 * date-times between them. A non-UTC object carries an id and a base offset, while offsets at a
 * given moment come from the C library through SampleAt. Going from UTC to a clock reading is a
 * single lookup; the reverse goes through ReadLocal, which must handle skipped and repeated hours.
 * Local() publishes the cached machine zone through an atomic pointer, and ClearCachedData()
 * replaces it under the same mutex.
 */
#include "runtime/time/TimeZoneInfo.h"

#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <mutex>
#include <vector>

#include "runtime/Exception.h"

namespace Runtime {

namespace {

constexpr int64_t TimeZoneInfoUnixEpochTicks = 621'355'968'000'000'000;
constexpr int64_t TimeZoneInfoMinUnixSeconds = -62'135'596'800;  // 0001-01-01
constexpr int64_t TimeZoneInfoMaxUnixSeconds = 253'402'300'799;  // 9999-12-31T23:59:59
constexpr const char* ConvertMismatch =
    "The conversion could not be completed because the supplied DateTime did not have the Kind property set "
    "correctly.  For example, when the Kind property is DateTimeKind.Local, the source time zone must be "
    "TimeZoneInfo.Local.";
constexpr const char* InvalidTime =
    "The supplied DateTime represents an invalid time.  For example, when the clock is adjusted forward, any "
    "time in the period that is skipped is invalid.";

// Guards the zone store and the replacement of g_local. The function-local static is built on
// first use, so it does not depend on initialization order between source files.
std::mutex& LocalMutex() {
    static std::mutex mutex;
    return mutex;
}

// Every local zone ever read stays alive, so references handed out before a
// ClearCachedData() never dangle.
std::vector<std::unique_ptr<const TimeZoneInfo>>& ZoneStore() {
    // Allocated and not deleted, so zone references also stay valid while static objects are
    // destroyed at exit.
    static auto* store = new std::vector<std::unique_ptr<const TimeZoneInfo>>();
    return *store;
}

// Null until the zone is first read. The release store pairs with the acquire load in Local(), so
// a thread that sees the pointer also sees the finished object.
std::atomic<const TimeZoneInfo*> g_local{nullptr};

// Plain division truncates toward zero, which is wrong before 1970: one tick before the epoch is
// -1 / 10^7, or 0 when truncated, but it belongs to second -1.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

int64_t TicksToUnixSeconds(int64_t ticks) {
    // Clamp first: the subtraction must not overflow for far-off values.
    if (ticks < 0) return TimeZoneInfoMinUnixSeconds;
    if (ticks > DateTime::MaxTicks) return TimeZoneInfoMaxUnixSeconds;
    return FloorDiv(ticks - TimeZoneInfoUnixEpochTicks, TimeSpan::TicksPerSecond);
}

struct Sample {
    int64_t offsetSeconds;
    bool isDaylight;
};

Sample SampleAt(int64_t unixSeconds) {
    // ReadLocal probes up to a day on either side of a reading, which can step past the first or
    // last supported date.
    if (unixSeconds < TimeZoneInfoMinUnixSeconds) unixSeconds = TimeZoneInfoMinUnixSeconds;
    if (unixSeconds > TimeZoneInfoMaxUnixSeconds) unixSeconds = TimeZoneInfoMaxUnixSeconds;
    const time_t t = static_cast<time_t>(unixSeconds);
    std::tm tm{};
    if (localtime_r(&t, &tm) == nullptr) return {0, false};
    // tm_gmtoff counts seconds east of UTC. A negative tm_isdst means unknown and is treated as
    // standard time.
    return {tm.tm_gmtoff, tm.tm_isdst > 0};
}

std::string MachineZoneId() {
    // Sources are tried in order: the TZ variable, the /etc/localtime link, /etc/timezone, then
    // the C library's abbreviation. A TZ that is set but empty means UTC and ends the search.
    if (const char* tz = std::getenv("TZ")) {
        std::string id = tz;
        if (!id.empty() && id[0] == ':') id.erase(0, 1);
        return id.empty() ? std::string("UTC") : id;
    }
    char buffer[PATH_MAX];
    // readlink adds no terminator, so the string below is built from the returned length.
    const ssize_t n = readlink("/etc/localtime", buffer, sizeof buffer - 1);
    if (n > 0) {
        const std::string target(buffer, static_cast<size_t>(n));
        const auto pos = target.find("zoneinfo/");
        // Skips the nine characters of "zoneinfo/", so /usr/share/zoneinfo/Europe/Paris gives
        // Europe/Paris.
        if (pos != std::string::npos) return target.substr(pos + 9);
    }
    std::ifstream file("/etc/timezone");
    std::string id;
    if (file && std::getline(file, id) && !id.empty()) return id;
    // tzname is filled by tzset(), which ReadMachineZone calls before asking for the id.
    return tzname[0] != nullptr ? std::string(tzname[0]) : std::string("Local");
}

// The 128-bit argument lets callers apply an offset first and have the result limited to the
// DateTime range here.
DateTime ClampedTicks(__int128 ticks, DateTimeKind kind) {
    if (ticks < 0) return DateTime(0, kind);
    if (ticks > DateTime::MaxTicks) return DateTime(DateTime::MaxTicks, kind);
    return DateTime(static_cast<int64_t>(ticks), kind);
}

}  // namespace

TimeZoneInfo::TimeZoneInfo(std::string id, TimeSpan baseUtcOffset, bool isUtc)
    : m_id(std::move(id)), m_baseUtcOffset(baseUtcOffset), m_isUtc(isUtc) {}

// The caller must hold LocalMutex, since this appends to the shared store. The C variable timezone
// counts seconds west of UTC, hence the negation: -3600 becomes a base offset of +1 hour.
const TimeZoneInfo* TimeZoneInfo::ReadMachineZone() {
    tzset();
    auto zone = std::unique_ptr<const TimeZoneInfo>(
        new TimeZoneInfo(MachineZoneId(), TimeSpan(-static_cast<int64_t>(timezone) * TimeSpan::TicksPerSecond), false));
    // Taken before the move empties zone. Growth of the vector moves only the owning pointers, so
    // the address stays good.
    const TimeZoneInfo* result = zone.get();
    ZoneStore().push_back(std::move(zone));
    return result;
}

const TimeZoneInfo& TimeZoneInfo::Local() {
    if (const TimeZoneInfo* zone = g_local.load(std::memory_order_acquire)) return *zone;
    std::lock_guard<std::mutex> lock(LocalMutex());
    // Checked again because another thread may have read the zone while this one waited. Relaxed
    // order is enough, as the mutex already orders the stores.
    const TimeZoneInfo* zone = g_local.load(std::memory_order_relaxed);
    if (zone == nullptr) {
        zone = ReadMachineZone();
        g_local.store(zone, std::memory_order_release);
    }
    return *zone;
}

const TimeZoneInfo& TimeZoneInfo::Utc() {
    static const TimeZoneInfo* utc = new TimeZoneInfo("UTC", TimeSpan::Zero(), true);
    return *utc;
}

void TimeZoneInfo::ClearCachedData() {
    std::lock_guard<std::mutex> lock(LocalMutex());
    // Stores the new zone directly without passing through null, so concurrent Local() calls get
    // either the old or the new one.
    g_local.store(ReadMachineZone(), std::memory_order_release);
}

TimeSpan TimeZoneInfo::GetUtcOffsetFromUtc(int64_t utcTicks, bool* isDaylight) const {
    if (m_isUtc) {
        if (isDaylight) *isDaylight = false;
        return TimeSpan::Zero();
    }
    const Sample sample = SampleAt(TicksToUnixSeconds(utcTicks));
    if (isDaylight) *isDaylight = sample.isDaylight;
    return TimeSpan(sample.offsetSeconds * TimeSpan::TicksPerSecond);
}

// Finds the offsets for which a clock reading is real. Each candidate is subtracted from the
// reading to get an instant, and counts only if the zone has that same offset then. Say clocks go
// from +1 to +2 at 01:00 UTC: reading 02:30 gives 01:30 UTC with +1, where +2 applies, and 00:30
// UTC with +2, where +1 applies. Neither holds, so the reading was skipped.
TimeZoneInfo::LocalReading TimeZoneInfo::ReadLocal(int64_t localTicks, bool preferDaylight) const {
    LocalReading reading;
    if (m_isUtc) return reading;
    // Offsets never exceed 14 hours, so every interpretation of the reading
    // lies within a day of it read as UTC; changes of offset are further apart.
    const int64_t clock = TicksToUnixSeconds(localTicks);
    constexpr int64_t Day = 86'400, Span = int64_t{14} * 3600;
    const int64_t probes[] = {clock - Day, clock - Span, clock, clock + Span, clock + Day};
    std::vector<Sample> valid;
    for (int64_t probe : probes) {
        const Sample candidate = SampleAt(probe);
        bool seen = false;
        for (const Sample& v : valid) seen = seen || v.offsetSeconds == candidate.offsetSeconds;
        if (seen) continue;
        const Sample check = SampleAt(clock - candidate.offsetSeconds);
        // Keeps check and not candidate, because its daylight flag belongs to the instant of the
        // reading, not to the probe.
        if (check.offsetSeconds == candidate.offsetSeconds) valid.push_back(check);
    }
    Sample chosen;
    if (valid.empty()) {
        reading.isInvalid = true;
        // A skipped reading gets the offset from a day earlier, before the jump; 02:30 in the
        // example above takes +1.
        chosen = SampleAt(clock - Day);
    } else {
        // When clocks go back from +2 to +1 at 01:00 UTC, reading 02:30 fits both offsets. The
        // loop then settles on +1, or on +2 if preferDaylight is set.
        chosen = valid.front();
        reading.isAmbiguous = valid.size() > 1;
        for (const Sample& v : valid) {
            // Standard time wins (daylight when preferred); otherwise the offset
            // in force first (the larger one).
            const bool better = (chosen.isDaylight != preferDaylight && v.isDaylight == preferDaylight) ||
                                (chosen.isDaylight == v.isDaylight && v.offsetSeconds > chosen.offsetSeconds);
            if (better) chosen = v;
        }
    }
    reading.offset = TimeSpan(chosen.offsetSeconds * TimeSpan::TicksPerSecond);
    reading.isDaylight = chosen.isDaylight;
    return reading;
}

TimeSpan TimeZoneInfo::GetUtcOffset(DateTime dateTime) const {
    if (dateTime.Kind() == DateTimeKind::Utc) return GetUtcOffsetFromUtc(dateTime.Ticks());
    // Local and Unspecified values are both read as this zone's clock. The flag carried by the
    // DateTime selects which pass of a repeated hour is meant.
    return ReadLocal(dateTime.Ticks(), dateTime.IsAmbiguousDaylightSavingTime()).offset;
}

bool TimeZoneInfo::IsDaylightSavingTime(DateTime dateTime) const {
    if (dateTime.Kind() == DateTimeKind::Utc) {
        bool daylight = false;
        GetUtcOffsetFromUtc(dateTime.Ticks(), &daylight);
        return daylight;
    }
    return ReadLocal(dateTime.Ticks(), dateTime.IsAmbiguousDaylightSavingTime()).isDaylight;
}

bool TimeZoneInfo::IsInvalidTime(DateTime dateTime) const {
    return dateTime.Kind() != DateTimeKind::Utc && ReadLocal(dateTime.Ticks()).isInvalid;
}

bool TimeZoneInfo::IsAmbiguousTime(DateTime dateTime) const {
    if (dateTime.Kind() == DateTimeKind::Utc) {
        // An instant is ambiguous when its clock reading is.
        const int64_t local = dateTime.Ticks() + GetUtcOffsetFromUtc(dateTime.Ticks()).Ticks();
        return ReadLocal(local).isAmbiguous;
    }
    return ReadLocal(dateTime.Ticks()).isAmbiguous;
}

DateTime TimeZoneInfo::ConvertTimeFromUtc(DateTime dateTime, const TimeZoneInfo& destination) {
    // Unspecified is accepted and taken as UTC; only Local is refused.
    if (dateTime.Kind() == DateTimeKind::Local) throw ArgumentException(ConvertMismatch, "sourceTimeZone");
    if (destination.IsUtc()) return DateTime(dateTime.Ticks(), DateTimeKind::Utc);
    const TimeSpan offset = destination.GetUtcOffsetFromUtc(dateTime.Ticks());
    const __int128 local = static_cast<__int128>(dateTime.Ticks()) + offset.Ticks();
    // Near either end of the calendar the shifted reading is clamped instead of raising an error.
    if (local < 0 || local > DateTime::MaxTicks) return ClampedTicks(local, DateTimeKind::Local);
    return DateTime::LocalReadingOf(static_cast<int64_t>(local), offset);
}

DateTime TimeZoneInfo::ConvertTimeToUtc(DateTime dateTime) {
    if (dateTime.Kind() == DateTimeKind::Utc) return dateTime;
    return ConvertTimeToUtc(DateTime::SpecifyKind(dateTime, DateTimeKind::Unspecified), Local());
}

DateTime TimeZoneInfo::ConvertTimeToUtc(DateTime dateTime, const TimeZoneInfo& source) {
    // Unspecified passes with any source, and Local passes with any source that is not UTC.
    if ((dateTime.Kind() == DateTimeKind::Local && source.IsUtc()) ||
        (dateTime.Kind() == DateTimeKind::Utc && !source.IsUtc()))
        throw ArgumentException(ConvertMismatch, "sourceTimeZone");
    if (source.IsUtc()) return DateTime(dateTime.Ticks(), DateTimeKind::Utc);
    const LocalReading reading = source.ReadLocal(dateTime.Ticks(), dateTime.IsAmbiguousDaylightSavingTime());
    // ReadLocal fills in an offset even for a skipped reading, so this test must come before its
    // use. GetUtcOffset returns that offset without an error.
    if (reading.isInvalid) throw ArgumentException(InvalidTime, "dateTime");
    return ClampedTicks(static_cast<__int128>(dateTime.Ticks()) - reading.offset.Ticks(), DateTimeKind::Utc);
}

}  // namespace Runtime

/*
 * A server clock that stands still until told to move: Now returns a stored universal time, which
 * SetNow, SetLocalNow and ForwardTime change. Local time is derived from it by the constructor's
 * offset in whole hours, not by the device's time zone. Synchronising contacts nothing and reports
 * success at once.
 */
#include "bootstrap/commons/time/MockServerTime.h"

#include <utility>

#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Commons::ServerTime {

namespace {

// `time` moved by whole hours, or the smallest date when that leaves the
// representable range.
Runtime::DateTime ShiftedOrMin(Runtime::DateTime time, int64_t hours) {
    const int64_t delta = hours * Runtime::TimeSpan::TicksPerHour;
    const int64_t ticks = time.Ticks();
    // Compared before adding, so the sum is formed only when it fits. With an offset of 2, a time
    // in the last two hours of the range gives MinValue.
    if ((delta > 0 && ticks > Runtime::DateTime::MaxTicks - delta) || (delta < 0 && ticks < -delta)) {
        return Runtime::DateTime::MinValue();
    }
    return Runtime::DateTime(ticks + delta, time.Kind());
}

}  // namespace

MockServerTime::MockServerTime(int32_t localUtcOffset)
    : m_localUtcOffset(localUtcOffset), m_nowUtc(2222, 7, 25, 0, 0, 0, Runtime::DateTimeKind::Utc) {}

Runtime::DateTime MockServerTime::Now() const { return m_nowUtc; }

Runtime::DateTime MockServerTime::LocalNow() const { return m_nowUtc.AddHours(m_localUtcOffset); }

Runtime::DateTime MockServerTime::UtcToLocal(Runtime::DateTime utcTime) const {
    return ShiftedOrMin(utcTime, m_localUtcOffset);
}

Runtime::DateTime MockServerTime::LocalToUtc(Runtime::DateTime localTime) const {
    // Widened before negating, because the negated int32 minimum does not fit in 32 bits.
    return ShiftedOrMin(localTime, -static_cast<int64_t>(m_localUtcOffset));
}

bool MockServerTime::IsSyncedWithServer() const { return m_pretendToBeSyncedWithServer; }

void MockServerTime::SyncWithServer(std::function<void(bool)> callback) {
    m_pretendToBeSyncedWithServer = true;
    // Runs inside this call, after the flag is set, so the callback already sees
    // IsSyncedWithServer as true.
    if (callback) callback(true);
}

Runtime::Task<bool> MockServerTime::SyncWithServer() {
    m_pretendToBeSyncedWithServer = true;
    return Runtime::FromResult(m_pretendToBeSyncedWithServer);
}

std::string MockServerTime::NowAsString() const { throw Runtime::NotImplementedException(); }

void MockServerTime::TryToSyncWithServerTime(std::function<void(bool)>) { throw Runtime::NotImplementedException(); }

// Taken as universal time, without conversion.
void MockServerTime::SetNow(Runtime::DateTime now) { m_nowUtc = now; }

// The inverse of LocalNow: with an offset of 2, setting 10:00 stores 08:00.
void MockServerTime::SetLocalNow(Runtime::DateTime dateTime) { m_nowUtc = dateTime.AddHours(-m_localUtcOffset); }

void MockServerTime::ForwardTime(int32_t minutes) { m_nowUtc = m_nowUtc.AddMinutes(minutes); }

void MockServerTime::ForwardTime(Runtime::TimeSpan timeSpan) { m_nowUtc = m_nowUtc.Add(timeSpan); }

}  // namespace Brask::Tezra::Commons::ServerTime

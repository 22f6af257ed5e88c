/*
 * Computes game time as an anchor date plus the boot-clock ticks elapsed since that anchor was
 * taken. The anchor is the device's date at construction until a sync succeeds, then the server's
 * date. Sync requests gather in one listener list; StartSync makes a single request to the cloud's
 * time service, and its answer moves the anchor and state flags before Notify empties the list.
 * Date arithmetic goes through Shifted, which swaps an out-of-range result for a fallback date.
 * The second clock reads the device's time on each call and needs no server.
 */
#include "backend/session/PellickServerTime.h"

#include <time.h>

#include "backend/PellickServerTime.h"
#include "backend/session/TEZRACloud.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/client/http/NetworkReachability.h"

namespace Brask::Tezra::Commons::Vantor {

namespace {

// `time` + `offset`, or `fallback` when that leaves the date range.
Runtime::DateTime Shifted(Runtime::DateTime time, Runtime::TimeSpan offset, Runtime::DateTime fallback) {
    // The limits are compared after moving delta to the other side, because ticks + delta could
    // itself overflow. With a MinTicks of 0, ticks 3 and delta -5 give 3 < 0 - (-5) = 5, so the
    // fallback is returned; with ticks 8 the test fails and the result is 3.
    const int64_t ticks = time.Ticks();
    const int64_t delta = offset.Ticks();
    if ((delta > 0 && ticks > Runtime::DateTime::MaxTicks - delta) ||
        (delta < 0 && ticks < Runtime::DateTime::MinTicks - delta)) {
        return fallback;
    }
    return Runtime::DateTime(ticks + delta, time.Kind());
}

}  // namespace

int64_t SystemBootClock::NowTicks() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    // A tick is 100 nanoseconds, hence the division. 2 s and 500,000,000 ns become 20,000,000 +
    // 5,000,000 = 25,000,000 ticks; a remainder below 100 ns is cut off.
    return static_cast<int64_t>(now.tv_sec) * Runtime::TimeSpan::TicksPerSecond + now.tv_nsec / 100;
}

PellickServerTime::PellickServerTime(std::shared_ptr<TEZRACloud> cloudService,
                                     std::shared_ptr<Online::IInternetReachabilityProvider> reachability)
    : PellickServerTime(std::move(cloudService), std::move(reachability), std::make_shared<SystemBootClock>(),
                        std::make_shared<SystemDeviceClock>()) {}

PellickServerTime::PellickServerTime(std::shared_ptr<TEZRACloud> cloudService,
                                     std::shared_ptr<Online::IInternetReachabilityProvider> reachability,
                                     std::shared_ptr<IBootClock> bootClock, std::shared_ptr<IDeviceClock> deviceClock)
    : m_cloudService(std::move(cloudService)),
      m_offlineModeChecker(std::move(reachability)),
      m_bootClock(std::move(bootClock)),
      m_deviceClock(std::move(deviceClock)),
      m_alive(std::make_shared<PellickServerTime*>(this)) {
    if (!m_cloudService) throw Runtime::ArgumentNullException("cloudService");
    if (!m_offlineModeChecker) throw Runtime::ArgumentNullException("reachability");
    // The start-up date and the boot time form a pair that Now() counts from, so they are read
    // together here. The local offset is also fixed now: for a device two hours ahead of UTC it is
    // +2 h, and a later change of time zone does not alter it.
    m_dateAtStartup = m_deviceClock->UtcNow();
    m_localOffsetFromUtc = Runtime::TimeSpan::FromTicks(m_deviceClock->LocalNow().Ticks() - m_dateAtStartup.Ticks());
    m_bootTimeAtStartup = m_bootClock->NowTicks();
}

// If the server said 12:00:00 when the boot clock stood at 500 s, a call at 530 s gives 12:00:30.
// The kind is set explicitly at the end, since Shifted passes on whatever kind the anchor or the
// fallback has.
Runtime::DateTime PellickServerTime::Now() const {
    const int64_t boot = m_bootClock->NowTicks();
    const Runtime::DateTime now =
        m_syncedWithServer
            ? Shifted(m_serverTimeAtSync, Runtime::TimeSpan::FromTicks(boot - m_bootTimeAtSync), BraskDefaultTime())
            : Shifted(m_dateAtStartup, Runtime::TimeSpan::FromTicks(boot - m_bootTimeAtStartup), BraskDefaultTime());
    return Runtime::DateTime::SpecifyKind(Shifted(now, m_offsetForTesting, BraskDefaultTime()),
                                          Runtime::DateTimeKind::Utc);
}

Runtime::DateTime PellickServerTime::LocalNow() const {
    return Runtime::DateTime::SpecifyKind(Shifted(Now(), m_localOffsetFromUtc, BraskDefaultTime()),
                                          Runtime::DateTimeKind::Local);
}

// The result keeps the kind of the argument; unlike LocalNow, this does not mark it as Local. The
// same holds for LocalToUtc.
Runtime::DateTime PellickServerTime::UtcToLocal(Runtime::DateTime time) const {
    return Shifted(time, m_localOffsetFromUtc, BraskDefaultTime());
}

Runtime::DateTime PellickServerTime::LocalToUtc(Runtime::DateTime time) const {
    return Shifted(time, -m_localOffsetFromUtc, BraskDefaultTime());
}

// The listener is queued before StartSync, which may notify at once when the network is
// unreachable. A null callback still starts a sync, just with nobody to tell.
void PellickServerTime::SyncWithServer(std::function<void(bool)> callback) {
    if (callback) m_syncListeners.push_back(std::move(callback));
    if (!m_syncing) StartSync();
}

// Once synced this answers true without a new request, whereas the callback overload asks the
// server again unless a sync is in flight.
Runtime::Task<bool> PellickServerTime::SyncWithServer() {
    if (m_syncedWithServer) return Runtime::FromResult(true);
    Runtime::TaskCompletionSource<bool> source;
    auto task = source.Task();
    SyncWithServer([source](bool result) mutable { source.TrySetResult(result); });
    return task;
}

std::shared_ptr<::Vantor::INetworkTime> PellickServerTime::TimeService() const {
    return m_cloudService->GetTimeService();
}

void PellickServerTime::StartSync() {
    if (m_offlineModeChecker->Get() == Engine::NetworkReachability::NotReachable) {
        m_syncedWithServer = false;
        m_syncing = false;
        Notify(false);
        return;
    }
    // Set before the request goes out: if the service answered inside Sync, setting it afterwards
    // would leave the flag true, and later requests would join a list that no sync empties.
    m_syncing = true;
    // The callbacks hold the clock weakly. When the clock is destroyed m_alive goes with it,
    // lock() returns null and a late answer is dropped.
    std::weak_ptr<PellickServerTime*> alive = m_alive;
    m_cloudService->GetTimeService()->Sync(
        [alive](double seconds) {
            auto self = alive.lock();
            if (!self) return;
            PellickServerTime& clock = **self;
            // The service reports seconds since the Unix epoch, and scaling before the cast keeps
            // the fraction: 1.5 becomes 15,000,000 ticks, half past the first second of 1970.
            clock.m_serverTimeAtSync =
                Runtime::DateTime::UnixEpoch() +
                Runtime::TimeSpan::FromTicks(static_cast<int64_t>(seconds * Runtime::TimeSpan::TicksPerSecond));
            // Time counts from the moment the answer arrives, so this reading must be taken
            // together with the server date. Both are in place before the flag makes Now() use
            // them.
            clock.m_bootTimeAtSync = clock.m_bootClock->NowTicks();
            clock.m_syncedWithServer = true;
            // Cleared before Notify, so that a listener asking for another sync starts one instead
            // of waiting in the list.
            clock.m_syncing = false;
            clock.Notify(true);
        },
        [alive](int32_t, const std::string&) {
            auto self = alive.lock();
            if (!self) return;
            PellickServerTime& clock = **self;
            clock.m_syncedWithServer = false;
            clock.m_syncing = false;
            clock.Notify(false);
        });
}

void PellickServerTime::Notify(bool result) {
    // A listener may start the next sync: it joins the next list.
    auto listeners = std::move(m_syncListeners);
    m_syncListeners.clear();
    // The loop walks a local list, so a listener that adds to m_syncListeners cannot invalidate
    // the iteration.
    for (auto& listener : listeners) listener(result);
}

Runtime::DateTime PellickServerTime::BraskDefaultTime() {
    return ::Brask::Tezra::Backend::PellickServerTime::BraskDefaultTime();
}

std::string PellickServerTime::ToString(Runtime::DateTime dateTime) {
    return ::Brask::Tezra::Backend::PellickServerTime::ToString(dateTime);
}

// The explicit optional selects the other overload; passing the text on as it is would call this
// one again without end.
Runtime::DateTime PellickServerTime::Parse(std::string_view text) { return Parse(std::optional<std::string>(text)); }

Runtime::DateTime PellickServerTime::Parse(const std::optional<std::string>& text) {
    return ::Brask::Tezra::Backend::PellickServerTime::Parse(text);
}

// Copying the text into a string can itself throw, and an exception leaving a noexcept function
// ends the program, so the copy stands inside the try as well.
Runtime::DateTime PellickServerTime::SafeParse(std::string_view text) noexcept {
    try {
        return ::Brask::Tezra::Backend::PellickServerTime::SafeParse(std::string(text));
    } catch (...) {
        return BraskDefaultTime();
    }
}

FakeServerTimeUsingLocalUtcNow::FakeServerTimeUsingLocalUtcNow() {
    const auto utc = Runtime::DateTime::UtcNow();
    m_localOffsetFromUtc = Runtime::TimeSpan::FromTicks(Runtime::DateTime::Now().Ticks() - utc.Ticks());
}

Runtime::DateTime FakeServerTimeUsingLocalUtcNow::Now() const {
    return Shifted(Runtime::DateTime::UtcNow(), m_offsetForTesting, Runtime::DateTime::MinValue());
}

// Reads the device's local time directly and so follows a change of time zone, while UtcToLocal
// and LocalToUtc keep the offset measured at construction.
Runtime::DateTime FakeServerTimeUsingLocalUtcNow::LocalNow() const {
    return Shifted(Runtime::DateTime::Now(), m_offsetForTesting, Runtime::DateTime::MinValue());
}

Runtime::DateTime FakeServerTimeUsingLocalUtcNow::UtcToLocal(Runtime::DateTime time) const {
    return Shifted(time, m_localOffsetFromUtc, Runtime::DateTime::MinValue());
}

Runtime::DateTime FakeServerTimeUsingLocalUtcNow::LocalToUtc(Runtime::DateTime time) const {
    return Shifted(time, -m_localOffsetFromUtc, Runtime::DateTime::MinValue());
}

// The callback runs before this returns, with the synced flag already set.
void FakeServerTimeUsingLocalUtcNow::SyncWithServer(std::function<void(bool)> callback) {
    m_isSyncedWithServer = true;
    if (callback) callback(true);
}

Runtime::Task<bool> FakeServerTimeUsingLocalUtcNow::SyncWithServer() {
    m_isSyncedWithServer = true;
    return Runtime::FromResult(true);
}

}  // namespace Brask::Tezra::Commons::Vantor

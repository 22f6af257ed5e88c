#pragma once
// The game's clock (IServerTime): it counts with the device's monotonic boot
// clock, so moving the device's wall clock after start-up does not move game
// time, and anchors that count to the device's UTC time at start-up or, after
// a successful synchronisation, to the time the backend's network-time
// service reported. A sync while one is in flight only adds its listener;
// every listener hears the sync's result once. A sync that fails, or one
// started while the internet is unreachable, drops back to the device-based
// time until the next success.
//
// Its static helpers fix the text form of every date the system stores as
// text (the sortable pattern "s") and the fallback date 2005-01-01 00:00:00.
//
// Threads: main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "backend/sdk/VantorServices.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Online {
class IInternetReachabilityProvider;
}

namespace Brask::Tezra::Commons::Vantor {

class TEZRACloud;

// The device's monotonic clock that keeps counting during sleep, in ticks.
class IBootClock {
public:
    virtual ~IBootClock() = default;
    virtual int64_t NowTicks() = 0;
};

// CLOCK_BOOTTIME.
class SystemBootClock final : public IBootClock {
public:
    int64_t NowTicks() override;
};

// The device's wall clock.
class IDeviceClock {
public:
    virtual ~IDeviceClock() = default;
    virtual Runtime::DateTime UtcNow() = 0;
    virtual Runtime::DateTime LocalNow() = 0;
};

class SystemDeviceClock final : public IDeviceClock {
public:
    Runtime::DateTime UtcNow() override { return Runtime::DateTime::UtcNow(); }
    Runtime::DateTime LocalNow() override { return Runtime::DateTime::Now(); }
};

class PellickServerTime final : public ServerTime::IServerTime {
public:
    using Interfaces = std::tuple<ServerTime::IServerTime>;
    using Dependencies =
        std::tuple<std::shared_ptr<TEZRACloud>, std::shared_ptr<Online::IInternetReachabilityProvider>>;

    PellickServerTime(std::shared_ptr<TEZRACloud> cloudService,
                      std::shared_ptr<Online::IInternetReachabilityProvider> reachability);
    PellickServerTime(std::shared_ptr<TEZRACloud> cloudService,
                      std::shared_ptr<Online::IInternetReachabilityProvider> reachability,
                      std::shared_ptr<IBootClock> bootClock, std::shared_ptr<IDeviceClock> deviceClock);

    Runtime::DateTime Now() const override;
    Runtime::DateTime LocalNow() const override;
    Runtime::DateTime UtcToLocal(Runtime::DateTime time) const override;
    Runtime::DateTime LocalToUtc(Runtime::DateTime time) const override;
    bool IsSyncedWithServer() const override { return m_syncedWithServer; }
    void SyncWithServer(std::function<void(bool)> callback) override;
    Runtime::Task<bool> SyncWithServer() override;
    std::string NowAsString() const override { return ToString(Now()); }

    std::shared_ptr<::Vantor::INetworkTime> TimeService() const;

    // The date helpers of the saved player data (backend/PellickServerTime.h), here for the clock's users.
    static Runtime::DateTime BraskDefaultTime();
    // "2005-01-01T00:00:00".
    static std::string ToString(Runtime::DateTime dateTime);
    // The text read in the invariant culture; a text with a zone is adjusted
    // to universal time, one without stays as written (so a date written by
    // ToString reads back unchanged). BraskDefaultTime when it is no date
    // (the empty text and no text too).
    static Runtime::DateTime Parse(std::string_view text);
    static Runtime::DateTime Parse(const std::optional<std::string>& text);
    static Runtime::DateTime SafeParse(std::string_view text) noexcept;

private:
    void StartSync();
    void Notify(bool result);

    std::shared_ptr<TEZRACloud> m_cloudService;
    Runtime::DateTime m_serverTimeAtSync;
    bool m_syncedWithServer = false;
    bool m_syncing = false;
    std::vector<std::function<void(bool)>> m_syncListeners;
    int64_t m_bootTimeAtSync = 0;
    int64_t m_bootTimeAtStartup = 0;
    Runtime::TimeSpan m_localOffsetFromUtc;
    Runtime::DateTime m_dateAtStartup;
    Runtime::TimeSpan m_offsetForTesting;
    std::shared_ptr<Online::IInternetReachabilityProvider> m_offlineModeChecker;
    std::shared_ptr<IBootClock> m_bootClock;
    std::shared_ptr<IDeviceClock> m_deviceClock;
    // Guards a sync's callbacks against a clock that is gone.
    std::shared_ptr<PellickServerTime*> m_alive;
};

// A clock that simply follows the device's clock; synchronising always succeeds.
class FakeServerTimeUsingLocalUtcNow final : public ServerTime::IServerTime {
public:
    using Interfaces = std::tuple<ServerTime::IServerTime>;

    FakeServerTimeUsingLocalUtcNow();

    Runtime::DateTime Now() const override;
    Runtime::DateTime LocalNow() const override;
    Runtime::DateTime UtcToLocal(Runtime::DateTime time) const override;
    Runtime::DateTime LocalToUtc(Runtime::DateTime time) const override;
    bool IsSyncedWithServer() const override { return m_isSyncedWithServer; }
    void SyncWithServer(std::function<void(bool)> callback) override;
    Runtime::Task<bool> SyncWithServer() override;
    std::string NowAsString() const override { return PellickServerTime::ToString(Now()); }
    void OffsetTimeForTesting(Runtime::TimeSpan offset) { m_offsetForTesting += offset; }

private:
    bool m_isSyncedWithServer = false;
    Runtime::TimeSpan m_offsetForTesting;
    Runtime::TimeSpan m_localOffsetFromUtc;
};

}  // namespace Brask::Tezra::Commons::Vantor

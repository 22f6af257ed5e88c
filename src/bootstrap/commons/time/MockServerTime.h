#pragma once
// A settable server clock for test set-ups: the time stands still until set
// or moved forward, the local time is a fixed whole-hour offset from it, and
// synchronisation succeeds at once. Never registered in the running game.

#include <cstdint>

#include "bootstrap/commons/time/IServerTime.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Commons::ServerTime {

class MockServerTime final : public IServerTime {
public:
    // localUtcOffset: hours from universal to local time.
    explicit MockServerTime(int32_t localUtcOffset);

    Runtime::DateTime Now() const override;
    Runtime::DateTime LocalNow() const override;
    // The time moved by the offset; a result outside the representable dates
    // gives the smallest date.
    Runtime::DateTime UtcToLocal(Runtime::DateTime utcTime) const override;
    Runtime::DateTime LocalToUtc(Runtime::DateTime localTime) const override;
    bool IsSyncedWithServer() const override;
    // Both forms mark the clock synced and report success.
    void SyncWithServer(std::function<void(bool)> callback) override;
    Runtime::Task<bool> SyncWithServer() override;
    // Raises NotImplementedException.
    std::string NowAsString() const override;
    // Raises NotImplementedException.
    void TryToSyncWithServerTime(std::function<void(bool)> callback);

    void SetNow(Runtime::DateTime now);
    // Sets the universal time so that LocalNow reads `dateTime`.
    void SetLocalNow(Runtime::DateTime dateTime);
    void ForwardTime(int32_t minutes);
    void ForwardTime(Runtime::TimeSpan timeSpan);

    bool PretendToBeSyncedWithServer() const { return m_pretendToBeSyncedWithServer; }
    void SetPretendToBeSyncedWithServer(bool value) { m_pretendToBeSyncedWithServer = value; }

private:
    int32_t m_localUtcOffset;
    Runtime::DateTime m_nowUtc;
    bool m_pretendToBeSyncedWithServer = false;
};

}  // namespace Brask::Tezra::Commons::ServerTime

#pragma once
// The IServerTime that the container hands out: each call asks the service
// locator for its IServerTime at that moment and forwards to it, so the real
// clock can be put in the locator after the proxy was built. The locator must
// hold that real clock under IServerTime, never a proxy: a proxy found there
// raises InvalidOperationException instead of forwarding to itself forever,
// and so does an empty slot.
//
// Threads: holds no state; callable wherever the real clock is.

#include <tuple>

#include "bootstrap/commons/time/IServerTime.h"

namespace Brask::Tezra::Commons::ServerTime {

class ServerTimeProxy final : public IServerTime {
public:
    using Interfaces = std::tuple<IServerTime>;

    Runtime::DateTime Now() const override;
    Runtime::DateTime LocalNow() const override;
    Runtime::DateTime UtcToLocal(Runtime::DateTime time) const override;
    Runtime::DateTime LocalToUtc(Runtime::DateTime time) const override;
    bool IsSyncedWithServer() const override;
    void SyncWithServer(std::function<void(bool)> callback) override;
    Runtime::Task<bool> SyncWithServer() override;
    std::string NowAsString() const override;
};

}  // namespace Brask::Tezra::Commons::ServerTime

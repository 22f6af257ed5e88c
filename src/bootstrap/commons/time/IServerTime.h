#pragma once
// The server-synchronised clock that all daily, event and cooldown timing
// asks. The real clock, with its synchronisation, belongs to the backend
// services; code of the client commons reaches it through ServerTimeProxy.
//
// Threads: main thread.

#include <functional>
#include <string>

#include "runtime/tasks/Fwd.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Commons::ServerTime {

class IServerTime {
public:
    virtual ~IServerTime() = default;

    // The current server time, universal.
    virtual Runtime::DateTime Now() const = 0;
    // The current server time in the device's local time.
    virtual Runtime::DateTime LocalNow() const = 0;
    virtual Runtime::DateTime UtcToLocal(Runtime::DateTime time) const = 0;
    virtual Runtime::DateTime LocalToUtc(Runtime::DateTime time) const = 0;
    // True once a synchronisation has succeeded.
    virtual bool IsSyncedWithServer() const = 0;
    // `callback` (which may be empty) receives the success flag when the
    // attempt ends.
    virtual void SyncWithServer(std::function<void(bool)> callback) = 0;
    // The success flag of the attempt.
    virtual Runtime::Task<bool> SyncWithServer() = 0;
    virtual std::string NowAsString() const = 0;
};

}  // namespace Brask::Tezra::Commons::ServerTime

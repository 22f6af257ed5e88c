/*
 * Passes clock calls on to whatever IServerTime the service locator holds at the time of the call.
 * Every method goes through one helper, which looks the clock up afresh and checks it before
 * anything is forwarded, so replacing the locator's entry takes effect on the next call.
 */
#include "bootstrap/commons/time/ServerTimeProxy.h"

#include <memory>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Commons::ServerTime {

namespace {

std::shared_ptr<IServerTime> Clock() {
    std::shared_ptr<IServerTime> clock = ::ServiceLocator<IServerTime>::Service();
    if (!clock) throw Runtime::InvalidOperationException("No IServerTime is available from the service locator.");
    // The test is on the dynamic type, so it also catches a proxy other than the calling one. Any
    // proxy would read the same locator slot again, and the calls would recurse without end.
    if (dynamic_cast<const ServerTimeProxy*>(clock.get()) != nullptr) {
        throw Runtime::InvalidOperationException(
            "The service locator holds a ServerTimeProxy as IServerTime; it must hold the real server clock.");
    }
    return clock;
}

}  // namespace

Runtime::DateTime ServerTimeProxy::Now() const { return Clock()->Now(); }

Runtime::DateTime ServerTimeProxy::LocalNow() const { return Clock()->LocalNow(); }

Runtime::DateTime ServerTimeProxy::UtcToLocal(Runtime::DateTime time) const { return Clock()->UtcToLocal(time); }

Runtime::DateTime ServerTimeProxy::LocalToUtc(Runtime::DateTime time) const { return Clock()->LocalToUtc(time); }

bool ServerTimeProxy::IsSyncedWithServer() const { return Clock()->IsSyncedWithServer(); }

void ServerTimeProxy::SyncWithServer(std::function<void(bool)> callback) {
    Clock()->SyncWithServer(std::move(callback));
}

Runtime::Task<bool> ServerTimeProxy::SyncWithServer() { return Clock()->SyncWithServer(); }

std::string ServerTimeProxy::NowAsString() const { return Clock()->NowAsString(); }

}  // namespace Brask::Tezra::Commons::ServerTime

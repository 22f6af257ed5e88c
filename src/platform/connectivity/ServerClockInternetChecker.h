#pragma once
// A stand-in for the platform services' connectivity check until they provide it: the server
// counts as reachable when the server clock is in sync or a sync succeeds now. It does not
// restore the backend session and ignores the timeout.
//
// Main thread only.

#include <memory>

#include "bootstrap/commons/time/IServerTime.h"
#include "platform/connectivity/InternetChecker.h"

namespace Brask::Tezra::Platform {

class ServerClockInternetChecker final : public IInternetChecker {
public:
    explicit ServerClockInternetChecker(std::shared_ptr<Commons::ServerTime::IServerTime> serverTime)
        : m_serverTime(std::move(serverTime)) {}

    Runtime::Task<bool> IsConnectedAsync(float) override {
        auto serverTime = m_serverTime;
        if (!serverTime) co_return false;
        if (serverTime->IsSyncedWithServer()) co_return true;
        co_return co_await serverTime->SyncWithServer();
    }

private:
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
};

}  // namespace Brask::Tezra::Platform

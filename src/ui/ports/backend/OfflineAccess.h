#pragma once
// What the UI's online-only checks use of the backend services: whether the game is offline, the
// recovery of the backend connection and the refresh of the online state. The backend services
// (above the UI) implement them; the composition root adapts its session manager,
// connection recovery and online-state refresher to these.
//
// Main thread only.

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Backend::UIPorts {

class IOfflineModeChecker {
public:
    virtual ~IOfflineModeChecker() = default;
    // Offline mode is enabled and the player is not logged in or has no internet.
    virtual bool IsOfflineMode() = 0;
    // False with offline mode disabled; else offline mode, or a failed connectivity check.
    virtual Runtime::Task<bool> IsOfflineModeOrInternetNotReachableAsync() = 0;
};

class IVantorConnectionRecovery {
public:
    virtual ~IVantorConnectionRecovery() = default;
    // Logged in afterwards.
    virtual Runtime::Task<bool> TryRecover() = 0;
};

class IOnlineStateRefresher {
public:
    virtual ~IOnlineStateRefresher() = default;
    virtual Runtime::Task<void> RefreshAsync() = 0;
};

}  // namespace Brask::Tezra::Backend::UIPorts

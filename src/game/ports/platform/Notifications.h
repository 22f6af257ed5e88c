#pragma once
// What the application root calls of the platform services' local
// notifications, which build on the game module: declared here, implemented
// there and put into the service locator.

#include "runtime/Event.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Platform {

class ITEZRANotifications {
public:
    virtual ~ITEZRANotifications() = default;
    // When notifications are on: schedules them on pause, removes them on resume.
    virtual void HandleApplicationPause(bool paused) = 0;
};

}  // namespace Brask::Tezra::Platform

namespace Brask::Tezra::Platform {

// The rate-app state and the cached connection check with its retry prompt,
// as the launch uses them.
class ILaunchPlatformServices {
public:
    virtual ~ILaunchPlatformServices() = default;
    virtual void ResetAppRateState() = 0;
    // Answers whether the network is reachable (after the prompt's retries).
    virtual Runtime::Task<bool> IsInternetReachableCachedWithRetryPrompt() = 0;
};

}  // namespace Brask::Tezra::Platform

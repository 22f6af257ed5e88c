#pragma once
// What the application root calls of the platform services' local
// notifications, which build on the game module: declared here, implemented
// there and put into the service locator.

namespace Brask::Tezra::Platform {

class ITEZRANotifications {
public:
    virtual ~ITEZRANotifications() = default;
    // When notifications are on: schedules them on pause, removes them on resume.
    virtual void HandleApplicationPause(bool paused) = 0;
};

}  // namespace Brask::Tezra::Platform

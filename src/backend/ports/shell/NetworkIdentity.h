#pragma once
// The platform sign-in identity as the backend's login step starts it. The app shell (which
// builds on the backend) owns the identity; until it implements this, the null identity of
// backend/session/LoginStandIns.h serves, whose start-up does nothing.

#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::StartScreen {

class INetworkIdentityStartup {
public:
    virtual ~INetworkIdentityStartup() = default;
    // Its result is not looked at.
    virtual Runtime::Task<bool> InitializeAsync() = 0;
};

}  // namespace Brask::Tezra::StartScreen

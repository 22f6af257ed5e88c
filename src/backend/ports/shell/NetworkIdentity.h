#pragma once
// The platform sign-in identity as the backend's login step starts it. The app shell (which
// builds on the backend) owns the identity (shell/app/NetworkIdentity.h) and registers it.

#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::StartScreen {

class INetworkIdentityStartup {
public:
    virtual ~INetworkIdentityStartup() = default;
    // Its result is not looked at.
    virtual Runtime::Task<bool> InitializeAsync() = 0;
};

}  // namespace Brask::Tezra::StartScreen

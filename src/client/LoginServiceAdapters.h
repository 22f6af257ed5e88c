#pragma once
// The composition root's adapters between the login chain's and the connection services' ports
// and the subsystems that serve them (player state, UI), with the installer that registers them.

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::Wirework {

// Registers the server-environment provider and the adapters of the force-update check, the
// silent connection check's input switch and the URL settings' environment.
class LoginServiceAdaptersInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Wirework

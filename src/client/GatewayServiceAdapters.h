#pragma once
// The composition root's adapters between the game-server gateway's ports and the subsystems
// that serve them (player state's URL settings, the backend services' version information, the
// resources and rewards subsystem's player-resource services), with the installer that registers
// them.

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::Wirework {

class GatewayServiceAdaptersInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

// The older REST stack's ports over their owners: the URL settings' addresses, the session's
// offline mode, the logged-in player's region and the tweak data's daily score challenge switch.
// Installed after the server installers, whose stand-ins it replaces.
class RestServiceAdaptersInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Wirework

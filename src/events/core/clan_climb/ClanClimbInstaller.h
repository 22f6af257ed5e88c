#pragma once
// The clan climb's registrations, run by the Tower of Fortune's installer: the event, its
// screens' factories and launchers, and its services, all singletons but the widget factory.
// Once the container is built, the provider, the progress handler (also as the floors reward's
// progress handler) and a widget factory are on the service locator while the container lives.

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::Events::ClanClimb {

class ClanClimbInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Events::ClanClimb

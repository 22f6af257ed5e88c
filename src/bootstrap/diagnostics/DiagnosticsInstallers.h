#pragma once
// The installers of the crash diagnostics and the run action recorder, each called once with the
// container builder by the composition root.
//
// Services of subsystems that may not be registered yet (the cloud asset loader, the game-server
// reporting client and environment provider, the backend session, the tuning section) are looked
// up when the service that needs them is built; a missing one leaves that part of the crash
// reporting off (see the classes concerned) instead of stopping start-up.

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Wirework {

// The crash handler, its metadata, trackers and log listener, the local crash-reporting service
// and crash reporter, the exception-id provider, the game-state metadata collector and the two
// start-up units.
class CrashesInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

// The run action recorder (one per application) and its start-up unit.
class CrashUtilInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Wirework

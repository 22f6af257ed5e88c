#pragma once
// The root lifetime scope's common registrations: the start-up machinery
// (scheduler, error handler, reporter, report logger; the game-state machine
// is the composition root's to register), the
// device preferences, the environment storage, the entry point with its
// exception logger, and the installers every game build shares. The game's
// own scope derives from it and calls Configure in the middle of its own
// registrations.
//
// The shared installers of higher subsystems (UI, game-server gateway,
// rewards, gameplay, personal events) are the composition root's to call: it
// overrides the three Install* steps, which Configure runs in their fixed
// places among its own registrations. By default they register nothing.
//
// Main thread only.

#include "bootstrap/wirework/LifetimeScopeComponent.h"

namespace Brask::Tezra::Bootstrap {

class GameLifetimeScopeBase : public Wirework::LifetimeScopeComponent {
protected:
    void Configure(Runtime::DI::IContainerBuilder& builder) override;

    // After the device preferences, before the environment storage.
    virtual void InstallSharedUI(Runtime::DI::IContainerBuilder&) {}
    // After the entry point, before the serialisation installer.
    virtual void InstallSharedFeatures(Runtime::DI::IContainerBuilder&) {}
    // After the localisation installer.
    virtual void InstallSharedUIFramework(Runtime::DI::IContainerBuilder&) {}
};

}  // namespace Brask::Tezra::Bootstrap

#pragma once
// The root lifetime scope's common registrations: the game-state machine, the
// start-up machinery (scheduler, error handler, reporter, report logger), the
// device preferences, the environment storage, the entry point with its
// exception logger, and the installers every game build shares. The game's
// own scope derives from it and calls Configure in the middle of its own
// registrations.
//
// Main thread only.

#include "bootstrap/wirework/LifetimeScopeComponent.h"

namespace Brask::Tezra::Bootstrap {

class GameLifetimeScopeBase : public Wirework::LifetimeScopeComponent {
protected:
    void Configure(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Bootstrap

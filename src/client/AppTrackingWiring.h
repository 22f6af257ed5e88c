#pragma once
// The app-tracking prompt in this client: one factory over the master configuration's section,
// the server clock, the consents and the event bus of the container, kept in the service locator
// (as the factory and as a trigger for the saga map) while the container lives. No in-game view
// is bound, so a configuration that asks for one is answered with the platform's dialog alone.
//
// Main thread only.

#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Bootstrap {

void RegisterAppTracking(Runtime::DI::IContainerBuilder& builder);

}  // namespace Brask::Tezra::Bootstrap

#pragma once
// The app-tracking prompt in this client: one factory over the master configuration's section,
// the server clock, the consents and the event bus of the container, kept in the service locator
// (as the factory and as a trigger for the saga map) while the container lives. The in-game view
// is shown from its template on the UI core's popup stack.
//
// Main thread only.

#include <memory>
#include <string>

#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Analytics {
class IInGameAppTrackingView;
}

namespace Brask::Tezra::Bootstrap {

// Shows the in-game popup with the localised text of the key; null (logged) when it cannot.
std::shared_ptr<Analytics::IInGameAppTrackingView> ShowInGameAppTrackingView(const std::string& textKey);

void RegisterAppTracking(Runtime::DI::IContainerBuilder& builder);

}  // namespace Brask::Tezra::Bootstrap

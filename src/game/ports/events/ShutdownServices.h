#pragma once
// The live-event services that the application root disposes at shutdown.
// The live events core and the live event content build on the game module:
// they implement these and put them into the service locator.

#include "game/ports/events/IBracketTournamentController.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/IDisposable.h"

namespace Brask::Tezra::Events {

// IBracketTournamentController: declared in its own header.
// ILocalEventScheduler: declared with the reward model's view of the live events.
class IBirdFeverService : public Runtime::IDisposable {};
// Disposed only when it is the production AnniversaryEventHelper.
class IAnniversaryEventHelper : public Runtime::IDisposable {};

}  // namespace Brask::Tezra::Events

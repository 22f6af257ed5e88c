#pragma once
// The live-event services that the application root disposes at shutdown.
// The live events core and the live event content build on the game module:
// they implement these and put them into the service locator.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/ports/events/IBracketTournamentController.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/IDisposable.h"

namespace Brask::Tezra::GameServer::Common::Models::Events {
class TenthAnniversaryEventConfiguration;
}

namespace Brask::Tezra::Events {

// IBracketTournamentController: declared in its own header.
// ILocalEventScheduler: declared with the reward model's view of the live events.
class IBirdFeverService : public Runtime::IDisposable {};
// The one running tenth-anniversary event. Disposed only when it is the production
// AnniversaryEventHelper.
class IAnniversaryEventHelper : public Runtime::IDisposable {
public:
    // Follows the event list from now on.
    virtual void Initialize() = 0;
    // The cached event's configuration; InvalidOperationException without one.
    virtual std::shared_ptr<GameServer::Common::Models::Events::TenthAnniversaryEventConfiguration>
    EventConfiguration() = 0;
    // An event is cached and the server clock is within its window, both ends included.
    virtual bool IsEventActive() = 0;
    // The three below: InvalidOperationException "Make sure the event is running before calling
    // this!" while the event is not active.
    virtual std::string GetEventId() = 0;
    virtual int32_t GetCompletedLevelsCount() = 0;
    // The first predefined terrain of each tile that has run settings and one, in tile order.
    virtual std::vector<std::string> GetTerrainIds() = 0;
};

}  // namespace Brask::Tezra::Events

#pragma once
// The grace-period rules of a live event. The playable part ends at EndDate - GracePeriod; the
// grace period runs from there to EndDate, both ends excluded.
//
// Main thread only.

#include "runtime/time/DateTime.h"
#include "server/model/events/Event.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}

namespace Brask::Tezra::Events {

class EventExtensions {
public:
    // Past the playable part, by the server clock the service locator holds.
    static bool HasEndedOrInGracePeriod(const GameServer::Common::Models::Events::Event& event);
    static bool HasEndedOrInGracePeriod(const GameServer::Common::Models::Events::Event& event,
                                        const Commons::ServerTime::IServerTime& time);
    static Runtime::DateTime GetEndTimeWithoutGracePeriod(const GameServer::Common::Models::Events::Event& event);
    static bool IsInGracePeriod(const GameServer::Common::Models::Events::Event& event,
                                const Commons::ServerTime::IServerTime& time);
};

}  // namespace Brask::Tezra::Events

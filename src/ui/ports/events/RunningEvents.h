#pragma once
// What the reward icons and bird-power icons ask of running live events. The
// live-events core, above the UI, implements it; reached through the service
// locator, may be absent.
//
// Main thread only.

#include <string>

#include "server/model/events/EventType.h"

namespace Brask::Tezra::Events {

class IRunningEventsQuery {
public:
    virtual ~IRunningEventsQuery() = default;
    virtual bool HasRunningEvent(GameServer::Common::Models::Events::EventType eventType) = 0;
    // Whether a feather-frenzy event runs.
    virtual bool IsFeatherFrenzyRunning() = 0;
};

class IBirdFeverQuery {
public:
    virtual ~IBirdFeverQuery() = default;
    virtual bool IsEventActive() = 0;
    virtual bool IsValidFeverEventIdentifier(const std::string& birdId) = 0;
};

}  // namespace Brask::Tezra::Events

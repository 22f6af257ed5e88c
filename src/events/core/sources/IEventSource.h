#pragma once
// A holder of active and disabled live events that tells its subscribers when its active list
// changed. The controller reads exactly one source (usually a collection over the server source
// and the local scheduler); events are shared objects, so the same object reaches every reader.
//
// Main thread only, except subscribing and unsubscribing, which are safe from any thread.

#include <memory>
#include <vector>

#include "events/core/sources/AsyncCallbackList.h"
#include "runtime/time/DateTime.h"
#include "server/model/events/Event.h"

namespace Brask::Tezra::Events {

using SourceEvent = GameServer::Common::Models::Events::Event;
using SourceEventPtr = std::shared_ptr<const SourceEvent>;

class IEventSource {
public:
    virtual ~IEventSource() = default;

    // The source's lists as they stand now (the objects, not copies of them).
    virtual std::vector<SourceEventPtr> ActiveEvents() const = 0;
    virtual std::vector<SourceEventPtr> DisabledEvents() const = 0;
    // Raised when the active list changed; raising answers the last subscriber's task.
    virtual AsyncCallbackList& OnActiveEventsUpdated() = 0;
    // Moves the events that have ended by `nowTime` into the disabled list, where the source keeps one.
    virtual void DetectNewDisabledEvents(Runtime::DateTime nowTime) = 0;
    virtual void ClearDisabledEvents() = 0;
};

}  // namespace Brask::Tezra::Events

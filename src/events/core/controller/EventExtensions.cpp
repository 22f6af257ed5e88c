/*
 * Compares the clock with an event's dates without changing the event. Both checks take the end of
 * play from GetEndTimeWithoutGracePeriod, so they turn true at the same moment.
 */
#include "events/core/controller/EventExtensions.h"

#include "bootstrap/commons/time/IServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Events {

using GameServer::Common::Models::Events::Event;

// Throws when no clock is registered rather than guess an answer.
bool EventExtensions::HasEndedOrInGracePeriod(const Event& event) {
    auto time = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
    if (!time) throw Runtime::InvalidOperationException("The server clock is not registered.");
    return HasEndedOrInGracePeriod(event, *time);
}

bool EventExtensions::HasEndedOrInGracePeriod(const Event& event, const Commons::ServerTime::IServerTime& time) {
    return time.Now() > GetEndTimeWithoutGracePeriod(event);
}

Runtime::DateTime EventExtensions::GetEndTimeWithoutGracePeriod(const Event& event) {
    return event.EndDate - event.GracePeriod;
}

// Reads the clock once so both bounds test one instant. With EndDate 12:00 and a two-hour
// GracePeriod, 10:00 and 12:00 give false, 11:00 true.
bool EventExtensions::IsInGracePeriod(const Event& event, const Commons::ServerTime::IServerTime& time) {
    const Runtime::DateTime now = time.Now();
    return now > GetEndTimeWithoutGracePeriod(event) && now < event.EndDate;
}

}  // namespace Brask::Tezra::Events

// JSON mapping of the live-event records.

#include "runtime/json/JsonRecord.h"
#include "server/model/events/Event.h"
#include "server/model/events/EventConfiguration.h"
#include "server/model/events/EventId.h"
#include "server/model/events/ScheduledEventsResponse.h"

namespace Brask::Tezra::GameServer::Common::Models::Events {

// Pairs with the TEZRA_JSON_RECORD line in the record's header. The macro takes an unqualified
// name, so each use stands in the namespace of its record.
TEZRA_JSON_RECORD_IMPL(Event)
TEZRA_JSON_RECORD_IMPL(EventConfiguration)

}  // namespace Brask::Tezra::GameServer::Common::Models::Events

namespace Brask::Tezra::GameServer::Common::Http::Events {

// This record holds a list of Event, mapped above.
TEZRA_JSON_RECORD_IMPL(ScheduledEventsResponse)

}  // namespace Brask::Tezra::GameServer::Common::Http::Events

namespace Brask::Tezra::Events {

// EventId visits its single GUID through Identifier, not a named field.
TEZRA_JSON_RECORD_IMPL(EventId)

}  // namespace Brask::Tezra::Events

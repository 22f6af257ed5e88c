// The live events' device-stored texts, which a player can edit: the server events' active and
// disabled lists as the event source loads them at launch. Unreadable text loads as an empty
// list, never as an error; whatever loads must save and load back to the same events.

#include <string>

#include "Fail.h"
#include "FuzzInput.h"
#include "events/core/sources/EventCache.h"
#include "runtime/json/JsonRecord.h"
#include "server/model/events/Event.h"

namespace Events = Brask::Tezra::GameServer::Common::Models::Events;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const std::string text(input.Rest());
    const std::vector<Events::Event> events = Brask::Tezra::Events::EventCache::ParseEvents(text);
    const std::string saved = Runtime::Json::Serialize(events);
    const std::vector<Events::Event> again = Brask::Tezra::Events::EventCache::ParseEvents(saved);
    if (again.size() != events.size()) Fuzz::Fail("a saved list loads back with another length", saved);
    for (size_t i = 0; i < events.size(); ++i)
        if (again[i].Id() != events[i].Id()) Fuzz::Fail("a saved list loads back with other events", saved);
    return 0;
}

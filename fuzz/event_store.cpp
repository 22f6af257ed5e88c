// The live events' device-stored texts, which a player can edit: the server events' active and
// disabled lists as the event source loads them at launch, and an event data component's text as
// the persistent event data reads it, as the data class of any kind. Unreadable text loads as an
// empty list or as a new component, never as an error; whatever loads must save and load back to
// the same thing.

#include <string>

#include "Fail.h"
#include "FuzzInput.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/core/sources/EventCache.h"
#include "player/sections/events/core/EventDataClasses.h"
#include "player/sections/events/core/EventsPersistentData.h"
#include "runtime/json/JsonRecord.h"
#include "server/model/events/Event.h"

namespace Events = Brask::Tezra::GameServer::Common::Models::Events;
namespace Core = Brask::Tezra::Events;

namespace {

void CheckEventList(const std::string& text) {
    const std::vector<Events::Event> events = Core::EventCache::ParseEvents(text);
    const std::string saved = Runtime::Json::Serialize(events);
    const std::vector<Events::Event> again = Core::EventCache::ParseEvents(saved);
    if (again.size() != events.size()) Fuzz::Fail("a saved list loads back with another length", saved);
    for (size_t i = 0; i < events.size(); ++i)
        if (again[i].Id() != events[i].Id()) Fuzz::Fail("a saved list loads back with other events", saved);
}

// Reads `text` as the stored component of one event, as the data class of `kind`; a readable one
// must save and read back with the same text.
void CheckComponent(Events::EventType kind, const std::string& text) {
    const Core::EventDataClass* dataClass = Core::EventDataClasses::FindForEventType(kind);
    if (!dataClass) return;
    Events::Event event;
    event.SetId(Runtime::Guid::Parse("6f1c2a84-1111-4c4c-8d8d-0123456789ab"));
    event.Type = kind;
    const std::string id = event.Id().ToString();
    Core::PersistentEventData data;
    data.EventData.insert_or_assign(id, text);
    data.GetEventData(*dataClass, event, 14);
    data.OnPreSave(Runtime::DateTime(2026, 1, 1));
    const std::string saved = data.EventData.at(id);
    Core::PersistentEventData reread;
    reread.EventData.insert_or_assign(id, saved);
    reread.GetEventData(*dataClass, event, 14);
    reread.OnPreSave(Runtime::DateTime(2026, 1, 1));
    if (reread.EventData.at(id) != saved) Fuzz::Fail("a saved component reads back changed", saved);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Core::RegisterEventDataComponents();
    Fuzz::Input input(data, size);
    const uint8_t variant = input.TakeByte();
    const std::string text(input.Rest());
    // Even bytes read the event list; odd ones read a component as the class of kind byte / 2.
    if (variant % 2 == 0) CheckEventList(text);
    else CheckComponent(static_cast<Events::EventType>(variant / 2 % 40), text);
    return 0;
}

// The live events' device-stored texts, which a player can edit: the server events' active and
// disabled lists as the event source loads them at launch, and an event data component's text as
// the persistent event data reads it. Unreadable text loads as an empty list or as no component,
// never as an error; whatever loads must save and load back to the same thing.

#include <string>

#include "Fail.h"
#include "FuzzInput.h"
#include "events/core/sources/EventCache.h"
#include "player/sections/events/core/EventDataRecords.h"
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

// Reads `text` as the stored component of one event, as a T; a readable one must save and read
// back with the same text.
template <class T>
void CheckComponent(const std::string& text) {
    const Runtime::Guid id = Runtime::Guid::Parse("6f1c2a84-1111-4c4c-8d8d-0123456789ab");
    Core::PersistentEventData data;
    data.EventData.insert_or_assign(id.ToString(), text);
    std::shared_ptr<T> component;
    if (!data.TryGetEventData(id, component)) return;
    data.OnPreSave(Runtime::DateTime(2026, 1, 1));
    const std::string saved = data.EventData.at(id.ToString());
    Core::PersistentEventData reread;
    reread.EventData.insert_or_assign(id.ToString(), saved);
    std::shared_ptr<T> again;
    if (!reread.TryGetEventData(id, again)) Fuzz::Fail("a saved component does not read back", saved);
    reread.OnPreSave(Runtime::DateTime(2026, 1, 1));
    if (reread.EventData.at(id.ToString()) != saved) Fuzz::Fail("a saved component reads back changed", saved);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const uint8_t variant = input.TakeByte();
    const std::string text(input.Rest());
    switch (variant % 4) {
        case 0:
            CheckEventList(text);
            break;
        case 1:
            CheckComponent<Core::BracketTournamentEventData>(text);
            break;
        case 2:
            CheckComponent<Core::BringTheAngerEventData>(text);
            break;
        default:
            CheckComponent<Core::MiniMetaEventData>(text);
            break;
    }
    return 0;
}

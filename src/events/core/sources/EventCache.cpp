/*
 * Stores active and disabled events as JSON text under two keys of an object store. Both pairs of
 * methods go through the same Load and Save, and neither lets a JSON error derived from
 * std::exception reach the caller.
 */
#include "events/core/sources/EventCache.h"

#include <exception>

#include "bootstrap/commons/persistence/IObjectStore.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Events {

using GameServer::Common::Models::Events::Event;

EventCache::EventCache(std::shared_ptr<IObjectStore> objectStore, std::string activeEventsKey,
                       std::string disabledEventsKey)
    : m_objectStore(std::move(objectStore)),
      m_activeEventsKey(std::move(activeEventsKey)),
      m_disabledEventsKey(std::move(disabledEventsKey)) {}

std::vector<Event> EventCache::LoadEvents() { return Load(m_activeEventsKey); }

void EventCache::SaveEvents(const std::vector<Event>& events) { Save(m_activeEventsKey, events); }

std::vector<Event> EventCache::LoadDisabledEvents() { return Load(m_disabledEventsKey); }

void EventCache::SaveDisabledEvents(const std::vector<Event>& events) { Save(m_disabledEventsKey, events); }

// Text that can't be read gives an empty list, which a caller can't tell from a stored empty one.
std::vector<Event> EventCache::ParseEvents(const std::string& text) {
    try {
        return Runtime::Json::Deserialize<std::vector<Event>>(text);
    } catch (const std::exception&) {
        return {};
    }
}

// A missing key falls back to an empty JSON array.
std::vector<Event> EventCache::Load(const std::string& key) { return ParseEvents(m_objectStore->GetString(key, "[]")); }

void EventCache::Save(const std::string& key, const std::vector<Event>& events) {
    std::string text;
    try {
        text = Runtime::Json::Serialize(events);
    } catch (const std::exception&) {
        // Returning before SetString leaves the previously stored text in place.
        return;
    }
    m_objectStore->SetString(key, text);
}

}  // namespace Brask::Tezra::Events

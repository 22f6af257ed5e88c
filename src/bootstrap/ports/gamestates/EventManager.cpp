/*
 * Files type-erased handlers in one list per event type, keyed by the address of its TypeInfo, and
 * calls them from a copy of that list.
 */
#include "bootstrap/ports/gamestates/EventManager.h"

#include <algorithm>
#include <utility>

namespace Brask::Tezra::GameStates {

void EventManager::SendEvent(const Runtime::TypeInfo& type, const void* event) {
    auto found = m_registeredHandlers.find(&type);
    if (found == m_registeredHandlers.end()) return;
    // The copy shares each handler's ownership, so one that removes itself mid-call stays alive
    // until the loop ends.
    std::vector<Entry> snapshot = found->second;
    for (const Entry& entry : snapshot) (*entry.handler)(event);
}

EventHandlerKey EventManager::AddHandler(const Runtime::TypeInfo& type, ErasedHandler handler) {
    // One counter serves all event types, so a key looked up under another type matches nothing.
    EventHandlerKey key = m_nextKey++;
    m_registeredHandlers[&type].push_back({key, std::make_shared<ErasedHandler>(std::move(handler))});
    return key;
}

void EventManager::RemoveHandlerOf(const Runtime::TypeInfo& type, EventHandlerKey key) {
    auto found = m_registeredHandlers.find(&type);
    if (found == m_registeredHandlers.end()) return;
    auto& entries = found->second;
    auto entry = std::find_if(entries.begin(), entries.end(), [key](const Entry& e) { return e.key == key; });
    if (entry != entries.end()) entries.erase(entry);
}

}  // namespace Brask::Tezra::GameStates

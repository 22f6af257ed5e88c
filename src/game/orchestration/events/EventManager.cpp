/*
 * Delivers events to handlers that are filed by event type, in the order they were registered.
 * Registrations sit in one list per type, and a map from type to list position finds the right
 * list. A dispatch copies the list first, then calls the handlers of the exact type and, for
 * events derived from GameBaseEventArgs, those filed under that base. Handlers are removed either
 * by the key handed out on adding or by the identity of their owner and member. Nothing here takes
 * a lock.
 */
#include "game/orchestration/events/EventManager.h"

#include <algorithm>
#include <array>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::GameStates {

namespace {

// Types are told apart by the address of their TypeInfo throughout, so this has to be the same
// object that registration and dispatch compare against.
const Runtime::TypeInfo& BaseType() { return Runtime::TypeOf<GameBaseEventArgs>(); }

}  // namespace

std::shared_ptr<EventManager> EventManager::Instance() { return ServiceLocator<EventManager>::Service(); }

void EventManager::RegisterHandler(const Runtime::TypeInfo& eventType, EventHandler<GameBaseEventArgs> handler) {
    // Read before the handler is moved into the lambda below, which would leave nothing reliable
    // to ask.
    HandlerIdentity identity = handler.Identity();
    // Filed under eventType but marked as taking the base. The mark makes the dispatch pass a real
    // base pointer, which the cast from void needs; the address of a derived event need not be the
    // same.
    Add(eventType, {&BaseType(), identity, 0, [handler = std::move(handler)](const void* event) {
                        handler(*static_cast<const GameBaseEventArgs*>(event));
                    }});
}

void EventManager::SendEvent(const Runtime::TypeInfo& type, const void* event) {
    // Without a base pointer, handlers that take the base are skipped, unless the event type is
    // the base itself.
    DispatchEvent(type, event, nullptr, false);
}

// The handlers of a dispatch as they were when it began (a handler may add or remove handlers),
// each kept alive until the dispatch is over; a short list is held in place, without an
// allocation.
template <class Entry>
class EventManagerSnapshot {
public:
    explicit EventManagerSnapshot(const std::vector<Entry>& entries) : m_size(entries.size()) {
        // Eight entries still fit in place; a ninth sends the whole list to the vector, and the
        // array then stays empty.
        if (m_size <= kInPlace) {
            std::copy(entries.begin(), entries.end(), m_inPlace.begin());
        } else {
            m_spilled = entries;
        }
    }
    const Entry* begin() const noexcept { return m_size <= kInPlace ? m_inPlace.data() : m_spilled.data(); }
    const Entry* end() const noexcept { return begin() + m_size; }

private:
    static constexpr size_t kInPlace = 8;
    size_t m_size;
    std::array<Entry, kInPlace> m_inPlace;
    std::vector<Entry> m_spilled;
};

// When derivedFromBase is true, asBase must not be null, as it is passed on unchecked, and type
// must not be the base itself, or its handlers would run twice. An exception from a handler ends
// the dispatch and the remaining handlers are not called.
void EventManager::DispatchEvent(const Runtime::TypeInfo& type, const void* event, const GameBaseEventArgs* asBase,
                                 bool derivedFromBase) {
    if (const auto* list = FindList(type)) {
        // A handler removed by an earlier one in this loop is still called, and one added waits
        // for the next dispatch. The list pointer is not used after this copy, since registering a
        // new type can move the lists in memory.
        const EventManagerSnapshot<Entry> snapshot(*list);
        for (const Entry& entry : snapshot) {
            if (entry->handlerType == &type) {
                entry->call(event);
            } else if (entry->handlerType == &BaseType() && asBase != nullptr) {
                // A handler of the base takes a reference: an event that is
                // no GameBaseEventArgs passes it by.
                entry->call(asBase);
            }
        }
    }
    if (!derivedFromBase) return;
    if (const auto* list = FindList(BaseType())) {
        // Taken only after the typed handlers have run, so a base handler that one of them added
        // is already included.
        const EventManagerSnapshot<Entry> snapshot(*list);
        for (const Entry& entry : snapshot) {
            if (entry->handlerType != &BaseType()) throw Runtime::InvalidCastException();
            entry->call(asBase);
        }
    }
}

EventHandlerKey EventManager::AddHandler(const Runtime::TypeInfo& type, ErasedHandler handler) {
    // The key is the only way to remove this handler later, because it is filed with an empty
    // identity.
    const EventHandlerKey key = m_nextKey++;
    Add(type, {&type, {}, key, std::move(handler)});
    return key;
}

void EventManager::AddIdentifiedHandler(const Runtime::TypeInfo& type, const HandlerIdentity& identity,
                                        ErasedHandler handler) {
    Add(type, {&type, identity, 0, std::move(handler)});
}

void EventManager::RemoveHandlerOf(const Runtime::TypeInfo& type, EventHandlerKey key) {
    // Member handlers are filed with key 0, which no callable gets: a key
    // never handed out removes nothing.
    auto found = m_indexOfType.find(&type);
    if (found == m_indexOfType.end() || key == 0) return;
    auto& entries = m_registeredHandlers[found->second].entries;
    // Removes one entry and keeps the order of the rest.
    auto entry = std::find_if(entries.begin(), entries.end(), [key](const Entry& e) { return e->key == key; });
    if (entry != entries.end()) entries.erase(entry);
}

void EventManager::RemoveIdentifiedHandler(const Runtime::TypeInfo& type, const HandlerIdentity& identity) {
    auto found = m_indexOfType.find(&type);
    if (found == m_indexOfType.end() || identity.owner == nullptr) return;
    auto& entries = m_registeredHandlers[found->second].entries;
    // Takes out the first match only: a member registered twice needs two removals. Handlers added
    // through RegisterHandler also have key 0, so they can be removed here under the type they
    // were filed with.
    auto entry = std::find_if(entries.begin(), entries.end(),
                              [&identity](const Entry& e) { return e->key == 0 && e->identity == identity; });
    if (entry != entries.end()) entries.erase(entry);
}

void EventManager::ClearHandlersOf(const Runtime::TypeInfo& type) {
    Engine::Debug::LogWarning("Are you calling EventManage.ClearHandlers outside of a test? You probably shouldn't.'");
    // Empties the list but keeps its slot, so the positions stored for other types stay valid. A
    // type not seen before gains an empty list.
    ListOf(type).clear();
}

std::size_t EventManager::GetDebugInfoCount() const {
    std::size_t total = 0;
    for (const auto& list : m_registeredHandlers) total += list.entries.size();
    return total;
}

std::string EventManager::GetDebugInfoText() const {
    std::string text = "Total Count: " + std::to_string(GetDebugInfoCount()) + "\r\n";
    // Types appear in the order they were first used, including those whose lists are now empty,
    // with a count of 0.
    for (const auto& list : m_registeredHandlers)
        text += "\t" + list.type->Name() + " Count: " + std::to_string(list.entries.size()) + "\r\n";
    return text;
}

std::string EventManager::GetDebugInfoHtml() const {
    std::string html;
    for (const auto& list : m_registeredHandlers) {
        html += "<b>" + list.type->Name() + "</b> Count: " + std::to_string(list.entries.size()) + " <br>";
        for (const Entry& entry : list.entries) {
            // A callable has no owner the bus can name.
            const std::string owner =
                entry->identity.ownerType != nullptr ? entry->identity.ownerType->FullName() : "lambda";
            const std::string member =
                entry->identity.ownerType != nullptr ? std::string(entry->identity.memberName) : "Invoke";
            html += "&nbsp;&nbsp;&nbsp;&nbsp" + owner + "." + member + "<br>";
        }
    }
    return html;
}

std::vector<EventManager::Entry>& EventManager::ListOf(const Runtime::TypeInfo& type) {
    // The current size is the position the new list is about to take: the first type gets 0, the
    // next 1. The push must follow at once to keep map and vector in step. Positions are stored
    // because growth of the vector would invalidate pointers.
    auto [found, added] = m_indexOfType.try_emplace(&type, m_registeredHandlers.size());
    if (added) m_registeredHandlers.push_back({&type, {}});
    return m_registeredHandlers[found->second].entries;
}

// Unlike ListOf, this creates nothing, so sending an event without handlers leaves no empty list
// behind. The pointer holds only until a new type is added.
const std::vector<EventManager::Entry>* EventManager::FindList(const Runtime::TypeInfo& type) const {
    auto found = m_indexOfType.find(&type);
    return found == m_indexOfType.end() ? nullptr : &m_registeredHandlers[found->second].entries;
}

void EventManager::Add(const Runtime::TypeInfo& type, Registration registration) {
    // Entries are shared and const, so a snapshot copies pointers rather than handlers, and a
    // registration erased mid-dispatch lives on until the snapshot is gone.
    ListOf(type).push_back(std::make_shared<const Registration>(std::move(registration)));
}

}  // namespace Brask::Tezra::GameStates

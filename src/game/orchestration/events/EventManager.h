#pragma once
// The global event bus (see bootstrap/ports/gamestates/EventManager.h for
// what every user may rely on). It keeps one handler list per event type, in
// the order the types got their first handler; a list stays filed, possibly
// empty, for the rest of the application run.
//
// Send of an event of static type T walks a snapshot of T's list and calls
// each entry: a handler of T with the event, a GameBaseEventArgs handler
// filed under T by run-time type with the event seen as GameBaseEventArgs
// (null when it is none). When T is a proper subclass of GameBaseEventArgs,
// a snapshot of the GameBaseEventArgs list follows. An event is matched by
// the type it is sent as, never by its run-time class.
//
// Main thread only; nothing locks.

#include <cstddef>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "bootstrap/ports/gamestates/EventManager.h"

namespace Brask::Tezra::GameStates {

class EventManager final : public IEventManager {
public:
    using Interfaces = std::tuple<IEventManager>;

    using IEventManager::RegisterHandler;
    using IEventManager::RemoveHandler;

    // The application's bus: what the service locator holds for EventManager
    // (filled from the root container on first read); null without one.
    static std::shared_ptr<EventManager> Instance();

    // Files a GameBaseEventArgs handler under another event type (a sound
    // listener names the type in its configuration).
    void RegisterHandler(const Runtime::TypeInfo& eventType, EventHandler<GameBaseEventArgs> handler);

    // Empties T's list (it stays filed). For tests only; warns in the log.
    template <class T>
    void ClearHandlers() {
        ClearHandlersOf(Runtime::TypeOf<T>());
    }

    // Registrations over all lists.
    std::size_t GetDebugInfoCount() const;
    // "Total Count: n\r\n", then "\tType Count: n\r\n" per filed type.
    std::string GetDebugInfoText() const;
    // Per filed type "<b>Type</b> Count: n <br>", then one line per handler
    // naming its owner and member.
    std::string GetDebugInfoHtml() const;

protected:
    void SendEvent(const Runtime::TypeInfo& type, const void* event) override;
    EventHandlerKey AddHandler(const Runtime::TypeInfo& type, ErasedHandler handler) override;
    void RemoveHandlerOf(const Runtime::TypeInfo& type, EventHandlerKey key) override;
    void DispatchEvent(const Runtime::TypeInfo& type, const void* event, const GameBaseEventArgs* asBase,
                       bool derivedFromBase) override;
    void AddIdentifiedHandler(const Runtime::TypeInfo& type, const HandlerIdentity& identity,
                              ErasedHandler handler) override;
    void RemoveIdentifiedHandler(const Runtime::TypeInfo& type, const HandlerIdentity& identity) override;

private:
    struct Registration {
        // The event type the handler takes: the list's type, or
        // GameBaseEventArgs for one filed by run-time type.
        const Runtime::TypeInfo* handlerType;
        // Member handlers: owner and member; callables: their key.
        HandlerIdentity identity;
        EventHandlerKey key;
        ErasedHandler call;
    };
    using Entry = std::shared_ptr<const Registration>;
    struct HandlerList {
        const Runtime::TypeInfo* type;
        std::vector<Entry> entries;
    };

    std::vector<Entry>& ListOf(const Runtime::TypeInfo& type);
    const std::vector<Entry>* FindList(const Runtime::TypeInfo& type) const;
    void Add(const Runtime::TypeInfo& type, Registration registration);
    void ClearHandlersOf(const Runtime::TypeInfo& type);

    std::vector<HandlerList> m_registeredHandlers;
    std::unordered_map<const Runtime::TypeInfo*, std::size_t> m_indexOfType;
    EventHandlerKey m_nextKey = 1;
};

}  // namespace Brask::Tezra::GameStates

#pragma once
// The global event bus: typed, synchronous, one per application. Send calls
// every handler registered for the event's static type, in registration
// order, before it returns. Each Send walks a snapshot of the list, so a
// handler registered during a Send first hears the next one, and one removed
// during a Send may still be called by it. A handler that throws ends the
// Send; the error reaches the sender.
//
// RegisterHandler answers the key that RemoveHandler takes back; removing a
// key that is not registered does nothing.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "runtime/TypeRegistry.h"

namespace Brask::Tezra::GameStates {

using EventHandlerKey = uint64_t;

class IEventManager {
public:
    virtual ~IEventManager() = default;

    template <class T>
    void Send(const T& event) {
        SendEvent(Runtime::TypeOf<T>(), &event);
    }
    template <class T>
    EventHandlerKey RegisterHandler(std::function<void(const T&)> handler) {
        return AddHandler(Runtime::TypeOf<T>(),
                          [handler = std::move(handler)](const void* event) { handler(*static_cast<const T*>(event)); });
    }
    template <class T>
    void RemoveHandler(EventHandlerKey key) {
        RemoveHandlerOf(Runtime::TypeOf<T>(), key);
    }

protected:
    using ErasedHandler = std::function<void(const void*)>;
    virtual void SendEvent(const Runtime::TypeInfo& type, const void* event) = 0;
    virtual EventHandlerKey AddHandler(const Runtime::TypeInfo& type, ErasedHandler handler) = 0;
    virtual void RemoveHandlerOf(const Runtime::TypeInfo& type, EventHandlerKey key) = 0;
};

class EventManager final : public IEventManager {
public:
    using Interfaces = std::tuple<IEventManager>;

protected:
    void SendEvent(const Runtime::TypeInfo& type, const void* event) override;
    EventHandlerKey AddHandler(const Runtime::TypeInfo& type, ErasedHandler handler) override;
    void RemoveHandlerOf(const Runtime::TypeInfo& type, EventHandlerKey key) override;

private:
    struct Entry {
        EventHandlerKey key;
        std::shared_ptr<ErasedHandler> handler;
    };
    std::unordered_map<const Runtime::TypeInfo*, std::vector<Entry>> m_registeredHandlers;
    EventHandlerKey m_nextKey = 1;
};

}  // namespace Brask::Tezra::GameStates

/*
 * Provides an in-memory event bus that calls handlers synchronously, in the order they were
 * registered, and can report how many are left.
 */
#pragma once
// The event bus of the platform's tests.

#include <map>

#include "bootstrap/ports/gamestates/EventManager.h"

namespace PlatformTests {

namespace GameStates = Brask::Tezra::GameStates;

// A bus that files handlers by type and key.
class TestBus final : public GameStates::IEventManager {
public:
    size_t HandlerCount() const {
        size_t count = 0;
        for (const auto& [type, handlers] : m_handlers) count += handlers.size();
        return count;
    }

protected:
    void SendEvent(const Runtime::TypeInfo& type, const void* event) override {
        auto it = m_handlers.find(&type);
        if (it == m_handlers.end()) return;
        // Iterates over a copy, so a handler may add or remove handlers while an event is sent.
        // One removed during the send is still called for that event.
        auto snapshot = it->second;
        for (const auto& [key, handler] : snapshot) handler(event);
    }
    GameStates::EventHandlerKey AddHandler(const Runtime::TypeInfo& type, ErasedHandler handler) override {
        auto key = m_nextKey++;
        m_handlers[&type].emplace(key, std::move(handler));
        return key;
    }
    void RemoveHandlerOf(const Runtime::TypeInfo& type, GameStates::EventHandlerKey key) override {
        m_handlers[&type].erase(key);
    }

private:
    std::map<const Runtime::TypeInfo*, std::map<GameStates::EventHandlerKey, ErasedHandler>> m_handlers;
    // Counts across all event types, so a key is unique on the whole bus.
    GameStates::EventHandlerKey m_nextKey = 1;
};

}  // namespace PlatformTests

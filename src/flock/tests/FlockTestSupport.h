/*
 * Gives tests an in-memory event bus that calls the handlers directly, so the effects of an event
 * can be checked as soon as the send returns.
 */
#pragma once
// Small stand-ins the flock's tests share: a configuration provider holding a value and an event
// bus that calls its handlers in registration order.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"

namespace Brask::Tezra::Flock::Testing {

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

class TestBus final : public GameStates::IEventManager {
protected:
    void SendEvent(const Runtime::TypeInfo& type, const void* event) override {
        // The list is copied so that a handler may add or remove handlers while it runs. One
        // removed during a send still gets that event.
        const auto handlers = m_handlers[&type];
        for (const auto& entry : handlers) entry.second(event);
    }
    GameStates::EventHandlerKey AddHandler(const Runtime::TypeInfo& type, ErasedHandler handler) override {
        // Keys count up across all event types, starting at 1 and not 0, so a key belongs to one
        // registration.
        m_handlers[&type].emplace_back(++m_lastKey, std::move(handler));
        return m_lastKey;
    }
    void RemoveHandlerOf(const Runtime::TypeInfo& type, GameStates::EventHandlerKey key) override {
        auto& handlers = m_handlers[&type];
        std::erase_if(handlers, [key](const auto& entry) { return entry.first == key; });
    }

private:
    std::map<const Runtime::TypeInfo*, std::vector<std::pair<GameStates::EventHandlerKey, ErasedHandler>>> m_handlers;
    GameStates::EventHandlerKey m_lastKey = 0;
};

}  // namespace Brask::Tezra::Flock::Testing

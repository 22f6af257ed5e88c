#pragma once
// The event-bus handlers one level object registered, removed together (at the latest when the
// holder goes). The bus is the service locator's at registration; without one nothing registers.
//
// Main thread only.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"

namespace Brask::Tezra::Run {

class BusSubscriptions {
public:
    BusSubscriptions() = default;
    BusSubscriptions(const BusSubscriptions&) = delete;
    BusSubscriptions& operator=(const BusSubscriptions&) = delete;
    ~BusSubscriptions() { Clear(); }

    template <class T, class F>
    void Add(F handler) {
        std::shared_ptr<GameStates::IEventManager> bus = ::ServiceLocator<GameStates::IEventManager>::Service();
        if (!bus) return;
        GameStates::EventHandlerKey key = bus->RegisterHandler<T>(std::function<void(const T&)>(std::move(handler)));
        std::weak_ptr<GameStates::IEventManager> weak = bus;
        m_removals.push_back([weak, key] {
            if (auto held = weak.lock()) held->RemoveHandler<T>(key);
        });
    }

    void Clear() {
        std::vector<std::function<void()>> removals = std::move(m_removals);
        m_removals.clear();
        for (auto& remove : removals) remove();
    }

    // Sends on the service locator's bus, when there is one.
    template <class T>
    static void Send(const T& event) {
        if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service()) bus->Send(event);
    }

private:
    std::vector<std::function<void()>> m_removals;
};

}  // namespace Brask::Tezra::Run

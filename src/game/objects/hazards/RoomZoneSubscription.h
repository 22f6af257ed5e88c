#pragma once
// The room events a force zone follows: when its room's fundamentals are loaded the zone registers
// with that room; when the room is completed or reloaded the zone component destroys itself. The
// handler goes with the subscription (or Unsubscribe).
//
// Main thread only.

#include <functional>
#include <memory>

#include "bootstrap/ports/gamestates/EventManager.h"

namespace Engine {
class Component;
}

namespace Brask::Tezra::Run {

class IRoom;

class RoomZoneSubscription {
public:
    RoomZoneSubscription() = default;
    RoomZoneSubscription(const RoomZoneSubscription&) = delete;
    RoomZoneSubscription& operator=(const RoomZoneSubscription&) = delete;
    ~RoomZoneSubscription() { Unsubscribe(); }

    // On the bus of the service locator; nothing without one.
    void Subscribe(Engine::Component* zone, std::function<void(IRoom* room)> onFundamentalsLoaded);
    void Unsubscribe();

private:
    std::shared_ptr<GameStates::IEventManager> m_bus;
    GameStates::EventHandlerKey m_key = 0;
};

}  // namespace Brask::Tezra::Run

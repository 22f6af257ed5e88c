/*
 * Ties a zone component to the room events on the bus: a load event is passed to the zone's
 * callback, a completion or reload destroys the zone. A held m_bus means a handler is registered,
 * and Unsubscribe relies on that.
 */
#include "game/objects/hazards/RoomZoneSubscription.h"

#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/orchestration/events/GameEvents.h"

namespace Brask::Tezra::Run {

void RoomZoneSubscription::Subscribe(Engine::Component* zone, std::function<void(IRoom* room)> onFundamentalsLoaded) {
    // Keeps one registration at a time, since m_key can hold a single handler's key.
    Unsubscribe();
    m_bus = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!m_bus) return;
    // The handler holds a Ref, so an event that arrives after the zone has gone finds null and
    // does nothing.
    Engine::Ref<Engine::Component> owner = zone;
    m_key =
        m_bus->RegisterHandler<GameStates::GameRoomEventArgs>(std::function<void(const GameStates::GameRoomEventArgs&)>(
            [owner, onFundamentalsLoaded = std::move(onFundamentalsLoaded)](const GameStates::GameRoomEventArgs& args) {
                Engine::Component* self = owner.Get();
                if (self == nullptr) return;
                switch (args.EventType) {
                    case GameStates::GameRoomEventType::RoomFundamentalsLoaded:
                        onFundamentalsLoaded(args.Room);
                        break;
                    case GameStates::GameRoomEventType::RoomCompleted:
                    case GameStates::GameRoomEventType::RoomReloadRequested:
                        Engine::Object::Destroy(self);
                        break;
                    default:
                        break;
                }
            }));
}

void RoomZoneSubscription::Unsubscribe() {
    if (!m_bus) return;
    // Uses the bus kept from Subscribe, because m_key belongs to that one whatever the locator
    // returns now.
    m_bus->RemoveHandler<GameStates::GameRoomEventArgs>(m_key);
    m_bus = nullptr;
}

}  // namespace Brask::Tezra::Run

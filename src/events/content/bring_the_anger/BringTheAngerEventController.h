#pragma once
// The player's own count of popped pigs in every running bring-the-anger event: each finished run,
// won or lost, adds its popped pigs to each of them. The handler goes with the controller.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "bootstrap/ports/gamestates/EventManager.h"

namespace Brask::Tezra::GameServer::Common::Models::Events {
class Event;
}
namespace Brask::Tezra::GameStates {
struct RunFinishedEventArgs;
}
namespace Brask::Tezra::Events {
class EventController;
}

namespace Brask::Tezra::Events::BringTheAnger {

class BringTheAngerEventController final {
public:
    BringTheAngerEventController(std::shared_ptr<EventController> eventController,
                                 std::shared_ptr<GameStates::IEventManager> eventManager);
    ~BringTheAngerEventController();
    BringTheAngerEventController(const BringTheAngerEventController&) = delete;
    BringTheAngerEventController& operator=(const BringTheAngerEventController&) = delete;

    // Starts counting; a second call changes nothing.
    void Initialize();
    int64_t GetPigsPoppedForEvent(const GameServer::Common::Models::Events::Event& event);

private:
    void OnRunFinishedEventArgs(const GameStates::RunFinishedEventArgs& args);

    std::shared_ptr<EventController> m_eventController;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    bool m_registered = false;
    GameStates::EventHandlerKey m_handlerKey{};
};

}  // namespace Brask::Tezra::Events::BringTheAnger

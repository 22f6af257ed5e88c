#pragma once
// HeadphoneDetector: tells the game whether headphones are connected. It keeps no state of its
// own: Init announces them connected (a start-up announcement) and every notice from the device's
// native layer ("OnNativeHeadphoneEvent", called by name) announces them disconnected. The device
// is not asked, so IsPluggedIn answers true throughout.
//
// Main thread only.

#include <string>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/scene/Behaviour.h"

namespace Brask::Tezra::Audio {

class HeadphoneDetector final : public Engine::Behaviour {
public:
    HeadphoneDetector();

    // Keeps the bus (it must outlive the component) and sends HeadphoneJackEventArgs{true, true}.
    void Init(GameStates::IEventManager& eventManager);
    bool IsPluggedIn() const noexcept { return true; }
    // Sends HeadphoneJackEventArgs{false, false}; the message is not read. Nothing before Init.
    void OnNativeHeadphoneEvent(std::string message);

private:
    GameStates::IEventManager* m_eventManager = nullptr;
};

}  // namespace Brask::Tezra::Audio

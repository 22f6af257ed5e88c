#pragma once
// Speeds the level up to 2.5 times through the TimeManager and back, sending FastForwardEventArgs
// with the engine's time scale right after each switch (0 while a pause outranks it).
// Deactivation releases and announces on every call. The run owns one.
//
// Main thread only.

#include <memory>

#include "bootstrap/ports/gamestates/EventManager.h"

namespace Brask::Tezra::GameStates {

class FastForwardController {
public:
    static constexpr float kTimeScale = 2.5f;

    explicit FastForwardController(std::shared_ptr<IEventManager> eventManager)
        : m_eventManager(std::move(eventManager)) {}

    void ActivateFastForward();
    void DeactivateFastForward();
    bool IsActive() const noexcept { return m_isActive; }

private:
    std::shared_ptr<IEventManager> m_eventManager;
    bool m_isActive = false;
};

}  // namespace Brask::Tezra::GameStates

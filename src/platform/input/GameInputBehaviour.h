#pragma once
// The gamepad's scene component: one for the whole process, kept across scene loads. Each frame it
// steps the game input system over the engine's gamepad at the frame's game time, so that the
// pad's buttons reach the game as OnOutInputEvent messages on the event bus.
//
// Main thread only.

#include <memory>

#include "engine/scene/Behaviour.h"
#include "platform/input/GameInputSystem.h"

namespace Brask::Tezra::Platform::Input {

// The engine's gamepad as the game input system reads it; every button is up while no gamepad
// is connected. The power button is joystick button 12.
class EngineGamepadState final : public IGamepadState {
public:
    bool IsDown(PadButton button) const override;
};

class GameInputBehaviour final : public Engine::Behaviour {
public:
    // The one component: created with its object on the first call, answered by later calls.
    static GameInputBehaviour* Bootstrap();
    // The live component, if any.
    static GameInputBehaviour* Instance() { return s_instance; }

    GameInputSystem& System() { return *m_system; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline GameInputBehaviour* s_instance = nullptr;
    std::unique_ptr<GameInputSystem> m_system;
};

}  // namespace Brask::Tezra::Platform::Input

/*
 * Hosts the game input system in the scene and drives it once per frame. Bootstrap creates a
 * persistent object, Awake claims the shared instance slot and builds the system over the engine's
 * gamepad, and Update steps it with the engine's time. Only the component that holds the slot
 * steps its system, and OnDestroy frees the slot so that a later Bootstrap can create a new
 * component.
 */
#include "platform/input/GameInputBehaviour.h"

#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Input.h"

namespace Brask::Tezra::Platform::Input {

namespace {

Engine::GamepadButton EngineButton(PadButton button) {
    switch (button) {
        case PadButton::A:
            return Engine::GamepadButton::A;
        case PadButton::B:
            return Engine::GamepadButton::B;
        case PadButton::X:
            return Engine::GamepadButton::X;
        case PadButton::Y:
            return Engine::GamepadButton::Y;
        case PadButton::Start:
            return Engine::GamepadButton::Start;
        case PadButton::Select:
            return Engine::GamepadButton::Select;
        case PadButton::Right:
            return Engine::GamepadButton::DPadRight;
        case PadButton::Left:
            return Engine::GamepadButton::DPadLeft;
        case PadButton::Up:
            return Engine::GamepadButton::DPadUp;
        case PadButton::Down:
            return Engine::GamepadButton::DPadDown;
        case PadButton::Power:
            return Engine::GamepadButton::JoystickButton12;
    }
    // Reached only by a value outside the enum, since each enumerator returns from the switch.
    return Engine::GamepadButton::JoystickButton12;
}

}  // namespace

bool EngineGamepadState::IsDown(PadButton button) const {
    return Engine::Input::GetGamepadButton(EngineButton(button));
}

GameInputBehaviour* GameInputBehaviour::Bootstrap() {
    if (s_instance != nullptr) return s_instance;
    Engine::GameObject* object = Engine::GameObject::Create("GameInputSystem");
    Engine::Object::DontDestroyOnLoad(object);
    return object->AddComponent<GameInputBehaviour>();
}

void GameInputBehaviour::Awake() {
    // The first component keeps the slot. A second one still builds a system, but its Update
    // returns early, so button events are not sent twice.
    if (s_instance == nullptr) s_instance = this;
    m_system = std::make_unique<GameInputSystem>(std::make_shared<EngineGamepadState>());
}

void GameInputBehaviour::Update() {
    if (s_instance != this || !m_system) return;
    m_system->Update(Engine::Time::ScaledTime());
}

void GameInputBehaviour::OnDestroy() {
    // A duplicate that is destroyed must leave the live component's slot alone.
    if (s_instance == this) s_instance = nullptr;
}

}  // namespace Brask::Tezra::Platform::Input

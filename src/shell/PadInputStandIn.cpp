/*
 * A behaviour polls the engine's input state once a frame and turns fresh presses into events on
 * the bus. Two constant tables pair inputs with event types, so a new binding is a new row and the
 * row order is the sending order. The bus is looked up again in each frame that has a press, so
 * none is held between frames.
 */
#include "shell/PadInputStandIn.h"

#include <utility>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Input.h"
#include "ui/ports/shell/OutInput.h"

namespace Brask::Tezra::StartScreen {

// Each call makes another object with its own reader, so a second call would send every press
// twice.
StandInPadInput* StandInPadInput::Bootstrap() {
    Engine::GameObject* object = Engine::GameObject::Create("PadInput");
    Engine::Object::DontDestroyOnLoad(object);
    return object->AddComponent<StandInPadInput>();
}

void StandInPadInput::Update() {
    static constexpr std::pair<Engine::KeyCode, OutInputType> kKeys[] = {
        {Engine::KeyCode::UpArrow, OutInputType::InputPressUp},
        {Engine::KeyCode::DownArrow, OutInputType::InputPressDown},
        {Engine::KeyCode::LeftArrow, OutInputType::InputPressLeft},
        {Engine::KeyCode::RightArrow, OutInputType::InputPressRight},
    };
    static constexpr std::pair<Engine::GamepadButton, OutInputType> kButtons[] = {
        {Engine::GamepadButton::A, OutInputType::InputShortPressA},
        {Engine::GamepadButton::B, OutInputType::InputShortPressB},
    };
    std::shared_ptr<GameStates::IEventManager> events;
    auto send = [&events](OutInputType type) {
        if (!events) events = ::ServiceLocator<GameStates::IEventManager>::Service();
        if (events) events->Send(OnOutInputEvent::CreatePressEvent(type));
    };
    for (const auto& [key, type] : kKeys) {
        if (Engine::Input::GetKeyDown(key)) send(type);
    }
    // The arrow keys are already handled here, so they work without a gamepad.
    if (!Engine::Input::IsGamepadConnected()) return;
    for (const auto& [button, type] : kButtons) {
        if (Engine::Input::GetGamepadButtonDown(button)) send(type);
    }
}

}  // namespace Brask::Tezra::StartScreen

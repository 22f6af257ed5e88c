#pragma once
// The driver of the walk through a run's screens: presses through the engine's input only
// (pointer taps at a button's screen point through the camera that draws it, the remote's
// buttons), frame stepping with a limit, the popup stack and game state to compare after each
// step, and the error and exception lines logged while a step ran. Each step prints its route
// line ("tezra: walk, <screen>") so that a failure names it.
//
// Main thread only; the host owns the ScriptedInput and steps one frame in `frame`.

#include <cstdint>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bootstrap/commons/system/GameState.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "commons/system/ServiceLocator.h"
#include "engine/LogMessageReceived.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/ScriptedInput.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"

namespace ClientTests {

class RunWalkDriver {
public:
    // What a step leaves behind: the number of full-screen popups open and the top one's object
    // name, and the game state.
    struct Place {
        int32_t Popups = 0;
        std::string Top;
        Code::System::GameState State = Code::System::GameState::Launch;
        bool operator==(const Place&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Place& place) {
            return out << place.Popups << " popups (top " << (place.Top.empty() ? "none" : place.Top) << "), state "
                       << static_cast<int32_t>(place.State);
        }
    };

    RunWalkDriver(Engine::ScriptedInput& input, std::function<void()> frame)
        : m_input(input), m_frame(std::move(frame)) {
        m_log = Engine::LogMessageReceived::Subscribe([this](std::string_view message, std::string_view,
                                                             Engine::LogType type) {
            if (type == Engine::LogType::Error || type == Engine::LogType::Exception || type == Engine::LogType::Assert)
                m_errors.emplace_back(message);
        });
        m_input.GamepadConnected(Engine::ScriptedInput::NextFrame(), true);
    }

    // Starts a step: prints its route line and forgets the errors of the last one.
    void Route(const std::string& screen) {
        std::cout << "tezra: walk, " << screen << std::endl;
        m_step = screen;
        m_errors.clear();
    }
    const std::string& Step() const noexcept { return m_step; }

    // The error and exception lines logged since the step began.
    const std::vector<std::string>& Errors() const noexcept { return m_errors; }
    void ForgetErrors() { m_errors.clear(); }

    void Frames(int32_t count) {
        for (int32_t i = 0; i < count; ++i) m_frame();
    }
    // Steps frames until `done` holds (checked before each frame), at most `limit`; answers it.
    bool RunUntil(const std::function<bool()>& done, int32_t limit = 3000) {
        for (int32_t i = 0; i < limit; ++i) {
            if (done()) return true;
            m_frame();
        }
        return done();
    }

    // A tap on the object's screen point; false when it is not shown.
    bool Tap(Engine::GameObject* object) {
        Engine::Camera* camera = object != nullptr ? Engine::Camera::FindForLayer(object->Layer()) : nullptr;
        if (camera == nullptr || !object->ActiveInHierarchy()) return false;
        const Engine::Vector3 screen = camera->WorldToScreenPoint(object->Transform()->Position());
        const int32_t up = m_input.Tap(Engine::ScriptedInput::NextFrame(), {screen.x, screen.y});
        Frames(up - Engine::ScriptedInput::NextFrame() + 2);
        return true;
    }
    // The object of that template name under `root` (at any depth), or null.
    static Engine::GameObject* Named(Engine::GameObject* root, const std::string& name) {
        if (root == nullptr) return nullptr;
        if (root->Name() == name) return root;
        Engine::Transform* transform = root->Transform();
        for (int32_t i = 0; i < transform->ChildCount(); ++i)
            if (Engine::GameObject* found = Named(transform->GetChild(i)->GameObject(), name)) return found;
        return nullptr;
    }
    bool TapNamed(Engine::GameObject* root, const std::string& name) { return Tap(Named(root, name)); }

    // The remote's button pressed for one frame.
    void Press(Engine::GamepadButton button) {
        const int32_t next = Engine::ScriptedInput::NextFrame();
        m_input.GamepadButtonDown(next, button);
        m_input.GamepadButtonUp(next + 1, button);
        Frames(3);
    }

    // Whether the popup is open and its interaction layer lets input through.
    template <class Popup>
    static bool TakesInput(Popup* popup) {
        auto core = ::ServiceLocator<Brask::Tezra::UI::UICore>::Service();
        return popup != nullptr && popup->IsOpen() && popup->GetInteractionLayer() && core &&
               core->Coordinator()->IsInteractionAllowed(popup->GetInteractionLayer().get());
    }
    static bool Shown(const Brask::Tezra::UI::GUI::Button* button) {
        return button != nullptr && button->GameObject()->ActiveInHierarchy() && button->IsEnabled();
    }

    static Place Here() {
        Place place;
        auto core = ::ServiceLocator<Brask::Tezra::UI::UICore>::Service();
        if (Brask::Tezra::UI::IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr) {
            place.Popups = stack->Count();
            Brask::Tezra::UI::GUIFullscreenPopup* top = place.Popups > 0 ? stack->Peek() : nullptr;
            if (top != nullptr) place.Top = top->GameObject()->Name();
        }
        auto machine = ::ServiceLocator<Brask::Tezra::GameStates::IGameStateMachine>::Service();
        if (machine && machine->HasCurrentState()) place.State = machine->CurrentState();
        return place;
    }

private:
    Engine::ScriptedInput& m_input;
    std::function<void()> m_frame;
    Engine::LogMessageReceived::Subscription m_log;
    std::vector<std::string> m_errors;
    std::string m_step;
};

}  // namespace ClientTests

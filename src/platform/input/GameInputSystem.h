#pragma once
// Gamepad buttons turned into the game's button vocabulary (OutInputType),
// sent as OnOutInputEvent. Ten buttons go through a two-interaction action
// each ("Hold" then "Tap", 0.4 s): a tap reports on release, a hold at 0.4 s;
// the power button is polled with its own long-press threshold. The gamepad's
// state is read through IGamepadState once a frame; Update runs the actions,
// then the per-frame hold events and the power step. The process keeps one
// system (two would send every event twice).
//
// Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "ui/ports/shell/OutInput.h"

namespace Brask::Tezra::Platform::Input {

// The ten action buttons in the order their actions are processed, then the power button.
enum class PadButton : int32_t { A, B, X, Y, Start, Select, Right, Left, Up, Down, Power };
inline constexpr int32_t kActionButtonCount = 10;

class IGamepadState {
public:
    virtual ~IGamepadState() = default;
    // Whether the button is down in this frame (the power button is joystick button 12).
    virtual bool IsDown(PadButton button) const = 0;
};

enum class PadInteraction { Hold, Tap };

// One button's "Hold,Tap(duration=0.4)" action. Callbacks per press: on press started(Hold);
// released before 0.4 s: canceled(Hold), started(Tap), performed(Tap); still down at 0.4 s:
// performed(Hold), then canceled(Hold) on release. A button found down on the first step counts as
// just pressed.
class PadButtonAction {
public:
    static constexpr float kHoldTime = 0.4f;

    struct Callbacks {
        std::function<void(PadInteraction)> started;
        std::function<void(PadInteraction)> performed;
        std::function<void(PadInteraction)> canceled;
    };

    void SetCallbacks(Callbacks callbacks) { m_callbacks = std::move(callbacks); }
    void Step(bool down, float now);

private:
    enum class State { Idle, Pressed, Held };
    void Raise(const std::function<void(PadInteraction)>& callback, PadInteraction interaction) const {
        if (callback) callback(interaction);
    }

    Callbacks m_callbacks;
    State m_state = State::Idle;
    float m_pressTime = 0.0f;
};

class GameInputSystem {
public:
    using Sender = std::function<void(const StartScreen::OnOutInputEvent&)>;

    // `send` defaults to the event bus of the service locator (nothing is sent while there is none).
    explicit GameInputSystem(std::shared_ptr<IGamepadState> pad, Sender send = {});

    // The frame's step; `now` is the game time at the start of the frame.
    void Update(float now);
    void ResetPressState();

    float longPressThreshold = 2.5f;

private:
    void OnPress(PadButton button, PadInteraction interaction);
    void OnPerformed(PadButton button, PadInteraction interaction);
    void OnRelease(PadButton button);
    void PowerStep(float now);
    void Send(StartScreen::OutInputType type) const;

    std::shared_ptr<IGamepadState> m_pad;
    Sender m_send;
    std::array<PadButtonAction, kActionButtonCount> m_actions;
    std::array<bool, kActionButtonCount> m_hold{};
    bool m_powerWasDown = false;
    float pressStartTime = 0.0f;
    bool isPressing = false;
    bool longPressTriggered = false;
};

}  // namespace Brask::Tezra::Platform::Input

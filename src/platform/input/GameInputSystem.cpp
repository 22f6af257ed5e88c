/*
 * Polls the pad once per frame and turns button changes into outgoing press, hold and release
 * events. Each action button runs a small state machine whose callbacks send events and set a hold
 * flag; Update steps all the machines first, then sends the repeating hold events from those
 * flags, and last runs the separate power button logic. All times come from the caller's clock, so
 * holds mature only as that clock advances. Everything leaves through Send, which wraps the type
 * in an event for the configured sender.
 */
#include "platform/input/GameInputSystem.h"

#include <string>
#include <utility>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"

namespace Brask::Tezra::Platform::Input {

using StartScreen::OutInputType;

namespace {

// Indexed by PadButton value, so the order must match the enum. Power has no entry here or in
// kTypes and must not be used as an index into either.
constexpr const char* kNames[kActionButtonCount] = {"A",      "B",     "X",    "Y",  "Start",
                                                    "Select", "Right", "Left", "Up", "Down"};

// Per action button: short press, hold press (None where no hold event is sent), release, press start.
struct ButtonTypes {
    OutInputType shortPress;
    OutInputType holdPress;
    OutInputType release;
    OutInputType pressStart;
};
constexpr ButtonTypes kTypes[kActionButtonCount] = {
    {OutInputType::InputShortPressA, OutInputType::None, OutInputType::InputPressAUp, OutInputType::None},
    {OutInputType::InputShortPressB, OutInputType::None, OutInputType::InputPressBUp, OutInputType::None},
    {OutInputType::InputShortPressX, OutInputType::InputHoldPressX, OutInputType::InputPressXUp, OutInputType::None},
    {OutInputType::InputShortPressY, OutInputType::InputHoldPressY, OutInputType::InputPressYUp, OutInputType::None},
    {OutInputType::InputShortPressStart, OutInputType::None, OutInputType::InputPressStartUp, OutInputType::None},
    {OutInputType::InputShortPressSelect, OutInputType::InputHoldPressSelect, OutInputType::InputPressSelectUp,
     OutInputType::None},
    {OutInputType::InputShortPressRight, OutInputType::InputHoldPressRight, OutInputType::InputPressRightUp,
     OutInputType::InputPressRight},
    {OutInputType::InputShortPressLeft, OutInputType::InputHoldPressLeft, OutInputType::InputPressLeftUp,
     OutInputType::InputPressLeft},
    {OutInputType::InputShortPressUp, OutInputType::InputHoldPressUp, OutInputType::InputPressUpUp,
     OutInputType::InputPressUp},
    {OutInputType::InputShortPressDown, OutInputType::InputHoldPressDown, OutInputType::InputPressDownUp,
     OutInputType::InputPressDown},
};

size_t Index(PadButton button) { return static_cast<size_t>(button); }

void LogButton(PadButton button, const char* what) {
    Engine::Debug::LogWarning(std::string("[StagebindGameInput]:") + kNames[Index(button)] + what);
}

}  // namespace

// Takes at most one transition per call. Pressed at 10.0 and up at 10.3 gives a tap; still down at
// 10.5 gives a hold, and the later release raises only the cancel.
void PadButtonAction::Step(bool down, float now) {
    switch (m_state) {
        case State::Idle:
            if (!down) return;
            m_state = State::Pressed;
            m_pressTime = now;
            Raise(m_callbacks.started, PadInteraction::Hold);
            return;
        case State::Pressed:
            // The button state is tested before the time, so a hold needs a step that still sees
            // the button down. Pressed at 10.0 and already up at the next step, at 10.6, it counts
            // as a tap.
            if (down) {
                if (now - m_pressTime < kHoldTime) return;
                m_state = State::Held;
                Raise(m_callbacks.performed, PadInteraction::Hold);
                return;
            }
            m_state = State::Idle;
            // The cancel comes first, so for a tap the release event goes out before the short
            // press.
            Raise(m_callbacks.canceled, PadInteraction::Hold);
            Raise(m_callbacks.started, PadInteraction::Tap);
            Raise(m_callbacks.performed, PadInteraction::Tap);
            return;
        case State::Held:
            if (down) return;
            m_state = State::Idle;
            Raise(m_callbacks.canceled, PadInteraction::Hold);
            return;
    }
}

GameInputSystem::GameInputSystem(std::shared_ptr<IGamepadState> pad, Sender send)
    : m_pad(std::move(pad)), m_send(std::move(send)) {
    if (!m_send) {
        // The bus is looked up for each event, so one registered after construction is still
        // found.
        m_send = [](const StartScreen::OnOutInputEvent& event) {
            if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service()) events->Send(event);
        };
    }
    for (int32_t i = 0; i < kActionButtonCount; ++i) {
        const auto button = static_cast<PadButton>(i);
        // The callbacks capture this, so the system must stay at the address where it was built.
        // The cancel callback serves taps and holds alike, which gives each press one release.
        m_actions[static_cast<size_t>(i)].SetCallbacks(
            {[this, button](PadInteraction interaction) { OnPress(button, interaction); },
             [this, button](PadInteraction interaction) { OnPerformed(button, interaction); },
             [this, button](PadInteraction) { OnRelease(button); }});
    }
    // A power button already down belongs to no press of this system.
    m_powerWasDown = m_pad->IsDown(PadButton::Power);
}

void GameInputSystem::Update(float now) {
    // The actions run before the hold flags are read: a hold that matures in this frame sends its
    // first hold event now, and a button released in this frame sends none.
    for (int32_t i = 0; i < kActionButtonCount; ++i) {
        m_actions[static_cast<size_t>(i)].Step(m_pad->IsDown(static_cast<PadButton>(i)), now);
    }
    auto held = [this](PadButton button) { return m_hold[Index(button)]; };
    // Opposite directions exclude each other, with Right winning over Left and Up over Down, but
    // one horizontal and one vertical event can go out in the same frame.
    if (held(PadButton::Right)) {
        Send(OutInputType::InputHoldPressRight);
    } else if (held(PadButton::Left)) {
        Send(OutInputType::InputHoldPressLeft);
    }
    if (held(PadButton::Up)) {
        Send(OutInputType::InputHoldPressUp);
    } else if (held(PadButton::Down)) {
        Send(OutInputType::InputHoldPressDown);
    }
    if (held(PadButton::X)) Send(OutInputType::InputHoldPressX);
    if (held(PadButton::Y)) Send(OutInputType::InputHoldPressY);
    if (held(PadButton::Select)) Send(OutInputType::InputHoldPressSelect);
    PowerStep(now);
}

// Touches the power button only. After a reset in mid-press, the rest of that press sends nothing,
// not even its release, until the button goes down again.
void GameInputSystem::ResetPressState() {
    isPressing = false;
    longPressTriggered = false;
}

void GameInputSystem::OnPress(PadButton button, PadInteraction interaction) {
    // The tap's start is raised at release time, so only the hold's start marks the real press.
    if (interaction != PadInteraction::Hold) return;
    LogButton(button, " Press");
    const OutInputType start = kTypes[Index(button)].pressStart;
    if (start != OutInputType::None) Send(start);
}

void GameInputSystem::OnPerformed(PadButton button, PadInteraction interaction) {
    if (interaction == PadInteraction::Hold) {
        LogButton(button, " Hold Start");
        m_hold[Index(button)] = true;
        return;
    }
    Send(kTypes[Index(button)].shortPress);
}

void GameInputSystem::OnRelease(PadButton button) {
    const bool clicksWhenHeld = button == PadButton::A || button == PadButton::B || button == PadButton::Start;
    // A, B and Start send no repeating hold event; a long press on them still counts as a click,
    // sent here because no tap follows a hold. The flag must be read before it is cleared below.
    if (clicksWhenHeld && m_hold[Index(button)]) Send(kTypes[Index(button)].shortPress);
    m_hold[Index(button)] = false;
    LogButton(button, " Release");
    Send(kTypes[Index(button)].release);
}

// With the 2.5 threshold, down at 4.0 and up at 6.0 sends a short press and then the release.
// Still down at 6.5, it sends one hold event, and the release later comes alone.
void GameInputSystem::PowerStep(float now) {
    const bool down = m_pad->IsDown(PadButton::Power);
    const bool wentDown = down && !m_powerWasDown;
    const bool wentUp = !down && m_powerWasDown;
    m_powerWasDown = down;
    if (wentDown) {
        pressStartTime = now;
        isPressing = true;
        longPressTriggered = false;
    } else if (!isPressing) {
        // No press is being tracked, as when the button was already down at construction, so its
        // release is ignored.
        return;
    }
    if (down && now - pressStartTime >= longPressThreshold && !longPressTriggered) {
        longPressTriggered = true;
        Send(OutInputType::InputHoldPressPower);
    }
    if (isPressing && wentUp) {
        // The time is checked as well as the flag: if the threshold passed between two steps and
        // the button is already up, neither short nor hold press is sent, only the release.
        if (!longPressTriggered && now - pressStartTime < longPressThreshold) Send(OutInputType::InputShortPressPower);
        Send(OutInputType::InputPressPowerUp);
        isPressing = false;
        longPressTriggered = false;
    }
}

void GameInputSystem::Send(OutInputType type) const { m_send(StartScreen::OnOutInputEvent::CreatePressEvent(type)); }

}  // namespace Brask::Tezra::Platform::Input

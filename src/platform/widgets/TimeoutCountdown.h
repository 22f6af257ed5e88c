#pragma once
// A seconds countdown for popups that time out: the label shows the seconds left, white above the
// red threshold and red (pulsing every second) at or below it. Reaching exactly 0 raises OnTimeOut
// once; when nobody stops it, it goes on counting below 0. At most one second is counted per frame.
//
// Main thread only.

#include <cstdint>
#include <functional>

#include "engine/animation/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "runtime/Event.h"
#include "runtime/time/DateTime.h"

namespace Engine {
class GameObject;
namespace Widgets {
class Label;
}
}  // namespace Engine

namespace Brask::Tezra::Platform::Widgets {

class TimeoutCountdown : public Engine::Behaviour {
public:
    static constexpr const char* PulseTrigger = "Pulse";
    using Clock = std::function<Runtime::DateTime()>;

    // Stores the total and the red threshold, then enables (EnableTimer(currentTime)) or disables.
    void Init(bool enableTimer, int32_t totalTime, int32_t redFromTime, int32_t currentTime);
    // Starts at currentTime, or at the total for -1. Does not show a label hidden by DisableTimer.
    void EnableTimer(int32_t currentTime);
    // Stops and hides the label and the spinner.
    void DisableTimer();

    bool IsTimeOutReached() const noexcept { return m_isTimeOutReached; }
    // What a following popup needs to go on with the same countdown.
    bool IsTimerEnabled() const noexcept { return m_isTimerEnabled; }
    int32_t CurrentTime() const noexcept { return m_currentTime; }
    int32_t TotalTime() const noexcept { return m_totalTime; }
    int32_t RedFromTime() const noexcept { return m_redFromTime; }

    Runtime::Event<> OnTimeOut;

    void Configure(Engine::Widgets::Label* label, Engine::Animator* pulseAnimator, Engine::GameObject* spinner);
    // The local clock by default.
    void SetClock(Clock clock) { m_clock = std::move(clock); }

    void Update() override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_countdownLabel", s.m_countdownLabel);
        v("m_countdownPulseAnimator", s.m_countdownPulseAnimator);
        v("m_countdownSpinner", s.m_countdownSpinner);
    }

private:
    Runtime::DateTime Now() const;
    void ShowTime();

    Engine::Ref<Engine::Widgets::Label> m_countdownLabel;
    Engine::Ref<Engine::Animator> m_countdownPulseAnimator;
    Engine::Ref<Engine::GameObject> m_countdownSpinner;
    Clock m_clock;
    Runtime::DateTime m_lastTimerUpdate;
    int32_t m_currentTime = 0;
    int32_t m_totalTime = 0;
    int32_t m_redFromTime = 0;
    bool m_isTimerEnabled = false;
    bool m_isTimeOutReached = false;
};

}  // namespace Brask::Tezra::Platform::Widgets

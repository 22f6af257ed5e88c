/*
 * Counts whole seconds by comparing the current time with the time of the last count, and pushes
 * the result to a label, an animator and an event. Init or EnableTimer sets the starting state,
 * and Update then does the counting until DisableTimer clears the flag. The widget references are
 * checked at each use, so a missing one skips just its own effect.
 */
#include "platform/widgets/TimeoutCountdown.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Platform::Widgets {

namespace {

const Engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};
const Engine::Color Red{1.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

void TimeoutCountdown::Configure(Engine::Widgets::Label* label, Engine::Animator* pulseAnimator,
                                 Engine::GameObject* spinner) {
    m_countdownLabel = label;
    m_countdownPulseAnimator = pulseAnimator;
    m_countdownSpinner = spinner;
}

Runtime::DateTime TimeoutCountdown::Now() const { return m_clock ? m_clock() : Runtime::DateTime::Now(); }

void TimeoutCountdown::Init(bool enableTimer, int32_t totalTime, int32_t redFromTime, int32_t currentTime) {
    // The total and the threshold must be stored first, because EnableTimer reads both.
    m_totalTime = totalTime;
    m_redFromTime = redFromTime;
    if (enableTimer) {
        EnableTimer(currentTime);
    } else {
        DisableTimer();
    }
}

void TimeoutCountdown::EnableTimer(int32_t currentTime) {
    m_isTimerEnabled = true;
    m_lastTimerUpdate = Now();
    m_currentTime = currentTime == -1 ? m_totalTime : currentTime;
    ShowTime();
    // This is the one place that sets white; Update only ever turns the label red.
    if (auto* label = m_countdownLabel.Get()) label->SetColor(m_currentTime > m_redFromTime ? White : Red);
}

void TimeoutCountdown::DisableTimer() {
    // The current time is left alone, so CurrentTime() still gives the value at which the
    // countdown stopped.
    m_isTimerEnabled = false;
    if (auto* label = m_countdownLabel.Get()) label->GameObject()->SetActive(false);
    if (auto* spinner = m_countdownSpinner.Get()) spinner->SetActive(false);
}

void TimeoutCountdown::ShowTime() {
    if (auto* label = m_countdownLabel.Get()) label->SetText(std::to_string(m_currentTime));
}

void TimeoutCountdown::Update() {
    if (!m_isTimerEnabled) return;
    const Runtime::DateTime now = Now();
    if ((now - m_lastTimerUpdate).TotalSeconds() < 1.0) return;
    --m_currentTime;
    ShowTime();
    if (m_currentTime <= m_redFromTime) {
        if (auto* label = m_countdownLabel.Get()) label->SetColor(Red);
        if (auto* animator = m_countdownPulseAnimator.Get()) animator->SetTrigger(PulseTrigger);
    }
    // Set to now rather than advanced by one second, so a late frame does not cause a run of
    // catch-up counts.
    m_lastTimerUpdate = now;
    // Tests for equality, so the counts below 0 do not raise the event again. Raising comes last,
    // so a handler that restarts or stops the timer is not overwritten by the rest of this method.
    if (m_currentTime == 0) {
        m_isTimeOutReached = true;
        OnTimeOut.Raise();
    }
}

}  // namespace Brask::Tezra::Platform::Widgets

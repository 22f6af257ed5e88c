/*
 * Counts down by letting frame time eat a one-second fraction, and writes each new whole second to
 * the label if there is one. Init resets the whole state, and Tick works only while the running
 * flag it set still stands.
 */
#include "game/screens/out_of_birds/TimeoutCountdown.h"

#include <string>

#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "game/screens/out_of_birds/OutOfBirdsConfirmationData.h"

namespace Brask::Tezra::RunScreens {

void TimeoutCountdown::Init(bool enabled, int32_t totalSeconds, int32_t redFromSecond, int32_t currentSecond) {
    m_totalSeconds = totalSeconds;
    m_redFromSecond = redFromSecond;
    m_currentSecond = currentSecond < 0 ? totalSeconds : currentSecond;
    m_timeOutReached = false;
    m_fraction = 1.0f;
    m_running = enabled && m_currentSecond > 0;
    if (auto* label = m_label.Get()) label->GameObject()->SetActive(m_running);
    ShowSecond();
}

void TimeoutCountdown::DisableTimer() {
    m_running = false;
    if (auto* label = m_label.Get()) label->GameObject()->SetActive(false);
}

// The fraction is left out, so a countdown started from this data begins its current second anew.
void TimeoutCountdown::FillConfirmData(OutOfBirdsConfirmationData& data) const {
    data.UseCountdown = m_running;
    data.CountdownTotalSeconds = m_totalSeconds;
    data.CountdownRedFromSecond = m_redFromSecond;
    data.CountdownCurrentSecond = m_currentSecond;
}

void TimeoutCountdown::Update() { Tick(Engine::Time::UnscaledDeltaTime()); }

void TimeoutCountdown::Tick(float seconds) {
    if (!m_running) return;
    m_fraction -= seconds;
    // One long frame may cross several seconds: from 5 with a full fraction, a tick of 2.5 ends at
    // 3 with 0.5 left.
    while (m_running && m_fraction <= 0.0f) {
        m_fraction += 1.0f;
        --m_currentSecond;
        ShowSecond();
        if (m_currentSecond <= 0) {
            // Both flags change before the event, so its handlers already see the countdown as
            // ended.
            m_running = false;
            m_timeOutReached = true;
            m_onTimeOut.Raise();
        }
    }
}

void TimeoutCountdown::ShowSecond() {
    if (auto* label = m_label.Get()) label->SetText(std::to_string(m_currentSecond));
}

}  // namespace Brask::Tezra::RunScreens

#include "game/screens/out_of_birds/TimeoutCountdown.h"

#include <exception>
#include <string>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "game/screens/out_of_birds/ConfirmPopup.h"

namespace Brask::Tezra::RunScreens {

void TimeoutCountdown::Init(bool useCountdown, int32_t totalSeconds, int32_t redFromSecond, int32_t currentSecond) {
    m_totalSeconds = totalSeconds;
    m_redFromSecond = redFromSecond;
    m_currentSecond = currentSecond < 0 ? totalSeconds : currentSecond;
    m_elapsed = 0.0f;
    m_timeOutReached = false;
    m_running = useCountdown;
    GameObject()->SetActive(useCountdown);
    if (useCountdown) ShowSeconds();
}

void TimeoutCountdown::Update() {
    if (!m_running) return;
    if (m_currentSecond <= 0) {
        ReachTimeOut();
        return;
    }
    m_elapsed += Engine::Time::UnscaledDeltaTime();
    while (m_running && m_elapsed >= 1.0f) {
        m_elapsed -= 1.0f;
        --m_currentSecond;
        ShowSeconds();
        if (m_currentSecond <= 0) ReachTimeOut();
    }
}

void TimeoutCountdown::ShowSeconds() {
    Engine::Widgets::Label* label = m_timeLabel.Get();
    if (label == nullptr) return;
    if (!m_startColorKept) {
        m_startColor = label->Color();
        m_startColorKept = true;
    }
    label->SetText(std::to_string(m_currentSecond));
    label->SetColor(m_currentSecond <= m_redFromSecond ? m_redColor : m_startColor);
}

void TimeoutCountdown::ReachTimeOut() {
    m_running = false;
    m_timeOutReached = true;
    // A handler may add or clear handlers; walk a copy.
    const auto handlers = m_timeOutHandlers;
    for (const auto& handler : handlers) {
        try {
            if (handler) handler();
        } catch (const std::exception& error) {
            Engine::Debug::LogError(std::string("[TimeoutCountdown] A time-out handler failed: ") + error.what());
        }
    }
}

void TimeoutCountdown::FillConfirmData(OutOfBirdsConfirmationData& data) const {
    data.UseCountdown = m_running;
    data.CountdownTotalSeconds = m_totalSeconds;
    data.CountdownRedFromSecond = m_redFromSecond;
    data.CountdownCurrentSecond = m_currentSecond;
}

}  // namespace Brask::Tezra::RunScreens

/*
 * Compares the server time with an end time on each tick and fires a one-shot callback once that
 * time has passed. Start stores the target and subscribes, OnTick checks, and Stop ends the
 * subscription before the callback runs.
 */
#include "bootstrap/commons/helpers/CountDownTimer.h"

#include "bootstrap/commons/tick/ITicker.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "runtime/Exception.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Commons {

CountDownTimer::CountDownTimer(std::shared_ptr<Tick::ITimeTicker> timeTicker,
                               std::shared_ptr<ServerTime::IServerTime> serverTime, float tickFrequencyInSeconds)
    : m_timeTicker(std::move(timeTicker)),
      m_serverTime(std::move(serverTime)),
      m_tickFrequencyInSeconds(tickFrequencyInSeconds) {}

CountDownTimer::~CountDownTimer() = default;

void CountDownTimer::Start(Runtime::DateTime endTime, std::function<void()> onTimeExpired) {
    // Checked before any member changes, so a rejected Start leaves a running countdown as it was.
    if (!onTimeExpired) throw Runtime::ArgumentNullException("onTimeExpired");
    m_endTime = endTime;
    m_onTimeExpired = std::move(onTimeExpired);
    if (m_timeTicker->IsTicking()) return;
    m_tick = m_timeTicker->OnTick().Subscribe([this] { OnTick(); });
    m_timeTicker->StartTick(m_tickFrequencyInSeconds);
}

void CountDownTimer::Stop() {
    m_timeTicker->StopTick();
    m_tick.Disconnect();
    m_onTimeExpired = nullptr;
}

void CountDownTimer::OnTick() {
    // At exactly the end time the difference is 0 and the wait goes on; the first tick that sees a
    // later time fires.
    if ((m_endTime - m_serverTime->Now()).TotalSeconds() >= 0.0) return;
    // Stop first: the callback may start the timer again.
    std::function<void()> callback = std::move(m_onTimeExpired);
    // Stop clears m_onTimeExpired, which is why the callback was moved to a local before it.
    Stop();
    if (callback) callback();
}

}  // namespace Brask::Tezra::Commons

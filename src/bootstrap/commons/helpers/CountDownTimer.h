#pragma once
// Calls back once the server time has passed an end time, checked on every tick of a time ticker.
// Main thread only.

#include <functional>
#include <memory>

#include "runtime/Event.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Commons::Tick {
class ITimeTicker;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}

namespace Brask::Tezra::Commons {

class CountDownTimer {
public:
    CountDownTimer(std::shared_ptr<Tick::ITimeTicker> timeTicker, std::shared_ptr<ServerTime::IServerTime> serverTime,
                   float tickFrequencyInSeconds);
    ~CountDownTimer();

    // ArgumentNullException for a missing callback. Starts ticking unless the ticker already ticks;
    // a later Start replaces the end time and the callback.
    void Start(Runtime::DateTime endTime, std::function<void()> onTimeExpired);
    // Stops the ticker and forgets the callback.
    void Stop();

private:
    void OnTick();

    std::shared_ptr<Tick::ITimeTicker> m_timeTicker;
    std::shared_ptr<ServerTime::IServerTime> m_serverTime;
    float m_tickFrequencyInSeconds;
    Runtime::DateTime m_endTime;
    std::function<void()> m_onTimeExpired;
    Runtime::Connection m_tick;
};

}  // namespace Brask::Tezra::Commons

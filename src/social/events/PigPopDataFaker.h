#pragma once
// The bring-the-anger event's shared counter of pigs popped by all players. No server sends it:
// the faker runs a plausible total from the event's times and its pop target, so that the counter
// would reach the target at the goal time, and makes the rate shown flicker around the base rate.
//
// Its owner runs the two routines (DelayedFakeUpdate, CheckConnection) while a screen shows the
// counter and stops them afterwards. The routines hold the faker weakly: each ends at its next
// wake after the faker has gone, and neither keeps it alive.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/routines/Routine.h"
#include "runtime/time/DateTime.h"
#include "social/home/RealTimeDataTracker.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Commons::Stagebind {
class IRandom;
}

namespace Brask::Tezra::Social::Events {

class PigPopDataFaker final : public IRealTimeDataTracker<int64_t>,
                              public std::enable_shared_from_this<PigPopDataFaker> {
public:
    // Real-time seconds between two updates.
    static constexpr float DELAY_MIN = 0.3f;
    static constexpr float DELAY_MAX = 1.2f;
    // The rate shown, as a factor of the base rate.
    static constexpr double RATE_SCALE_MIN = 0.8;
    static constexpr double RATE_SCALE_MAX = 1.5;
    // Real-time seconds between two clock synchronisations.
    static constexpr float CONNECTION_RETRY_PERIOD = 5.0f;

    // A goal time at or before the event start gives no usable rate: the counter then stays at 0
    // (with a warning). A null random source uses the engine's.
    PigPopDataFaker(Runtime::DateTime eventStart, Runtime::DateTime popTargetTime, Runtime::DateTime eventEnd,
                    int64_t popsEndValue, std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                    std::shared_ptr<Commons::Stagebind::IRandom> random = nullptr);

    int64_t ScaleReferenceValue() const override { return m_scaleReferenceValue; }
    // The key is not used: there is one counter.
    int64_t GetCurrentValue(const std::string& key) const override;
    int64_t GetCurrentRate(const std::string& key) const override;
    bool IsConnected() const { return m_connected; }

    // Until the server clock reaches the event end: waits 1.2 down to 0.3 s of real time, then
    // (while the last synchronisation succeeded) sets the total from the time since the start and
    // the rate to 0.8 to 1.5 times the base rate, from the same draw. Requires the faker to be
    // owned by a shared_ptr (InvalidOperationException otherwise).
    Engine::Routine DelayedFakeUpdate();
    // Endless: asks the clock to synchronise, keeps whether that succeeded, waits 5 s of real time.
    Engine::Routine CheckConnection();

private:
    static Engine::Routine RunDelayedFakeUpdate(std::weak_ptr<PigPopDataFaker> faker);
    static Engine::Routine RunCheckConnection(std::weak_ptr<PigPopDataFaker> faker);
    std::weak_ptr<PigPopDataFaker> Owned();
    double SecondsSinceStart() const;

    Runtime::DateTime m_eventStart;
    Runtime::DateTime m_eventEnd;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverServerTime;
    std::shared_ptr<Commons::Stagebind::IRandom> m_random;
    double m_popRatePerSecond = 0.0;
    int64_t m_popsRunningTotal = 0;
    int64_t m_scaleReferenceValue = 0;
    bool m_connected = true;
};

}  // namespace Brask::Tezra::Social::Events

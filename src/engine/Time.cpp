#include "engine/Time.h"

#include "engine/detail/TimeState.h"
#include "runtime/Check.h"
#include "runtime/Exception.h"

#include <source_location>

namespace Engine {

namespace Detail {

namespace {

TimeState g_clock;

}  // namespace

TimeState& Clock() noexcept { return g_clock; }

void ResetClock() noexcept { g_clock = TimeState(); }

}  // namespace Detail

namespace {

// The clocks, for the Time function that calls (main thread only).
Detail::TimeState& Clock(const std::source_location& caller = std::source_location::current()) noexcept {
    TEZRA_CHECK_MAIN_THREAD_FOR(caller.function_name());
    (void)caller;
    return Detail::Clock();
}

}  // namespace

float Time::DeltaTime() noexcept {
    const Detail::TimeState& clock = Clock();
    return clock.inFixedStep ? clock.fixedDeltaTime : clock.deltaTime;
}

float Time::UnscaledDeltaTime() noexcept { return Clock().unscaledDeltaTime; }

float Time::ScaledTime() noexcept { return static_cast<float>(ScaledTimeAsDouble()); }

double Time::ScaledTimeAsDouble() noexcept {
    const Detail::TimeState& clock = Clock();
    return clock.inFixedStep ? clock.fixedTime : clock.scaledTime;
}

float Time::UnscaledTime() noexcept { return static_cast<float>(Clock().unscaledTime); }

double Time::UnscaledTimeAsDouble() noexcept { return Clock().unscaledTime; }

float Time::RealtimeSinceStartup() noexcept { return static_cast<float>(Clock().realtime); }

double Time::RealtimeSinceStartupAsDouble() noexcept { return Clock().realtime; }

float Time::TimeSinceLevelLoad() noexcept { return static_cast<float>(ScaledTimeAsDouble() - Clock().levelLoadTime); }

int32_t Time::FrameCount() noexcept { return Clock().frameCount; }

float Time::TimeScale() noexcept { return Clock().timeScale; }

void Time::SetTimeScale(float scale) {
    if (!(scale >= 0.0f && scale <= 100.0f)) {
        throw Runtime::ArgumentOutOfRangeException("scale",
                                                   "Time.timeScale is out of range. Needs to be between 0 and 100.");
    }
    Clock().timeScale = scale;
}

float Time::FixedDeltaTime() noexcept { return Clock().fixedDeltaTime; }

void Time::SetFixedDeltaTime(float seconds) {
    if (!(seconds > 0.0f)) {
        throw Runtime::ArgumentOutOfRangeException("seconds", "The fixed time step must be above 0.");
    }
    Clock().fixedDeltaTime = seconds;
}

float Time::FixedTime() noexcept { return static_cast<float>(Clock().fixedTime); }

double Time::FixedTimeAsDouble() noexcept { return Clock().fixedTime; }

float Time::MaximumDeltaTime() noexcept { return Clock().maximumDeltaTime; }

void Time::SetMaximumDeltaTime(float seconds) {
    if (!(seconds > 0.0f)) {
        throw Runtime::ArgumentOutOfRangeException("seconds", "The maximum frame time must be above 0.");
    }
    Clock().maximumDeltaTime = seconds;
}

bool Time::InFixedTimeStep() noexcept { return Clock().inFixedStep; }

}  // namespace Engine

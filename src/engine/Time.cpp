/*
 * Holds the one set of clocks and answers the Time queries from it. The public functions reach it
 * through the local Clock helper, which checks the calling thread first; Detail::Clock and
 * ResetClock hand out and reset the same state without that check. Nothing here advances a clock:
 * the functions read fields, and three setters validate and store settings.
 */
#include "engine/Time.h"

#include "engine/detail/TimeState.h"
#include "runtime/Check.h"
#include "runtime/Exception.h"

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
Detail::TimeState& Clock(const char* caller) noexcept {
    // The name is passed in because __PRETTY_FUNCTION__ used here would name this helper instead
    // of the Time function called.
    TEZRA_CHECK_MAIN_THREAD_FOR(caller);
    (void)caller;
    return Detail::Clock();
}

}  // namespace

float Time::DeltaTime() noexcept {
    const Detail::TimeState& clock = Clock(__PRETTY_FUNCTION__);
    return clock.inFixedStep ? clock.fixedDeltaTime : clock.deltaTime;
}

float Time::UnscaledDeltaTime() noexcept { return Clock(__PRETTY_FUNCTION__).unscaledDeltaTime; }

// Narrowing comes last. Around 100000 seconds neighbouring floats lie about 0.008 apart, so long
// runs need the double form for fine steps.
float Time::ScaledTime() noexcept { return static_cast<float>(ScaledTimeAsDouble()); }

double Time::ScaledTimeAsDouble() noexcept {
    const Detail::TimeState& clock = Clock(__PRETTY_FUNCTION__);
    return clock.inFixedStep ? clock.fixedTime : clock.scaledTime;
}

float Time::UnscaledTime() noexcept { return static_cast<float>(Clock(__PRETTY_FUNCTION__).unscaledTime); }

double Time::UnscaledTimeAsDouble() noexcept { return Clock(__PRETTY_FUNCTION__).unscaledTime; }

float Time::RealtimeSinceStartup() noexcept { return static_cast<float>(Clock(__PRETTY_FUNCTION__).realtime); }

double Time::RealtimeSinceStartupAsDouble() noexcept { return Clock(__PRETTY_FUNCTION__).realtime; }

float Time::TimeSinceLevelLoad() noexcept {
    // Subtracts in double and narrows only the difference, so a short time since the load stays
    // precise late in a long run.
    return static_cast<float>(ScaledTimeAsDouble() - Clock(__PRETTY_FUNCTION__).levelLoadTime);
}

int32_t Time::FrameCount() noexcept { return Clock(__PRETTY_FUNCTION__).frameCount; }

float Time::TimeScale() noexcept { return Clock(__PRETTY_FUNCTION__).timeScale; }

void Time::SetTimeScale(float scale) {
    // Written as a negated range test so that NaN, which fails both comparisons, is refused as
    // well. 0 is allowed and stops scaled time.
    if (!(scale >= 0.0f && scale <= 100.0f)) {
        throw Runtime::ArgumentOutOfRangeException("scale",
                                                   "Time.timeScale is out of range. Needs to be between 0 and 100.");
    }
    Clock(__PRETTY_FUNCTION__).timeScale = scale;
}

float Time::FixedDeltaTime() noexcept { return Clock(__PRETTY_FUNCTION__).fixedDeltaTime; }

void Time::SetFixedDeltaTime(float seconds) {
    // The negated form refuses NaN too.
    if (!(seconds > 0.0f)) {
        throw Runtime::ArgumentOutOfRangeException("seconds", "The fixed time step must be above 0.");
    }
    Clock(__PRETTY_FUNCTION__).fixedDeltaTime = seconds;
}

float Time::FixedTime() noexcept { return static_cast<float>(Clock(__PRETTY_FUNCTION__).fixedTime); }

double Time::FixedTimeAsDouble() noexcept { return Clock(__PRETTY_FUNCTION__).fixedTime; }

float Time::MaximumDeltaTime() noexcept { return Clock(__PRETTY_FUNCTION__).maximumDeltaTime; }

void Time::SetMaximumDeltaTime(float seconds) {
    if (!(seconds > 0.0f)) {
        throw Runtime::ArgumentOutOfRangeException("seconds", "The maximum frame time must be above 0.");
    }
    Clock(__PRETTY_FUNCTION__).maximumDeltaTime = seconds;
}

bool Time::InFixedTimeStep() noexcept { return Clock(__PRETTY_FUNCTION__).inFixedStep; }

}  // namespace Engine

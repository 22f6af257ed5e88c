#pragma once
// Time as the frame loop keeps it, in seconds. Everything advances only when
// EngineLoop::Step runs a frame, by the frame time it is given, so timing in
// tests is exact and needs no sleeping.
//
// - UnscaledDeltaTime: the frame time; UnscaledTime and RealtimeSinceStartup
//   add them up.
// - DeltaTime: the frame time, capped at MaximumDeltaTime, times TimeScale;
//   ScaledTime adds them up.
// - FixedUpdate runs once per FixedDeltaTime of scaled time; inside it
//   DeltaTime answers FixedDeltaTime and ScaledTime answers FixedTime.
// - FrameCount counts frames started; the first frame is 1.
//
// Threads: main thread only. Without an EngineLoop the values are those of a
// loop that has not run a frame.

#include <cstdint>

namespace Engine {

class Time {
public:
    static float DeltaTime() noexcept;
    static float UnscaledDeltaTime() noexcept;
    static float ScaledTime() noexcept;
    static double ScaledTimeAsDouble() noexcept;
    static float UnscaledTime() noexcept;
    static double UnscaledTimeAsDouble() noexcept;
    static float RealtimeSinceStartup() noexcept;
    static double RealtimeSinceStartupAsDouble() noexcept;
    // Scaled time since the last Single scene load.
    static float TimeSinceLevelLoad() noexcept;
    static int32_t FrameCount() noexcept;

    static float TimeScale() noexcept;
    // 0..100; anything else throws ArgumentOutOfRangeException.
    static void SetTimeScale(float scale);
    static float FixedDeltaTime() noexcept;
    // Above 0; anything else throws ArgumentOutOfRangeException.
    static void SetFixedDeltaTime(float seconds);
    static float FixedTime() noexcept;
    static double FixedTimeAsDouble() noexcept;
    static float MaximumDeltaTime() noexcept;
    // Above 0; anything else throws ArgumentOutOfRangeException.
    static void SetMaximumDeltaTime(float seconds);
    static bool InFixedTimeStep() noexcept;
};

}  // namespace Engine

#pragma once
// Internal: the clocks behind Time. One set per process, reset by each new
// EngineLoop and advanced only by its frames.

#include <cstdint>

namespace Engine::Detail {

struct TimeState {
    double scaledTime = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    double fixedTime = 0.0;
    double levelLoadTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 0.333333343f;
    int32_t frameCount = 0;
    bool inFixedStep = false;
};

TimeState& Clock() noexcept;
void ResetClock() noexcept;

// Summed frame times carry rounding (ten frames of 0.1 s add up to slightly
// less than 1 s); due times within this margin count as reached.
inline constexpr double kDueTolerance = 1e-9;

}  // namespace Engine::Detail

#pragma once
// The device's screen sleep timeout as the game sets it. Headless there is no
// screen to dim: the value is kept for whoever reads it (the host, tests).
//
// Main thread only.

#include <atomic>
#include <cstdint>

namespace Engine {

class SleepTimeout {
public:
    SleepTimeout() = delete;
    static constexpr int32_t NeverSleep = -1;
    static constexpr int32_t SystemSetting = -2;
};

class ScreenSleep {
public:
    ScreenSleep() = delete;

    // SleepTimeout::SystemSetting until set; a positive value is seconds.
    static int32_t SleepTimeout() noexcept { return Value().load(std::memory_order_relaxed); }
    static void SetSleepTimeout(int32_t value) noexcept { Value().store(value, std::memory_order_relaxed); }

private:
    static std::atomic<int32_t>& Value() noexcept {
        static std::atomic<int32_t> s_value{SleepTimeout::SystemSetting};
        return s_value;
    }
};

}  // namespace Engine

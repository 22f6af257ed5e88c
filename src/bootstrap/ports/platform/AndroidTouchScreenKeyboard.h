#pragma once
// The Android text keyboard plugin. Off Android there is no plugin to start:
// Init only records that start-up asked for it.
//
// Main thread only.

#include <atomic>

namespace Brask::Tezra::Platform {

class AndroidTouchScreenKeyboard {
public:
    AndroidTouchScreenKeyboard() = delete;

    static void Init() noexcept { Initialized().store(true, std::memory_order_relaxed); }
    static bool IsInitialized() noexcept { return Initialized().load(std::memory_order_relaxed); }

private:
    static std::atomic<bool>& Initialized() noexcept {
        static std::atomic<bool> s_initialized{false};
        return s_initialized;
    }
};

}  // namespace Brask::Tezra::Platform

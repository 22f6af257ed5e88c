#pragma once
// Screen: the size of the display in pixels and the part of it that is safe
// from notches and rounded corners, as the game reads them. Headless, the
// values are whatever the host or a test set; they start at 1920 x 1080 with
// the safe area covering the whole screen, 160 dots per inch and landscape left.
//
// Screen coordinates everywhere have their origin at the bottom-left corner,
// x to the right and y upwards, in pixels.
//
// Threads: main thread only.

#include <cstdint>

#include "engine/math/Rect.h"

namespace Engine {

// How the device is held; a headless screen starts in LandscapeLeft.
enum class ScreenOrientation : int32_t {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

class Screen {
public:
    static int32_t Width() noexcept;
    static int32_t Height() noexcept;
    // Both at least 1; anything else throws ArgumentOutOfRangeException. The
    // safe area follows when it covered the whole screen before, and is
    // clipped to the new screen otherwise.
    static void SetResolution(int32_t width, int32_t height);

    static Rect SafeArea() noexcept;
    // Clipped to the screen.
    static void SetSafeArea(Rect safeArea);

    static float Dpi() noexcept;
    static void SetDpi(float dpi) noexcept;

    static ScreenOrientation Orientation() noexcept;
    static void SetOrientation(ScreenOrientation orientation) noexcept;

    // How long the display stays on without input, in seconds, or one of the two settings below
    // (the device's own setting at start).
    static constexpr int32_t NeverSleep = -1;
    static constexpr int32_t SystemSetting = -2;
    static int32_t SleepTimeout() noexcept;
    static void SetSleepTimeout(int32_t timeout) noexcept;

    // Whether the game fills the display (a headless screen starts full screen).
    static bool FullScreen() noexcept;
    static void SetFullScreen(bool fullScreen) noexcept;
};

}  // namespace Engine

/*
 * Keeps the display settings in process-wide state that the static accessors read and write
 * directly. Only the resolution and the safe area depend on each other: both setters pass through
 * the same clipping, so the safe area stays within the current width and height. The other setters
 * store their value as given.
 */
#include "engine/ui/Screen.h"

#include <algorithm>

#include "runtime/Exception.h"

namespace Engine {

namespace {

struct ScreenState {
    int32_t width = 1920;
    int32_t height = 1080;
    Rect safeArea{0.0f, 0.0f, 1920.0f, 1080.0f};
    float dpi = 160.0f;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
};

// The state is built on first use, so a caller running during static initialisation still finds
// the defaults in place.
ScreenState& CurrentScreenState() {
    static ScreenState state;
    return state;
}

// Cuts each edge to the screen rather than moving the area. An area from x 100 to 1900 on a screen
// 1280 wide becomes 100 to 1280.
Rect ClipToScreen(Rect area, int32_t width, int32_t height) {
    float xMin = std::clamp(area.XMin(), 0.0f, static_cast<float>(width));
    float yMin = std::clamp(area.YMin(), 0.0f, static_cast<float>(height));
    // The lower bound is the clipped minimum, so the size can't turn negative: an area from x 2000
    // to 2100 on a screen 1920 wide collapses to zero width at 1920.
    float xMax = std::clamp(area.XMax(), xMin, static_cast<float>(width));
    float yMax = std::clamp(area.YMax(), yMin, static_cast<float>(height));
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

}  // namespace

int32_t Screen::Width() noexcept { return CurrentScreenState().width; }

int32_t Screen::Height() noexcept { return CurrentScreenState().height; }

void Screen::SetResolution(int32_t width, int32_t height) {
    if (width < 1) throw Runtime::ArgumentOutOfRangeException("width", "The screen must be at least one pixel wide.");
    if (height < 1) throw Runtime::ArgumentOutOfRangeException("height", "The screen must be at least one pixel high.");
    ScreenState& state = CurrentScreenState();
    // Must be worked out before width and height are overwritten, because it compares the safe
    // area with the old screen. Both arguments have been checked by now, so a throw leaves the
    // state unchanged.
    bool wholeScreen =
        state.safeArea == Rect(0.0f, 0.0f, static_cast<float>(state.width), static_cast<float>(state.height));
    state.width = width;
    state.height = height;
    state.safeArea = wholeScreen ? Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height))
                                 : ClipToScreen(state.safeArea, width, height);
}

Rect Screen::SafeArea() noexcept { return CurrentScreenState().safeArea; }

void Screen::SetSafeArea(Rect safeArea) {
    ScreenState& state = CurrentScreenState();
    state.safeArea = ClipToScreen(safeArea, state.width, state.height);
}

float Screen::Dpi() noexcept { return CurrentScreenState().dpi; }

void Screen::SetDpi(float dpi) noexcept { CurrentScreenState().dpi = dpi; }

ScreenOrientation Screen::Orientation() noexcept { return CurrentScreenState().orientation; }

void Screen::SetOrientation(ScreenOrientation orientation) noexcept { CurrentScreenState().orientation = orientation; }

namespace {
int32_t g_sleepTimeout = Screen::SystemSetting;
}

int32_t Screen::SleepTimeout() noexcept { return g_sleepTimeout; }

void Screen::SetSleepTimeout(int32_t timeout) noexcept { g_sleepTimeout = timeout; }

namespace {
bool g_fullScreen = true;
}

bool Screen::FullScreen() noexcept { return g_fullScreen; }

void Screen::SetFullScreen(bool fullScreen) noexcept { g_fullScreen = fullScreen; }

}  // namespace Engine

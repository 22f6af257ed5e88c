#pragma once
// What the run's HUD helpers use of the in-run screens' HUD animator: hiding
// the swap-bird panel and the pause button, and locking panels against being
// shown again. The in-run screens implement it.

#include <cstdint>

namespace Brask::Tezra::RunScreens {

class IHUDAnimator {
public:
    enum class Lock : int32_t { None = 0, SwapBirdPanel = 8192 };

    virtual ~IHUDAnimator() = default;
    virtual void SetSwapBirdPanelHidden(bool hidden, bool animate) = 0;
    virtual void SetPauseButtonHidden(bool hidden, bool animate) = 0;
    virtual void LockAnimation(Lock lock) = 0;
};

}  // namespace Brask::Tezra::RunScreens

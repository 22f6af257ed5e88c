#pragma once
// What the run's HUD helpers use of the in-run screens' HUD animator: hiding
// the swap-bird panel and the pause button, and locking panels against being
// shown again. The in-run screens' HUDAnimator (screens/hud/) implements it.

#include <cstdint>

namespace Brask::Tezra::RunScreens {

class IHUDAnimator {
public:
    // A set of HUD elements frozen where they are: a locked element ignores
    // show and hide requests until some party unlocks it.
    enum class Lock : int32_t {
        None = 0,
        CardPanel = 1,
        PauseButton = 2,
        FastForward = 4,
        ProgressPanel = 8,
        ScorePanel = 16,
        SpellReplace = 32,
        BossHealthBar = 64,
        PVPScoreMeter = 128,
        OpponentCardDeck = 256,
        ActionsPanel = 512,
        BracketOpponent = 1024,
        PigPopCounter = 2048,
        Timer = 4096,
        SwapBirdPanel = 8192,
        SpellPanel = 16384,
    };

    virtual ~IHUDAnimator() = default;
    virtual void SetSwapBirdPanelHidden(bool hidden, bool animate) = 0;
    virtual void SetPauseButtonHidden(bool hidden, bool animate) = 0;
    virtual void LockAnimation(Lock lock) = 0;
};

constexpr IHUDAnimator::Lock operator|(IHUDAnimator::Lock a, IHUDAnimator::Lock b) noexcept {
    return static_cast<IHUDAnimator::Lock>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

}  // namespace Brask::Tezra::RunScreens

#pragma once
// The tower-climb event screen as its presenter drives it. The view decides nothing: the
// presenter calls these operations and the view reports clicks and horizontal swipes through the
// handlers it was given. "The layer" is the interaction layer of the screen's popup.
//
// Main thread only. The tasks complete from tween and animation callbacks on the main thread; the
// routines are run by the caller. Chapter and tower indices are the chapters' order as given to
// SpawnTowers; a tower index out of range raises ArgumentOutOfRangeException.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/tween/Tween.h"
#include "rewards/core/IReward.h"
#include "runtime/tasks/Task.h"
#include "ui/core/UICoordinator.h"

namespace Engine {
class Transform;
}
namespace Brask::Tezra::PowerGrind::UI {
class IPowerGrindLevelPod;
}

namespace Brask::Tezra::Events::PowerGrind::UI {

class PowerGrindBirdStateLabelView;

class IPowerGrindView {
public:
    virtual ~IPowerGrindView() = default;

    // A horizontal drag of the towers past the swipe threshold; input to the towers is then off
    // until ToggleTowerScroll(true).
    virtual void SetOnSwipeLeft(std::function<void()> callback) = 0;
    virtual void SetOnSwipeRight(std::function<void()> callback) = 0;

    virtual void SetUpPlayButton(::Brask::Tezra::UI::ClickAsyncDelegate onClick,
                                 ::Brask::Tezra::UI::ClickDelegate onDisabledClick) = 0;
    virtual void SetUpCloseButton(::Brask::Tezra::UI::ClickAsyncDelegate callback) = 0;
    virtual void SetUpCollectButton(::Brask::Tezra::UI::ClickAsyncDelegate callback) = 0;
    virtual void SetUpInfoButton(::Brask::Tezra::UI::ClickAsyncDelegate callback) = 0;
    virtual void SetUpChapterArrowButtons(::Brask::Tezra::UI::ClickAsyncDelegate left,
                                          ::Brask::Tezra::UI::ClickAsyncDelegate right) = 0;
    virtual void SetUpBuildYourDeckButton(::Brask::Tezra::UI::ClickAsyncDelegate callback) = 0;

    // Completes when the popup's show completes.
    virtual Runtime::Task<void> ShowAsync() = 0;
    // Closes the popup with its closing tween; completes after it.
    virtual Runtime::Task<void> Close() = 0;

    // Animated, not instant.
    virtual void SetCollectButtonActive(bool isActive) = 0;
    virtual void SetCollectButtonGreen() = 0;
    virtual void SetCollectButtonEffectsActive(bool isActive) = 0;
    virtual void PlayCollectButtonAnimation() = 0;
    virtual int32_t GetRewardFlowRenderQueue() const = 0;

    // Centres the scroll view on pod `fromIndex` at once and, when the pods differ, scrolls to pod
    // `toIndex` over 1 s. A bad index is logged and nothing moves.
    virtual Runtime::Task<void> AnimateTowerToLevelPodAsync(int32_t selectedTowerIndex, int32_t fromIndex,
                                                            int32_t toIndex) = 0;
    // Scrolls the towers vertically to pod `index` over `duration` seconds (out-quart). A bad index
    // is logged and the task is complete at once.
    virtual Runtime::Task<void> AnimateTowerScrollAsync(int32_t selectedChapterIndex, int32_t index,
                                                        float duration) = 0;
    // Plays the lose animation; `onStashHidden` runs when the animation has hidden the stash. Ends
    // once the content animator's layer 0 has played its state past its end.
    virtual Engine::Routine PlayLoseScreenAnimation(std::function<void()> onStashHidden) = 0;
    virtual void SetCollectButtonToDefaultSprite() = 0;
    virtual void PlayBossEncounter() = 0;
    virtual std::shared_ptr<::Brask::Tezra::UI::UIInteractionLayer> Layer() const = 0;
    // The tower's GetPod(index); the pod lives as long as the screen.
    virtual ::Brask::Tezra::PowerGrind::UI::IPowerGrindLevelPod* GetLevelPod(int32_t selectedTowerIndex,
                                                                             int32_t index) = 0;
    virtual void HideScreenElements(bool hide) = 0;
    // Once per screen, one entry per chapter: each tower is the one template under "PowerGrind"
    // whose pod count is the chapter's floor count (none or several raise
    // InvalidOperationException, and the towers after it are not made), placed off screen.
    virtual void SpawnTowers(const std::vector<std::string>& birdIds, const std::vector<int32_t>& floorCounts,
                             int32_t selectedChapterIndex) = 0;
    // Fades the tower into focus at offset 0 (out of it elsewhere), runs its pig sequence and moves
    // it to `offsetFromCenter` tower spacings over the move duration / `divideDurationBy`; returns
    // the move tween.
    virtual Engine::Tweening::Tween AnimateTowerHorizontally(int32_t towerIndex, int32_t offsetFromCenter,
                                                             int32_t divideDurationBy) = 0;
    virtual void MoveTower(int32_t towerIndex, int32_t offsetFromCenter) = 0;
    // Instant.
    virtual void ToggleInteractionForArrows(bool enable) = 0;

    // The bird's avatar with its costume, without a cage.
    virtual void CreateAvatar(const std::string& birdId) = 0;
    virtual void InitAvatarOnTower(Engine::Transform* positionTransform) = 0;
    virtual void InitAvatarOffScreen() = 0;
    // The avatar's plain jump from `from` to `to`, without delay.
    virtual Engine::Routine MoveAvatarOnTowerPods(Engine::Transform* from, Engine::Transform* to) = 0;
    // The avatar jumps from its on-screen spot onto pod 0 of the tower.
    virtual Runtime::Task<void> MoveAvatarToTower(int32_t towerIndex) = 0;
    virtual Runtime::Task<void> MoveOffscreenAvatar() = 0;
    // The rule-breaking effects show after the jump exactly when `ruleBreakIsActive`.
    virtual Runtime::Task<void> MoveToScreenAvatar(bool ruleBreakIsActive) = 0;
    virtual void InitAvatarOnScreen(bool ruleBreakIsActive) = 0;

    // Replaces the grid of the chapter's total rewards; feather amounts end in "+".
    virtual void SetTotalRewards(const std::vector<Rewards::RewardPtr>& rewards) = 0;
    virtual void SetLevelReachedLabelText(const std::string& text) = 0;
    // Shows or hides the chapter arrows and locks each drag to its dominant axis while they show;
    // hiding them turns vertical scrolling on.
    virtual void ToggleTowerNavigationArrows(bool active) = 0;
    virtual void ToggleStartButtonGlow(bool glowEnabled) = 0;
    virtual void ToggleBuildYourDeckButtonGlow(bool glowEnabled) = 0;
    // Input of the towers' scroll view and its drag collider.
    virtual void ToggleTowerScroll(bool canScroll) = 0;
    // The scroll bounds become the tower's anchor height.
    virtual void RecalculateScrollBounds(int32_t towerIndex) = 0;
    virtual void SetBirdAnimation(int32_t animationHash) = 0;
    virtual void ToggleSpeechBubble(bool isOpening, bool hideInstantly) = 0;
    virtual void ToggleSpeechBubbleFlockPower(bool active) = 0;
    virtual void ToggleSpeechBubbleLabel(bool active) = 0;
    virtual void SetSpeechBubbleText(const std::string& text) = 0;
    virtual void SetSpeechBubbleFlockPowerText(const std::string& text) = 0;
    // Animated.
    virtual void ToggleStartButton(bool enabled) = 0;
    virtual void ZoomToTower() = 0;
    virtual void ZoomOutFromTower() = 0;
    virtual PowerGrindBirdStateLabelView* BirdStateLabelView() const = 0;
    // Seconds; read by the presenter for its first scroll.
    virtual float InitialScrollToBirdDuration() const = 0;
    virtual void TintBirdAvatar() = 0;
    virtual void ResetBirdAvatarTint() = 0;
};

}  // namespace Brask::Tezra::Events::PowerGrind::UI

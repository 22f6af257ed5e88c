#pragma once
// The reward track's widgets. A MilestoneRewardGroupWidget is one tier column: the tier label
// (MilestoneRewardTierWidget) and the free and premium rewards (MilestoneRewardWidget: a
// RewardWidget with a RewardWidgetStateController that shows the objects of the reward's state,
// plays its animation and tints the reward once when it becomes Claimed).
// MilestoneTierProgressBarWidget is the small bar of the tier in progress (points within the tier
// over its threshold, the target tier label); MilestoneProgressBarWidget the long fill bar that
// moves between two tier columns.
//
// The small bar's fill is a filled image; its whole-number value and maximum are kept by the
// widget (SliderValue, SliderMaximum).
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/math/Vector.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/RectTransform.h"
#include "runtime/Enum.h"
#include "season_pass/ui/RewardWidgets.h"

namespace Brask::Tezra::SeasonPass::Rewards::UI::Widgets {

enum class RewardWidgetState : int32_t {
    Undefined = 0,
    Locked = 1,
    Unlocking = 2,
    Unlocked = 3,
    MilestoneNotReached = 4,
    Claimable = 5,
    Claimed = 6,
};
TEZRA_ENUM(RewardWidgetState, Undefined, Locked, Unlocking, Unlocked, MilestoneNotReached, Claimable, Claimed)

// The objects shown in one state.
struct RewardWidgetStateComponents {
    RewardWidgetState MilestoneRewardState = RewardWidgetState::Undefined;
    std::vector<Engine::Ref<Engine::GameObject>> Components;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("MilestoneRewardState", s.MilestoneRewardState);
        v("Components", s.Components);
    }
};

}  // namespace Brask::Tezra::SeasonPass::Rewards::UI::Widgets

namespace Brask::Tezra::SeasonPass::Rewards::UI::Widgets::MilestoneRewards {

class RewardWidgetStateController : public Engine::Behaviour {
public:
    static constexpr const char* UNLOCKING_ANIMATION = "PadLock_Unlocking";
    static constexpr const char* UNLOCKED_ANIMATION = "PadLock_Unlocked";
    static constexpr const char* CLAIMED_ANIMATION = "Claimed";

    RewardWidgetStateController();

    // ArgumentOutOfRangeException for a value above Claimed; InvalidOperationException
    // "[RewardWidget] Could not find components for the <state>, have you registered it on
    // inspector?" for a state without an entry. A missing object of an entry is logged.
    void SetRewardState(RewardWidgetState state, RewardWidget& widget);
    RewardWidgetState CurrentState() const { return m_currentState; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_statesAnimator", s.m_statesAnimator);
        v("m_unlockVFX", s.m_unlockVFX);
        v("m_stateContainers", s.m_stateContainers);
    }

    Engine::Ref<Engine::Animator> m_statesAnimator;
    Engine::Ref<Engine::ParticleSystem> m_unlockVFX;
    std::vector<RewardWidgetStateComponents> m_stateContainers;

private:
    const RewardWidgetStateComponents& Entry(RewardWidgetState state) const;
    void Show(RewardWidgetState state, bool shown) const;
    // Animation events of the state animator.
    void PlayUnlockVFX();
    void PlayUnlockSound() {}

    RewardWidgetState m_currentState = RewardWidgetState::Undefined;
};

class MilestoneRewardWidget : public Engine::Behaviour {
public:
    void SetReward(const ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardQuantity& reward);
    void SetRewardState(RewardWidgetState state);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_rewardWidget", s.m_rewardWidget);
        v("m_rewardWidgetStateController", s.m_rewardWidgetStateController);
    }

    Engine::Ref<RewardWidget> m_rewardWidget;
    Engine::Ref<RewardWidgetStateController> m_rewardWidgetStateController;
};

class MilestoneRewardTierWidget : public Engine::Behaviour {
public:
    void SetMilestoneAsNotReached(const std::string& text);
    // Animated (unlocking) only when `lastToAnimate` and the reached container is not shown yet.
    void SetMilestoneAsReached(const std::string& text, bool lastToAnimate);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("unlockingStateName", s.unlockingStateName);
        v("unlockedStateName", s.unlockedStateName);
        v("normalTierStateName", s.normalTierStateName);
        v("m_MilestoneTierAnimator", s.m_MilestoneTierAnimator);
        v("m_milestoneNotReachedContainer", s.m_milestoneNotReachedContainer);
        v("m_milestoneNotReachedLabel", s.m_milestoneNotReachedLabel);
        v("m_milestoneReachedContainer", s.m_milestoneReachedContainer);
        v("m_milestoneReachedLabel", s.m_milestoneReachedLabel);
        v("lastMilestoneScale", s.lastMilestoneScale);
    }

    std::string unlockingStateName = "RewardTierUnlock";
    std::string unlockedStateName = "RewardTierUnlocked";
    std::string normalTierStateName = "RewardTierNormal";
    Engine::Ref<Engine::Animator> m_MilestoneTierAnimator;
    Engine::Ref<Engine::GameObject> m_milestoneNotReachedContainer;
    Engine::Ref<Engine::UI::Text> m_milestoneNotReachedLabel;
    Engine::Ref<Engine::GameObject> m_milestoneReachedContainer;
    Engine::Ref<Engine::UI::Text> m_milestoneReachedLabel;
    Engine::Vector3 lastMilestoneScale{1.0f, 1.0f, 1.0f};

private:
    void Play(const std::string& state) const;
};

class MilestoneRewardGroupWidget : public Engine::Behaviour {
public:
    using RewardQuantity = ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardQuantity;

    void SetMilestone(int32_t milestone, bool hasReachedMilestone, bool lastToAnimate);
    void SetFreeTrackReward(const RewardQuantity& reward, RewardWidgetState state);
    void SetPaidTrackReward(const RewardQuantity& reward, RewardWidgetState state);
    void SetFreeTrackRewardState(RewardWidgetState state);
    void SetPaidTrackRewardState(RewardWidgetState state);
    void SetLastMilestoneScale();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_milestoneRewardTierWidget", s.m_milestoneRewardTierWidget);
        v("m_freeTrackRewardWidget", s.m_freeTrackRewardWidget);
        v("m_paidTrackRewardWidget", s.m_paidTrackRewardWidget);
    }

    Engine::Ref<MilestoneRewardTierWidget> m_milestoneRewardTierWidget;
    Engine::Ref<MilestoneRewardWidget> m_freeTrackRewardWidget;
    Engine::Ref<MilestoneRewardWidget> m_paidTrackRewardWidget;
};

class MilestoneTierProgressBarWidget : public Engine::Behaviour {
public:
    // Thresholds per tier (0-based), the season's points and the milestone index (tiers reached).
    void Refresh(std::vector<int32_t> tiersThresholds, int32_t seasonCurrentPoints, int32_t currentMilestoneIndex);
    int32_t CurrentPoints() const { return m_currentPoints; }
    void SetCurrentPoints(int32_t points);
    int32_t SliderValue() const { return m_sliderValue; }
    int32_t SliderMaximum() const { return m_sliderMaximum; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("progressBar", s.progressBar);
        v("progressBarLabel", s.progressBarLabel);
        v("targetTierLabel", s.targetTierLabel);
    }

    Engine::Ref<Engine::UI::Image> progressBar;
    Engine::Ref<Engine::UI::Text> progressBarLabel;
    Engine::Ref<MilestoneRewardTierWidget> targetTierLabel;

private:
    void UpdateProgress();
    void SetSlider(int32_t value, int32_t maximum);
    void SetTargetTierText(int32_t pointsInTier);
    void ShowSeasonEnd();
    Engine::Routine PlayMilestoneAnimation(int32_t index);

    std::vector<int32_t> m_milestoneValues;
    int32_t m_currentPoints = 0;
    int32_t m_currentMilestoneIndex = 0;
    int32_t m_currentProgressedThreshold = 0;
    bool m_AnimPlayedOnce = false;
    int32_t m_sliderValue = 0;
    int32_t m_sliderMaximum = 0;
};

class MilestoneProgressBarWidget : public Engine::Behaviour {
public:
    static constexpr float NO_END_CHEST_OFFSET = -115.0f;

    void UpdateSize(bool isEndChestEnabled);
    // After this frame's end: the fill moves to the mini bar's share of the way between the two
    // columns' x positions.
    void SetProgressAtMilestone(Engine::UI::RectTransform* currentMilestoneRect,
                                Engine::UI::RectTransform* nextMilestoneRect,
                                MilestoneTierProgressBarWidget* miniProgressBar);
    float TargetWidth() const { return m_targetWidth; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("rectTransform", s.rectTransform);
        v("fillDuration", s.fillDuration);
        v("fillDelay", s.fillDelay);
        v("fillEase", s.fillEase);
        v("rewardsProgressFill", s.rewardsProgressFill);
        v("initialPos", s.initialPos);
    }

    Engine::Ref<Engine::UI::RectTransform> rectTransform;
    float fillDuration = 0.5f;
    float fillDelay = 1.0f;
    Engine::Tweening::Ease fillEase = Engine::Tweening::Ease::Linear;
    Engine::Ref<Engine::UI::RectTransform> rewardsProgressFill;
    // Where the fill starts, before the first milestone.
    Engine::Ref<Engine::UI::RectTransform> initialPos;

private:
    Engine::Routine MoveAfterFrame(Engine::Ref<Engine::UI::RectTransform> current,
                                   Engine::Ref<Engine::UI::RectTransform> next,
                                   Engine::Ref<MilestoneTierProgressBarWidget> miniProgressBar);
    void AnimateFill(float target);

    float m_targetWidth = 0.0f;
    Engine::Tweening::Tween m_fillTween;
};

// Registers the track's scene components under "SeasonPass.<name>".
void RegisterMilestoneWidgetSceneComponents();

}  // namespace Brask::Tezra::SeasonPass::Rewards::UI::Widgets::MilestoneRewards

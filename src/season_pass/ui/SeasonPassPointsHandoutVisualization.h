#pragma once
// The hand-out screen's view of a season-points reward: the tier the player is on, its bar and
// "points/threshold" text, and a count-up of the reward's points that completes tier after tier
// (animator triggers "HasTierCompleted", then "HasMoreAmount", then the next tier counted from 0).
// A tap shows the final state at once and waits for a second tap; a tap after the count has ended
// ends the visualization. The count-up sends SeasonPassPointsProgressBarAudioEventArgs (true when
// it starts moving, false when it ends) and SeasonPassPointsTierAudioEventArgs for each completed
// tier on the event bus.
//
// A tier threshold of 0 shows a full bar. The tap is read every frame.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/widgets/Label.h"
#include "rewards/ui/handout/RewardHandoutVisualizations.h"
#include "ui/components/AnimatedProgressBar.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::SeasonPass {

class SeasonPassPointsProgressBarAudioEventArgs {
public:
    explicit SeasonPassPointsProgressBarAudioEventArgs(bool isProgressBarRunning) : m_running(isProgressBarRunning) {}
    bool IsProgressBarRunning() const noexcept { return m_running; }

private:
    bool m_running;
};

class SeasonPassPointsTierAudioEventArgs {
public:
    explicit SeasonPassPointsTierAudioEventArgs(bool isUpgraded) : m_upgraded(isUpgraded) {}
    bool IsUpgraded() const noexcept { return m_upgraded; }

private:
    bool m_upgraded;
};

}  // namespace Brask::Tezra::SeasonPass

namespace Brask::Tezra::SeasonPass {
class SeasonPassPointsReward;
}

namespace Brask::Tezra::SeasonPass::Rewards::UI {

class SeasonPassPointsHandoutVisualization : public ::Brask::Tezra::Rewards::UI::GUIRewardVisualization {
public:
    void SetFastForward(bool value) override { m_fastForward = value; }
    void Initialize(::Brask::Tezra::UI::UIInteractionLayer* layer, ::Brask::Tezra::Rewards::RewardPtr reward,
                    int32_t renderQueue) override;
    Engine::Routine Visualize() override;

    // The tier shown (0-based) and whether the count has ended or was cut short.
    int32_t CurrentTier() const { return m_currentTier; }
    bool AnimationFinished() const { return m_animationFinished; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("descriptionLabel", s.descriptionLabel);
        v("descriptionCompletedLabel", s.descriptionCompletedLabel);
        v("rewardContainer", s.rewardContainer);
        v("progressContainer", s.progressContainer);
        v("m_tierNumber", s.m_tierNumber);
        v("m_tierClearedNumber", s.m_tierClearedNumber);
        v("m_progressText", s.m_progressText);
        v("m_animator", s.m_animator);
        v("m_animatedProgressBar", s.m_animatedProgressBar);
        v("m_counterAnimationDuration", s.m_counterAnimationDuration);
        v("m_delayCounter", s.m_delayCounter);
        v("m_waitCurrentTierAnimation", s.m_waitCurrentTierAnimation);
        v("m_waitReturnAnimation", s.m_waitReturnAnimation);
    }

    Engine::Ref<Engine::Widgets::Label> descriptionLabel;
    Engine::Ref<Engine::Widgets::Label> descriptionCompletedLabel;
    Engine::Ref<Engine::GameObject> rewardContainer;
    Engine::Ref<Engine::GameObject> progressContainer;
    Engine::Ref<Engine::Widgets::Label> m_tierNumber;
    Engine::Ref<Engine::Widgets::Label> m_tierClearedNumber;
    Engine::Ref<Engine::Widgets::Label> m_progressText;
    Engine::Ref<Engine::Animator> m_animator;
    Engine::Ref<::Brask::Tezra::UI::Components::AnimatedProgressBar> m_animatedProgressBar;
    float m_counterAnimationDuration = 0.0f;
    float m_delayCounter = 0.0f;
    float m_waitCurrentTierAnimation = 1.0f;
    float m_waitReturnAnimation = 2.0f;

private:
    bool HasReachedEndReward() const;
    int32_t Threshold(int32_t position) const;
    int32_t GetPointsOnTier(int64_t points) const;
    int32_t GetFinalAnimationTier() const;
    void SetDescription();
    void SetTierText();
    void SetProgressText(int32_t current, int32_t max);
    void ShowProgressBar();
    void SetAnimationValues(int32_t amount, int32_t start);
    void DoProgressBarAnimation(float delay);
    void OnFinishedProgressBarAnimation();
    void ShowResult();
    void Trigger(const char* name, bool set);
    template <class T>
    void Send(const T& message);
    Engine::Routine ExecuteAnimation();
    Engine::Routine DisplayNextTierAnimation();

    std::shared_ptr<SeasonPass::SeasonPassPointsReward> m_reward;
    std::map<int32_t, int32_t> m_nextTiersValues;
    int32_t m_currentTier = 0;
    int32_t m_maxValue = 0;
    int32_t m_currentValue = 0;
    int32_t m_targetValue = 0;
    int32_t m_remainingAmount = 0;
    bool m_hasUnlockedTier = false;
    bool m_hasCounterAnimation = false;
    bool m_animationFinished = false;
    bool m_animationKilled = false;
    bool m_fastForward = false;
    Engine::Tweening::Tween m_tweener;
    Engine::Coroutine m_sequence;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
};

}  // namespace Brask::Tezra::SeasonPass::Rewards::UI

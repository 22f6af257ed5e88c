/*
 * Counts a season-points reward into the player's tiers, with a coroutine for the pauses and a
 * tween for the moving numbers. Initialize loads the reward and works out the first count, and
 * Visualize then runs ExecuteAnimation and watches for taps. When a tween ends, its completion
 * callback moves the shared tier state on and prepares the next count, which the coroutine starts
 * after its pauses. ShowResult skips that state and computes the end picture from the reward
 * alone. Initialize has to run before Visualize, since it resets the flags both routines read.
 */
#include "season_pass/ui/SeasonPassPointsHandoutVisualization.h"

#include <string>
#include <utility>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "rewards/ports/season_pass/SeasonPassRewardFactories.h"

namespace Brask::Tezra::SeasonPass::Rewards::UI {

namespace {

// These strings are looked up by the animator, so they have to match its trigger parameters
// exactly.
constexpr const char* HAS_MORE_AMOUNT = "HasMoreAmount";
constexpr const char* HAS_TIER_COMPLETED = "HasTierCompleted";
constexpr const char* RESET = "Reset";

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* target = object.Get()) target->SetActive(active);
}

void SetLabel(const Engine::Ref<Engine::Widgets::Label>& label, std::string text) {
    if (Engine::Widgets::Label* target = label.Get()) target->SetText(std::move(text));
}

}  // namespace

// The message is dropped when Initialize found no event manager, so the animation runs without its
// audio events.
template <class T>
void SeasonPassPointsHandoutVisualization::Send(const T& message) {
    if (m_eventManager) m_eventManager->Send(message);
}

void SeasonPassPointsHandoutVisualization::Trigger(const char* name, bool set) {
    Engine::Animator* animator = m_animator.Get();
    if (!animator) return;
    if (set) animator->SetTrigger(name);
    else animator->ResetTrigger(name);
}

// Tiers are 0-based, so with two thresholds a current tier of 2 means both are completed. An empty
// map, also used for a missing reward, counts as the end.
bool SeasonPassPointsHandoutVisualization::HasReachedEndReward() const {
    return m_nextTiersValues.empty() || m_currentTier == static_cast<int32_t>(m_nextTiersValues.size());
}

// Uses find, since inserting a missing position would change the map's size and with it the end
// check.
int32_t SeasonPassPointsHandoutVisualization::Threshold(int32_t position) const {
    auto found = m_nextTiersValues.find(position);
    return found == m_nextTiersValues.end() ? 0 : found->second;
}

// Takes off each threshold the points cover, in tier order. With thresholds 100 and 200, 250
// points leave 150, which does not cover 200, so the result is 150. Exactly 100 points give 0 on
// the next tier.
int32_t SeasonPassPointsHandoutVisualization::GetPointsOnTier(int64_t points) const {
    for (const auto& [position, threshold] : m_nextTiersValues) {
        if (points - threshold < 0) break;
        points -= threshold;
    }
    return static_cast<int32_t>(points);
}

// Counts the tiers the total reaches into, then turns the count into a 0-based tier. With
// thresholds 100 and 200, a total of 250 drops to 150 and then -50, so i is 2 and the tier is 1. A
// total of 0 leaves i at 0, and the last line keeps that from becoming -1.
int32_t SeasonPassPointsHandoutVisualization::GetFinalAnimationTier() const {
    int64_t total = int64_t{m_reward->Amount()} + m_reward->CurrentSeasonPoints();
    int32_t i = 0;
    while (i < static_cast<int32_t>(m_nextTiersValues.size()) && total > 0) {
        total -= Threshold(i);
        ++i;
    }
    return i < 2 ? 0 : i - 1;
}

void SeasonPassPointsHandoutVisualization::Initialize(::Brask::Tezra::UI::UIInteractionLayer*,
                                                      ::Brask::Tezra::Rewards::RewardPtr reward, int32_t) {
    m_fastForward = false;
    m_animationFinished = false;
    m_animationKilled = false;
    m_hasUnlockedTier = false;
    m_hasCounterAnimation = false;
    // A reward of another type becomes null here. It then gets tier 0 and no thresholds, so the
    // reward container is shown and the progress bar is never set up.
    m_reward = std::dynamic_pointer_cast<SeasonPass::SeasonPassPointsReward>(reward);
    m_currentTier = m_reward ? m_reward->CurrentTier() : 0;
    m_nextTiersValues = m_reward ? m_reward->NextTiers() : std::map<int32_t, int32_t>{};
    m_eventManager = ::ServiceLocator<GameStates::IEventManager>::Service();
    const bool complete = HasReachedEndReward();
    SetActive(rewardContainer, complete);
    SetActive(progressContainer, !complete);
    if (!m_reward) return;
    if (complete) {
        SetDescription();
        return;
    }
    ShowProgressBar();
}

void SeasonPassPointsHandoutVisualization::SetDescription() {
    const bool complete = HasReachedEndReward();
    if (Engine::Widgets::Label* label = descriptionLabel.Get()) {
        label->SetText(m_reward ? m_reward->RewardDescription() : std::string());
        label->GameObject()->SetActive(!complete);
    }
    if (Engine::Widgets::Label* label = descriptionCompletedLabel.Get()) label->GameObject()->SetActive(complete);
}

void SeasonPassPointsHandoutVisualization::SetTierText() {
    const std::string text = std::to_string(m_currentTier + 1);
    SetLabel(m_tierNumber, text);
    SetLabel(m_tierClearedNumber, text);
}

// The float casts keep the fraction: 150 of 200 fills 0.75 of the bar. The test on max avoids a
// division by zero.
void SeasonPassPointsHandoutVisualization::SetProgressText(int32_t current, int32_t max) {
    SetLabel(m_progressText, std::to_string(current) + "/" + std::to_string(max));
    if (auto* bar = m_animatedProgressBar.Get())
        bar->SetAmount(max > 0 ? static_cast<float>(current) / static_cast<float>(max) : 1.0f, false, 0.0f);
}

void SeasonPassPointsHandoutVisualization::ShowProgressBar() {
    m_currentTier = m_reward->CurrentTier();
    // The threshold and the points on the tier have to be set before SetAnimationValues, which
    // compares its sum with m_maxValue.
    m_maxValue = Threshold(m_currentTier);
    m_currentValue = GetPointsOnTier(m_reward->CurrentSeasonPoints());
    Trigger(HAS_TIER_COMPLETED, false);
    Trigger(HAS_MORE_AMOUNT, false);
    SetTierText();
    SetProgressText(m_currentValue, m_maxValue);
    SetDescription();
    SetAnimationValues(m_reward->Amount(), m_currentValue);
}

// Splits the amount into what this tier takes and what is carried over. From 150 of 200, an amount
// of 120 gives 270: the target is 200, the tier is unlocked and 70 remain. A sum equal to the
// threshold also unlocks the tier, with 0 remaining. The sum is 64-bit so that it cannot overflow.
void SeasonPassPointsHandoutVisualization::SetAnimationValues(int32_t amount, int32_t start) {
    if (HasReachedEndReward()) {
        m_hasUnlockedTier = false;
        m_hasCounterAnimation = false;
        m_targetValue = m_maxValue;
        m_remainingAmount = 0;
        return;
    }
    const int64_t sum = int64_t{start} + amount;
    if (sum < m_maxValue) {
        m_hasUnlockedTier = false;
        m_targetValue = static_cast<int32_t>(sum);
        m_remainingAmount = 0;
    } else {
        m_hasUnlockedTier = true;
        m_targetValue = m_maxValue;
        m_remainingAmount = static_cast<int32_t>(sum - m_maxValue);
    }
}

void SeasonPassPointsHandoutVisualization::DoProgressBarAnimation(float delay) {
    SetProgressText(m_currentValue, m_maxValue);
    // The flag is shared so that copies of the callback see the same value, and the start event
    // goes out once per count, with the first value the tween writes.
    auto started = std::make_shared<bool>(false);
    m_tweener = Engine::Tweening::Tweens::To([this]() { return m_currentValue; },
                                             [this, started](int32_t value) {
                                                 if (!*started) {
                                                     *started = true;
                                                     Send(SeasonPassPointsProgressBarAudioEventArgs(true));
                                                 }
                                                 m_currentValue = value;
                                                 SetProgressText(m_currentValue, m_maxValue);
                                             },
                                             m_targetValue, m_counterAnimationDuration)
                    .SetDelay(delay)
                    .OnComplete([this]() { OnFinishedProgressBarAnimation(); })
                    .SetLink(GameObject());
}

void SeasonPassPointsHandoutVisualization::OnFinishedProgressBarAnimation() {
    Send(SeasonPassPointsProgressBarAudioEventArgs(false));
    if (!m_hasUnlockedTier) {
        m_hasCounterAnimation = false;
        return;
    }
    // The tier advances here, but its number on screen stays until DisplayNextTierAnimation calls
    // SetTierText. After the last tier m_maxValue keeps the old threshold, because Threshold would
    // return 0.
    ++m_currentTier;
    if (!HasReachedEndReward()) m_maxValue = Threshold(m_currentTier);
    m_currentValue = 0;
    m_hasCounterAnimation = m_remainingAmount > 0;
    Trigger(HAS_TIER_COMPLETED, true);
    // Has to follow the line that sets m_hasCounterAnimation, as it clears that flag again at the
    // end reward. With 70 remaining and a next threshold of 200, the next count goes from 0 to 70.
    SetAnimationValues(m_remainingAmount, 0);
    Send(SeasonPassPointsTierAudioEventArgs(true));
}

Engine::Routine SeasonPassPointsHandoutVisualization::ExecuteAnimation() {
    DoProgressBarAnimation(m_delayCounter);
    co_yield Engine::WaitForSeconds(m_counterAnimationDuration + m_delayCounter);
    while (true) {
        if (m_animationKilled) co_return;
        // The count-up's completion and the wait end together; go on once the completion ran.
        while (m_tweener.IsActive()) co_yield nullptr;
        // The completion has already prepared the next count, so this tells whether that count
        // will fill its tier too. It is copied because the flag can change again while the next
        // count runs. If it is false, the count about to be shown is the last one.
        const bool unlocked = m_hasUnlockedTier;
        co_yield DisplayNextTierAnimation();
        if (!unlocked) break;
    }
    while (m_tweener.IsActive()) co_yield nullptr;
    m_animationFinished = true;
}

// Returns at once when nothing is left to count. The killed flag is tested again after the pauses,
// so a count cut short by a tap raises no trigger and starts no new tween.
Engine::Routine SeasonPassPointsHandoutVisualization::DisplayNextTierAnimation() {
    if (!m_hasCounterAnimation || m_animationKilled) co_return;
    co_yield Engine::WaitForSeconds(m_waitCurrentTierAnimation);
    if (m_animationKilled) co_return;
    Trigger(HAS_MORE_AMOUNT, true);
    co_yield Engine::WaitForSeconds(m_waitReturnAnimation);
    if (m_animationKilled) co_return;
    SetTierText();
    DoProgressBarAnimation(0.0f);
    co_yield Engine::WaitForSeconds(m_counterAnimationDuration);
}

Engine::Routine SeasonPassPointsHandoutVisualization::Visualize() {
    if (m_reward) m_sequence = StartCoroutine(ExecuteAnimation());
    while (!m_fastForward) co_yield nullptr;
    // A tap after the count has ended, or with no reward to count, closes the view without a
    // second tap.
    if (m_animationFinished || !m_reward) co_return;
    // The coroutine and the tween are stopped before ShowResult, so that neither writes over the
    // final numbers. The tap flag is then lowered, or the last loop would end at once.
    StopCoroutine(m_sequence);
    m_tweener.Kill();
    m_animationKilled = true;
    ShowResult();
    m_fastForward = false;
    while (!m_fastForward) co_yield nullptr;
}

void SeasonPassPointsHandoutVisualization::ShowResult() {
    if (m_nextTiersValues.empty()) return;
    Trigger(HAS_TIER_COMPLETED, false);
    Trigger(HAS_MORE_AMOUNT, false);
    Trigger(RESET, true);
    // Starts from the reward's own totals, so the result does not depend on where the count was
    // cut. With thresholds 100 and 200 and a total of 250, it shows tier number 2 and "150/200".
    m_currentTier = GetFinalAnimationTier();
    SetTierText();
    SetProgressText(GetPointsOnTier(int64_t{m_reward->CurrentSeasonPoints()} + m_reward->Amount()),
                    Threshold(m_currentTier));
}

}  // namespace Brask::Tezra::SeasonPass::Rewards::UI

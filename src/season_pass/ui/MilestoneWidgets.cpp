/*
 * Drives the milestone track of the season pass screen: reward states, tier labels, a small bar
 * for progress within one tier and a long bar across the columns. A column passes rewards and
 * states down to its reward widgets, whose state controller swaps the visible objects and plays
 * the matching animation. The small bar turns total points and a milestone index into a value and
 * maximum, and the long bar later reads that pair to place its end between two columns. The small
 * bar must therefore be refreshed before the long one computes its target. References that are not
 * set or no longer alive are mostly skipped, so a partly wired widget still updates the rest.
 */
#include "season_pass/ui/MilestoneWidgets.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Shader.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "runtime/Exception.h"
#include "runtime/text/StringUtil.h"

namespace Brask::Tezra::SeasonPass::Rewards::UI::Widgets::MilestoneRewards {

namespace {

// Get yields null for an unset reference, which makes optional objects harmless to pass in.
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* target = object.Get()) target->SetActive(active);
}

// A missing object counts as inactive, which matters to the animation choice in
// SetMilestoneAsReached.
bool IsActive(const Engine::Ref<Engine::GameObject>& object) {
    Engine::GameObject* target = object.Get();
    return target && target->ActiveSelf();
}

void SetText(const Engine::Ref<Engine::UI::Text>& label, std::string text) {
    if (Engine::UI::Text* target = label.Get()) target->SetText(std::move(text));
}

// Works channel by channel, alpha included: 0.8 times 0.5 gives 0.4, and a factor of 1 leaves the
// channel as it was.
Engine::Color Multiply(Engine::Color color, Engine::Color by) {
    return Engine::Color{color.r * by.r, color.g * by.g, color.b * by.b, color.a * by.a};
}

// Material colours of the game's own shaders are tinted on the material, others on the graphic.
void Tint(RewardWidget& widget) {
    // The factor is applied to the present colour, so tinting adds up: with 0.5, a channel of 1.0
    // becomes 0.5 and then 0.25 on a second run. SetRewardState therefore calls this only on
    // entering Claimed.
    const Engine::Color multiplier = widget.TintMultiplier();
    for (Engine::UI::Graphic* graphic : widget.MaskableGraphics()) {
        const std::shared_ptr<Engine::Material>& material = graphic->GetMaterial();
        // The name is lowercased first so that its spelling in capitals does not matter. A graphic
        // without a material or shader falls through to tinting the graphic itself.
        const bool ownShader =
            material && material->GetShader() &&
            Runtime::ToLowerInvariant(material->GetShader()->Name()).find("brask") != std::string::npos;
        if (ownShader) material->SetColor("_Color", Multiply(material->GetColor("_Color"), multiplier));
        else graphic->SetColor(Multiply(graphic->Color(), multiplier));
    }
}

}  // namespace

// --- state controller ---

RewardWidgetStateController::RewardWidgetStateController() {
    // The strings are the names under which these methods can be invoked, so they must stay in
    // step with whatever uses them.
    RegisterInvokable("PlayUnlockVFX", &RewardWidgetStateController::PlayUnlockVFX);
    RegisterInvokable("PlayUnlockSound", &RewardWidgetStateController::PlayUnlockSound);
}

// The first entry for the state wins if it is listed twice. The result refers into
// m_stateContainers and holds only while that list is unchanged. A state with no entry throws,
// since there is nothing to show for it.
const RewardWidgetStateComponents& RewardWidgetStateController::Entry(RewardWidgetState state) const {
    auto found = std::find_if(m_stateContainers.begin(), m_stateContainers.end(),
                              [state](const auto& entry) { return entry.MilestoneRewardState == state; });
    if (found == m_stateContainers.end())
        throw Runtime::InvalidOperationException("[RewardWidget] Could not find components for the " +
                                                 Runtime::EnumToString(state) +
                                                 ", have you registered it on inspector?");
    return *found;
}

void RewardWidgetStateController::Show(RewardWidgetState state, bool shown) const {
    for (const auto& component : Entry(state).Components) {
        if (Engine::GameObject* object = component.Get()) {
            object->SetActive(shown);
        } else {
            // Logs and carries on, so one unset reference does not keep the state's other objects
            // from switching.
            Engine::Debug::LogError("One or more references to components of the state: " +
                                    Runtime::EnumToString(state) + " are not set, have you checked on the inspector?");
        }
    }
}

void RewardWidgetStateController::SetRewardState(RewardWidgetState state, RewardWidget& widget) {
    // Rejects values cast from outside the enum before they can be used for a lookup. The upper
    // bound relies on Claimed being the highest state.
    if (static_cast<int32_t>(state) < 0 || state > RewardWidgetState::Claimed)
        throw Runtime::ArgumentOutOfRangeException("state", "Not a reward widget state.");
    // Hiding comes before showing because an object may belong to both states: in this order it
    // ends up visible, in the other it would be switched off again. The first call has no earlier
    // state to hide.
    if (m_currentState != RewardWidgetState::Undefined) Show(m_currentState, false);
    Show(state, true);
    // Compares with the old state, so it must run before m_currentState is overwritten. Setting
    // Claimed again while already Claimed then leaves the colours alone.
    if (state == RewardWidgetState::Claimed && m_currentState != RewardWidgetState::Claimed) Tint(widget);
    m_currentState = state;
    Engine::Animator* animator = m_statesAnimator.Get();
    if (!animator) return;
    // Enabled before Play so that the animation starts on an active animator. States other than
    // the three below start no animation here.
    animator->SetEnabled(true);
    if (state == RewardWidgetState::Unlocking) animator->Play(UNLOCKING_ANIMATION);
    if (state == RewardWidgetState::Unlocked) animator->Play(UNLOCKED_ANIMATION);
    if (state == RewardWidgetState::Claimed) animator->Play(CLAIMED_ANIMATION);
}

void RewardWidgetStateController::PlayUnlockVFX() {
    if (Engine::ParticleSystem* particles = m_unlockVFX.Get()) particles->Play();
}

// --- reward ---

void MilestoneRewardWidget::SetReward(
    const ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardQuantity& reward) {
    if (RewardWidget* widget = m_rewardWidget.Get()) widget->SetReward(reward);
}

void MilestoneRewardWidget::SetRewardState(RewardWidgetState state) {
    RewardWidget* widget = m_rewardWidget.Get();
    RewardWidgetStateController* controller = m_rewardWidgetStateController.Get();
    // Both parts are needed, as the controller tints the widget it is given. With either missing,
    // the state stays unchanged.
    if (widget && controller) controller->SetRewardState(state, *widget);
}

// --- tier label ---

void MilestoneRewardTierWidget::Play(const std::string& state) const {
    if (Engine::Animator* animator = m_MilestoneTierAnimator.Get()) animator->Play(state);
}

void MilestoneRewardTierWidget::SetMilestoneAsNotReached(const std::string& text) {
    SetActive(m_milestoneReachedContainer, false);
    Play(normalTierStateName);
    SetActive(m_milestoneNotReachedContainer, true);
    SetText(m_milestoneNotReachedLabel, text);
}

void MilestoneRewardTierWidget::SetMilestoneAsReached(const std::string& text, bool lastToAnimate) {
    SetText(m_milestoneReachedLabel, text);
    // The unlocking animation is for a label that has not yet shown as reached. The first call
    // with lastToAnimate true plays it; a second finds the container active and goes straight to
    // the unlocked state. While unlocking plays, the not-reached container is left on.
    if (!lastToAnimate || IsActive(m_milestoneReachedContainer)) {
        Play(unlockedStateName);
        SetActive(m_milestoneNotReachedContainer, false);
    } else {
        Play(unlockingStateName);
    }
    // Must come after the check above, which would otherwise find the container active every time.
    SetActive(m_milestoneReachedContainer, true);
}

// --- column ---

void MilestoneRewardGroupWidget::SetMilestone(int32_t milestone, bool hasReachedMilestone, bool lastToAnimate) {
    MilestoneRewardTierWidget* tier = m_milestoneRewardTierWidget.Get();
    if (!tier) return;
    if (hasReachedMilestone) tier->SetMilestoneAsReached(std::to_string(milestone), lastToAnimate);
    else tier->SetMilestoneAsNotReached(std::to_string(milestone));
}

void MilestoneRewardGroupWidget::SetFreeTrackReward(const RewardQuantity& reward, RewardWidgetState state) {
    if (MilestoneRewardWidget* widget = m_freeTrackRewardWidget.Get()) {
        // The reward goes in before the state, because entering Claimed tints the graphics the
        // widget holds at that moment.
        widget->SetReward(reward);
        widget->SetRewardState(state);
    }
}

void MilestoneRewardGroupWidget::SetPaidTrackReward(const RewardQuantity& reward, RewardWidgetState state) {
    if (MilestoneRewardWidget* widget = m_paidTrackRewardWidget.Get()) {
        // Same order as on the free track, for the same reason.
        widget->SetReward(reward);
        widget->SetRewardState(state);
    }
}

void MilestoneRewardGroupWidget::SetFreeTrackRewardState(RewardWidgetState state) {
    if (MilestoneRewardWidget* widget = m_freeTrackRewardWidget.Get()) widget->SetRewardState(state);
}

void MilestoneRewardGroupWidget::SetPaidTrackRewardState(RewardWidgetState state) {
    if (MilestoneRewardWidget* widget = m_paidTrackRewardWidget.Get()) widget->SetRewardState(state);
}

void MilestoneRewardGroupWidget::SetLastMilestoneScale() {
    // Scales the tier label alone; the rewards of the column keep their size.
    if (MilestoneRewardTierWidget* tier = m_milestoneRewardTierWidget.Get())
        tier->Transform()->SetLocalScale(tier->lastMilestoneScale);
}

// --- small bar ---

void MilestoneTierProgressBarWidget::Refresh(std::vector<int32_t> tiersThresholds, int32_t seasonCurrentPoints,
                                             int32_t currentMilestoneIndex) {
    // A new milestone index allows the reached animation to play again. The comparison has to
    // precede the assignment below, or the change would go unseen.
    if (currentMilestoneIndex != m_currentMilestoneIndex) m_AnimPlayedOnce = false;
    m_milestoneValues = std::move(tiersThresholds);
    m_currentPoints = seasonCurrentPoints;
    m_currentMilestoneIndex = currentMilestoneIndex;
    UpdateProgress();
}

void MilestoneTierProgressBarWidget::SetCurrentPoints(int32_t points) {
    // Unchanged points return early, so a repeated call does not disturb a label that is still
    // animating.
    if (points == m_currentPoints) return;
    m_currentPoints = points;
    UpdateProgress();
}

// Keeps the value between 0 and the maximum, so 130 of 100 shows as "100 / 100". The inner max
// keeps the clamp's upper bound from falling below its lower one. A maximum of 0 fills the bar
// completely and avoids the division.
void MilestoneTierProgressBarWidget::SetSlider(int32_t value, int32_t maximum) {
    m_sliderMaximum = maximum;
    m_sliderValue = std::clamp(value, 0, std::max(maximum, 0));
    if (Engine::UI::Image* bar = progressBar.Get())
        bar->SetFillAmount(maximum > 0 ? static_cast<float>(m_sliderValue) / static_cast<float>(maximum) : 1.0f);
    SetText(progressBarLabel, std::to_string(m_sliderValue) + " / " + std::to_string(m_sliderMaximum));
}

// Thresholds are the cost of each tier, not running totals. With {100, 200, 300}, index 1 and 150
// points, 100 lies below, so the slider shows 50 / 200 and the target label reads 2.
void MilestoneTierProgressBarWidget::UpdateProgress() {
    const auto count = static_cast<int32_t>(m_milestoneValues.size());
    // Limits the sum to existing entries; a negative index counts as 0.
    const int32_t reached = std::clamp(m_currentMilestoneIndex, 0, count);
    // Summed in 64 bits so that adding many thresholds cannot overflow on the way.
    int64_t below = 0;
    for (int32_t i = 0; i < reached; ++i) below += m_milestoneValues[static_cast<size_t>(i)];
    m_currentProgressedThreshold = static_cast<int32_t>(m_currentPoints - below);
    // Comes before the lookup below, where an index equal to count would read past the end. An
    // empty list also leaves here.
    if (m_currentMilestoneIndex >= count) {
        ShowSeasonEnd();
        return;
    }
    SetSlider(m_currentProgressedThreshold, m_milestoneValues[static_cast<size_t>(reached)]);
    SetTargetTierText(m_currentProgressedThreshold);
}

void MilestoneTierProgressBarWidget::SetTargetTierText(int32_t pointsInTier) {
    MilestoneRewardTierWidget* label = targetTierLabel.Get();
    // Zero points within the tier means it has just been entered, which is when the animation is
    // due. Otherwise the label simply shows the target tier, index plus one.
    if (pointsInTier != 0 || m_AnimPlayedOnce) {
        if (label) label->SetMilestoneAsNotReached(std::to_string(m_currentMilestoneIndex + 1));
        return;
    }
    // Set before the coroutine starts, so another update at zero points does not start a second
    // one.
    m_AnimPlayedOnce = true;
    StartCoroutine(PlayMilestoneAnimation(m_currentMilestoneIndex));
}

Engine::Routine MilestoneTierProgressBarWidget::PlayMilestoneAnimation(int32_t index) {
    // Index 0 follows no completed tier, so the coroutine ends without touching the label.
    if (index <= 0) co_return;
    const std::string text = std::to_string(index + 1);
    if (MilestoneRewardTierWidget* label = targetTierLabel.Get()) label->SetMilestoneAsReached(text, true);
    co_yield Engine::WaitForSeconds(1.0f);
    // Fetched again because the label may have been destroyed during the one-second wait.
    if (MilestoneRewardTierWidget* label = targetTierLabel.Get()) label->SetMilestoneAsNotReached(text);
}

void MilestoneTierProgressBarWidget::ShowSeasonEnd() {
    const auto count = static_cast<int32_t>(m_milestoneValues.size());
    if (count == 0) return;
    // Steps back from count to the last valid index, so the bar stands for the final tier: with
    // {100, 200, 300} the index is 2, the bar is full at 300 / 300 and the label reads 3.
    m_currentMilestoneIndex = count - 1;
    const int32_t last = m_milestoneValues.back();
    SetSlider(last, last);
    // The bar is refilled on each call, but the label is animated only once for the milestone.
    if (m_AnimPlayedOnce) return;
    m_AnimPlayedOnce = true;
    if (MilestoneRewardTierWidget* label = targetTierLabel.Get())
        label->SetMilestoneAsReached(std::to_string(count), true);
}

// --- long bar ---

void MilestoneProgressBarWidget::UpdateSize(bool isEndChestEnabled) {
    if (isEndChestEnabled) return;
    if (Engine::UI::RectTransform* bar = rectTransform.Get()) {
        // Copied, changed and written back so that the vertical offset is kept.
        Engine::Vector2 offset = bar->OffsetMax();
        offset.x = NO_END_CHEST_OFFSET;
        bar->SetOffsetMax(offset);
    }
}

void MilestoneProgressBarWidget::SetProgressAtMilestone(Engine::UI::RectTransform* currentMilestoneRect,
                                                        Engine::UI::RectTransform* nextMilestoneRect,
                                                        MilestoneTierProgressBarWidget* miniProgressBar) {
    // The raw pointers become references as the coroutine is created, so it can tell after the
    // wait whether the objects still exist.
    StartCoroutine(MoveAfterFrame(currentMilestoneRect, nextMilestoneRect, miniProgressBar));
}

Engine::Routine MilestoneProgressBarWidget::MoveAfterFrame(
    Engine::Ref<Engine::UI::RectTransform> current, Engine::Ref<Engine::UI::RectTransform> next,
    Engine::Ref<MilestoneTierProgressBarWidget> miniProgressBar) {
    // Positions are read after the frame so that layout changes made during it are included.
    co_yield Engine::WaitForEndOfFrame{};
    if (!current.Get() || !next.Get() || !miniProgressBar.Get()) co_return;
    const int32_t maximum = miniProgressBar->SliderMaximum();
    // Interpolates between the two columns: at x 200 and 300 with the slider at 50 of 200, the
    // fraction is 0.25 and the target 225. A maximum of 0 keeps the target at the current column.
    const float fraction =
        maximum > 0 ? static_cast<float>(miniProgressBar->SliderValue()) / static_cast<float>(maximum) : 0.0f;
    const float from = current->Transform()->LocalPosition().x;
    const float to = next->Transform()->LocalPosition().x;
    AnimateFill(from + fraction * (to - from));
}

void MilestoneProgressBarWidget::AnimateFill(float target) {
    m_targetWidth = target;
    // Stops the running tween first, or both would write the width and pull it towards different
    // targets.
    if (m_fillTween.IsActive()) m_fillTween.Kill();
    Engine::UI::RectTransform* fill = rewardsProgressFill.Get();
    if (!fill) return;
    // The tween runs on after this method returns, so its callbacks hold a checked reference and
    // not the raw pointer.
    Engine::Ref<Engine::UI::RectTransform> reference = fill;
    // Starts from the present width, so a new target carries on from wherever the stopped tween
    // had got to. The link ties the tween to the fill's game object.
    m_fillTween =
        Engine::Tweening::Tweens::To([reference]() { return reference.Get() ? reference->SizeDelta().x : 0.0f; },
                                     [reference](float width) {
                                         if (Engine::UI::RectTransform* live = reference.Get()) {
                                             // Only the width is animated; the height is read back
                                             // at each step and kept.
                                             Engine::Vector2 size = live->SizeDelta();
                                             size.x = width;
                                             live->SetSizeDelta(size);
                                         }
                                     },
                                     target, fillDuration)
            .SetEase(fillEase)
            .SetDelay(fillDelay)
            .SetLink(fill->GameObject());
}

// The strings are the keys of the component types and are independent of the class names: a class
// can be renamed freely, but changing a key breaks lookups that use the old one.
void RegisterMilestoneWidgetSceneComponents() {
    Engine::ComponentRegistry::Register<RewardWidgetStateController>("SeasonPass.RewardWidgetStateController");
    Engine::ComponentRegistry::Register<MilestoneRewardWidget>("SeasonPass.MilestoneRewardWidget");
    Engine::ComponentRegistry::Register<MilestoneRewardTierWidget>("SeasonPass.MilestoneRewardTierWidget");
    Engine::ComponentRegistry::Register<MilestoneRewardGroupWidget>("SeasonPass.MilestoneRewardGroupWidget");
    Engine::ComponentRegistry::Register<MilestoneTierProgressBarWidget>("SeasonPass.MilestoneTierProgressBarWidget");
    Engine::ComponentRegistry::Register<MilestoneProgressBarWidget>("SeasonPass.MilestoneProgressBarWidget");
}

}  // namespace Brask::Tezra::SeasonPass::Rewards::UI::Widgets::MilestoneRewards

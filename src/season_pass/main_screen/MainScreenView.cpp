/*
 * Drives the season-pass main screen in the scene: the fades between the rewards and quest tabs,
 * the entrance of the screen, and the rewards track with its groups, progress bars, claim-all
 * button and end chest. The two views hold scene references and run coroutines; the two adapters
 * put the presenter-facing interfaces over them and do nothing, or return an empty result, once
 * their view is gone. Calls go adapter to view, and clicks and animation events come back through
 * callback fields on the adapter, which the views reach through a weak pointer. On the rewards
 * tab, Initialize must come before Refresh, because Refresh works on the groups that Initialize
 * spawned. Animations are bracketed by a guard that reports their start and end, so buttons and
 * input are switched off and on in pairs.
 */
#include "season_pass/main_screen/MainScreenView.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/routines/CustomYieldInstruction.h"
#include "engine/ui/Screen.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/CanvasTweens.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/Input.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/model/events/Event.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::SeasonPass::MainScreen {

using Rewards::UI::Widgets::MilestoneRewards::MilestoneRewardGroupWidget;

namespace {

// Switches both the interactable flag and the object itself, so a button brought back is clickable
// as well as visible. A missing button is skipped, since the scene may leave these references
// empty.
void SetButtonVisible(Engine::UI::Button* button, bool visible) {
    if (!button) return;
    button->SetInteractable(visible);
    button->GameObject()->SetActive(visible);
}

}  // namespace

// --- animation guard ---

HideButtonsOnAnimation::HideButtonsOnAnimation(AnimationCallback callback) : m_callback(std::move(callback)) {
    // Building the guard is itself the start signal: the callback gets true before the constructor
    // returns, so no separate HideButtons call is needed.
    Call(true);
}
void HideButtonsOnAnimation::HideButtons() {
    if (!m_disposed) Call(true);
}
void HideButtonsOnAnimation::RestoreButtons() {
    if (!m_disposed) Call(false);
}
// Sends the closing false once. The flag is set before the call, so a callback that disposes the
// guard again returns at once, and HideButtons and RestoreButtons do nothing from then on.
void HideButtonsOnAnimation::Dispose() {
    if (m_disposed) return;
    m_disposed = true;
    Call(false);
}
void HideButtonsOnAnimation::Call(bool playing) {
    if (m_callback) m_callback(playing);
}

// --- rewards tab ---

float RewardsTabView::ScrollFocusOffset(int32_t milestoneIndex, int32_t tierCount, bool hasEndChests) {
    // The end check comes second and wins on short tracks. With 10 tiers, indexes 0 and 1 take the
    // first-tier offset, 2 to 7 the default, and 8 and up an end offset. With 3 tiers, index 1
    // already takes the end offset, because 1 >= 3 - 2.
    float offset =
        milestoneIndex == 0 || milestoneIndex == 1 ? FIRST_TIER_SCROLL_FOCUS_OFFSET_X : DEFAULT_SCROLL_FOCUS_OFFSET_X;
    if (milestoneIndex >= tierCount - 2)
        offset = hasEndChests ? END_CHEST_SCROLL_FOCUS_OFFSET_X : FINAL_TIERS_SCROLL_FOCUS_OFFSET_X;
    return offset;
}

void RewardsTabView::SetEventSystemInput(bool enabled) {
    if (Engine::UI::EventSystem* events = m_eventSystem.Get()) events->SetEnabled(enabled);
}

void RewardsTabView::Update() {
    // Repeated each frame because other code, such as the end of an animation in
    // HandleCallbackAndUpdateUI, may switch input back on while the reward flow still runs.
    if (IsRewardFlowActive) SetEventSystemInput(false);
}

void RewardsTabView::OnDestroy() {
    m_destroyed.Cancel();
    // The tween would otherwise go on moving the scroll content after the view is gone.
    m_scrollTween.Kill();
    ClearGroups();
}

void RewardsTabView::ClearGroups() {
    // A group already destroyed elsewhere reads as null and is skipped; the list is emptied either
    // way, so no dead entries are left to index.
    for (auto& group : m_rewardGroupWidgets)
        if (MilestoneRewardGroupWidget* widget = group.Get()) Engine::Object::Destroy(widget->GameObject());
    m_rewardGroupWidgets.clear();
}

// Rebuilds the row from nothing, one copy of the template per tier element. The copies are made in
// element order because Refresh pairs group i with element i. Without a template the row stays
// empty, and the methods that use groups have to cope with a count of zero.
void RewardsTabView::SpawnGroups() {
    ClearGroups();
    MilestoneRewardGroupWidget* prototype = m_rewardGroupWidgetTemplate.Get();
    if (!prototype) return;
    // The view's own transform stands in when no container is set.
    Engine::Transform* parent = rewardGroupContainer.Get() ? rewardGroupContainer.Get() : Transform();
    for (const Tiers::RewardTierElement& element : m_rewardTierElements) {
        Engine::GameObject* copy = Engine::Object::Instantiate(prototype->GameObject(), parent, false);
        copy->SetActive(true);
        auto* group = copy->GetComponent<MilestoneRewardGroupWidget>();
        if (!group) continue;
        // Both tracks start as not reached. Refresh later raises the groups below the milestone
        // index, so a group it does not touch keeps this state.
        group->SetFreeTrackReward(element.FreeResource.RewardQuantity, RewardWidgetState::MilestoneNotReached);
        group->SetPaidTrackReward(element.PremiumResource.RewardQuantity, RewardWidgetState::MilestoneNotReached);
        m_rewardGroupWidgets.emplace_back(group);
    }
    // The new copies are added behind the siblings already there, so the chest is moved to the end
    // again after each spawn.
    if (EndChest::SeasonEndChestWidget* chest = endChestWidget.Get()) chest->Transform()->SetAsLastSibling();
}

void RewardsTabView::Initialize(const std::vector<Tiers::RewardTierElement>& elements, int64_t seasonPoints,
                                const std::vector<Runtime::Guid>& claimedRewards, bool isPremiumAvailable,
                                bool isLastTierReached, bool hasEndChests, Badges::BadgeResolvers endChestResolvers) {
    // Stored before SpawnGroups, which reads the elements from the member. Claimed rewards are
    // only kept here: the groups do not show them until Refresh runs.
    m_rewardTierElements = elements;
    m_seasonPoints = seasonPoints;
    m_claimedRewards = claimedRewards;
    m_isPremiumAvailable = isPremiumAvailable;
    SpawnGroups();
    m_seasonEndedChestEnabled = hasEndChests;
    if (EndChest::SeasonEndChestWidget* chest = endChestWidget.Get()) {
        chest->GameObject()->SetActive(hasEndChests);
        if (hasEndChests) {
            // The chest keeps this callback, so it holds a reference that reads as null once the
            // view is destroyed. The adapter's handler is looked up at the click, which lets it be
            // set or replaced after Initialize.
            Engine::Ref<RewardsTabView> self(this);
            chest->Initialize(
                isLastTierReached, isPremiumAvailable,
                [self] {
                    RewardsTabView* view = self.Get();
                    auto adapter = view ? view->m_adapter.lock() : nullptr;
                    std::function<void()> clicked = adapter ? adapter->OnEndChestClicked : nullptr;
                    if (clicked) clicked();
                },
                std::move(endChestResolvers));
        }
    }
    if (auto* bar = m_milestoneProgressBarWidget.Get()) bar->UpdateSize(hasEndChests);
    // Premium owned from the start goes straight to the unlocked look; the animated way there is
    // StartVipTrackUnlockSequence.
    if (isPremiumAvailable) ShowPremiumUnlocked();
}

void RewardsTabView::ShowPremiumUnlocked() {
    if (Engine::GameObject* vfx = m_vipTrackUnlockedVFX.Get()) vfx->SetActive(true);
    // An empty clip name means there is nothing to play, so the animator is left as it is.
    if (Engine::Animator* animator = m_seasonPassAnimator.Get(); animator && !m_vipTrackUnlockedAnimationClip.empty())
        animator->Play(m_vipTrackUnlockedAnimationClip);
    SetButtonVisible(m_seasonPassTicketButton.Get(), false);
    if (Engine::Animator* exit = m_seasonPassTicketExitButton.Get()) exit->GameObject()->SetActive(false);
    SetButtonVisible(m_seasonPassTicketVipOverlayButton.Get(), false);
}

// Unlike ShowPremiumUnlocked, this leaves the exit animator's object active, so that its exit
// animation can be seen while the two buttons vanish at once.
void RewardsTabView::HideTicketButtons() {
    SetButtonVisible(m_seasonPassTicketButton.Get(), false);
    if (Engine::Animator* exit = m_seasonPassTicketExitButton.Get()) exit->Play(BUTTON_EXIT_ANIM_NAME);
    SetButtonVisible(m_seasonPassTicketVipOverlayButton.Get(), false);
}

// Null when the group or its rect is missing. FocusCurrentRewardTierGroup then leaves the scroll
// where it is.
Engine::UI::RectTransform* RewardsTabView::GroupRect(size_t index) const {
    MilestoneRewardGroupWidget* group = Group(index);
    return group ? group->GetComponent<Engine::UI::RectTransform>() : nullptr;
}

Engine::UI::RectTransform* RewardsTabView::ChestRect() const {
    EndChest::SeasonEndChestWidget* chest = endChestWidget.Get();
    return chest ? chest->GetComponent<Engine::UI::RectTransform>() : nullptr;
}

// Feeds two bars. The tier bar gets all thresholds with the points; the milestone bar gets the two
// rects between which its fill runs. milestoneIndex is the number of tiers reached, so it is also
// the index of the next group to reach.
void RewardsTabView::RefreshProgressBars(int32_t milestoneIndex) {
    using Rewards::UI::Widgets::MilestoneRewards::MilestoneTierProgressBarWidget;
    MilestoneTierProgressBarWidget* tierBar = m_milestoneTierProgressBarWidget.Get();
    if (tierBar) {
        std::vector<int32_t> thresholds;
        thresholds.reserve(m_rewardTierElements.size());
        for (const Tiers::RewardTierElement& element : m_rewardTierElements)
            thresholds.push_back(element.RequiredTierThreshold);
        // The bar takes 32-bit points while the season keeps 64-bit ones. Clamping before the cast
        // stops a wrap: 3,000,000,000 becomes 2,147,483,647 and a negative total becomes 0.
        const auto points =
            static_cast<int32_t>(std::clamp<int64_t>(m_seasonPoints, 0, std::numeric_limits<int32_t>::max()));
        tierBar->Refresh(std::move(thresholds), points, milestoneIndex);
    }
    auto* bar = m_milestoneProgressBarWidget.Get();
    // The tier bar above has been refreshed by now; a negative index or an empty row only leaves
    // the milestone bar unchanged.
    if (!bar || milestoneIndex < 0 || m_rewardGroupWidgets.empty()) return;
    const auto count = static_cast<int32_t>(m_rewardGroupWidgets.size());
    Engine::UI::RectTransform* from = nullptr;
    Engine::UI::RectTransform* to = nullptr;
    // With 5 groups, index 0 runs from the bar's start to group 0, and index 3 from group 2 to
    // group 3. Index 5 has no next group, so both ends are the chest, or group 4 when there is no
    // chest.
    if (milestoneIndex == 0) {
        from = bar->initialPos.Get();
        to = GroupRect(0);
    } else if (milestoneIndex < count) {
        from = GroupRect(static_cast<size_t>(milestoneIndex - 1));
        to = GroupRect(static_cast<size_t>(milestoneIndex));
    } else if (HasChestWidget()) {
        from = to = ChestRect();
    } else {
        from = to = GroupRect(static_cast<size_t>(count - 1));
    }
    bar->SetProgressAtMilestone(from, to, tierBar);
}

// Scrolls the content sideways until the target sits at the chosen offset. The height is kept, and
// a missing scroll, content or target means no scrolling at all.
void RewardsTabView::FocusCurrentRewardTierGroup(Engine::UI::RectTransform* target, int32_t milestoneIndex,
                                                 float delay) {
    Engine::UI::ScrollRect* scroll = rewardsTierScrollRect.Get();
    Engine::UI::RectTransform* content = rewardsTierScrollContent.Get();
    if (!scroll || !content || !target) return;
    // Positions are read just below, and the groups may have been spawned in this same frame, so
    // the rects are brought up to date first.
    content->ForceUpdateRectTransforms();
    const float offset =
        ScrollFocusOffset(milestoneIndex, static_cast<int32_t>(m_rewardGroupWidgets.size()), m_seasonEndedChestEnabled);
    Engine::Transform* area = scroll->Transform();
    // Both points are taken in the scroll area's own space, so the current scroll position cancels
    // out. With content at -200, target at 300 and offset 100 the new x is -200 - 300 + 100 =
    // -400; had the content stood 50 further left, both would shift by 50 and the difference would
    // stay -500.
    const float contentX = area->InverseTransformPoint(content->Transform()->Position()).x;
    const float targetX = area->InverseTransformPoint(target->Transform()->Position()).x;
    // A scroll still running would pull the content towards its old target at the same time.
    m_scrollTween.Kill();
    m_scrollTween = Engine::UI::CanvasTweens::AnchorPos(
        content, {contentX - targetX + offset, content->AnchoredPosition().y}, SCROLL_DURATION);
    m_scrollTween.SetDelay(delay);
}

// Brings the whole tab in line with the given claims and points. milestoneIndex counts reached
// tiers: 0 means none, and the number of groups means all. With playEndChestUnlock the claim-all
// button is settled only after the chest's animation, so it does not appear in the middle of it.
void RewardsTabView::Refresh(const std::vector<Runtime::Guid>& claimedRewards, int64_t seasonPoints,
                             int32_t milestoneIndex, bool showClaimAll, bool playEndChestUnlock) {
    // Set before RefreshProgressBars, which takes the points from the member and not from an
    // argument.
    m_seasonPoints = seasonPoints;
    m_claimedRewards = claimedRewards;
    RefreshProgressBars(milestoneIndex);

    // Asked only for tiers already reached, which is why a reward absent from the claims counts as
    // claimable and not as locked.
    auto state = [&](const Runtime::Guid& id) {
        const bool claimed = !m_claimedRewards.empty() &&
                             std::find(m_claimedRewards.begin(), m_claimedRewards.end(), id) != m_claimedRewards.end();
        return claimed ? RewardWidgetState::Claimed : RewardWidgetState::Claimable;
    };
    // A negative index is treated as none reached; cast directly to size_t it would become a huge
    // number and mark the whole row. Index 3 updates groups 0, 1 and 2.
    const size_t reached = static_cast<size_t>(std::max(0, milestoneIndex));
    for (size_t i = 0; i < m_rewardGroupWidgets.size() && i < m_rewardTierElements.size() && i < reached; ++i) {
        MilestoneRewardGroupWidget* group = m_rewardGroupWidgets[i].Get();
        if (!group) continue;
        group->SetFreeTrackRewardState(state(m_rewardTierElements[i].FreeResource.Id));
        // Without premium the paid reward is left in its present state, even on a reached tier.
        if (m_isPremiumAvailable) group->SetPaidTrackRewardState(state(m_rewardTierElements[i].PremiumResource.Id));
    }
    const auto count = static_cast<int32_t>(m_rewardGroupWidgets.size());
    const bool lastTierReached = milestoneIndex == count;
    if (count > 0) {
        // Once all tiers are reached the view scrolls to the chest if there is one. Otherwise the
        // index is clamped into the row: with 10 groups, index 10 focuses group 9.
        Engine::UI::RectTransform* target =
            lastTierReached && HasChestWidget()
                ? ChestRect()
                : GroupRect(static_cast<size_t>(std::clamp(milestoneIndex, 0, count - 1)));
        FocusCurrentRewardTierGroup(target, milestoneIndex, 0.0f);
    }
    // When the unlock is to play, the button is set later, either by ChestUnlockRoutine or by the
    // fallback below for a tab that is not active.
    if (!playEndChestUnlock) UpdateClaimAllButtonState(showClaimAll, false);

    if (auto* badge = m_rewardsBadgeWidget.Get()) badge->RefreshBadge();
    if (auto* badge = m_questBadgeWidget.Get()) badge->RefreshBadge();
    if (HasChestWidget()) endChestWidget->RefreshBadge();

    // Coroutines need an active, enabled view, so on a hidden tab the milestone marks are not
    // updated by this call.
    if (IsActiveAndEnabled()) StartCoroutine(SetMilestonesAfterFrame(milestoneIndex));

    if (HasChestWidget()) {
        EndChest::SeasonEndChestWidget* chest = endChestWidget.Get();
        chest->SetDescription(lastTierReached);
        if (playEndChestUnlock && IsActiveAndEnabled()) {
            StartCoroutine(ChestUnlockRoutine(showClaimAll));
        } else {
            // Taken when no unlock was asked for, or when the tab is hidden and cannot run it. In
            // the second case the claim-all button was skipped above and has to be set here.
            chest->PlayChestAnimation(lastTierReached);
            if (playEndChestUnlock) UpdateClaimAllButtonState(showClaimAll, false);
        }
    } else if (m_isPremiumAvailable) {
        if (Engine::Animator* animator = m_seasonPassAnimator.Get();
            animator && !m_vipTrackUnlockedAnimationClip.empty())
            animator->Play(m_vipTrackUnlockedAnimationClip);
    }
}

// Waits out the frame before marking the milestones. The group count is read after the wait,
// because the row may have been rebuilt meanwhile.
Engine::Routine RewardsTabView::SetMilestonesAfterFrame(int32_t milestoneIndex) {
    co_yield Engine::WaitForEndOfFrame{};
    const auto count = static_cast<int32_t>(m_rewardGroupWidgets.size());
    // Milestones are numbered from 1 and groups from 0. With milestoneIndex 3, milestones 1 to 3
    // pass true as the second argument and only milestone 3 passes true as the third; with 0, none
    // does.
    for (int32_t i = 1; i <= count; ++i)
        if (MilestoneRewardGroupWidget* group = Group(static_cast<size_t>(i - 1)))
            group->SetMilestone(i, i <= milestoneIndex, i == milestoneIndex);
    if (count > 0)
        if (MilestoneRewardGroupWidget* last = Group(static_cast<size_t>(count - 1))) last->SetLastMilestoneScale();
}

// Passes through the hidden state first, so showing a visible button starts it afresh. The animate
// flag counts only when showing; hiding switches the object off at once and leaves the movement to
// the separate exit animator.
void RewardsTabView::UpdateClaimAllButtonState(bool shown, bool animate) {
    Engine::UI::Button* button = m_claimAllRewardsButton.Get();
    if (!button) return;
    button->GameObject()->SetActive(false);
    if (Engine::Animator* exit = m_claimAllExitButton.Get()) exit->Play(BUTTON_EXIT_ANIM_NAME);
    if (!shown) return;
    button->GameObject()->SetActive(true);
    button->SetInteractable(true);
    // Undoes the exit animation started a few lines above, which would otherwise keep playing
    // beside the button now shown.
    if (Engine::Animator* exit = m_claimAllExitButton.Get()) exit->Play(BUTTON_EXIT_ANIM_RESET_NAME);
    if (animate) PlayFadeAnimation(true, button);
}

// Fades each graphic under the button, so label and icons go with the background. The button must
// not be null. The interactable flag changes at once, not at the end of the fade.
void RewardsTabView::PlayFadeAnimation(bool shown, Engine::UI::Button* button) {
    button->SetInteractable(shown);
    const float duration = shown ? buttonsFadeInDuration : buttonsFadeOutDuration;
    const Engine::Tweening::Ease ease = shown ? buttonsFadeInEase : buttonsFadeOutEase;
    for (Engine::UI::Graphic* graphic : button->GetComponentsInChildren<Engine::UI::Graphic>()) {
        // Ends an earlier fade on the same graphic before its colour is read and reset, so that
        // two tweens do not drive one alpha.
        Engine::Tweening::Tweens::Kill(graphic->GameObject(), true);
        Engine::Color color = graphic->Color();
        // The fade runs from the current alpha, so the start is set by hand: 0 when fading in, 1
        // when fading out. The rest of the colour is kept.
        color.a = shown ? 0.0f : 1.0f;
        graphic->SetColor(color);
        Engine::UI::CanvasTweens::Fade(graphic, shown ? 1.0f : 0.0f, duration).SetEase(ease);
    }
}

void RewardsTabView::InvokeOnPlayAnimation(bool playing) {
    auto adapter = m_adapter.lock();
    AnimationCallback callback = adapter ? adapter->OnPlayAnimation : nullptr;
    if (callback) callback(playing);
}

void RewardsTabView::InvokeOnRefresh() {
    auto adapter = m_adapter.lock();
    std::function<void()> refresh = adapter ? adapter->OnRefresh : nullptr;
    if (refresh) refresh();
}

// At the start it remembers whether the claim-all button was showing, and at the end it brings the
// button back only in that case. Starts and ends must alternate: a second start would record the
// button as already hidden, and the end would not restore it.
void RewardsTabView::HandleCallbackAndUpdateUI(bool playing) {
    Engine::UI::Button* claimAll = m_claimAllRewardsButton.Get();
    if (playing) {
        m_previousClaimState = claimAll && claimAll->GameObject()->ActiveSelf();
        UpdateClaimAllButtonState(false, true);
    } else if (m_previousClaimState) {
        UpdateClaimAllButtonState(true, true);
    }
    SetEventSystemInput(!playing);
}

namespace {

// The guard's callback: the given one, then the view's buttons and input, while the view lives.
AnimationCallback GuardCallback(Engine::Ref<RewardsTabView> view, AnimationCallback callback,
                                void (RewardsTabView::*update)(bool)) {
    return [view, callback = std::move(callback), update](bool playing) {
        if (callback) callback(playing);
        if (RewardsTabView* live = view.Get()) (live->*update)(playing);
    };
}

}  // namespace

// Turns the paid track on after a purchase, through the coroutine when the tab is shown. A hidden
// tab makes the same state changes at once and ignores the delay. There the guard has the bare
// callback, so the claim-all button and the input are left alone.
void RewardsTabView::StartVipTrackUnlockSequence(AnimationCallback callback, float delaySeconds) {
    if (IsActiveAndEnabled()) {
        StartCoroutine(VipTrackUnlockSequence(std::move(callback), delaySeconds));
        return;
    }
    // Not shown: no animation to wait for.
    HideButtonsOnAnimation guard(std::move(callback));
    HideTicketButtons();
    // Set before InvokeOnRefresh, since a Refresh made by the handler writes the paid track only
    // when this flag is on.
    m_isPremiumAvailable = true;
    SetVipRewardGroupsToUnlockState(RewardWidgetState::Unlocking);
    guard.Dispose();
    if (HasChestWidget()) endChestWidget->SetChest(true);
    InvokeOnRefresh();
}

// The callback is taken by value because the coroutine outlives the call that started it. The
// guard is built before the first wait, so the buttons are hidden and input is off during the
// delay as well.
Engine::Routine RewardsTabView::VipTrackUnlockSequence(AnimationCallback callback, float delaySeconds) {
    HideButtonsOnAnimation guard(GuardCallback(Engine::Ref<RewardsTabView>(this), std::move(callback),
                                               &RewardsTabView::HandleCallbackAndUpdateUI));
    co_yield Engine::WaitForSeconds(delaySeconds);
    HideTicketButtons();
    m_isPremiumAvailable = true;
    if (Engine::GameObject* vfx = m_vipTrackUnlockedVFX.Get()) vfx->SetActive(true);
    Engine::Animator* animator = m_seasonPassAnimator.Get();
    if (animator && !m_vipTrackUnlockAnimationClip.empty()) animator->Play(m_vipTrackUnlockAnimationClip);
    // Holds the unlock clip for its whole length plus the extra delay before the resting clip
    // replaces it: a 2.0 s clip with 0.5 s extra waits 2.5 s.
    co_yield Engine::WaitForSeconds(m_vipTrackUnlockAnimationClipLength + m_VIPTrackUnlockAnimExtraDelay);
    // Read again after the wait, as the animator may have been destroyed in between.
    animator = m_seasonPassAnimator.Get();
    if (animator && !m_vipTrackUnlockedAnimationClip.empty()) animator->Play(m_vipTrackUnlockedAnimationClip);
    SetVipRewardGroupsToUnlockState(RewardWidgetState::Unlocking);
    // Disposed before the refresh, so input is back and the old claim-all state is restored first.
    // A Refresh made by the handler then has the last word on that button.
    guard.Dispose();
    if (HasChestWidget()) endChestWidget->SetChest(true);
    InvokeOnRefresh();
}

// Plays the chest's unlock with the ticket button out of the way. The guard reports start and end
// to the presenter through OnPlayAnimation, and also handles the claim-all button and the input.
Engine::Routine RewardsTabView::ChestUnlockRoutine(bool showClaimAll) {
    Engine::Ref<RewardsTabView> self(this);
    AnimationCallback onPlay = [self](bool playing) {
        if (RewardsTabView* view = self.Get()) view->InvokeOnPlayAnimation(playing);
    };
    HideButtonsOnAnimation guard(GuardCallback(self, std::move(onPlay), &RewardsTabView::HandleCallbackAndUpdateUI));
    Engine::UI::Button* ticket = m_seasonPassTicketButton.Get();
    // Remembered so that a ticket button already hidden, for example because premium is owned,
    // does not appear after the animation.
    const bool ticketWasActive = ticket && ticket->GameObject()->ActiveSelf();
    if (ticketWasActive) ticket->GameObject()->SetActive(false);
    if (EndChest::SeasonEndChestWidget* chest = endChestWidget.Get()) co_yield chest->PlayUnlockAnimation();
    ticket = m_seasonPassTicketButton.Get();
    if (ticketWasActive && ticket) ticket->GameObject()->SetActive(true);
    guard.Dispose();
    // Comes after Dispose, which restores only a button that was showing before. This also covers
    // rewards that have become claimable since.
    if (showClaimAll) UpdateClaimAllButtonState(true, false);
}

// Passes the group count as the index: with 10 groups, 10 >= 8 selects the end offset in
// ScrollFocusOffset, so the chest is framed as at the end of the season.
void RewardsTabView::GoToEndChest() {
    if (HasChestWidget())
        FocusCurrentRewardTierGroup(ChestRect(), static_cast<int32_t>(m_rewardGroupWidgets.size()),
                                    ftueGotoEndChestDelay);
}

void RewardsTabView::SetRewardsTabNotification(Badges::BadgeResolvers resolvers) {
    Badges::NotificationBadgeWidget* badge = m_rewardsBadgeWidget.Get();
    if (!badge) return;
    badge->Initialize(std::move(resolvers));
    badge->RefreshBadge();
}

// Shows a copy of the completion screen and finishes when that screen is done. A missing template
// is logged and the task completes normally, so a caller awaiting it carries on.
Runtime::Task<void> RewardsTabView::ShowEventCompletePopup() {
    StoreScreens::SeasonPassCompletionScreen* prototype = m_completionScreenTemplate.Get();
    if (!prototype) {
        Engine::Debug::LogWarning("[SeasonPass] The rewards tab has no completion screen to show.");
        co_return;
    }
    // Placed under the root and not under this tab, so that switching tabs does not hide the popup
    // with it.
    Engine::GameObject* copy = Engine::Object::Instantiate(prototype->GameObject(), Transform()->Root(), false);
    // The template is kept inactive in the scene; its copy shows.
    copy->SetActive(true);
    // The scene may be torn down during the await, so the copy is held by a reference that reads
    // as null once destroyed and is checked before the final Destroy.
    Engine::Ref<Engine::GameObject> shown(copy);
    Engine::Ref<StoreScreens::SeasonPassCompletionScreen> screen(
        copy->GetComponent<StoreScreens::SeasonPassCompletionScreen>());
    if (screen.Get())
        co_await screen->Init(std::make_shared<UI::UIInteractionLayer>("SeasonPass"),
                              std::make_shared<const GameServer::Common::Models::Events::Event>());
    // The screen hides itself once gone; its copy is not needed again.
    if (Engine::GameObject* done = shown.Get()) Engine::Object::Destroy(done);
}

// Covers the paid reward of the whole row, reached or not. A later Refresh overwrites only the
// reached groups.
void RewardsTabView::SetVipRewardGroupsToUnlockState(RewardWidgetState state) {
    for (auto& group : m_rewardGroupWidgets)
        if (MilestoneRewardGroupWidget* widget = group.Get()) widget->SetPaidTrackRewardState(state);
}

// Ties an adapter to its view and subscribes the buttons. The view and the click handlers hold the
// adapter weakly, so the caller must keep the returned pointer; without it the clicks do nothing.
std::shared_ptr<RewardsTabViewAdapter> RewardsTabViewAdapter::Create(RewardsTabView* view) {
    if (!view) throw Runtime::ArgumentNullException("view");
    std::shared_ptr<RewardsTabViewAdapter> adapter(new RewardsTabViewAdapter(view));
    view->m_adapter = adapter;
    std::weak_ptr<RewardsTabViewAdapter> weak = adapter;
    // Takes a pointer to the callback field and not its present value. The handler is therefore
    // read at each click, and the presenter may set it after the adapter is made.
    auto forward = [weak](std::function<void()> IRewardsTabView::*callback) {
        return [weak, callback] {
            auto self = weak.lock();
            if (!self) return;
            // A copy: the handler may replace itself.
            std::function<void()> handler = (*self).*callback;
            if (handler) handler();
        };
    };
    if (Engine::UI::Button* button = view->m_claimAllRewardsButton.Get())
        view->m_claimAllClicked =
            button->OnClick().Subscribe(forward(&IRewardsTabView::OnClaimAllRewardsButtonClicked));
    if (Engine::UI::Button* button = view->m_seasonPassTicketButton.Get())
        view->m_ticketClicked = button->OnClick().Subscribe(forward(&IRewardsTabView::OnGetSeasonPassButtonClicked));
    // The overlay and the ticket button share one handler, so a click on either asks for the
    // season pass.
    if (Engine::UI::Button* button = view->m_seasonPassTicketVipOverlayButton.Get())
        view->m_overlayClicked = button->OnClick().Subscribe(forward(&IRewardsTabView::OnGetSeasonPassButtonClicked));
    return adapter;
}

bool RewardsTabViewAdapter::IsRewardFlowActive() const {
    RewardsTabView* view = m_view.Get();
    return view && view->IsRewardFlowActive;
}
// While set, the tab's Update keeps input off and the main screen ignores the back key. Clearing
// it only ends that; the caller still has to switch input on through SetEventSystemInput(true).
void RewardsTabViewAdapter::SetIsRewardFlowActive(bool active) {
    if (RewardsTabView* view = m_view.Get()) view->IsRewardFlowActive = active;
}
void RewardsTabViewAdapter::SetEventSystemInput(bool enabled) {
    if (RewardsTabView* view = m_view.Get()) view->SetEventSystemInput(enabled);
}
void RewardsTabViewAdapter::Initialize(const std::vector<Tiers::RewardTierElement>& elements, int64_t seasonPoints,
                                       const std::vector<Runtime::Guid>& claimedRewards, bool isPremiumAvailable,
                                       bool isLastTierReached, bool hasEndChests,
                                       Badges::BadgeResolvers endChestResolvers,
                                       std::shared_ptr<Frameworks::Localization::ILocale>) {
    if (RewardsTabView* view = m_view.Get())
        view->Initialize(elements, seasonPoints, claimedRewards, isPremiumAvailable, isLastTierReached, hasEndChests,
                         std::move(endChestResolvers));
}
void RewardsTabViewAdapter::TriggerVipTrackUnlockSequence(AnimationCallback callback, float delaySeconds) {
    if (RewardsTabView* view = m_view.Get()) view->StartVipTrackUnlockSequence(std::move(callback), delaySeconds);
}
void RewardsTabViewAdapter::SetVipRewardGroupsToUnlockState(RewardWidgetState state) {
    if (RewardsTabView* view = m_view.Get()) view->SetVipRewardGroupsToUnlockState(state);
}
// With the view gone the task is already complete, so a caller awaiting the popup does not hang.
Runtime::Task<void> RewardsTabViewAdapter::ShowEventCompletePopup() {
    RewardsTabView* view = m_view.Get();
    if (!view) return Runtime::CompletedTask();
    return view->ShowEventCompletePopup();
}
Runtime::CancellationToken RewardsTabViewAdapter::GetViewCancellationToken() {
    RewardsTabView* view = m_view.Get();
    return view ? view->DestroyToken() : Runtime::CancellationToken{};
}
void RewardsTabViewAdapter::Refresh(const std::vector<Runtime::Guid>& claimedRewards, int64_t seasonPoints,
                                    int32_t milestoneIndex, bool showClaimAll, bool playEndChestUnlock) {
    if (RewardsTabView* view = m_view.Get())
        view->Refresh(claimedRewards, seasonPoints, milestoneIndex, showClaimAll, playEndChestUnlock);
}
void RewardsTabViewAdapter::SetRewardsTabNotification(Badges::BadgeResolvers resolvers) {
    if (RewardsTabView* view = m_view.Get()) view->SetRewardsTabNotification(std::move(resolvers));
}
void RewardsTabViewAdapter::GoToEndChest() {
    if (RewardsTabView* view = m_view.Get()) view->GoToEndChest();
}

// --- main screen ---

namespace {

Engine::UI::CanvasGroup* TabGroup(Engine::GameObject* tab) {
    return tab ? tab->GetComponent<Engine::UI::CanvasGroup>() : nullptr;
}

// Waits while the tween runs (a killed tween ends the wait too).
std::shared_ptr<Engine::WaitWhile> WhileRunning(Engine::Tweening::Tween tween) {
    return std::make_shared<Engine::WaitWhile>([tween] { return tween.IsActive(); });
}

}  // namespace

// Opens one tab and closes the other: the begin callback fires at once, the done callback after
// the transition. On an inactive screen the end state is set directly, and both callbacks fire
// within this call.
void MainScreenView::SwitchTab(bool toRewards) {
    if (Engine::GameObject* group = m_rewardsTabActiveGroup.Get()) group->SetActive(toRewards);
    if (Engine::GameObject* group = m_questTabActiveGroup.Get()) group->SetActive(!toRewards);
    RewardsTabView* rewards = m_rewardsTabView.Get();
    Screens::QuestTabView* quests = m_questsTabView.Get();
    Engine::GameObject* rewardsObject = rewards ? rewards->GameObject() : nullptr;
    Engine::GameObject* questsObject = quests ? quests->GameObject() : nullptr;
    Engine::GameObject* opened = toRewards ? rewardsObject : questsObject;
    Engine::GameObject* closed = toRewards ? questsObject : rewardsObject;
    // Activated before the begin callback, so its handler finds the tab's object already switched
    // on.
    if (opened) opened->SetActive(true);
    // Changed at the start of the switch and not after the fades, so code asking in the middle of
    // them already gets the new tab.
    m_rewardsOpen = toRewards;
    if (auto adapter = m_adapter.lock()) {
        std::function<void()> begin =
            toRewards ? adapter->OnRewardsToggleActiveBegin : adapter->OnQuestToggleActiveBegin;
        if (begin) begin();
    }
    // A switch still under way would later deactivate the tab now being opened. Its done callback
    // is dropped with it, so a begin is not always followed by a done.
    if (m_switchTabRoutine) StopCoroutine(m_switchTabRoutine);
    m_switchTabRoutine = {};
    if (IsActiveAndEnabled()) {
        m_switchTabRoutine = StartCoroutine(SwitchTabRoutine(opened, closed, toRewards));
        return;
    }
    // An interrupted fade may have left this group transparent or closed to clicks, so both are
    // set outright.
    if (Engine::UI::CanvasGroup* group = TabGroup(opened)) {
        group->SetAlpha(1.0f);
        group->SetBlocksRaycasts(true);
    }
    if (closed) closed->SetActive(false);
    FinishSwitch(toRewards);
}

// Fades the old tab out, deactivates it, then fades the new one in. The objects are held by
// references across the waits, because either may be destroyed meanwhile.
Engine::Routine MainScreenView::SwitchTabRoutine(Engine::GameObject* openedObject, Engine::GameObject* closedObject,
                                                 bool toRewards) {
    Engine::Ref<Engine::GameObject> opened(openedObject);
    Engine::Ref<Engine::GameObject> closed(closedObject);
    // A fade of the switch this one stopped.
    if (openedObject) Engine::Tweening::Tweens::Kill(openedObject);
    if (closedObject) Engine::Tweening::Tweens::Kill(closedObject);
    Engine::UI::CanvasGroup* openedGroup = TabGroup(opened.Get());
    Engine::UI::CanvasGroup* closedGroup = TabGroup(closed.Get());
    // The opened tab is already active, so it is made transparent until the closing one has faded.
    if (openedGroup) openedGroup->SetAlpha(0.0f);
    // A tab that is already inactive, as may be the case when the screen first opens, has nothing
    // to fade, and the routine goes straight on to the fade-in.
    if (closedGroup && closed->ActiveSelf()) {
        closedGroup->SetAlpha(1.0f);
        Engine::Ref<Engine::UI::CanvasGroup> closing(closedGroup);
        Engine::Tweening::Tween fadeOut = Engine::UI::CanvasTweens::Fade(closedGroup, 0.0f, m_tabTransitionDuration);
        fadeOut.SetEase(m_tabTransitionOutEase).OnComplete([closing] {
            if (Engine::UI::CanvasGroup* group = closing.Get()) group->SetBlocksRaycasts(false);
        });
        std::shared_ptr<Engine::WaitWhile> fading = WhileRunning(fadeOut);
        co_yield fading;
    }
    // Deactivated only now, since an inactive object would not have been seen fading.
    if (Engine::GameObject* object = closed.Get()) object->SetActive(false);
    openedGroup = TabGroup(opened.Get());
    if (openedGroup) {
        Engine::Ref<Engine::UI::CanvasGroup> opening(openedGroup);
        Engine::Tweening::Tween fadeIn = Engine::UI::CanvasTweens::Fade(openedGroup, 1.0f, m_tabTransitionDuration);
        fadeIn.SetEase(m_tabTransitionInEase).OnComplete([opening] {
            if (Engine::UI::CanvasGroup* group = opening.Get()) group->SetBlocksRaycasts(true);
        });
    }
    // Waits a set delay and not for the fade-in itself. With a 0.3 s fade and a 0.1 s delay, the
    // done callback comes 0.2 s before the tab is fully visible.
    co_yield Engine::WaitForSeconds(m_delayAfterTabTransition);
    // Cleared before the done callback: a handler that switches tabs again must not stop the
    // routine it is running in, and its new handle must not be wiped afterwards.
    m_switchTabRoutine = {};
    FinishSwitch(toRewards);
}

void MainScreenView::FinishSwitch(bool toRewards) {
    auto adapter = m_adapter.lock();
    if (!adapter) return;
    std::function<void()> done = toRewards ? adapter->OnRewardsToggleActive : adapter->OnQuestsToggleActive;
    if (done) done();
}

// The object is activated first because a coroutine cannot start on an inactive one. If a parent
// is still inactive, the screen simply stays at its place without the animation.
void MainScreenView::PlayEnterAnimation() {
    GameObject()->SetActive(true);
    if (IsActiveAndEnabled()) StartCoroutine(EnterRoutine());
}

Engine::Routine MainScreenView::EnterRoutine() {
    Engine::Transform* container = m_container.Get();
    Engine::UI::RectTransform* body = container ? container->GetComponent<Engine::UI::RectTransform>() : nullptr;
    if (body) {
        // The position laid out in the scene is the destination. The body is moved one screen
        // width to the right and slides back to it.
        const Engine::Vector2 home = body->AnchoredPosition();
        Engine::UI::Canvas* canvas = body->GetComponentInParent<Engine::UI::Canvas>();
        // The screen width is in pixels and anchored positions are in canvas units, so the width
        // is divided by the scale: 1920 pixels at scale 2 shift the body by 960. Without a canvas,
        // or with a scale of zero, 1 is used, which also avoids a division by zero.
        const float scale = canvas && canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
        body->SetAnchoredPosition({home.x + static_cast<float>(Engine::Screen::Width()) / scale, home.y});
        Engine::Tweening::Tween slide = Engine::UI::CanvasTweens::AnchorPos(body, home, containerEnteringDuration);
        slide.SetEase(containerEnteringCurve);
        std::shared_ptr<Engine::WaitWhile> sliding = WhileRunning(slide);
        co_yield sliding;
    }
    co_yield Engine::WaitForSeconds(buttonsEnteringDelay);
    // The two buttons come in from opposite sides. With an offset of (100, 0) the info button
    // starts 100 right of its place and the back button 100 left.
    const std::pair<Engine::UI::Button*, Engine::Vector2> buttons[] = {
        {m_infoButton.Get(), buttonsMoveInOffset},
        {m_backButton.Get(), Engine::Vector2{-buttonsMoveInOffset.x, -buttonsMoveInOffset.y}},
    };
    for (const auto& [button, offset] : buttons) {
        if (!button) continue;
        // Activated before its rect is looked up, so a button without one still appears, just
        // without moving.
        button->GameObject()->SetActive(true);
        auto* rect = button->GetComponent<Engine::UI::RectTransform>();
        if (!rect) continue;
        const Engine::Vector2 home = rect->AnchoredPosition();
        rect->SetAnchoredPosition({home.x + offset.x, home.y + offset.y});
        Engine::UI::CanvasTweens::AnchorPos(rect, home, BUTTONS_MOVE_IN_DURATION);
    }
    co_yield Engine::WaitForSeconds(buttonsEnteringDelay);
}

// Fades the images of both buttons but leaves their objects active. Clicks are switched with the
// call itself, so a button fading out no longer reacts.
void MainScreenView::SetButtonsVisibility(bool visible) {
    for (Engine::UI::Button* button : {m_backButton.Get(), m_infoButton.Get()}) {
        if (!button) continue;
        for (Engine::UI::Image* image : button->GetComponentsInChildren<Engine::UI::Image>()) {
            Engine::Tweening::Tweens::Kill(image->GameObject(), true);
            Engine::UI::CanvasTweens::Fade(image, visible ? 1.0f : 0.0f,
                                           visible ? fadeInButtonsDuration : fadeOutButtonsDuration)
                .SetEase(visible ? buttonsFadeInEase : buttonsFadeOutEase);
        }
        button->SetInteractable(visible);
    }
}

// Starts all the fades at once and returns without waiting. The task follows the background alone;
// the side decorations may still be fading when it completes.
Runtime::Task<void> MainScreenView::SetSeasonalDecorations(std::string left, std::string right,
                                                           std::string background) {
    Runtime::TaskCompletionSource<void> backgroundShown;
    const std::pair<Engine::Widgets::Sprite*, std::string*> sprites[] = {
        {m_leftDecoration.Get(), &left}, {m_rightDecoration.Get(), &right}, {m_background.Get(), &background}};
    bool waiting = false;
    for (const auto& [sprite, name] : sprites) {
        if (!sprite) continue;
        sprite->SetSpriteName(std::move(*name));
        Engine::Ref<Engine::Widgets::Sprite> target(sprite);
        // The getter answers 1, the end value, when the sprite is gone, and the setter then does
        // nothing, so a late tick touches no dead object.
        Engine::Tweening::Tween fade =
            Engine::Tweening::Tweens::To([target] { return target.Get() ? target->Alpha() : 1.0f; },
                                         [target](float alpha) {
                                             if (Engine::Widgets::Sprite* live = target.Get()) live->SetAlpha(alpha);
                                         },
                                         1.0f, seasonalDecorationsEnteringDuration);
        // Ties the tween to the sprite's object, so destroying the object kills the tween. The
        // background's OnKill below relies on this to end the wait.
        fade.SetLink(sprite->GameObject());
        if (sprite == m_background.Get()) {
            // Killed with its object too: the wait ends either way.
            fade.OnKill([backgroundShown]() mutable { backgroundShown.TrySetResult(); });
            waiting = true;
        }
    }
    // With no background sprite there is no tween to complete the task, and a caller awaiting it
    // would wait for ever.
    if (!waiting) backgroundShown.TrySetResult();
    return backgroundShown.Task();
}

// Treats Android's back button, which arrives as the Escape key, like a click on the screen's own
// back button. It is ignored while the event system is off, so it cannot leave the screen during
// an animation that has blocked input.
void MainScreenView::Update() {
    if (Platform != Engine::RuntimePlatform::Android) return;
    Engine::UI::EventSystem* events = m_eventSystem.Get();
    if (!events || !events->Enabled()) return;
    // A reward flow turns input off each frame, whichever view updates first.
    if (RewardsTabView* rewards = m_rewardsTabView.Get(); rewards && rewards->IsRewardFlowActive) return;
    if (!Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) return;
    auto adapter = m_adapter.lock();
    if (!adapter) return;
    std::function<void()> back = adapter->OnBackButtonClicked;
    if (back) back();
}

// Cancels before telling the adapter, so work tied to the token is already cancelled when the
// ViewDisposed handler runs.
void MainScreenView::OnDestroy() {
    m_destroyed.Cancel();
    if (auto adapter = m_adapter.lock()) adapter->OnViewDestroyed();
}

std::shared_ptr<MainScreenViewAdapter> MainScreenViewAdapter::Create(MainScreenView* view) {
    if (!view) throw Runtime::ArgumentNullException("view");
    // Both tabs are checked before anything is wired, so a failed Create leaves the view without
    // an adapter or subscriptions.
    if (!view->m_rewardsTabView.Get())
        throw Runtime::InvalidOperationException("[SeasonPass] The main screen has no rewards tab view.");
    if (!view->m_questsTabView.Get())
        throw Runtime::InvalidOperationException("[SeasonPass] The main screen has no quest tab view.");
    std::shared_ptr<MainScreenViewAdapter> adapter(new MainScreenViewAdapter(view));
    // The main adapter owns the tab's adapter, which the tab view itself holds only weakly, so the
    // two live equally long.
    adapter->m_rewardsTab = RewardsTabViewAdapter::Create(view->m_rewardsTabView.Get());
    view->m_adapter = adapter;
    return adapter;
}

void MainScreenViewAdapter::OnViewDestroyed() {
    // The handler, or the release of m_owner at the end, may drop the last other reference to this
    // adapter. This one keeps it alive until the method returns.
    std::shared_ptr<MainScreenViewAdapter> keep = shared_from_this();
    std::function<void()> disposed = ViewDisposed;
    if (disposed) disposed();
    m_owner.reset();
}

Screens::QuestTabView* MainScreenViewAdapter::QuestsTabView() const {
    MainScreenView* view = m_view.Get();
    return view ? view->m_questsTabView.Get() : nullptr;
}

UI::ITimeLabelView* MainScreenViewAdapter::TimerView() const {
    MainScreenView* view = m_view.Get();
    return view ? view->m_timerView.Get() : nullptr;
}

void MainScreenViewAdapter::PlayEnterAnimation() {
    if (MainScreenView* view = m_view.Get()) view->PlayEnterAnimation();
}

// Subscribes the four buttons that are present. Back and info look up their handler at the click,
// so it may be set later; the two toggles go straight to SwitchTab without asking the presenter.
void MainScreenViewAdapter::SetupButtonCallbacks() {
    MainScreenView* view = m_view.Get();
    if (!view) return;
    std::weak_ptr<MainScreenViewAdapter> weak = weak_from_this();
    auto forward = [weak](std::function<void()> IMainScreenView::*callback) {
        return [weak, callback] {
            auto self = weak.lock();
            if (!self) return;
            std::function<void()> handler = (*self).*callback;
            if (handler) handler();
        };
    };
    if (Engine::UI::Button* button = view->m_backButton.Get())
        view->m_backClicked = button->OnClick().Subscribe(forward(&IMainScreenView::OnBackButtonClicked));
    if (Engine::UI::Button* button = view->m_infoButton.Get())
        view->m_infoClicked = button->OnClick().Subscribe(forward(&IMainScreenView::OnInfoButtonClicked));
    if (Engine::UI::Button* button = view->m_rewardsTabToggle.Get())
        view->m_rewardsToggleClicked = button->OnClick().Subscribe([view] {
            // A click on the tab already open is ignored; it would otherwise start a switch and
            // fire the begin and done callbacks again.
            if (!view->IsRewardsTabOpen()) view->SwitchTab(true);
        });
    if (Engine::UI::Button* button = view->m_questsTabToggle.Get())
        view->m_questsToggleClicked = button->OnClick().Subscribe([view] {
            if (view->IsRewardsTabOpen()) view->SwitchTab(false);
        });
}

void MainScreenViewAdapter::SetBackButtonEnabled(bool enabled) {
    MainScreenView* view = m_view.Get();
    if (view && view->m_backButton.Get()) view->m_backButton->SetEnabled(enabled);
}

void MainScreenViewAdapter::SetButtonsVisibility(bool visible) {
    if (MainScreenView* view = m_view.Get()) view->SetButtonsVisibility(visible);
}

Runtime::CancellationToken MainScreenViewAdapter::GetViewCancellationToken() {
    MainScreenView* view = m_view.Get();
    return view ? view->m_destroyed.Token() : Runtime::CancellationToken{};
}

Runtime::Task<void> MainScreenViewAdapter::SetSeasonalDecorations(std::string left, std::string right,
                                                                  std::string background) {
    MainScreenView* view = m_view.Get();
    if (!view) return Runtime::CompletedTask();
    return view->SetSeasonalDecorations(std::move(left), std::move(right), std::move(background));
}

void MainScreenViewAdapter::SetSeasonTitle(const std::string& text) {
    MainScreenView* view = m_view.Get();
    if (view && view->m_screenTitleLabel.Get()) view->m_screenTitleLabel->SetText(text);
}

// Opens the first tab through the ordinary switch, so the begin and done callbacks fire for it
// too. It skips the toggles' already-open check, so it takes effect whichever tab counts as open.
void MainScreenViewAdapter::SetupTabs(bool isRewardTabDefault) {
    if (MainScreenView* view = m_view.Get()) view->SwitchTab(isRewardTabDefault);
}

// Swaps the display from progress to a total: the points widget is switched on before it gets its
// number, and the tier progress bar is hidden even if there is no such widget.
void MainScreenViewAdapter::SetEndSeasonPoints(int32_t points) {
    MainScreenView* view = m_view.Get();
    if (!view) return;
    if (EndChest::TotalEndPointsWidget* total = view->totalEndSeasonPoints.Get()) {
        total->SetActive(true);
        total->SetPoints(points);
    }
    if (Engine::GameObject* bar = view->milestoneTierProgressBarWidget.Get()) bar->SetActive(false);
}

void MainScreenViewAdapter::SetEventSystemInput(bool enabled) {
    MainScreenView* view = m_view.Get();
    if (view && view->m_eventSystem.Get()) view->m_eventSystem->SetEnabled(enabled);
}

// Registers each component type under a fixed string key. Whatever looks a component up by that
// name depends on the exact text, so a key cannot be changed here alone.
void RegisterMainScreenSceneComponents() {
    // The rewards tab's end chest and its animators.
    Engine::ComponentRegistry::Register<Engine::Animator>("Animator");
    Engine::ComponentRegistry::Register<EndChest::SeasonEndChestWidget>("SeasonPass.SeasonEndChestWidget");
    Engine::ComponentRegistry::Register<RewardsTabView>("SeasonPass.RewardsTabView");
    Engine::ComponentRegistry::Register<MainScreenView>("SeasonPass.MainScreenView");
}

}  // namespace Brask::Tezra::SeasonPass::MainScreen

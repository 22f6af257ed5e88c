/*
 * Runs the end chest popup on screen: fills the reward containers, switches between the free and
 * the premium look, and times the counting, opening and closing animations. The presenter talks to
 * an adapter, which looks up the scene view and forwards the call, or gives a default result when
 * the view is gone. The view hands reward lists to its two containers, which spawn the art and
 * keep it for later counting. Initialize has to run before Bind, and UpdateRewardsContent before
 * the counting and chest animations, since these work on the labels and the chest it sets up.
 */
#include "season_pass/end_chest/EndChestPopupView.h"

#include <algorithm>
#include <optional>

#include "bootstrap/localization/ILocale.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "rewards/core/RewardContainerType.h"
#include "rewards/screens/HandoutServices.h"
#include "rewards/screens/RewardArt.h"
#include "runtime/text/CultureInfo.h"
#include "runtime/text/NumberFormatting.h"
#include "runtime/time/TimeSpan.h"
#include "runtime/tasks/Delay.h"
#include "season_pass/core/SeasonalBlueprints.h"
#include "season_pass/services/SeasonPassChestAudio.h"
#include "season_pass/ui/SeasonPassPointsHandoutVisualization.h"
#include "ui/core/IPopupView.h"
#include "ui/core/SerializableType.h"

namespace Brask::Tezra::SeasonPass::EndChest {

namespace {

// Unset or expired references are skipped. Inside TotalEndPointsWidget this has to be called as
// EndChest::SetActive, because the member of the same name hides it.
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* held = object.Get()) held->SetActive(active);
}

// Switches the game object that carries the component, not the component alone, so whatever else
// sits on that object goes with it.
template <class T>
void SetComponentActive(const Engine::Ref<T>& component, bool active) {
    if (T* held = component.Get())
        if (Engine::GameObject* object = held->GameObject()) object->SetActive(active);
}

// Takes no cancellation token, which is why StartLabelsAnimationAsync tests the view again after
// each wait.
Runtime::Task<void> Wait(float seconds) { return Runtime::Delay(Runtime::TimeSpan::FromSeconds(seconds)); }

// Without a locale the plain digits of std::to_string are used, so a label can be filled before
// Bind has supplied one.
std::string Number(Frameworks::Localization::ILocale* locale, int32_t value) {
    return locale != nullptr ? locale->ConvertNumberToString(value) : std::to_string(value);
}

// The label counts from `from` to `to` while it grows and takes `color`.
void CountLabel(Engine::Widgets::Label& label, int32_t from, int32_t to, float duration, float scale,
                Engine::Color color, const Engine::AnimationCurve& curve,
                std::shared_ptr<Frameworks::Localization::ILocale> locale) {
    // The tween callbacks run after this call has returned, so they hold a reference that can be
    // tested.
    Engine::Ref<Engine::Widgets::Label> held(&label);
    // The getter and the setter are separate lambdas that need the same running number, so both
    // share ownership of it.
    auto value = std::make_shared<int32_t>(from);
    // Shows the start value at once instead of waiting for the first tween step.
    label.SetText(Number(locale.get(), from));
    // The count gets no curve, unlike the scale and color tweens below. The three share one
    // duration, so they run side by side.
    Engine::Tweening::Tweens::To([value] { return *value; },
                                 [value, held, locale](int32_t next) {
                                     *value = next;
                                     if (Engine::Widgets::Label* target = held.Get())
                                         target->SetText(Number(locale.get(), next));
                                 },
                                 to, duration)
        .SetLink(label.GameObject());
    Engine::Transform* transform = label.Transform();
    Engine::Tweening::Tweens::To([transform] { return transform->LocalScale(); },
                                 [transform](Engine::Vector3 next) { transform->SetLocalScale(next); },
                                 Engine::Vector3(scale, scale, scale), duration)
        .SetEase(curve)
        .SetLink(label.GameObject());
    Engine::Tweening::Tweens::To([held] { return held.Get() ? held->Color() : Engine::Color(); },
                                 [held](Engine::Color next) {
                                     if (Engine::Widgets::Label* target = held.Get()) target->SetColor(next);
                                 },
                                 color, duration)
        .SetEase(curve)
        .SetLink(label.GameObject());
}

// Goes from the present scale to a uniform target. The view uses it both ways: to 1.2 by default
// when a growth stage appears, and to 0 when the claim flow ends.
void ScaleTo(Engine::Transform& transform, float target, float duration, const Engine::AnimationCurve& curve) {
    Engine::Transform* held = &transform;
    Engine::Tweening::Tweens::To([held] { return held->LocalScale(); },
                                 [held](Engine::Vector3 next) { held->SetLocalScale(next); },
                                 Engine::Vector3(target, target, target), duration)
        .SetEase(curve)
        .SetLink(transform.GameObject());
}

// A null reward yields 0 instead of being left out, so the result keeps the length and order of
// the input: rewards of 5, null and 3 give 5, 0, 3.
std::vector<int32_t> AmountsOf(const std::vector<::Brask::Tezra::Rewards::RewardPtr>& rewards) {
    std::vector<int32_t> amounts;
    amounts.reserve(rewards.size());
    for (const auto& reward : rewards) amounts.push_back(reward ? reward->Amount() : 0);
    return amounts;
}

Engine::Widgets::Label* FirstLabel(Engine::GameObject* art) {
    return art != nullptr ? art->GetComponentInChildren<Engine::Widgets::Label>(true) : nullptr;
}

}  // namespace

// --- containers ---

void EndChestPopupRewardsVisualizer::ClearSpawned() {
    // Art may be gone already, so each reference is tested before Destroy.
    for (const auto& art : SpawnedRewardsArt)
        if (Engine::GameObject* object = art.Get()) Engine::Object::Destroy(object);
    SpawnedRewardsArt.clear();
    m_rewards.clear();
}

void EndChestPopupRewardsVisualizer::InitializeVisuals(const std::vector<::Brask::Tezra::Rewards::RewardPtr>& rewards,
                                                       bool isFeatureUnlocked, bool canClaim) {
    // Has to come first: ClearSpawned also empties m_rewards, so the new list can only be stored
    // after it.
    ClearSpawned();
    m_rewards = rewards;
    // Art is spawned only when both flags hold. Otherwise SpawnedRewardsArt stays empty, and later
    // zeroing or counting finds no labels to change.
    if (isFeatureUnlocked && canClaim) SetupRewardsAvailableVisuals(rewards);
    else SetupNoRewardsVisuals(rewards);
}

void EndChestPopupRewardsVisualizer::SetupNoRewardsVisuals(const std::vector<::Brask::Tezra::Rewards::RewardPtr>&) {
    SetActive(rewardsGroup, false);
    SetActive(noRewardsGroup, true);
}

void EndChestPopupRewardsVisualizer::SetupRewardsAvailableVisuals(
    const std::vector<::Brask::Tezra::Rewards::RewardPtr>& rewards) {
    SetActive(rewardsGroup, true);
    SetActive(noRewardsGroup, false);
    auto art = ::ServiceLocator<::Brask::Tezra::Rewards::Screens::IRewardArt>::Service();
    // Without the art service the rewards group is left switched on but empty.
    if (!art) return;
    Engine::Widgets::Grid* grid = rewardsGroupGrid.Get();
    for (const auto& reward : rewards) {
        Engine::GameObject* spawned = art->CreateContainerWithAmountLabel(
            reward, ::Brask::Tezra::Rewards::Size::Medium,
            ::Brask::Tezra::Rewards::RewardContainerType::WithArtAndLowerHeaderNumberGreenColorLessSpace, false, 0, "",
            ::Brask::Tezra::Rewards::Screens::RewardArt::DefaultDisplayContext(), "", std::nullopt, "");
        if (spawned == nullptr) continue;
        if (grid != nullptr) spawned->Transform()->SetParent(grid->Transform(), false);
        // Has to follow SetParent, because a local position is measured from the parent.
        PlaceSpawned(*spawned->Transform());
        // Recorded even when there is no grid, so the next ClearSpawned can destroy it.
        SpawnedRewardsArt.emplace_back(spawned);
    }
    // Laid out once, after the loop has added the last child.
    if (grid != nullptr) grid->Reposition();
}

void EndChestPopupRewardsVisualizer::SetupRewardAmountsToZero() {
    for (const auto& art : SpawnedRewardsArt)
        if (Engine::Widgets::Label* label = FirstLabel(art.Get())) label->SetText("0");
}

void EndChestPopupRewardsVisualizer::AnimateRewardLabelsToAmount(
    const std::vector<int32_t>& amounts, bool isInitialValueZero,
    std::shared_ptr<Frameworks::Localization::ILocale> locale) {
    // The shorter list sets the end, so surplus amounts or surplus art are left alone.
    for (size_t i = 0; i < SpawnedRewardsArt.size() && i < amounts.size(); ++i) {
        Engine::Widgets::Label* label = FirstLabel(SpawnedRewardsArt[i].Get());
        if (label == nullptr) continue;
        // Starts from the amount of the last fill, or from 0 when asked to or when no reward is
        // stored at this index. With 20 stored and 50 as the new amount, the label counts 20 to
        // 50, or 0 to 50 with isInitialValueZero.
        const int32_t from = isInitialValueZero || i >= m_rewards.size() || !m_rewards[i] ? 0 : m_rewards[i]->Amount();
        CountLabel(*label, from, amounts[i], labelsTweenDuration, labelsTweenScale, labelsTweenColor,
                   labelAnimationCurve, locale);
    }
}

void EndChestCurrentRewardContainer::InitializeVisuals(const std::vector<::Brask::Tezra::Rewards::RewardPtr>& rewards,
                                                       bool isFeatureUnlocked, bool canClaim) {
    EndChestPopupRewardsVisualizer::InitializeVisuals(rewards, isFeatureUnlocked, canClaim);
    // At most one of the two labels shows: a locked feature gives featureLockedLabel whatever
    // canClaim says, an unlocked one without a claim gives noRewardsLabel, and an unlocked one
    // with a claim hides both.
    SetComponentActive(featureLockedLabel, !isFeatureUnlocked);
    SetComponentActive(noRewardsLabel, isFeatureUnlocked && !canClaim);
}

void EndChestUpgradeRewardContainer::PlaceSpawned(Engine::Transform& spawned) {
    spawned.SetLocalPosition(Engine::Vector3(0, 0, 0));
}

// --- popup view ---

void EndChestPopupView::Initialize(UI::IPopupView& popupView) {
    m_popupView = &popupView;
    // The default action for the end of a claim. It captures this, so OnDestroy has to clear it.
    m_onClaimFlowEnd = [this] { ResetPopupAnimationsOnClaimEnd(); };
}

void EndChestPopupView::OnDestroy() {
    // Dropped before Cancel, so code that reacts to the cancellation no longer finds a callback
    // pointing at this view.
    m_onClaimFlowEnd = nullptr;
    m_destroyed.Cancel();
}

void EndChestPopupView::Bind(UI::ClickAsyncDelegate close, UI::ClickAsyncDelegate claim, UI::ClickAsyncDelegate upgrade,
                             std::shared_ptr<Frameworks::Localization::ILocale> locale,
                             std::shared_ptr<GameStates::IEventManager> eventManager) {
    m_locale = std::move(locale);
    m_eventManager = std::move(eventManager);
    // The locale and event manager are stored before this check and are kept even if Initialize
    // has not run. The click delegates need the popup's interaction layer and coordinator, so they
    // stay unbound in that case.
    if (m_popupView == nullptr) return;
    m_popupView->SetBackClickAsyncDelegate(close);
    if (UI::GUI::Button* button = claimButton.Get())
        button->SetClickAsyncDelegate(m_popupView->GetInteractionLayer(), claim, m_popupView->GetUICoordinator());
    if (UI::GUI::Button* button = upgradeButton.Get())
        button->SetClickAsyncDelegate(m_popupView->GetInteractionLayer(), upgrade, m_popupView->GetUICoordinator());
}

// When a new score will be counted, the button scale is left alone, because
// StartLabelsAnimationAsync ends by playing the Upgrade state. The scale is set before the popup
// is shown, so the buttons have full size as it comes in.
Runtime::Task<void> EndChestPopupView::ShowAsync(bool isUpdatedScoreAvailable) {
    if (!isUpdatedScoreAvailable) {
        // No counting will bring the buttons in.
        for (UI::GUI::Button* button : {claimButton.Get(), upgradeButton.Get()})
            if (button != nullptr) button->Transform()->SetLocalScale(Engine::Vector3(1, 1, 1));
    }
    if (m_popupView != nullptr) co_await m_popupView->ShowAsync();
}

void EndChestPopupView::UpdateRewardsContent(const EndChestRewards& rewards, bool isFeatureUnlocked,
                                             bool isPremiumPurchased, bool canClaim) {
    // The pair holds the free rewards first and the premium rewards second. A premium owner sees
    // the second list here; a free player sees the first list here and the second one in the
    // upgrade container.
    if (EndChestPopupRewardsVisualizer* current = currentRewardsContainer.Get())
        current->InitializeVisuals(isPremiumPurchased ? rewards.second : rewards.first, isFeatureUnlocked, canClaim);
    if (EndChestPopupRewardsVisualizer* upgraded = upgradedRewardsContainer.Get()) {
        // Filled for premium owners too, although the container is then hidden, so art of an
        // earlier fill is replaced either way.
        upgraded->InitializeVisuals(rewards.second, isFeatureUnlocked, canClaim);
        upgraded->GameObject()->SetActive(!isPremiumPurchased);
    }
    SetActive(freeChestHeader, !isPremiumPurchased);
    SetActive(premiumChestHeader, isPremiumPurchased);
    // Claim depends on canClaim alone and upgrade on the track alone: a free player with nothing
    // to claim sees just the upgrade button, a premium owner with a claimable chest just the claim
    // button.
    SetComponentActive(claimButton, canClaim);
    SetComponentActive(upgradeButton, !isPremiumPurchased);
    SetActive(claimButtonFreeChestHeader, !isPremiumPurchased);
    SetActive(claimButtonPremiumChestHeader, isPremiumPurchased);
    // Runs after both buttons have their active state, so the layout is made from the final set.
    if (Engine::Widgets::Grid* grid = buttonsGrid.Get()) grid->Reposition();
    // CenterChest reads this active state later to decide which chest to animate.
    SetComponentActive(freeChestCenterContentAnimator, !isPremiumPurchased);
    SetComponentActive(premiumChestCenterContentAnimator, isPremiumPurchased);
    SetComponentActive(bottomDescriptionLabel, canClaim);
}

// Writes the score in one step; StartLabelsAnimationAsync is the counted route.
void EndChestPopupView::UpdateScore(int32_t score) {
    SetRewardsProgressionStateVisuals(score);
    if (Engine::Widgets::Label* label = pointsAmountLabel.Get()) label->SetText(Number(m_locale.get(), score));
    if (Engine::ParticleSystem* smoke = scoreSmokeParticle.Get()) smoke->Play();
}

// The upper bounds are exclusive: 99 gives -1, 100 and 999 give 0, 1000 and 9999 give 1, and 10000
// gives 2.
int32_t EndChestPopupView::ProgressionStageFor(int32_t points) {
    if (points < FIRST_STAGE_POINTS) return -1;
    if (points < LOW_REWARDS_AMOUNT_THRESHOLD) return 0;
    if (points < MEDIUM_REWARDS_AMOUNT_THRESHOLD) return 1;
    return 2;
}

void EndChestPopupView::SetRewardsProgressionStateVisuals(int32_t points) {
    const int32_t stage = ProgressionStageFor(points);
    // Below the first stage nothing changes, so a stage already on screen stays. The size test
    // covers a scene that lists fewer than three states.
    if (stage < 0 || static_cast<size_t>(stage) >= progressionStates.size()) return;
    Engine::GameObject* chosen = progressionStates[static_cast<size_t>(stage)].Get();
    // A stage that is already visible ends the call, so a score going from 1200 to 3000 does not
    // replay the growth tween and the burst.
    if (chosen == nullptr || chosen->ActiveInHierarchy()) return;
    for (const auto& state : progressionStates) SetActive(state, false);
    chosen->SetActive(true);
    if (Engine::Transform* parent = rewardsProgressionStateParent.Get())
        ScaleTo(*parent, rewardsProgressionScaleTarget, rewardsProgressionAnimationDuration,
                rewardsProgressionStateCurve);
    if (Engine::ParticleSystem* burst = gachaOpenParticle.Get()) burst->Play();
}

// The free chest is chosen only while it and its parents are active. Otherwise the premium chest
// is returned without testing its active state; it can be null, so callers check.
Engine::Animator* EndChestPopupView::CenterChest() const {
    Engine::Animator* free = freeChestCenterContentAnimator.Get();
    if (free != nullptr && free->GameObject()->ActiveInHierarchy()) return free;
    return premiumChestCenterContentAnimator.Get();
}

void EndChestPopupView::PlayCenterChestDisabledAnimation() {
    // One hash serves both animators, so the center chest and the upgrade container's chest each
    // need a state of this name.
    const int32_t hash = Engine::Animator::StringToHash(GachaDisabled);
    if (Engine::Animator* chest = CenterChest()) chest->Play(hash);
    if (Engine::Animator* upgrade = upgradeRewardContainerGachaAnimator.Get()) upgrade->Play(hash);
}

// The back button is switched together with claim and upgrade, so that way out is closed while
// they are off.
void EndChestPopupView::SetButtonsEnabled(bool enabled) {
    if (UI::GUI::Button* button = claimButton.Get()) button->SetEnabled(enabled);
    if (UI::GUI::Button* button = upgradeButton.Get()) button->SetEnabled(enabled);
    if (m_popupView != nullptr) m_popupView->SetBackButtonEnabled(enabled);
}

Runtime::Task<void> EndChestPopupView::PlayCenterChestOpenAnimationAsync() {
    if (Engine::Animator* animator = popupAnimator.Get()) animator->Play(Engine::Animator::StringToHash(HideButton));
    co_await Wait(openGachaAnimationDelay);
    // Looked up after the wait, so a track change made meanwhile by UpdateRewardsContent is
    // respected.
    if (Engine::Animator* chest = CenterChest()) chest->Play(Engine::Animator::StringToHash(OpenGacha));
    if (m_eventManager) m_eventManager->Send(Services::SeasonPassEndChestAudioEventArgs(true));
    co_await Wait(OPEN_GACHA_ANIMATION_DURATION);
    // ResetPopupAnimationsOnClaimEnd turns these on again.
    SetButtonsEnabled(false);
}

Runtime::Task<void> EndChestPopupView::PlayCenterChestGachaClosedAnimationAsync() {
    if (Engine::Animator* chest = CenterChest()) chest->Play(Engine::Animator::StringToHash(GachaClosed));
    if (m_eventManager) m_eventManager->Send(Services::SeasonPassEndChestCloseAudioEventArgs(true));
    // Holds the smoke object back for 0.5 seconds by default, counted from the start of the
    // closing animation.
    co_await Wait(centerGachaDelayAfterClose);
    if (Engine::ParticleSystem* smoke = scoreSmokeParticle.Get()) smoke->GameObject()->SetActive(true);
}

void EndChestPopupView::ResetPopupAnimationsOnClaimEnd() {
    SetButtonsEnabled(true);
    if (Engine::Animator* animator = popupAnimator.Get()) animator->Play(Engine::Animator::StringToHash(ResetPopup));
    // Shrinks the growth display to nothing over a fixed 0.3 seconds, with a curve of its own for
    // the way out.
    if (Engine::Transform* parent = rewardsProgressionStateParent.Get())
        ScaleTo(*parent, 0.0f, 0.3f, rewardsProgressionStateCurveOut);
}

Runtime::Task<void> EndChestPopupView::StartLabelsAnimationAsync(EndChestRewards rewards, int32_t cachedScore,
                                                                 int32_t latestScore, bool isPremiumPurchased) {
    // The view can be destroyed during a wait, so this reference is tested after each one, before
    // a member is touched.
    Engine::Ref<EndChestPopupView> self(this);
    // Amounts are read before the first wait, so later changes to the reward objects do not move
    // the targets.
    const std::vector<int32_t> free = AmountsOf(rewards.first);
    const std::vector<int32_t> premium = AmountsOf(rewards.second);
    co_await Wait(newScoreUpdateDelay);
    if (self.Get() == nullptr) co_return;
    if (Engine::Widgets::Label* label = pointsAmountLabel.Get())
        CountLabel(*label, cachedScore, latestScore, newScoreUpdateAnimDuration, scoreLabelScaleTarget,
                   Engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f), scoreLabelAnimCurve, m_locale);
    if (m_eventManager) m_eventManager->Send(SeasonPassPointsProgressBarAudioEventArgs(true));
    co_await Wait(newRewardsAmountDelay);
    if (self.Get() == nullptr) co_return;
    if (m_eventManager) m_eventManager->Send(SeasonPassPointsTierAudioEventArgs(true));
    // With a cached score of 0 the rewards count up from 0. Otherwise they start from the amounts
    // of the last fill, so the containers should still hold the old rewards when this runs.
    const bool fromZero = cachedScore == 0;
    if (EndChestPopupRewardsVisualizer* current = currentRewardsContainer.Get())
        current->AnimateRewardLabelsToAmount(isPremiumPurchased ? premium : free, fromZero, m_locale);
    if (EndChestPopupRewardsVisualizer* upgraded = upgradedRewardsContainer.Get())
        upgraded->AnimateRewardLabelsToAmount(premium, fromZero, m_locale);
    // The growth stage changes together with the reward count, not with the score label that
    // started earlier.
    SetRewardsProgressionStateVisuals(latestScore);
    co_await Wait(buttonsShowUpDelay);
    if (self.Get() == nullptr) co_return;
    if (Engine::Animator* animator = popupAnimator.Get()) animator->Play(Engine::Animator::StringToHash(Upgrade));
}

// Reaches only art that is already spawned, so it has to follow UpdateRewardsContent, which
// creates new art.
void EndChestPopupView::SetRewardAmountsToZeroForTween() {
    if (EndChestPopupRewardsVisualizer* current = currentRewardsContainer.Get()) current->SetupRewardAmountsToZero();
    if (EndChestPopupRewardsVisualizer* upgraded = upgradedRewardsContainer.Get()) upgraded->SetupRewardAmountsToZero();
}

Runtime::Task<void> EndChestPopupView::BackAfterTweenAsync() {
    if (m_popupView != nullptr) co_await m_popupView->BackAfterTweenAsync();
}

// --- adapter ---

std::function<void()>& EndChestPopupViewAdapter::OnClaimFlowEnd() {
    // The caller needs a reference even when there is no view, so a spare function is returned. It
    // is emptied on each such call, so a callback assigned to it earlier is not handed out again.
    if (EndChestPopupView* view = m_view.Get()) return view->OnClaimFlowEnd();
    m_goneClaimFlowEnd = nullptr;
    return m_goneClaimFlowEnd;
}

void EndChestPopupViewAdapter::Initialize(std::shared_ptr<Frameworks::Localization::ILocale> locale,
                                          std::shared_ptr<GameStates::IEventManager> eventManager) {
    if (EndChestPopupView* view = m_view.Get())
        view->Bind(m_close.Bind(), m_claim.Bind(), m_upgrade.Bind(), std::move(locale), std::move(eventManager));
}

Runtime::Task<void> EndChestPopupViewAdapter::ShowAsync(bool isUpdatedScoreAvailable) {
    EndChestPopupView* view = m_view.Get();
    // A completed task lets an awaiting caller go on at once when the view is gone. The other
    // forwarded tasks follow the same pattern.
    return view != nullptr ? view->ShowAsync(isUpdatedScoreAvailable) : Runtime::CompletedTask();
}

void EndChestPopupViewAdapter::UpdateRewardsContent(const EndChestRewards& rewards, bool isFeatureUnlocked,
                                                    bool isPremiumPurchased, bool canClaim) {
    if (EndChestPopupView* view = m_view.Get())
        view->UpdateRewardsContent(rewards, isFeatureUnlocked, isPremiumPurchased, canClaim);
}

void EndChestPopupViewAdapter::UpdateScore(int32_t score) {
    if (EndChestPopupView* view = m_view.Get()) view->UpdateScore(score);
}

Runtime::Task<void> EndChestPopupViewAdapter::PlayCenterChestOpenAnimationAsync() {
    EndChestPopupView* view = m_view.Get();
    return view != nullptr ? view->PlayCenterChestOpenAnimationAsync() : Runtime::CompletedTask();
}

void EndChestPopupViewAdapter::PlayCenterChestDisabledAnimation() {
    if (EndChestPopupView* view = m_view.Get()) view->PlayCenterChestDisabledAnimation();
}

Runtime::Task<void> EndChestPopupViewAdapter::PlayCenterChestGachaClosedAnimationAsync() {
    EndChestPopupView* view = m_view.Get();
    return view != nullptr ? view->PlayCenterChestGachaClosedAnimationAsync() : Runtime::CompletedTask();
}

Runtime::Task<void> EndChestPopupViewAdapter::StartLabelsAnimationAsync(const EndChestRewards& rewards,
                                                                        int32_t cachedScore, int32_t latestScore,
                                                                        bool isPremiumPurchased) {
    EndChestPopupView* view = m_view.Get();
    // The view's coroutine takes its own copy of the rewards here, so the caller's list need not
    // live until the task ends.
    return view != nullptr ? view->StartLabelsAnimationAsync(rewards, cachedScore, latestScore, isPremiumPurchased)
                           : Runtime::CompletedTask();
}

void EndChestPopupViewAdapter::SetRewardAmountsToZeroForTween() {
    if (EndChestPopupView* view = m_view.Get()) view->SetRewardAmountsToZeroForTween();
}

Runtime::Task<void> EndChestPopupViewAdapter::BackAfterTweenAsync() {
    EndChestPopupView* view = m_view.Get();
    return view != nullptr ? view->BackAfterTweenAsync() : Runtime::CompletedTask();
}

Runtime::CancellationToken EndChestPopupViewAdapter::GetViewCancellationToken() {
    EndChestPopupView* view = m_view.Get();
    if (view != nullptr) return view->GetViewCancellationToken();
    // A view that is gone gives a token cancelled from the start, so work tied to it sees the same
    // state as after OnDestroy.
    Runtime::CancellationTokenSource gone;
    gone.Cancel();
    return gone.Token();
}

// The returned function shares ownership of the stack and asks it for a popup on each call. A null
// stack or a failed creation gives null, which the caller has to handle.
std::function<std::shared_ptr<IEndChestPopupView>()> EndChestPopupViewMaker(std::shared_ptr<UI::IPopupStack> stack) {
    return [stack]() -> std::shared_ptr<IEndChestPopupView> {
        EndChestPopupView* view = stack ? stack->CreateAndInit<EndChestPopupView>() : nullptr;
        if (view == nullptr) return nullptr;
        return std::make_shared<EndChestPopupViewAdapter>(Engine::Ref<EndChestPopupView>(view));
    };
}

// --- small widgets ---

void TotalEndPointsWidget::SetActive(bool active) { EndChest::SetActive(root, active); }

// Groups digits by the current culture and shows no decimals: 12345 reads 12,345 in US English.
// The popup's own score label goes through its locale instead.
std::string TotalEndPointsWidget::FormatPoints(int32_t points) {
    return Runtime::ToString(points, "N0", Runtime::CultureInfo::CurrentCulture());
}

void TotalEndPointsWidget::SetPoints(int32_t points) {
    if (Engine::UI::Text* label = pointsLabel.Get()) label->SetText(FormatPoints(points));
}

void SeasonPassInfoPopup::Awake() {
    auto seasons = ::ServiceLocator<Blueprints::SeasonalBlueprintProvider>::Service();
    // Without a provider or a current season the page stays. It is destroyed only when a season is
    // present and its list of end chests is empty.
    if (!seasons) return;
    Blueprints::SeasonPtr season = seasons->GetCurrent();
    if (season && season->SeasonEndChests.empty())
        if (Engine::GameObject* page = endChestPage.Get()) Engine::Object::Destroy(page);
}

void RegisterEndChestPopupSceneComponents() {
    // The popup's template holds the engine's animators and particle systems.
    Engine::ComponentRegistry::Register<Engine::Animator>("Animator");
    Engine::ComponentRegistry::Register<Engine::ParticleSystem>("ParticleSystem");
    // The common base of the two containers is not registered; the view refers to them through it,
    // but scenes name the final types.
    Engine::ComponentRegistry::Register<EndChestCurrentRewardContainer>("SeasonPass.EndChestCurrentRewardContainer");
    Engine::ComponentRegistry::Register<EndChestUpgradeRewardContainer>("SeasonPass.EndChestUpgradeRewardContainer");
    Engine::ComponentRegistry::Register<EndChestPopupView>("SeasonPass.EndChestPopupView");
    Engine::ComponentRegistry::Register<TotalEndPointsWidget>("SeasonPass.TotalEndPointsWidget");
    Engine::ComponentRegistry::Register<SeasonPassInfoPopup>("SeasonPass.SeasonPassInfoPopup");
    (void)UI::TypeRef::Of<EndChestPopupView>();
}

}  // namespace Brask::Tezra::SeasonPass::EndChest

/*
 * Puts the presenter's calls on screen through two layers. BlackPearlWhirlView is the popup's
 * component: it passes each call to a label, button, animator or the popup view, and skips parts
 * that are not set. BlackPearlWhirlViewAdapter stands between it and the presenter and tests
 * whether the popup still exists. Calls on a vanished popup are ignored, except those aimed at the
 * reward wheel, which raise. Initialize has to come before the button callbacks, and
 * SetActiveRewardWheel before the rewards are filled in.
 */
#include "events/currency/wheels/BlackPearlWhirlView.h"

#include <utility>

#include "engine/content/ComponentRegistry.h"
#include "events/currency/wheels/BlackPearlWhirlButtonView.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "ui/core/IPopupView.h"

namespace Brask::Tezra::Events::Currency::Wheels {

// The popup view is kept as a plain pointer and not owned, so it must live as long as this view
// uses it. Until it is set, closing, showing and the back button do nothing.
void BlackPearlWhirlView::Initialize(UI::IPopupView& popupView) {
    m_popupView = &popupView;
    if (m_freeRewardWheel) m_freeRewardWheel->Initialize();
    if (m_paidRewardWheel) m_paidRewardWheel->Initialize();
}

std::shared_ptr<UI::UIInteractionLayer> BlackPearlWhirlView::Layer() const {
    return m_popupView ? m_popupView->GetInteractionLayer() : nullptr;
}

// Before SetActiveRewardWheel has run, or when the chosen wheel is not set, the free wheel
// answers; null means that one is missing too.
RewardWheel* BlackPearlWhirlView::ActiveWheel() const {
    if (m_rewardWheel) return m_rewardWheel.Get();
    return m_freeRewardWheel.Get();
}

// The flag is stored as well as sent to the animator, so that OnEnable can send it again.
void BlackPearlWhirlView::SetActiveRewardWheel(bool isFreeSpin) {
    m_isFreeSpin = isFreeSpin;
    m_rewardWheel = isFreeSpin ? m_freeRewardWheel : m_paidRewardWheel;
    if (m_transitionAnimator) m_transitionAnimator->SetBool(IsFreeSpinParameter, isFreeSpin);
}

// The presenter chooses the wheel before it shows the popup, so the animator gets the value once
// more when the component is enabled.
void BlackPearlWhirlView::OnEnable() {
    if (m_transitionAnimator) m_transitionAnimator->SetBool(IsFreeSpinParameter, m_isFreeSpin);
}

void BlackPearlWhirlView::InitPriceLabel(int32_t cost, std::shared_ptr<Player::Wallet> wallet,
                                         RunScreens::CurrencyType currency) {
    if (!m_priceLabel) return;
    // The price label is looked up on its object at each call; an object without that component
    // leaves the price unset.
    if (auto* label = m_priceLabel->GetComponent<::Brask::Tezra::Shop::IPriceLabel>())
        label->Init(cost, std::move(wallet), currency, true, true);
}

void BlackPearlWhirlView::ShowPriceLabel(bool show) {
    if (m_priceLabel) m_priceLabel->SetActive(show);
}

void BlackPearlWhirlView::ShowTimer(bool show) {
    if (m_timerLabel) m_timerLabel->GameObject()->SetActive(show);
}

void BlackPearlWhirlView::SetTimerLabel(const std::string& text) {
    if (m_timerLabel) m_timerLabel->SetText(text);
}

void BlackPearlWhirlView::SetRewardsIncreasedLabel(const std::string& text) {
    if (m_rewardsIncreasedLabel) m_rewardsIncreasedLabel->SetText(text);
}

void BlackPearlWhirlView::SetSpinsLeftLabel(const std::string& text) {
    if (m_spinsLeftLabel) m_spinsLeftLabel->SetText(text);
}

// The trigger only starts the animation. Which wheel takes rewards and spins is decided by
// SetActiveRewardWheel, so a change of wheel needs both calls.
void BlackPearlWhirlView::AnimatePaidToFreeTransition() {
    if (m_transitionAnimator) m_transitionAnimator->SetTrigger(PaidToFreeTrigger);
}

void BlackPearlWhirlView::AnimateFreeToPaidTransition() {
    if (m_transitionAnimator) m_transitionAnimator->SetTrigger(FreeToPaidTrigger);
}

void BlackPearlWhirlView::SetCloseButtonCallback(UI::ClickAsyncDelegate handler) {
    if (m_popupView) m_popupView->SetBackClickAsyncDelegate(std::move(handler));
}

void BlackPearlWhirlView::SetSpinButtonCallback(UI::ClickAsyncDelegate handler) {
    // The interaction layer is read at this moment, so a handler set before Initialize would be
    // registered with a null layer.
    if (m_spinButton) m_spinButton->SetClickAsyncDelegate(Layer(), std::move(handler));
}

// False here means that Initialize never supplied a popup view.
Runtime::Task<bool> BlackPearlWhirlView::ShowAsync() {
    if (!m_popupView) return Runtime::FromResult(false);
    return m_popupView->ShowAsync();
}

// Without a popup view the task is already complete, so the presenter's exit still runs to its
// end.
Runtime::Task<void> BlackPearlWhirlView::BackAfterTweenAsync() {
    if (!m_popupView) return Runtime::CompletedTask();
    return m_popupView->BackAfterTweenAsync();
}

void BlackPearlWhirlView::SetBackButtonActive(bool active) {
    if (m_popupView) m_popupView->SetBackButtonActive(active);
}

void BlackPearlWhirlView::ShowSpinButton(bool show) {
    if (m_spinButton) m_spinButton->GameObject()->SetActive(show);
}

namespace {

// The view's active wheel, or an error while the popup has none.
RewardWheel& BlackPearlWhirlViewWheel(const Engine::Ref<BlackPearlWhirlView>& view) {
    // Raising instead of skipping matters for the spin: a quiet return would let the presenter go
    // on and hand out a reward for a wheel that never turned.
    RewardWheel* wheel = view ? view->ActiveWheel() : nullptr;
    if (!wheel) throw Runtime::InvalidOperationException("The black-pearl whirl has no reward wheel");
    return *wheel;
}

}  // namespace

std::shared_ptr<UI::UIInteractionLayer> BlackPearlWhirlViewAdapter::Layer() const {
    return m_view ? m_view->Layer() : nullptr;
}

// For a vanished popup the token comes from a source cancelled on the spot, so work tied to the
// popup's life counts as over from the start.
Runtime::CancellationToken BlackPearlWhirlViewAdapter::DestroyCancellationToken() const {
    if (!m_view) {
        Runtime::CancellationTokenSource gone;
        gone.Cancel();
        return gone.Token();
    }
    return m_view->DestroyCancellationToken();
}

void BlackPearlWhirlViewAdapter::Initialize(UI::IPopupView& popupView) {
    if (m_view) m_view->Initialize(popupView);
}
// Ignored when the popup is gone, yet the SetRewards call that follows in the presenter's
// UpdateView then raises.
void BlackPearlWhirlViewAdapter::SetActiveRewardWheel(bool isFreeSpin) {
    if (m_view) m_view->SetActiveRewardWheel(isFreeSpin);
}
void BlackPearlWhirlViewAdapter::InitPriceLabel(int32_t cost, std::shared_ptr<Player::Wallet> wallet,
                                                RunScreens::CurrencyType currency) {
    if (m_view) m_view->InitPriceLabel(cost, std::move(wallet), currency);
}
void BlackPearlWhirlViewAdapter::ShowPriceLabel(bool show) {
    if (m_view) m_view->ShowPriceLabel(show);
}
void BlackPearlWhirlViewAdapter::ShowTimer(bool show) {
    if (m_view) m_view->ShowTimer(show);
}
void BlackPearlWhirlViewAdapter::SetTimerLabel(const std::string& text) {
    if (m_view) m_view->SetTimerLabel(text);
}
void BlackPearlWhirlViewAdapter::SetRewardsIncreasedLabel(const std::string& text) {
    if (m_view) m_view->SetRewardsIncreasedLabel(text);
}
void BlackPearlWhirlViewAdapter::AnimatePaidToFreeTransition() {
    if (m_view) m_view->AnimatePaidToFreeTransition();
}
void BlackPearlWhirlViewAdapter::AnimateFreeToPaidTransition() {
    if (m_view) m_view->AnimateFreeToPaidTransition();
}
void BlackPearlWhirlViewAdapter::SetCloseButtonCallback(UI::ClickAsyncDelegate handler) {
    if (m_view) m_view->SetCloseButtonCallback(std::move(handler));
}
void BlackPearlWhirlViewAdapter::SetSpinButtonCallback(UI::ClickAsyncDelegate handler) {
    if (m_view) m_view->SetSpinButtonCallback(std::move(handler));
}
// A vanished popup gives the same false as one that was never initialised.
Runtime::Task<bool> BlackPearlWhirlViewAdapter::ShowAsync() {
    return m_view ? m_view->ShowAsync() : Runtime::FromResult(false);
}
Runtime::Task<void> BlackPearlWhirlViewAdapter::BackAfterTweenAsync() {
    return m_view ? m_view->BackAfterTweenAsync() : Runtime::CompletedTask();
}
// Raises straight from the call when there is no wheel, before any task exists to await.
Runtime::Task<void> BlackPearlWhirlViewAdapter::HighlightReward(int32_t index, Runtime::CancellationToken token) {
    return BlackPearlWhirlViewWheel(m_view).HighlightReward(index, std::move(token));
}
void BlackPearlWhirlViewAdapter::PauseSpin(bool paused) { BlackPearlWhirlViewWheel(m_view).PauseSpin(paused); }
void BlackPearlWhirlViewAdapter::PlayJackpotEffect() { BlackPearlWhirlViewWheel(m_view).PlayJackpotEffect(); }
void BlackPearlWhirlViewAdapter::ResetRewardHighlight() { BlackPearlWhirlViewWheel(m_view).ResetRewardHighlight(); }
void BlackPearlWhirlViewAdapter::SetBackButtonActive(bool active) {
    if (m_view) m_view->SetBackButtonActive(active);
}
// The index is a position on the active wheel, so it must come from the same reward list that was
// last given to SetRewards.
void BlackPearlWhirlViewAdapter::SetReward(const RewardWithTier& slot, int32_t index) {
    BlackPearlWhirlViewWheel(m_view).SetReward(slot, index);
}
// Fills only the active wheel; the other keeps what it had until it is made active and filled in
// turn.
void BlackPearlWhirlViewAdapter::SetRewards(const std::vector<RewardWithTier>& slots) {
    BlackPearlWhirlViewWheel(m_view).SetRewards(slots);
}
void BlackPearlWhirlViewAdapter::SetSpinsLeftLabel(const std::string& text) {
    if (m_view) m_view->SetSpinsLeftLabel(text);
}
void BlackPearlWhirlViewAdapter::ShowSpinButton(bool show) {
    if (m_view) m_view->ShowSpinButton(show);
}
// The index is the slot already drawn by the presenter; the wheel has no say in the result.
Runtime::Task<void> BlackPearlWhirlViewAdapter::SpinAsync(int32_t index, Runtime::CancellationToken token) {
    return BlackPearlWhirlViewWheel(m_view).SpinAsync(index, std::move(token));
}

// The strings are the keys the components are registered under. They are independent of the C++
// class names, so renaming a class does not change them.
void RegisterBlackPearlWhirlSceneComponents() {
    Engine::ComponentRegistry::Register<BlackPearlWhirlView>("Events.BlackPearlWhirlView");
    Engine::ComponentRegistry::Register<BlackPearlWhirlButtonView>("Events.BlackPearlWhirlButtonView");
}

}  // namespace Brask::Tezra::Events::Currency::Wheels

/*
 * Runs the whirl screen from opening to close by moving state between the controller, which owns
 * the spin counts, and the view. ShowAsync wires the buttons, fills the wheel and then opens
 * spinning; a press pays if needed, counts the spin and hands over to SpinWheelAsync, which draws
 * a slot, gives its reward and either refreshes the wheel or leaves. While no free spin is left, a
 * timer loop polls the controller and switches back to the free wheel. m_rewards must match the
 * slots on the active wheel, since the drawn index is used for both. m_closed is set at the start
 * of leaving and stops late callbacks from touching the buttons.
 */
#include "events/currency/wheels/BlackPearlWhirlPresenter.h"

#include <exception>
#include <string>
#include <utility>

#include "bootstrap/commons/engine/IRandom.h"
#include "bootstrap/commons/engine/RandomAdapter.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "engine/Debug.h"
#include "events/currency/wheels/BlackPearlWhirlController.h"
#include "events/currency/wheels/IBlackPearlWhirlView.h"
#include "player/account/Wallets.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/ports/store/GemShop.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Delay.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/text/CultureInfo.h"
#include "runtime/text/Format.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/SharedUITypes.h"

namespace Brask::Tezra::Events::Currency::Wheels {

namespace {

using WhirlPurchaseStatus = ::Core::Player::Wallets::WalletPurchaseStatus;

template <class T>
void BlackPearlWhirlPresenterRequire(const std::shared_ptr<T>& value, const char* name) {
    if (!value) throw Runtime::ArgumentNullException(name);
}

// Brings the buttons back however a spin ends.
class BlackPearlWhirlPresenterButtonsGuard {
public:
    explicit BlackPearlWhirlPresenterButtonsGuard(std::function<void()> restore) : m_restore(std::move(restore)) {}
    // A destructor must not let an exception out, as that would end the program, so a failing
    // restore is logged instead.
    ~BlackPearlWhirlPresenterButtonsGuard() {
        try {
            m_restore();
        } catch (...) {
            Engine::Debug::LogException(std::current_exception());
        }
    }
    BlackPearlWhirlPresenterButtonsGuard(const BlackPearlWhirlPresenterButtonsGuard&) = delete;
    BlackPearlWhirlPresenterButtonsGuard& operator=(const BlackPearlWhirlPresenterButtonsGuard&) = delete;

private:
    std::function<void()> m_restore;
};

}  // namespace

// Wallet, GemsBar and Analytics may be empty: the wallet is just passed to the price label, and
// the other two are tested before each use.
BlackPearlWhirlPresenter::BlackPearlWhirlPresenter(Services services) : m_services(std::move(services)) {
    BlackPearlWhirlPresenterRequire(m_services.View, "view");
    BlackPearlWhirlPresenterRequire(m_services.Controller, "controller");
    BlackPearlWhirlPresenterRequire(m_services.Localization, "localization");
    BlackPearlWhirlPresenterRequire(m_services.RewardSystem, "rewardSystem");
    BlackPearlWhirlPresenterRequire(m_services.GemWallet, "playerGemWallet");
    BlackPearlWhirlPresenterRequire(m_services.GemShopFactory, "gemShopFactory");
    if (!m_services.Random) m_services.Random = std::make_shared<Commons::Stagebind::RandomAdapter>();
    m_timeLabelTextProvider = std::make_shared<UI::Components::TimeLabelTextProvider>(m_services.Localization);
}

BlackPearlWhirlPresenter::~BlackPearlWhirlPresenter() = default;

// The rewards are generated before the view is filled or shown, so a bad configuration raises
// while the popup is still hidden.
Runtime::Task<void> BlackPearlWhirlPresenter::ShowAsync(BlackPearlWhirlEntryPoint entryPoint) {
    auto self = shared_from_this();
    m_taskCompletionSource = std::make_shared<Runtime::TaskCompletionSource<bool>>();
    std::weak_ptr<BlackPearlWhirlPresenter> weak = self;
    // The view keeps this handler and the presenter keeps the view, so a strong capture would make
    // a cycle. Inside, the locked pointer is a local of the coroutine and keeps the presenter
    // alive across the await.
    m_services.View->SetCloseButtonCallback([weak]() -> Runtime::Task<void> {
        auto presenter = weak.lock();
        if (presenter) co_await presenter->OnCloseButtonClickedAsync();
    });
    m_services.View->SetSpinButtonCallback([weak]() -> Runtime::Task<void> {
        auto presenter = weak.lock();
        if (presenter) co_await presenter->OnSpinButtonPressedAsync();
    });
    m_rewards = m_services.Controller->GenerateRewards();
    UpdateView(m_services.Controller->FreeSpinsLeft() > 0);
    // The multiplier is turned into text with the invariant culture first, so 1.5 appears as "1.5"
    // whatever the player's locale.
    m_services.View->SetRewardsIncreasedLabel(m_services.Localization->Format(
        REWARDS_INCREASED_KEY,
        {Runtime::FormatArg(Runtime::Format(Runtime::CultureInfo::InvariantCulture(), "{0}",
                                            m_services.Controller->PaidSpinRewardMultiplier()))}));
    co_await m_services.View->ShowAsync();
    if (m_services.Analytics) m_services.Analytics->PopupOpened(entryPoint);
    m_canSpin = true;
}

// The completion source stays after closing, so a caller that asks only then gets a task that is
// already complete.
Runtime::Task<bool> BlackPearlWhirlPresenter::WaitUntilClosedAsync() {
    if (!m_taskCompletionSource) m_taskCompletionSource = std::make_shared<Runtime::TaskCompletionSource<bool>>();
    return m_taskCompletionSource->Task();
}

// The wheel must be chosen before the rewards are set, because the view passes them to whichever
// wheel is active; the other order would fill the wheel being left.
void BlackPearlWhirlPresenter::UpdateView(bool isFreeSpin) {
    m_services.View->SetActiveRewardWheel(isFreeSpin);
    m_services.View->SetRewards(m_rewards);
    ShowSpinsLeft();
    ShowPrice();
    UpdateTimerState();
}

// Free spins take precedence: with 2 of 3 left the label gets 2 and 3, and paid spins are not
// mentioned. With neither kind left the label keeps its last text.
void BlackPearlWhirlPresenter::ShowSpinsLeft() {
    BlackPearlWhirlController& controller = *m_services.Controller;
    const int32_t freeLeft = controller.FreeSpinsLeft();
    if (freeLeft > 0) {
        m_services.View->SetSpinsLeftLabel(m_services.Localization->Format(
            FREE_SPINS_LEFT_KEY, {Runtime::FormatArg(freeLeft), Runtime::FormatArg(controller.DailyFreeSpinCount())}));
        return;
    }
    const int32_t paidLeft = controller.PaidSpinsLeft();
    if (paidLeft > 0) {
        m_services.View->SetSpinsLeftLabel(m_services.Localization->Format(
            PAID_SPINS_LEFT_KEY, {Runtime::FormatArg(paidLeft), Runtime::FormatArg(controller.DailyPaidSpinCount())}));
    }
}

void BlackPearlWhirlPresenter::ShowPrice() {
    if (m_services.Controller->FreeSpinsLeft() < 1) {
        m_services.View->InitPriceLabel(m_services.Controller->GemCost(), m_services.Wallet,
                                        RunScreens::CurrencyType::Gems);
        m_services.View->ShowPriceLabel(true);
        SetGemBarDependency(true);
    } else {
        m_services.View->ShowPriceLabel(false);
        SetGemBarDependency(false);
    }
}

// Adds and removals must pair up, as the bar tracks this presenter as an owner. m_gemsBarActive
// makes repeated calls with the same state harmless, for instance from ShowPrice and then
// OnExitAsync.
void BlackPearlWhirlPresenter::SetGemBarDependency(bool active) {
    if (!m_services.GemsBar || active == m_gemsBarActive) return;
    if (active) {
        m_services.GemsBar->AddDependency(this, false);
    } else {
        m_services.GemsBar->RemoveDependency(this, true);
    }
    m_gemsBarActive = active;
}

void BlackPearlWhirlPresenter::UpdateTimerState() {
    if (m_services.Controller->FreeSpinsLeft() > 0) {
        m_services.View->ShowTimer(false);
        return;
    }
    m_services.View->ShowTimer(true);
    // Set at once, since the loop writes its first text only after a full interval of 1000 ms.
    UpdateTimerLabel();
    Runtime::Forget(UpdateTimer(weak_from_this(), m_services.View->DestroyCancellationToken()));
}

void BlackPearlWhirlPresenter::UpdateTimerLabel() {
    m_services.View->SetTimerLabel(m_services.Localization->Format(
        TIMER_KEY,
        {Runtime::FormatArg(m_timeLabelTextProvider->Get(m_services.Controller->GetTimeUntilNextFreeSpin()))}));
}

// Static with a weak pointer, so a waiting timer does not keep a closed screen alive. The strong
// pointer is taken anew after each delay and released before the next one.
Runtime::Task<void> BlackPearlWhirlPresenter::UpdateTimer(std::weak_ptr<BlackPearlWhirlPresenter> weak,
                                                          Runtime::CancellationToken token) {
    while (true) {
        co_await Runtime::Delay(TimerIntervalMilliseconds, token);
        auto self = weak.lock();
        if (!self || self->m_closed) co_return;
        // This read is also what notices the day's turn, because FreeSpinsLeft applies the daily
        // reset before it answers.
        if (self->m_services.Controller->FreeSpinsLeft() < 1) {
            self->UpdateTimerLabel();
            continue;
        }
        self->TransitionToFreeSpin();
        co_return;
    }
}

// Call it only once the controller has no free spin left: GenerateRewards picks plain or
// multiplied rewards from the controller's state, not from the flag given to UpdateView.
void BlackPearlWhirlPresenter::TransitionToPaidSpin() {
    m_services.View->AnimateFreeToPaidTransition();
    m_rewards = m_services.Controller->GenerateRewards();
    UpdateView(false);
}

void BlackPearlWhirlPresenter::TransitionToFreeSpin() {
    m_services.View->AnimatePaidToFreeTransition();
    m_rewards = m_services.Controller->GenerateRewards();
    UpdateView(true);
}

Runtime::Task<void> BlackPearlWhirlPresenter::OnSpinButtonPressedAsync() {
    auto self = shared_from_this();
    if (!m_canSpin || !m_services.Controller->CanSpinWheel()) co_return;
    // Remembered before the count goes up. With one free spin left this is true, yet after
    // IncreaseSpinCount the controller reports 0, and the spin would pass for a paid one.
    const bool isFreeSpin = m_services.Controller->FreeSpinsLeft() > 0;
    if (!isFreeSpin) {
        ::Core::Player::Wallets::PurchaseContext context;
        context.InventoryChangeSource = Player::InventoryChangeType::BlackPearlWhirl;
        const WhirlPurchaseStatus status =
            co_await m_services.GemWallet->PurchaseAsync(m_services.Controller->GemCost(), context);
        // Returning here leaves the spin uncounted and m_canSpin true, so the player can press
        // again after visiting the shop.
        if (status == WhirlPurchaseStatus::Failure) {
            co_await m_services.GemShopFactory->CreateAndShowGemShopAsync(
                ::Brask::Tezra::Shop::IAPScreenEntryPointType::BlackPearlWhirl);
            co_return;
        }
    }
    m_services.View->ShowSpinButton(false);
    m_canSpin = false;
    // Counted before the first await of the spin itself, so closing the screen midway does not
    // give the spin back.
    m_services.Controller->IncreaseSpinCount();
    m_spinCancellationTokenSource.emplace();
    try {
        co_await SpinWheelAsync(self, isFreeSpin, m_spinCancellationTokenSource->Token());
    } catch (const Runtime::OperationCanceledException&) {
    }
}

// The draw looks at the number of slots alone; tier and jackpot flag carry no weight. Ten slots
// ask for Range(0, 10), and the result must be a valid index because the callers read it with
// at().
int32_t BlackPearlWhirlPresenter::SelectReward() const {
    return m_services.Random->Range(0, static_cast<int32_t>(m_rewards.size()));
}

Runtime::Task<void> BlackPearlWhirlPresenter::SpinWheelAsync(std::shared_ptr<BlackPearlWhirlPresenter> self,
                                                             bool isFreeSpin, Runtime::CancellationToken token) {
    // Declared first, so the buttons return on every way out, including cancellation and errors
    // from the wheel.
    BlackPearlWhirlPresenterButtonsGuard guard([self] { self->RestoreButtons(); });
    IBlackPearlWhirlView& view = *self->m_services.View;
    view.SetBackButtonActive(false);
    // The winner is fixed before the wheel moves; the animation is only told where to stop.
    const int32_t index = self->SelectReward();
    co_await view.SpinAsync(index, token);
    // Checked after each await, so a screen closed during the animation stops here and hands out
    // nothing, even if the view's task ended normally.
    token.ThrowIfCancellationRequested();
    // A copy, because the timer may replace m_rewards while the awaits below are suspended.
    const RewardWithTier slot = self->m_rewards.at(static_cast<size_t>(index));
    if (slot.IsJackpot) view.PlayJackpotEffect();
    co_await view.HighlightReward(index, token);
    token.ThrowIfCancellationRequested();
    bool handedOut = true;
    Rewards::RewardList handout;
    handout.push_back(slot.Reward);
    try {
        co_await self->m_services.RewardSystem->GiveRewardsAsync(std::move(handout),
                                                                 Rewards::RewardModels::RewardSource::BlackPearlWhirl,
                                                                 Rewards::RewardCallbackData(), -1, nullptr, true);
    } catch (const Runtime::OperationCanceledException&) {
        throw;
    } catch (...) {
        handedOut = false;
        Engine::Debug::LogError("BlackPearlWhirlPresenter: the reward of slot " + std::to_string(index) +
                                " could not be handed out; the spin stays counted");
        Engine::Debug::LogException(std::current_exception());
    }
    token.ThrowIfCancellationRequested();
    if (handedOut && self->m_services.Analytics) self->m_services.Analytics->SpinCompleted(isFreeSpin, slot.Reward);
    // Both reads apply the daily reset, so a day that turns during the last spin can keep the
    // screen open.
    if (self->m_services.Controller->FreeSpinsLeft() + self->m_services.Controller->PaidSpinsLeft() < 1) {
        co_await self->OnExitAsync();
    } else {
        self->ResetWheelAfterSpin(index, isFreeSpin);
    }
}

void BlackPearlWhirlPresenter::ResetWheelAfterSpin(int32_t index, bool wasFreeSpin) {
    if (wasFreeSpin && m_services.Controller->FreeSpinsLeft() < 1) {
        TransitionToPaidSpin();
    } else {
        RewardWithTier& slot = m_rewards.at(static_cast<size_t>(index));
        // The handed-out reward is replaced by a fresh one built from data that is already
        // multiplied: with a multiplier of 2, a row of 50 sits in the slot as 100 and is rebuilt
        // as 100, not 200.
        slot = m_services.Controller->RecreateReward(slot);
        m_services.View->SetReward(slot, index);
    }
    m_services.View->ResetRewardHighlight();
    ShowSpinsLeft();
    RestoreButtons();
}

void BlackPearlWhirlPresenter::RestoreButtons() {
    // The spin's guard also runs after the last spin has closed the screen; without this test it
    // would bring the buttons back on a popup that is leaving.
    if (m_closed) return;
    m_canSpin = true;
    m_services.View->ShowSpinButton(true);
    m_services.View->SetBackButtonActive(true);
}

Runtime::Task<void> BlackPearlWhirlPresenter::OnCloseButtonClickedAsync() { co_await OnExitAsync(); }

Runtime::Task<void> BlackPearlWhirlPresenter::OnExitAsync() {
    auto self = shared_from_this();
    if (m_closed) co_return;
    // Set before the first await, so a second close request during the tween returns at once.
    m_closed = true;
    m_canSpin = false;
    // Ends a spin still in progress. When the last spin itself leads here, its final token check
    // is already behind it.
    if (m_spinCancellationTokenSource) m_spinCancellationTokenSource->Cancel();
    SetGemBarDependency(false);
    co_await m_services.View->BackAfterTweenAsync();
    if (m_services.Analytics) m_services.Analytics->PopupClosed();
    if (!m_taskCompletionSource) m_taskCompletionSource = std::make_shared<Runtime::TaskCompletionSource<bool>>();
    // Completed last, so whoever awaits WaitUntilClosedAsync resumes after the popup's closing
    // tween.
    m_taskCompletionSource->TrySetResult(true);
}

// Touches neither m_canSpin nor m_closed; the adapter raises if the popup has no wheel.
Runtime::Task<void> BlackPearlWhirlPresenter::OnCancelExit() {
    m_services.View->PauseSpin(false);
    return Runtime::CompletedTask();
}

}  // namespace Brask::Tezra::Events::Currency::Wheels

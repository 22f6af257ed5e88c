#pragma once
// The black-pearl whirl screen as its presenter drives it: two reward wheels (free and paid) of
// which one is active, the spin and back buttons, the spins-left, countdown and rewards-increased
// labels, the price label and the transitions between the wheels.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "events/currency/wheels/RewardWithTier.h"
#include "game/screens/out_of_birds/ContinueCost.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::Player {
class Wallet;
}
namespace Brask::Tezra::UI {
class IPopupView;
}

namespace Brask::Tezra::Events::Currency::Wheels {

class IBlackPearlWhirlView {
public:
    virtual ~IBlackPearlWhirlView() = default;

    virtual std::shared_ptr<UI::UIInteractionLayer> Layer() const = 0;
    // Cancelled when the view is destroyed.
    virtual Runtime::CancellationToken DestroyCancellationToken() const = 0;
    virtual void Initialize(UI::IPopupView& popupView) = 0;
    virtual void SetActiveRewardWheel(bool isFreeSpin) = 0;
    virtual void InitPriceLabel(int32_t cost, std::shared_ptr<Player::Wallet> wallet,
                                RunScreens::CurrencyType currency) = 0;
    virtual void ShowPriceLabel(bool show) = 0;
    virtual void ShowTimer(bool show) = 0;
    virtual void SetTimerLabel(const std::string& text) = 0;
    virtual void SetRewardsIncreasedLabel(const std::string& text) = 0;
    virtual void AnimatePaidToFreeTransition() = 0;
    virtual void AnimateFreeToPaidTransition() = 0;
    virtual void SetCloseButtonCallback(UI::ClickAsyncDelegate handler) = 0;
    virtual void SetSpinButtonCallback(UI::ClickAsyncDelegate handler) = 0;
    virtual Runtime::Task<bool> ShowAsync() = 0;
    virtual Runtime::Task<void> BackAfterTweenAsync() = 0;
    virtual Runtime::Task<void> HighlightReward(int32_t index, Runtime::CancellationToken token) = 0;
    virtual void PauseSpin(bool paused) = 0;
    virtual void PlayJackpotEffect() = 0;
    virtual void ResetRewardHighlight() = 0;
    virtual void SetBackButtonActive(bool active) = 0;
    virtual void SetReward(const RewardWithTier& slot, int32_t index) = 0;
    virtual void SetRewards(const std::vector<RewardWithTier>& slots) = 0;
    virtual void SetSpinsLeftLabel(const std::string& text) = 0;
    virtual void ShowSpinButton(bool show) = 0;
    virtual Runtime::Task<void> SpinAsync(int32_t index, Runtime::CancellationToken token) = 0;
};

}  // namespace Brask::Tezra::Events::Currency::Wheels

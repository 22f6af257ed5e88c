#pragma once
// The black-pearl whirl screen: the free wheel while free spins are left, then the paid wheel with
// the multiplied rewards, a gem price per spin (the gem shop opens when the player cannot pay) and
// a countdown to the day's turn, which brings the free wheel back by itself. A spin is counted
// before the wheel turns; the last spin of the day closes the screen.
//
// Both buttons come back after every spin, also when the hand-out of the reward fails (logged);
// such a spin stays counted.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "events/currency/wheels/BlackPearlWhirlAnalytics.h"
#include "events/currency/wheels/RewardWithTier.h"
#include "runtime/Event.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::Commons::Stagebind {
class IRandom;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Player {
class Wallet;
}
namespace Brask::Tezra::Rewards {
class IRewardSystem;
}
namespace Brask::Tezra::Shop {
class IGemShopFactory;
}
namespace Brask::Tezra::UI {
class IElementWithDependencies;
}
namespace Brask::Tezra::UI::Components {
class TimeLabelTextProvider;
}
namespace Core::Player::Wallets {
class PlayerGemWallet;
}

namespace Brask::Tezra::Events::Currency::Wheels {

class BlackPearlWhirlController;
class IBlackPearlWhirlView;

class BlackPearlWhirlPresenter final : public std::enable_shared_from_this<BlackPearlWhirlPresenter> {
public:
    static constexpr const char* FREE_SPINS_LEFT_KEY = "BlackPearlsWhirl-Button-FreeSpinsRemaining";
    static constexpr const char* PAID_SPINS_LEFT_KEY = "BlackPearlsWhirl-Button-PaidSpinsRemaining";
    static constexpr const char* TIMER_KEY = "BlackPearlsWhirl-SecondPopup-FreeSpinsAvailableTimer";
    static constexpr const char* REWARDS_INCREASED_KEY = "BlackPearlsWhirl-SecondPopup-RewardsIncrease";
    static constexpr int32_t TimerIntervalMilliseconds = 1000;

    struct Services {
        std::shared_ptr<IBlackPearlWhirlView> View;
        std::shared_ptr<BlackPearlWhirlController> Controller;
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
        std::shared_ptr<Rewards::IRewardSystem> RewardSystem;
        // For the price label.
        std::shared_ptr<Player::Wallet> Wallet;
        std::shared_ptr<Core::Player::Wallets::PlayerGemWallet> GemWallet;
        std::shared_ptr<UI::IElementWithDependencies> GemsBar;
        std::shared_ptr<::Brask::Tezra::Shop::IGemShopFactory> GemShopFactory;
        std::shared_ptr<BlackPearlWhirlAnalytics> Analytics;
        // The draw of the winning slot; the engine's shared random source when empty.
        std::shared_ptr<Commons::Stagebind::IRandom> Random;
    };

    // Raises ArgumentNullException for a missing view, controller, localization, reward system,
    // gem wallet or gem shop factory.
    explicit BlackPearlWhirlPresenter(Services services);
    ~BlackPearlWhirlPresenter();

    // Builds the active wheel (raising the controller's error for a configuration without ten
    // rewards, before anything is shown), shows the screen and then allows spinning.
    Runtime::Task<void> ShowAsync(BlackPearlWhirlEntryPoint entryPoint);
    // Completes once the screen has closed.
    Runtime::Task<bool> WaitUntilClosedAsync();

    Runtime::Task<void> OnSpinButtonPressedAsync();
    Runtime::Task<void> OnCloseButtonClickedAsync();
    // Un-pauses the active wheel's spin.
    Runtime::Task<void> OnCancelExit();

    const std::vector<RewardWithTier>& Rewards() const { return m_rewards; }
    bool CanSpin() const { return m_canSpin; }

private:
    static Runtime::Task<void> SpinWheelAsync(std::shared_ptr<BlackPearlWhirlPresenter> self, bool isFreeSpin,
                                              Runtime::CancellationToken token);
    static Runtime::Task<void> UpdateTimer(std::weak_ptr<BlackPearlWhirlPresenter> self,
                                           Runtime::CancellationToken token);
    Runtime::Task<void> OnExitAsync();
    void UpdateView(bool isFreeSpin);
    void ShowSpinsLeft();
    void ShowPrice();
    void SetGemBarDependency(bool active);
    void UpdateTimerState();
    void UpdateTimerLabel();
    void TransitionToPaidSpin();
    void TransitionToFreeSpin();
    void ResetWheelAfterSpin(int32_t index, bool wasFreeSpin);
    // Both buttons back and spinning allowed again.
    void RestoreButtons();
    int32_t SelectReward() const;

    Services m_services;
    std::shared_ptr<UI::Components::TimeLabelTextProvider> m_timeLabelTextProvider;
    std::vector<RewardWithTier> m_rewards;
    std::optional<Runtime::CancellationTokenSource> m_spinCancellationTokenSource;
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> m_taskCompletionSource;
    bool m_gemsBarActive = false;
    bool m_canSpin = false;
    bool m_closed = false;
};

}  // namespace Brask::Tezra::Events::Currency::Wheels

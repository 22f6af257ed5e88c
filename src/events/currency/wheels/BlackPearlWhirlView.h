#pragma once
// The black-pearl whirl popup's scene side: the free and the paid reward wheel (one active), the
// spin button, the spins-left, countdown and rewards-increased labels, the price label and the
// animator of the wheel transitions ("IsFreeSpin", "FreeToPaidTransition", "PaidToFreeTransition").
// BlackPearlWhirlViewAdapter is the presenter's side of it.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "events/currency/wheels/IBlackPearlWhirlView.h"
#include "events/currency/wheels/RewardWheel.h"
#include "game/ports/store/PriceLabel.h"
#include "ui/core/Button.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Tezra::Events::Currency::Wheels {

class BlackPearlWhirlView final : public KXBehaviour, public UI::IPopupViewInitializable {
public:
    static constexpr const char* IsFreeSpinParameter = "IsFreeSpin";
    static constexpr const char* FreeToPaidTrigger = "FreeToPaidTransition";
    static constexpr const char* PaidToFreeTrigger = "PaidToFreeTransition";

    // Keeps the popup view and initialises both wheels.
    void Initialize(UI::IPopupView& popupView) override;

    std::shared_ptr<UI::UIInteractionLayer> Layer() const;
    void SetActiveRewardWheel(bool isFreeSpin);
    void InitPriceLabel(int32_t cost, std::shared_ptr<Player::Wallet> wallet, RunScreens::CurrencyType currency);
    void ShowPriceLabel(bool show);
    void ShowTimer(bool show);
    void SetTimerLabel(const std::string& text);
    void SetRewardsIncreasedLabel(const std::string& text);
    void AnimatePaidToFreeTransition();
    void AnimateFreeToPaidTransition();
    void SetCloseButtonCallback(UI::ClickAsyncDelegate handler);
    void SetSpinButtonCallback(UI::ClickAsyncDelegate handler);
    Runtime::Task<bool> ShowAsync();
    Runtime::Task<void> BackAfterTweenAsync();
    void SetBackButtonActive(bool active);
    void SetSpinsLeftLabel(const std::string& text);
    void ShowSpinButton(bool show);
    // The active wheel (none before SetActiveRewardWheel: the free one).
    RewardWheel* ActiveWheel() const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_freeRewardWheel", s.m_freeRewardWheel);
        v("m_paidRewardWheel", s.m_paidRewardWheel);
        v("m_spinButton", s.m_spinButton);
        v("m_spinsLeftLabel", s.m_spinsLeftLabel);
        v("m_timerLabel", s.m_timerLabel);
        v("m_rewardsIncreasedLabel", s.m_rewardsIncreasedLabel);
        v("m_priceLabel", s.m_priceLabel);
        v("m_transitionAnimator", s.m_transitionAnimator);
    }

    Engine::Ref<RewardWheel> m_freeRewardWheel;
    Engine::Ref<RewardWheel> m_paidRewardWheel;
    Engine::Ref<UI::GUI::Button> m_spinButton;
    Engine::Ref<Engine::Widgets::Label> m_spinsLeftLabel;
    Engine::Ref<Engine::Widgets::Label> m_timerLabel;
    Engine::Ref<Engine::Widgets::Label> m_rewardsIncreasedLabel;
    // The price label's object; its IPriceLabel component is looked up when the price is set.
    Engine::Ref<Engine::GameObject> m_priceLabel;
    Engine::Ref<Engine::Animator> m_transitionAnimator;

protected:
    void OnEnable() override;

private:
    UI::IPopupView* m_popupView = nullptr;
    Engine::Ref<RewardWheel> m_rewardWheel;
    bool m_isFreeSpin = true;
};

class BlackPearlWhirlViewAdapter final : public IBlackPearlWhirlView {
public:
    explicit BlackPearlWhirlViewAdapter(Engine::Ref<BlackPearlWhirlView> view) : m_view(std::move(view)) {}

    std::shared_ptr<UI::UIInteractionLayer> Layer() const override;
    Runtime::CancellationToken DestroyCancellationToken() const override;
    void Initialize(UI::IPopupView& popupView) override;
    void SetActiveRewardWheel(bool isFreeSpin) override;
    void InitPriceLabel(int32_t cost, std::shared_ptr<Player::Wallet> wallet,
                        RunScreens::CurrencyType currency) override;
    void ShowPriceLabel(bool show) override;
    void ShowTimer(bool show) override;
    void SetTimerLabel(const std::string& text) override;
    void SetRewardsIncreasedLabel(const std::string& text) override;
    void AnimatePaidToFreeTransition() override;
    void AnimateFreeToPaidTransition() override;
    void SetCloseButtonCallback(UI::ClickAsyncDelegate handler) override;
    void SetSpinButtonCallback(UI::ClickAsyncDelegate handler) override;
    Runtime::Task<bool> ShowAsync() override;
    Runtime::Task<void> BackAfterTweenAsync() override;
    Runtime::Task<void> HighlightReward(int32_t index, Runtime::CancellationToken token) override;
    void PauseSpin(bool paused) override;
    void PlayJackpotEffect() override;
    void ResetRewardHighlight() override;
    void SetBackButtonActive(bool active) override;
    void SetReward(const RewardWithTier& slot, int32_t index) override;
    void SetRewards(const std::vector<RewardWithTier>& slots) override;
    void SetSpinsLeftLabel(const std::string& text) override;
    void ShowSpinButton(bool show) override;
    Runtime::Task<void> SpinAsync(int32_t index, Runtime::CancellationToken token) override;

private:
    Engine::Ref<BlackPearlWhirlView> m_view;
};

// Registers the whirl popup and its button under their scene names (the wheels are the reward wheel's).
void RegisterBlackPearlWhirlSceneComponents();

}  // namespace Brask::Tezra::Events::Currency::Wheels

#pragma once
// The saga out-of-energy popup: it counts down to the next energy point and sells a refill for
// gems. The buy button asks for a spending confirmation only when the refill costs something;
// the purchase takes the gems and grants the energy in one step (the player data controller's
// refill), and a player who cannot pay is sent to the gem shop and finds the popup still open.
// A successful refill plays the popup's "Refill" animation, disables the buy button 1.4 s later
// and closes the popup 1 s after that (real time).
//
// While open and refillable, the gems bar and the saga energy bar stay shown; the gem shop's
// detour sets the saga energy bar's owners aside and restores them however the shop ends.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "backend/compliance/PaymentServicesAct.h"
#include "backend/compliance/StrategyFactory.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "game/deck/ports/store/GemShop.h"
#include "game/ports/saga/EnergyServices.h"
#include "player/controller/InventoryChange.h"
#include "runtime/tasks/Task.h"
#include "ui/core/Button.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/widgets/Countdowns.h"

namespace Brask::Tezra::Saga {

class OutOfEnergyStrategy final
    : public ::Brask::Tezra::Compliance::PaymentServicesAct::UI::Spending::ConfirmationStrategyBase {
public:
    std::string AssetKey() const override { return "SagaEnergy"; }
    std::string ButtonTextKey() const override { return "Out-Of-Lives-Screen-Refill-Button"; }
    std::string DescriptionTextKey() const override { return "Out-Of-DCEnergy-Screen-New-Heart-Cooldown-MessageTitle"; }
};

class OutOfEnergyPopup : public UI::GUIFullscreenPopup {
public:
    // What the popup works with; a missing provider, refill or confirmation handler fails Init
    // with an ArgumentNullException. Without player info no bar is made to depend on the popup;
    // without a gem shop a failed purchase logs an error and the popup stays.
    struct InitContext : InitContextBase {
        using InitContextBase::InitContextBase;
        std::shared_ptr<IEnergyProvider> EnergyProvider;
        // Takes RefillGemCost gems and adds EnergyFromGemPurchase saga energy, or fails changing
        // nothing when the gems do not cover the cost.
        std::function<Player::PurchaseStatus()> PurchaseRefill;
        std::function<int32_t()> WalletGems;
        std::shared_ptr<::Brask::Tezra::Compliance::PaymentServicesAct::UI::ConfirmationHandler> Confirmation;
        std::shared_ptr<Shop::IGemShopFactory> GemShop;
        Profile::IGUIPlayerInfo* PlayerInfo = nullptr;
    };

    static constexpr float kDisableBuyAfterSeconds = 1.4f;
    static constexpr float kCloseAfterDisableSeconds = 1.0f;

    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) override;
    void TearDown() override;

    bool InfoBarDependenciesAdded() const noexcept { return m_infoBarDependenciesAdded; }
    bool ClosingDown() const noexcept { return m_closingDown; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIFullscreenPopup::SceneFields(v, s);
        v("updateIntervalInSeconds", s.m_updateIntervalInSeconds);
        v("countdownWidget", s.m_countdownWidget);
        v("watchAdMessageLabel", s.m_watchAdMessageLabel);
        v("energyToGainLabel", s.m_energyToGainLabel);
        v("buyButton", s.m_buyButton);
        v("costLabel", s.m_costLabel);
        v("energyAnimator", s.m_energyAnimator);
    }
    // For an owner that builds the popup in code (a template sets the fields).
    void Bind(UI::GUI::Button* buyButton, Engine::Widgets::Label* costLabel, Engine::Widgets::Label* watchAdMessage,
              Engine::Widgets::Label* energyToGain, UI::GUITimeCountdown* countdown) {
        m_buyButton = buyButton;
        m_costLabel = costLabel;
        m_watchAdMessageLabel = watchAdMessage;
        m_energyToGainLabel = energyToGain;
        m_countdownWidget = countdown;
    }

protected:
    void Update() override;

private:
    void RefreshCountdown();
    void CheckButtons();
    std::shared_ptr<UI::UIOperation> OnBuyClicked();
    Runtime::Task<void> BuyAsync(std::shared_ptr<UI::AsyncOperation> operation);
    Runtime::Task<void> OpenGemShopAsync();
    void Close();

    float m_updateIntervalInSeconds = 0.5f;
    Engine::Ref<UI::GUITimeCountdown> m_countdownWidget;
    Engine::Ref<Engine::Widgets::Label> m_watchAdMessageLabel;
    Engine::Ref<Engine::Widgets::Label> m_energyToGainLabel;
    Engine::Ref<UI::GUI::Button> m_buyButton;
    Engine::Ref<Engine::Widgets::Label> m_costLabel;
    Engine::Ref<Engine::Animator> m_energyAnimator;

    std::shared_ptr<InitContext> m_context;
    float m_updateTimer = 0.0f;
    bool m_running = false;
    bool m_closingDown = false;
    bool m_infoBarDependenciesAdded = false;
    // The refill's finishing steps, counted down in real time after a successful purchase.
    std::shared_ptr<UI::AsyncOperation> m_refillOperation;
    float m_refillElapsed = 0.0f;
    bool m_buyDisabledAfterRefill = false;
    Runtime::Task<void> m_buyTask;
};

}  // namespace Brask::Tezra::Saga

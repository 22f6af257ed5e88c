#pragma once
// The out-of-energy popups: a full refill of the hearts for gems at the configured price, or free
// when a free refill is offered, with the hearts left and a countdown to the next heart. The
// daily-challenge variant refills the daily challenge's own energy, priced per missing life.
//
// The refill is the player controller's purchase: one step that takes the gems and refills, or
// fails taking nothing; a player who cannot pay gets the gem shop and finds the popup still open.
// A successful refill plays the heart animation's "Refill", changes the hearts label 1.4 s later
// (real time) and closes the popup 1 s after that. The popup also closes itself when the timer
// brings the last heart while it is the top popup. Closing runs once.
//
// The buy button's operation holds the popup's layer until the purchase flow has ended: the gem
// shop closed, or the refill's close begun; it is finished on every path, the popup's
// destruction included.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "player/controller/InventoryChange.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/TimeSpan.h"
#include "ui/core/Button.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Profile {
class IGUIPlayerInfo;
}
namespace Brask::Tezra::Saga {
struct EnergyTimeTickEventArgs;
}
namespace Brask::Tezra::Shop {
class GUIPriceLabel;
class IGemShopFactory;
}  // namespace Brask::Tezra::Shop
namespace Brask::Tezra::UI {
class GUIAdvisorCharacter;
class GUITimeCountdown;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Profile::EnergyPopups {

// The empty marker of the popup's layout.
class GUIOutOfEnergyLayout : public KXBehaviour {};

// What the popups read and call. A member left empty is a service that is not there: energy 0,
// the built-in prices, no bus, no gem shop (a failed purchase is logged), no bars, no advisor; a
// missing purchase fails.
struct OutOfEnergyServices {
    std::function<int32_t()> Energy;
    std::function<int32_t()> MaxEnergy;
    std::function<int32_t()> DailyChallengeEnergy;
    std::function<Runtime::TimeSpan()> TimeUntilNextEnergyGain;
    std::function<Player::PurchaseStatus(bool freeRefill)> PurchaseEnergyRefill;
    std::function<Player::PurchaseStatus()> PurchaseDailyChallengeEnergyRefill;
    std::function<int32_t()> WalletGems;
    // The tweak value EnergyReplenishCost.
    std::function<int32_t()> EnergyReplenishCost;
    std::function<int32_t()> DailyChallengeEnergyGemCost;
    std::function<int32_t()> MaxDailyChallengeEnergy;
    std::shared_ptr<GameStates::IEventManager> Events;
    std::shared_ptr<Shop::IGemShopFactory> GemShop;
    std::function<Profile::IGUIPlayerInfo*()> PlayerInfo;
    std::function<UI::GUIAdvisorCharacter*()> Advisor;

    // The player controller, game data, event bus, gem shop and UI core of the service locator.
    static OutOfEnergyServices FromServiceLocator();
};

class GUIOutOfEnergyPopup : public UI::GUIFullscreenPopup {
public:
    static constexpr int32_t DefaultEnergyReplenishCost = 60;
    static constexpr float HeartsUpdateDelaySeconds = 1.4f;
    static constexpr float CloseDelaySeconds = 1.0f;
    static constexpr const char* RefillTrigger = "Refill";
    static constexpr const char* HeartUpgradeTrigger = "HeartUpgrade";

    struct InitContext : InitContextBase {
        explicit InitContext(bool freeRefillEnabled)
            : InitContextBase(nullptr, false, true), FreeRefillEnabled(freeRefillEnabled) {}
        const bool FreeRefillEnabled;
    };

    // Before Init; the service locator's otherwise.
    void SetServices(OutOfEnergyServices services) {
        m_services = std::move(services);
        m_servicesSet = true;
    }

    virtual int32_t EnergyRefillCost() const;
    virtual int32_t GetEnergy() const;
    virtual std::shared_ptr<UI::UIOperation> BuyEnergy();
    virtual void AddEnergyReward();

    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) override;
    void TearDown() override;

    std::shared_ptr<UI::UIOperation> OnBuyButtonClicked() { return BuyEnergy(); }
    void CloseDialog();
    void CheckButtonState();
    void UpdateHeartsAmount();
    Engine::Routine PlayAndWaitForAnimation(const char* triggerName, std::function<void()> onDone);
    Engine::Routine PlayAndWaitForExtraLifeUpgradeAnimation(std::shared_ptr<UI::AsyncOperation> operation);
    void OnOutOfEnergyVideoAdWatched() {}

    // Invoked when the popup is destroyed, however that happens.
    Engine::CallbackList Destroyed;

    bool FreeRefill() const noexcept { return m_freeRefill; }
    bool ClosingDown() const noexcept { return m_closingDown; }
    const OutOfEnergyServices& Services() const noexcept { return m_services; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIFullscreenPopup::SceneFields(v, s);
        v("m_baseLayout", s.m_baseLayout);
        v("m_buyButton", s.m_buyButton);
        v("m_countDownWidget", s.m_countDownWidget);
        v("m_costLabel", s.m_costLabel);
        v("m_freeForNowLabel", s.m_freeForNowLabel);
        v("m_heartsAmountLabel", s.m_heartsAmountLabel);
        v("m_heartAnimator", s.m_heartAnimator);
    }

    Engine::Ref<GUIOutOfEnergyLayout> m_baseLayout;
    Engine::Ref<UI::GUI::Button> m_buyButton;
    Engine::Ref<UI::GUITimeCountdown> m_countDownWidget;
    Engine::Ref<Shop::GUIPriceLabel> m_costLabel;
    Engine::Ref<Engine::Widgets::Label> m_freeForNowLabel;
    Engine::Ref<Engine::Widgets::Label> m_heartsAmountLabel;
    Engine::Ref<Engine::Animator> m_heartAnimator;

protected:
    void OnDestroy() override;
    // Sends the gems bar's display event with the wallet's gems.
    void SendGemsVisually();
    void HandleEnergyPurchaseResult(Player::PurchaseStatus status, std::shared_ptr<UI::AsyncOperation> operation);
    // The operation that the buy button's flow finishes; kept so the popup's destruction finishes it.
    std::shared_ptr<UI::AsyncOperation> TrackPurchase();

    OutOfEnergyServices m_services;

private:
    void OnEnergyTimeTick(const Saga::EnergyTimeTickEventArgs& tick);
    void ShowFreeLabel(bool free);
    void SetEnergyBarGetMoreFlag(bool flag);
    Runtime::Task<void> OpenGemShopAsync(std::shared_ptr<UI::AsyncOperation> operation);

    bool m_servicesSet = false;
    bool m_freeRefill = false;
    bool m_closingDown = false;
    bool m_ownsBars = false;
    bool m_tickRegistered = false;
    uint64_t m_tickKey = 0;
    Profile::IGUIPlayerInfo* m_playerInfo = nullptr;
    std::shared_ptr<UI::AsyncOperation> m_purchase;
    Runtime::Task<void> m_gemShopTask;
};

class GUIOutOfEnergyDailyChallengePopup : public GUIOutOfEnergyPopup {
public:
    static constexpr int32_t DefaultDailyChallengeEnergyGemCost = 20;
    static constexpr int32_t DefaultMaxDailyChallengeEnergy = 5;

    int32_t EnergyRefillCost() const override;
    int32_t GetEnergy() const override;
    std::shared_ptr<UI::UIOperation> BuyEnergy() override;
    void AddEnergyReward() override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIOutOfEnergyPopup::SceneFields(v, s);
        v("m_timeLeftContainer", s.m_timeLeftContainer);
        v("m_timeLeftLabel", s.m_timeLeftLabel);
    }

    Engine::Ref<Engine::GameObject> m_timeLeftContainer;
    Engine::Ref<Engine::Widgets::Label> m_timeLeftLabel;
};

// Registers the popups and the layout marker by name for their templates.
void RegisterEnergyPopupComponents();

}  // namespace Brask::Tezra::Profile::EnergyPopups

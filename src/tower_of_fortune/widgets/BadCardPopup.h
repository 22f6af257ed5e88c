#pragma once
// The popup the tower opens when the picked card hides a pig: continue for gems (discounted while
// the run's discount counts down), forfeit, or continue after a rewarded video. The presenter
// never changes the run and never closes itself: it takes the gems and reports through its
// callbacks; the caller continues or ends the run and closes the view.
//
// The view drives time: it calls Update once a frame with the real seconds since the last frame.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Player {
class IPlayerTransactions;
}
namespace Brask::Tezra::Shop {
class IGemShopFactory;
}
namespace Brask::Tezra::Analytics {
class IPopupAnalytics;
}
namespace Brask::Tezra::Compliance::PaymentServicesAct::UI {
class ConfirmationHandlerFactory;
}
namespace Brask::Tezra::UI {
class AsyncOperation;
}

namespace Brask::Tezra::RezidEdUrereru {

class RezidEdUrereruGameModel;
namespace Ftue {
class IBadCardFtue;
class IBadCardFtueProvider;
}  // namespace Ftue

namespace UI::BadCardPopup {

// What the popup reads and changes of the run's continue price and its discount.
class IBadCardContinueOffer {
public:
    virtual ~IBadCardContinueOffer() = default;
    virtual int32_t GetContinueCost() const = 0;
    virtual int32_t GetDefaultContinueCost() const = 0;
    virtual void StartDiscountTimer(float extraAnimationTime) = 0;
    virtual void StopDiscountTimer() = 0;
    virtual bool IsDiscountActive() const = 0;
    virtual float GetDiscountTimeLeftSeconds() const = 0;
    virtual float GetDiscountTimeSeconds() const = 0;
    // Whether the popup offers a gem bundle of the shop beside the continue.
    virtual bool ShouldShowGemBundle() const { return false; }
};

// The running tower game as the popup's offer.
class GameModelContinueOffer final : public IBadCardContinueOffer {
public:
    explicit GameModelContinueOffer(std::shared_ptr<RezidEdUrereruGameModel> model) : m_model(std::move(model)) {}
    int32_t GetContinueCost() const override;
    int32_t GetDefaultContinueCost() const override;
    void StartDiscountTimer(float extraAnimationTime) override;
    void StopDiscountTimer() override;
    bool IsDiscountActive() const override;
    float GetDiscountTimeLeftSeconds() const override;
    float GetDiscountTimeSeconds() const override;
    bool ShouldShowGemBundle() const override;

private:
    std::shared_ptr<RezidEdUrereruGameModel> m_model;
};

enum class ContinueButtonState : int32_t { GemCost = 0, Free = 1, Disabled = 2 };

// The popup's layout. The view shows the price container only for GemCost, the free container
// only for Free, the disabled container only for Disabled, and the continue button with its glow
// for every state but Disabled.
class IBadCardPopupView {
public:
    virtual ~IBadCardPopupView() = default;
    virtual void SetForfeitEnabled(bool enabled) = 0;
    // The forfeit button's sprites painted plain white and the button disabled (free-gem tutorial).
    virtual void WhitenAndDisableForfeit() = 0;
    virtual void SetContinueButtonState(ContinueButtonState state) = 0;
    // The main price label, bound to the wallet.
    virtual void SetPrice(int32_t gems) = 0;
    // The regular price beside the discounted one.
    virtual void SetOriginalPrice(int32_t gems) = 0;
    virtual void SetDiscountShown(bool shown) = 0;
    // "TOF-DiscountGemCost-ExpireTime-Message", a blank, and the countdown of `seconds`.
    virtual void SetDiscountTimer(float seconds) = 0;
    virtual void SetDiscountTimerWarningColor() = 0;
    // The discount badge's animator: "EndDiscount" or "StopTimer".
    virtual void FireDiscountTrigger(const std::string& trigger) = 0;
    virtual void SetPigDetectorCharges(bool shown, const std::string& text) = 0;
};

// The gem bundle strip inside the popup, for a player short of gems.
class IBadCardGemBundle {
public:
    virtual ~IBadCardGemBundle() = default;
    // Shows the strip; false when it has no bundle to show.
    virtual bool Show() = 0;
    // The shown bundle's analytics fields ("iap_product_id").
    virtual std::map<std::string, std::optional<std::string>> Metadata() const = 0;
    // After the gem shop: the bundles again, a bought one replaced.
    virtual void Reload() = 0;
};

struct InitContext {
    bool canWatchRewardedAd = false;
    int32_t floorNumber = 0;
    int32_t pigDetectorChargesOnContinue = 0;
    bool isTutorial = false;
};

struct Services {
    std::shared_ptr<IBadCardContinueOffer> Offer;
    std::shared_ptr<Player::IPlayerTransactions> Player;
    std::shared_ptr<GameStates::IEventManager> Events;
    std::shared_ptr<Shop::IGemShopFactory> GemShop;
    std::shared_ptr<Tezra::Analytics::IPopupAnalytics> Analytics;
    std::shared_ptr<Compliance::PaymentServicesAct::UI::ConfirmationHandlerFactory> Confirmations;
    // The bad-card tutorials apply (the player is eligible and the configuration shows them):
    // the discount is then not restarted, and the provider's next tutorial, if any, runs.
    bool FtueActive = false;
    std::shared_ptr<Ftue::IBadCardFtueProvider> FtueProvider;
    // Runs once the tutorial has ended, or at once without one (the caller disposes of the
    // tutorial toolkit there).
    std::function<void()> OnFtueDone;
};

class BadCardPopupPresenter {
public:
    static constexpr const char* ANALYTICS_CONTEXT = "tof_badcard_popup";
    static constexpr float EXTRA_ANIMATION_TIME = 0.95f;
    static constexpr float FIRST_TICK = 1.35f;
    static constexpr float TICK_INTERVAL = 1.0f;
    static constexpr float SHOWN_TIME_LEAD = 0.65f;
    static constexpr float WARNING_TIME = 5.0f;

    BadCardPopupPresenter(std::shared_ptr<IBadCardPopupView> view, Services services);
    ~BadCardPopupPresenter();

    // Before Init, when the configuration shows a bundle in the popup.
    void SetGemBundle(std::shared_ptr<IBadCardGemBundle> bundle) { m_gemBundle = std::move(bundle); }
    void Init(const InitContext& context);
    // The continue button's press; the operation finishes once the press is handled.
    std::shared_ptr<Tezra::UI::AsyncOperation> ContinuePressed();
    std::shared_ptr<Tezra::UI::AsyncOperation> ForfeitPressed();
    void OnWatchedVideoAd(bool rewardResult);
    // Stops the countdown.
    void Hide();
    void Update(float deltaSeconds);

    bool CanWatchRewardedAd() const { return m_context.canWatchRewardedAd; }
    bool IsDiscountTimerActive() const { return m_discountTimerActive; }

    std::function<void()> ContinueCallback;
    std::function<void()> ForfeitCallback;
    std::function<void()> VideoCallback;

private:
    void UpdateCost(bool initialUpdate);
    void UpdateDiscountTimer(bool initialUpdate);
    void StopTick();
    void BuyContinue(const std::shared_ptr<Tezra::UI::AsyncOperation>& operation);
    Runtime::Task<void> OpenGemShop(std::shared_ptr<Tezra::UI::AsyncOperation> operation);
    void SendShown();
    void SendClosed(const std::string& status);
    void SendShopScreenLifecycle(bool exiting);
    void HandleBadCardFtue();
    Runtime::Task<void> RunFtue(std::shared_ptr<Ftue::IBadCardFtue> ftue);

    std::shared_ptr<IBadCardPopupView> m_view;
    Services m_services;
    InitContext m_context;
    bool m_discountTimerActive = false;
    std::optional<float> m_nextTick;
    float m_sinceInit = 0.0f;
    bool m_restoringPrice = false;
    std::optional<Runtime::Task<void>> m_pendingShop;
    std::optional<Runtime::Task<void>> m_ftue;
    std::shared_ptr<IBadCardGemBundle> m_gemBundle;
    // The shown bundle's fields; none without a bundle.
    std::optional<std::map<std::string, std::optional<std::string>>> m_bundleMetaData;
    // Expires with the presenter, for answers that come after it has gone.
    std::shared_ptr<void> m_alive = std::make_shared<int>(0);
};

}  // namespace UI::BadCardPopup
}  // namespace Brask::Tezra::RezidEdUrereru

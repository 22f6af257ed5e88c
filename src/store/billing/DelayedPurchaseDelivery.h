#pragma once
// The start screen's delivery of purchases that the store confirmed late, and of deliveries that no
// screen presented (the shop was closed, lay below another shop, or the game was killed first).
//
// ActionConsumeDelayedPurchases first has the payment controller deliver the vouchers the store
// holds; while the controller is not initialised nothing is delivered and the confirmed ids stay
// for the next visit. Then, for each confirmed id in order, a product that has a cached record and
// a delivery not yet presented gets the delayed-purchase popup with the cached record's gems,
// loyalty points and rewards. The id is popped and the product's cached records deleted only once
// the claim's hand-out has ended, so a game killed before the claim shows the popup again at the
// next start. An id without a cached record, or whose product has no unpresented delivery left
// (a shop presented it), is dropped without a popup. Last, every delivery still unpresented, but
// those of the Offer group (an offer's claim presents them), gets its popup too.
//
// The claim hands out the product's oldest unpresented delivery from the purchase ledger (its gems
// first, then its rewards, then its first-purchase rewards at render queue 4700), marked presented
// before the rewards' registration so that both reach the same local save: a delivery is handed
// out once, also across a restart. Loyalty points came with the delivery and are only shown; a
// gem letter's subscription started at delivery too, so the claim does not buy it again. A failing
// hand-out is logged and the claim still completes, so the start-up queue goes on.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/ports/startscreen/StartupAction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "rewards/core/IReward.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "store/billing/IDelayedPurchaseCache.h"
#include "ui/core/Button.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/PopupStackAdapter.h"

namespace Runtime::DI {
class IObjectResolver;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::Commons::Stagebind {
class IPlayerPrefs;
}
namespace Brask::Tezra::Rewards {
class IRewardFactory;
class IRewardSystem;
}  // namespace Brask::Tezra::Rewards
namespace Brask::Tezra::Rewards::Screens {
class IRewardArt;
}
namespace Brask::Tezra::LoyaltyProgram {
class ILoyaltySystem;
}
namespace Brask::Tezra::Payment {
class PaymentController;
}
namespace Brask::Tezra::Offers {
class IOfferController;
class IOfferSetClaims;
class OfferPopupHandler;
}  // namespace Brask::Tezra::Offers
namespace Brask::Tezra::UI {
class AsyncOperation;
class UIOperation;
}  // namespace Brask::Tezra::UI

namespace Core::BillingSystem::DelayedPurchase {

class PurchaseLedger;
class IDelayedPurchasePresenter;

class IDelayedPurchasePopupView : public ::Brask::Tezra::UI::IMvpView<IDelayedPurchasePresenter> {
public:
    virtual void Show() = 0;
    virtual void ShowGems(int32_t gems) = 0;
    // The loyalty area shows only a non-zero amount.
    virtual void ShowLoyaltyPoints(int32_t amount) = 0;
    // The rewards area shows only a present, non-empty list.
    virtual void ShowRewards(const std::optional<::Brask::Tezra::Rewards::RewardList>& rewards) = 0;
    // Plays the close tween and removes the popup.
    virtual Runtime::Task<void> Close() = 0;
};

class IDelayedPurchasePresenter {
public:
    virtual ~IDelayedPurchasePresenter() = default;
    // Fills the view from the record and shows it. Without `giveGemsAndLoyaltyPoints` the claim
    // hands out nothing.
    virtual void SetData(DelayedPurchaseData data, bool giveGemsAndLoyaltyPoints) = 0;
    // Completes true once the claim has ended.
    virtual Runtime::Task<bool> GetClaimCompleted() = 0;
    // The claim button's operation; it finishes when the claim's hand-out has ended.
    virtual std::shared_ptr<::Brask::Tezra::UI::UIOperation> OnClaimButtonPressed() = 0;
};

class DelayedPurchasePresenter final : public IDelayedPurchasePresenter,
                                       public std::enable_shared_from_this<DelayedPurchasePresenter> {
public:
    static constexpr int32_t FIRST_PURCHASE_RENDER_QUEUE = 4700;

    struct Services {
        std::shared_ptr<IDelayedPurchasePopupView> View;
        std::shared_ptr<::Brask::Tezra::Rewards::IRewardFactory> RewardFactory;
        std::shared_ptr<::Brask::Tezra::Rewards::IRewardSystem> RewardSystem;
        std::shared_ptr<::Brask::Tezra::LoyaltyProgram::ILoyaltySystem> LoyaltySystem;
        std::shared_ptr<PurchaseLedger> Ledger;
        // Optional: where a failing hand-out is told.
        std::shared_ptr<::Brask::Tezra::Commons::Logging::IDebugLogger> Logger;
    };

    // Binds itself to the view. ArgumentNullException for a missing service but the logger.
    static std::shared_ptr<DelayedPurchasePresenter> Create(Services services);

    void SetData(DelayedPurchaseData data, bool giveGemsAndLoyaltyPoints) override;
    Runtime::Task<bool> GetClaimCompleted() override { return m_completionSource.Task(); }
    std::shared_ptr<::Brask::Tezra::UI::UIOperation> OnClaimButtonPressed() override;

private:
    explicit DelayedPurchasePresenter(Services services);
    ::Brask::Tezra::Rewards::RewardList BuildRewards(
        const std::vector<::Brask::Tezra::Configuration::RewardDictionary>& data, bool firstPurchase) const;
    Runtime::Task<void> ClaimDeals(std::shared_ptr<::Brask::Tezra::UI::AsyncOperation> operation);
    Runtime::Task<void> ClaimRewardsIfApplicable();
    Runtime::Task<void> GiveLoyaltyPointsIfApplicable();
    void Warn(const std::string& step, const std::exception_ptr& error);

    Services m_services;
    Runtime::TaskCompletionSource<bool> m_completionSource;
    DelayedPurchaseData m_purchaseData;
    bool m_giveGemsAndLoyaltyPoints = false;
    bool m_claimStarted = false;
};

class IDelayedPurchaseDeliveryFactory {
public:
    virtual ~IDelayedPurchaseDeliveryFactory() = default;
    // Null when the popup cannot be made.
    virtual std::shared_ptr<IDelayedPurchasePresenter> CreateDelayedPurchasePresenter() = 0;
};

class DelayedPurchaseDeliveryFactory final : public IDelayedPurchaseDeliveryFactory {
public:
    // Makes a hidden popup; null when it cannot be made.
    using ViewFactory = std::function<std::shared_ptr<IDelayedPurchasePopupView>()>;

    // An empty view factory makes DelayedPurchasePopupView on the UI core's full-screen popup
    // stack. ArgumentNullException for a missing service but the logger.
    DelayedPurchaseDeliveryFactory(DelayedPurchasePresenter::Services services, ViewFactory viewFactory = {});

    std::shared_ptr<IDelayedPurchasePresenter> CreateDelayedPurchasePresenter() override;

private:
    DelayedPurchasePresenter::Services m_services;
    ViewFactory m_viewFactory;
};

// The offer-set side of a claim: when the record's offer set is still active and the stored
// purchase intent names one of its template products sold as the record's product, that product
// is claimed; when the set is then complete and its prize not yet taken, its screen is opened.
class DelayedPurchaseFromActionConsumer {
public:
    struct OfferSetServices {
        std::shared_ptr<::Brask::Tezra::Offers::IOfferController> OfferController;
        std::shared_ptr<::Brask::Tezra::Offers::IOfferSetClaims> Claims;
        // Where the offer purchase intent is stored.
        std::shared_ptr<::Brask::Tezra::Commons::Stagebind::IPlayerPrefs> PlayerPrefs;
        std::shared_ptr<::Brask::Tezra::Offers::OfferPopupHandler> OfferScreens;
    };

    // Ends without effect when a service is missing.
    static Engine::Routine TryConsumeDelayedOfferSet(DelayedPurchaseData data, OfferSetServices services);
};

class ActionConsumeDelayedPurchases final : public ::Brask::Tezra::StartScreen::StartupAction {
public:
    static constexpr const char* Id = "Core.BillingSystem.DelayedPurchase.Startup.ActionConsumeDelayedPurchases";

    struct Services {
        std::shared_ptr<IDelayedPurchaseCache> Cache;
        std::shared_ptr<PurchaseLedger> Ledger;
        // The payment controller's voucher delivery, run first; while it is missing or not
        // initialised no voucher is delivered and no confirmed id is consumed, but the ledger's
        // deliveries no screen presented (granted before the application ended) are shown.
        struct VoucherDelivery {
            std::function<bool()> IsInitialized;
            std::function<void(std::function<void()> onDone, std::function<void(const std::string&)> onError)>
                ConsumeAnyUnconsumedVouchers;
        } Vouchers;
        std::shared_ptr<IDelayedPurchaseDeliveryFactory> Factory;
        DelayedPurchaseFromActionConsumer::OfferSetServices OfferSets;
        std::shared_ptr<::Brask::Tezra::Commons::Logging::IDebugLogger> Logger;
    };

    // Without a cache, a ledger or a factory the action never applies.
    explicit ActionConsumeDelayedPurchases(Services services);
    // Over the container and the service locator.
    static std::shared_ptr<ActionConsumeDelayedPurchases> Resolve(Runtime::DI::IObjectResolver* resolver);

    // When an id is confirmed or a delivery (not of the Offer group) is unpresented.
    bool ConditionPassed() override;
    Engine::Routine Execute(std::shared_ptr<::Brask::Tezra::StartScreen::StartupActionContext> context) override;

private:
    Engine::Routine DeliverVouchers();
    // The held vouchers delivered, then each confirmed purchase's popup; needs the store.
    Engine::Routine ConsumeConfirmedPurchases();
    Engine::Routine PresentUnpresentedDeliveries();
    Engine::Routine ConsumeDelayedPurchase(DelayedPurchaseData data);
    std::vector<::Brask::Tezra::Store::Billing::DeliveredPurchase> UnpresentedLeft() const;

    Services m_services;
};

// The delayed-purchase popup: the gem amount, the loyalty points (hidden for 0), the rewards (one
// container each under the rewards list) and the claim button.
class DelayedPurchasePopupView : public ::Brask::Tezra::UI::GUIPopup, public IDelayedPurchasePopupView {
public:
    static constexpr int32_t DEFAULT_REWARD_RENDER_QUEUE_OFFSET = 100;

    void SetPresenter(std::shared_ptr<IDelayedPurchasePresenter> presenter) override;
    using ::Brask::Tezra::UI::GUIPopup::Show;
    void Show() override;
    void ShowGems(int32_t gems) override;
    void ShowLoyaltyPoints(int32_t amount) override;
    void ShowRewards(const std::optional<::Brask::Tezra::Rewards::RewardList>& rewards) override;
    Runtime::Task<void> Close() override;

    const std::vector<Engine::Ref<Engine::GameObject>>& RewardContainers() const { return m_rewardContainers; }
    // Where the containers come from; the service locator's when none is set.
    void SetRewardArt(std::shared_ptr<::Brask::Tezra::Rewards::Screens::IRewardArt> rewardArt) {
        m_rewardArt = std::move(rewardArt);
    }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        ::Brask::Tezra::UI::GUIPopup::SceneFields(v, s);
        v("m_primaryRewardAmount", s.m_primaryRewardAmount);
        v("m_purchaseType", s.m_purchaseType);
        v("m_loyaltyContainer", s.m_loyaltyContainer);
        v("m_loyaltyPointsAmount", s.m_loyaltyPointsAmount);
        v("m_rewardsContainer", s.m_rewardsContainer);
        v("m_rewardsList", s.m_rewardsList);
        v("m_claimButton", s.m_claimButton);
        v("m_rewardRenderQueueOffset", s.m_rewardRenderQueueOffset);
    }

    Engine::Ref<Engine::Widgets::Label> m_primaryRewardAmount;
    int32_t m_purchaseType = 0;
    Engine::Ref<Engine::GameObject> m_loyaltyContainer;
    Engine::Ref<Engine::Widgets::Label> m_loyaltyPointsAmount;
    Engine::Ref<Engine::GameObject> m_rewardsContainer;
    Engine::Ref<Engine::Transform> m_rewardsList;
    Engine::Ref<::Brask::Tezra::UI::GUI::Button> m_claimButton;
    int32_t m_rewardRenderQueueOffset = DEFAULT_REWARD_RENDER_QUEUE_OFFSET;

private:
    std::shared_ptr<IDelayedPurchasePresenter> m_presenter;
    std::shared_ptr<::Brask::Tezra::Rewards::Screens::IRewardArt> m_rewardArt;
    std::vector<Engine::Ref<Engine::GameObject>> m_rewardContainers;
};

}  // namespace Core::BillingSystem::DelayedPurchase

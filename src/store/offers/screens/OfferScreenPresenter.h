#pragma once
// The presenter of the single-offer screen over its view. In ShowOffer mode it pins the offer,
// sells its store product through the purchase flow (or claims a free offer at once), shows a
// pending purchase and polls the delayed-purchase cache every 3 s; in GiveRewards mode it only
// fills the view, which hands the rewards out. The view owns the presenter and calls Dispose when
// it is torn down.
//
// Main thread only. The presenter's own fire-and-forget tasks log their failures.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "player/config/TuningRecords.h"
#include "player/sections/store/offers/ActiveOffers.h"
#include "rewards/core/IReward.h"
#include "runtime/Event.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"

namespace Engine {
class GameObject;
class Texture2D;
}
namespace Engine::Widgets {
class Widget;
}
namespace Brask::Tezra::UI {
class UIInteractionLayer;
class UIOperation;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::Store {
class IPaymentController;
class PaymentProduct;
}  // namespace Brask::Tezra::Store
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Shop {
enum class IAPScreenEntryPointType : int32_t;
}
namespace Core::BillingSystem::DelayedPurchase {
class IDelayedPurchaseCache;
}

namespace Brask::Tezra::Offers {

class OfferController;
class OfferShopItemView;

// Every offer screen, as the screens that lay several side by side see it.
class IOfferScreenPresenter {
public:
    virtual ~IOfferScreenPresenter() = default;
    // Completes when the screen has closed.
    virtual Runtime::Task<void> BackAfterTweenAsync() = 0;
    virtual void SetFocus(bool isFocused) = 0;
    virtual Runtime::EventSource<IOfferScreenPresenter*>& OnClose() = 0;
    // The widget whose width the selection popup's slot takes; null: none.
    virtual Engine::Widgets::Widget* GetBounds() { return nullptr; }
};

enum class OfferScreenMode : int32_t { ShowOffer = 0, GiveRewards = 1 };

// The downloaded art of an offer on its view. A missing texture was not downloaded.
class IOfferDecoration {
public:
    virtual ~IOfferDecoration() = default;
    // Null: the built-in background.
    virtual void SetCustomBackground(std::shared_ptr<Engine::Texture2D> texture) = 0;
    // A null side keeps the view's own picture.
    virtual void SetDecoration(std::shared_ptr<Engine::Texture2D> decoLeft,
                               std::shared_ptr<Engine::Texture2D> decoRight, bool showAnimatedItems) = 0;
};

// The single-offer screen's view as its presenter drives it.
class IOfferScreenView : public IOfferDecoration {
public:
    using BuyDelegate = std::function<Runtime::Task<void>(OfferShopItemView& item)>;

    virtual ~IOfferScreenView() = default;
    virtual Runtime::Task<void> ShowAsync(bool isMultiPopupMode) = 0;
    virtual Runtime::Task<void> BackAfterTweenAsync() = 0;
    virtual std::shared_ptr<UI::UIOperation> BackAfterTween() = 0;
    virtual Runtime::Task<void> WaitUntilClosedAsync() = 0;
    virtual std::shared_ptr<UI::UIInteractionLayer> GetInteractionLayer() = 0;
    virtual Engine::GameObject* ViewObject() = 0;
    virtual bool InteractionAllowed() const = 0;
    virtual void SetInteractionAllowed(bool allowed) = 0;
    virtual Rewards::RewardList OfferRewards() = 0;
    // Null while the view has no buy item.
    virtual OfferShopItemView* ShopItemView() = 0;
    virtual void InitOffer(std::shared_ptr<Offer> offer, std::shared_ptr<Store::PaymentProduct> product,
                           bool isPendingPurchase, BuyDelegate buy, Shop::IAPScreenEntryPointType entryPoint,
                           std::string analyticsOfferOrigin) = 0;
    virtual void InitRewardFlow(std::shared_ptr<Offer> offer, std::shared_ptr<Store::PaymentProduct> product,
                                Shop::IAPScreenEntryPointType entryPoint) = 0;
    virtual void ShowNoShopItemsMessage() = 0;
    virtual Runtime::EventSource<>& OnClose() = 0;
};

// The purchase flow as the offer screens use it.
class IOfferPurchaseFlow {
public:
    virtual ~IOfferPurchaseFlow() = default;
    virtual void Init(std::shared_ptr<UI::UIInteractionLayer> layer) = 0;
    // Buys the item's product with the given purchase properties; the operation ends with the purchase.
    virtual std::shared_ptr<UI::UIOperation> BuyShopItem(OfferShopItemView& item,
                                                         std::unordered_map<std::string, std::string> properties) = 0;
    virtual void Dispose() = 0;
    std::function<void(const std::string& itemId)> OnPurchasePending;
    std::function<void(const std::shared_ptr<Store::PaymentProduct>& product)> OnPurchaseSuccess;
};

// The game around the screen: the advisor, the info bars, the wallet and the pet.
class IOfferScreenSurroundings {
public:
    virtual ~IOfferScreenSurroundings() = default;
    // No duration: on screen until hidden.
    virtual void SayAdvisor(const std::string& localizationKey, std::optional<float> seconds) = 0;
    // Hides the advisor when it is on screen or animating.
    virtual void HideAdvisor() = 0;
    virtual void RequestGemsBar(Engine::GameObject* owner) = 0;
    virtual void ReleaseGemsBar(Engine::GameObject* owner) = 0;
    virtual void RequestFoodBar(Engine::GameObject* owner) = 0;
    virtual void ReleaseFoodBar(Engine::GameObject* owner) = 0;
    virtual bool IsFoodOffer(const Offer& offer) = 0;
    virtual bool HasOnlineProfile() = 0;
    virtual void SetHatchlingFoodVisualUpdates(bool enabled) = 0;
    // The free path's gems, with the free-bundle inventory source.
    virtual void AddFreeOfferGems(int32_t gems) = 0;
    // Waits in real time.
    virtual Runtime::Task<void> Delay(float seconds, Runtime::CancellationToken token) = 0;
};

// Which view a template gets: a key reward first, then the rule-breaking art, then the no-ads art.
enum class OfferScreenViewKind : int32_t {
    KeyOfferScreenView = 0,
    RuleBreakingOffer = 1,
    NoAdsOfferView = 2,
    OfferScreenView = 3
};
OfferScreenViewKind ChooseOfferScreenView(const OfferTemplate& offerTemplate);

class OfferScreenPresenter final : public IOfferScreenPresenter,
                                   public std::enable_shared_from_this<OfferScreenPresenter> {
public:
    using OfferClaimCompleteDelegate =
        std::function<void(std::shared_ptr<Offer> offer, std::shared_ptr<Store::PaymentProduct> product)>;

    static constexpr const char* PENDING_PURCHASE_MESSAGE_KEY = "Purchase-Pending";
    static constexpr float ADVISOR_MESSAGE_DURATION = 3.0f;
    static constexpr float PENDING_PURCHASE_CHECK_INTERVAL = 3.0f;

    struct Services {
        std::shared_ptr<Store::IPaymentController> Payments;
        std::shared_ptr<OfferController> Controller;
        std::shared_ptr<GameStates::IEventManager> Events;
        std::shared_ptr<IOfferScreenSurroundings> Surroundings;
        // ShowOffer mode only.
        std::shared_ptr<IOfferPurchaseFlow> PurchaseFlow;
        std::shared_ptr<Core::BillingSystem::DelayedPurchase::IDelayedPurchaseCache> PurchaseCache;
        // A downloaded texture of the offer ("DecoLeftTexture", "DecoRightTexture",
        // "BackgroundTexture"); null when not downloaded. Empty: none.
        std::function<std::shared_ptr<Engine::Texture2D>(const std::string& offerId, const std::string& key)> Texture;
    };

    // ArgumentNullException for a missing view, offer or service the mode needs. Call Start once
    // the presenter is owned by a shared pointer.
    OfferScreenPresenter(OfferScreenMode mode, std::shared_ptr<IOfferScreenView> view, std::shared_ptr<Offer> offer,
                         Shop::IAPScreenEntryPointType entryPoint, std::string analyticsOfferOrigin,
                         OfferClaimCompleteDelegate offerClaimed, Services services);
    ~OfferScreenPresenter() override;
    // Fills the view; in ShowOffer mode pins the offer and starts the pending poll.
    void Start();

    Runtime::Task<void> BackAfterTweenAsync() override;
    void SetFocus(bool) override {}
    Runtime::EventSource<IOfferScreenPresenter*>& OnClose() override { return m_onClose; }
    Runtime::Task<void> ShowAsync(bool isMultiPopupMode);
    Runtime::Task<void> WaitUntilClosedAsync();
    // Gives back the pin, the purchase flow, the bars and the advisor, and stops the poll.
    void Dispose();

    Runtime::Task<void> OnBuyShopItem(OfferShopItemView& item);
    const std::shared_ptr<Store::PaymentProduct>& Product() const { return m_product; }
    bool GemsBarRequested() const { return m_gemsBarRequested; }

private:
    void InitOffer();
    void InitRewardFlow();
    void ModifyProductBasedOnOffer();
    Runtime::Task<void> BuyShopItem(OfferShopItemView& item);
    void ClaimFreeOffer(OfferShopItemView& item);
    void OnPurchasePending(const std::string& itemId);
    Runtime::Task<void> ShowPendingPurchaseAdvisorThenClose();
    Runtime::Task<void> UpdateAsync(Runtime::CancellationToken token);
    void Forget(Runtime::Task<void> task, const char* what);

    OfferScreenMode m_mode;
    std::shared_ptr<IOfferScreenView> m_view;
    std::shared_ptr<Offer> m_offer;
    Shop::IAPScreenEntryPointType m_entryPoint;
    std::string m_analyticsOfferOrigin;
    OfferClaimCompleteDelegate m_offerClaimed;
    Services m_services;
    std::shared_ptr<Store::PaymentProduct> m_product;
    Runtime::CancellationTokenSource m_updateCancellation;
    Runtime::Event<IOfferScreenPresenter*> m_onClose;
    Runtime::Connection m_viewClosed;
    bool m_pinned = false;
    bool m_gemsBarRequested = false;
    bool m_foodBarRequested = false;
    bool m_disposed = false;
};

}  // namespace Brask::Tezra::Offers

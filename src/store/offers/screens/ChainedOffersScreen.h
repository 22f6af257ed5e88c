#pragma once
// The chained offers screen: the products of a chained set as a row of steps that unlock one
// after the other (a step can be bought once every step before it is claimed). A step is a store
// product or free. ChainedOfferScreenFactory makes the view hidden on the popup stack and the
// presenter, which makes the steps and shows the view; the opener sends the closing analytics
// through the presenter once the screen has closed.
//
// Grants: a bought step is granted by the store's delivery (the set panel hands it out against its
// record); only a free step is granted, claimed and saved here.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/animation/Animator.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Widget.h"
#include "player/controller/InventoryChange.h"
#include "player/sections/store/offers/ActiveOffers.h"
#include "runtime/Event.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/time/TimeSpan.h"
#include "store/offers/screens/ChainedOfferRules.h"
#include "store/offers/screens/FeatureOfferContent.h"
#include "store/offers/screens/GUIOfferSetScreen.h"
#include "store/offers/screens/OfferScreenPresenter.h"
#include "store/shop/GUIShopBase.h"
#include "ui/core/Button.h"
#include "store/shop/GUIShopItem.h"

namespace Brask::Tezra::UI {
class IUICore;
}

namespace Brask::Tezra::Offers {

// What the chained screen uses of the game, over the set screen's services (whose rewards are
// made with the chained-offer source).
struct ChainedOffersScreenServices {
    GUIOfferSetScreen::OfferServices Set;
    std::function<void(int32_t gems, Player::InventoryChangeType changeType)> AddGems;
    // Keeps the player's offer data on disk.
    std::function<void()> Save;
};

// One step of the row.
class GUIChainedOfferItem final : public Shop::GUIShopItem {
public:
    static constexpr float ACTIVE_SCALE_FACTOR = 1.12f;
    static constexpr const char* UNLOCK_TRIGGER = "Unlock";

    using BuyItemDelegate = std::function<std::shared_ptr<UI::UIOperation>(
        Shop::GUIShopItem& item, const OfferProduct& offerProduct, int32_t index)>;

    // Before Init.
    void SetItemServices(OfferSetItemServices services) { m_itemServices = std::move(services); }

    using Shop::GUIShopItem::Init;
    // ArgumentNullException for a missing set or layer.
    void Init(std::shared_ptr<OfferSet> offerSet, OfferProduct offerProduct,
              std::shared_ptr<UI::UIInteractionLayer> layer, BuyItemDelegate buy, int32_t index);
    void SetBackgroundColor(Configuration::ProductArtId) override {}
    void SpawnItemArt(const Store::PaymentProduct&) override {}
    // No badge on this screen.
    void ActivateDiscount(int32_t) override {}
    void DisableDiscount() override {}
    void SetPurchasePending(bool pending) override;

    void UpdateOfferState(bool animate);
    void SetActiveOffer(bool animate);
    void SetPurchased(bool animate);
    void SetOfferAsLocked();
    void FeatureHandoutCompleted(int32_t index);
    // On again after a purchase that ended without the step being bought.
    void SetBuyColliderEnabled(bool enabled);
    bool BuyColliderEnabled() const;

    const OfferProduct& SetProduct() const { return m_offerProduct; }
    int32_t Index() const { return m_itemIndex; }
    ChainedOfferStepState LookState() const { return m_look; }
    bool IsFree() const { return !Product(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Shop::GUIShopItem::SceneFields(v, s);
        v("m_rewardContainers", s.m_rewardContainers);
        v("m_buttonContainer", s.m_buttonContainer);
        v("m_lock", s.m_lock);
        v("m_lockAnimator", s.m_lockAnimator);
        v("m_activeCardFreeButtonBG", s.m_activeCardFreeButtonBG);
        v("m_activeCardBuyButtonBG", s.m_activeCardBuyButtonBG);
        v("m_activeCardEffect", s.m_activeCardEffect);
        v("m_content", s.m_content);
        v("m_purchasedCheck", s.m_purchasedCheck);
    }

    std::vector<Engine::Ref<Engine::Transform>> m_rewardContainers;
    Engine::Ref<Engine::GameObject> m_buttonContainer;
    Engine::Ref<Engine::GameObject> m_lock;
    Engine::Ref<Engine::Animator> m_lockAnimator;
    Engine::Ref<Engine::GameObject> m_activeCardFreeButtonBG;
    Engine::Ref<Engine::GameObject> m_activeCardBuyButtonBG;
    Engine::Ref<Engine::GameObject> m_activeCardEffect;
    Engine::Ref<Engine::Transform> m_content;
    Engine::Ref<Engine::GameObject> m_purchasedCheck;

private:
    void SpawnRewards();
    void ShowButtonBackground();
    std::string PriceText() const;
    std::string Localized(const std::string& key) const;

    OfferSetItemServices m_itemServices;
    std::shared_ptr<OfferSet> m_offerSet;
    OfferProduct m_offerProduct;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    int32_t m_itemIndex = -1;
    bool m_purchased = false;
    ChainedOfferStepState m_look = ChainedOfferStepState::Locked;
};

class ChainedOffersScreenView final : public Shop::GUIShopBase {
public:
    static constexpr const char* DEFAULT_TITLE_KEY = "Template-Offer-Title";
    static constexpr const char* DEFAULT_SUBTITLE_KEY = "ChainOffers-Subtitle";

    struct InitContext final : Shop::GUIShopBase::InitContext {
        InitContext(Shop::IAPScreenEntryPointType entryPoint, std::shared_ptr<OfferSet> offerSet,
                    std::string analyticsOfferOrigin, std::shared_ptr<UI::UIInteractionLayer> layer = nullptr)
            : Shop::GUIShopBase::InitContext(entryPoint, offerSet ? offerSet->Id() : std::string(), 1, false,
                                             std::move(layer)),
              Offer(std::move(offerSet)),
              AnalyticsOfferOrigin(std::move(analyticsOfferOrigin)) {}
        std::shared_ptr<OfferSet> Offer;
        std::string AnalyticsOfferOrigin;
    };

    void Init(std::shared_ptr<UI::GUIFullscreenPopup::InitContextBase> context,
              UI::FullScreenPopupStack& popupStack) override;
    // Shown, then the row focuses at the end of the frame and PopupShownEvent goes out.
    void Show(std::function<void()> onDone = {}) override;
    void TearDown() override;
    std::shared_ptr<UI::UIOperation> BackAfterTween() override;
    void Step() override;
    void CreateShopItems() override {}
    void OnPaymentControllerProductFilterChanged() override {}

    Runtime::Task<void> ShowAsync(bool isMultiPopupMode);
    using Shop::GUIShopBase::ShowAsync;
    Engine::Widgets::Widget* GetBounds() { return m_popupBounds.Get(); }
    GUIChainedOfferItem* CreateProductItem(const OfferProduct& offerProduct, int32_t index);
    Runtime::EventSource<>& OnClose() { return m_onClose; }

    std::shared_ptr<UI::UIOperation> OnBuyOfferSetItem(Shop::GUIShopItem& item, const OfferProduct& product,
                                                       int32_t index);
    bool InteractionAllowed() const { return !BlockAndroidBackButton(); }
    void SetInteractionAllowed(bool allowed) { SetBlockAndroidBackButton(!allowed); }
    const std::vector<Engine::Ref<GUIChainedOfferItem>>& Items() const { return m_items; }
    // The step the row last moved to.
    std::optional<size_t> FocusedStep() const { return m_focusedStep; }
    bool UnlockRunning() const { return m_unlockRunning; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Shop::GUIShopBase::SceneFields(v, s);
        v("m_titleLabel", s.m_titleLabel);
        v("m_subtitleLabel", s.m_subtitleLabel);
        v("m_offerTimeLeftLabel", s.m_offerTimeLeftLabel);
        v("m_contentParent", s.m_contentParent);
        v("m_rewardContentTemplate", s.m_rewardContentTemplate);
        v("m_backgroundSprite", s.m_backgroundSprite);
        v("m_offerSetItemContainer", s.m_offerSetItemContainer);
        v("m_bannerSprites", s.m_bannerSprites);
        v("m_offerParent", s.m_offerParent);
        v("m_scrollView", s.m_scrollView);
        v("m_backgroundVignette", s.m_backgroundVignette);
        v("m_backgroundCollider", s.m_backgroundCollider);
        v("m_popupBounds", s.m_popupBounds);
        v("m_paymentServiceActUrlButton", s.m_paymentServiceActUrlButton);
    }

    Engine::Ref<Engine::Widgets::Label> m_titleLabel;
    Engine::Ref<Engine::Widgets::Label> m_subtitleLabel;
    Engine::Ref<Engine::Widgets::Label> m_offerTimeLeftLabel;
    Engine::Ref<Engine::Transform> m_contentParent;
    Engine::Ref<GUIFeatureOfferSetContentReward> m_rewardContentTemplate;
    Engine::Ref<Engine::Widgets::Widget> m_backgroundSprite;
    Engine::Ref<GUIChainedOfferItem> m_offerSetItemContainer;
    std::vector<Engine::Ref<Engine::Widgets::Widget>> m_bannerSprites;
    Engine::Ref<Engine::Transform> m_offerParent;
    Engine::Ref<Engine::Widgets::ScrollView> m_scrollView;
    Engine::Ref<Engine::GameObject> m_backgroundVignette;
    Engine::Ref<Engine::GameObject> m_backgroundCollider;
    Engine::Ref<Engine::Widgets::Widget> m_popupBounds;
    // Optional: the Payment-Services-Act link, bound to the screen's layer at set-up.
    Engine::Ref<UI::GUI::UrlButton> m_paymentServiceActUrlButton;

private:
    Runtime::Task<void> Purchase(GUIChainedOfferItem& item, std::shared_ptr<UI::AsyncOperation> operation);
    void ClaimFree(const OfferProduct& product, int32_t index, const std::shared_ptr<UI::AsyncOperation>& operation);
    void OnPurchasePending(const std::string& itemId);
    void OnPurchaseCompleted(const std::string& productId, bool successful);
    void ShowRewards(const OfferProduct& product, int32_t index, std::shared_ptr<UI::AsyncOperation> operation);
    Runtime::Task<void> RunUnlock(size_t boughtStep);
    Engine::Routine FocusAtEndOfFrame();
    void UpdateScrollViewPosition(bool instant);
    void UpdateTimeLeft();
    void TintBackground();
    std::string Localized(const std::string& key) const;

    ChainedOffersScreenServices m_screenServices;
    std::shared_ptr<OfferSet> m_offerSet;
    Shop::IAPScreenEntryPointType m_entryPoint{};
    std::string m_analyticsOfferOrigin;
    std::vector<Engine::Ref<GUIChainedOfferItem>> m_items;
    std::optional<OfferProduct> m_productTransaction;
    int32_t m_transactionProductIndex = -1;
    bool m_transactionCompleted = false;
    Runtime::TimeSpan m_timeLeft = Runtime::TimeSpan::MaxValue();
    Engine::Ref<GUIFeatureOfferSetContentReward> m_content;
    std::optional<GameStates::EventHandlerKey> m_completedKey;
    std::optional<size_t> m_focusedStep;
    Runtime::CancellationTokenSource m_routines;
    Runtime::Event<> m_onClose;
    bool m_closeRaised = false;
    bool m_pinned = false;
    bool m_gemsBar = false;
    bool m_foodBar = false;
    bool m_unlockRunning = false;
};

class ChainedOffersScreenPresenter final : public IOfferScreenPresenter {
public:
    ChainedOffersScreenPresenter(ChainedOffersScreenView& view, std::shared_ptr<OfferSet> offerSet,
                                 Shop::IAPScreenEntryPointType entryPoint, std::string analyticsOfferOrigin);
    ~ChainedOffersScreenPresenter() override;

    Runtime::Task<void> ShowAsync(bool isMultiPopupMode);
    Runtime::Task<void> BackAfterTweenAsync() override;
    Runtime::Task<void> WaitUntilClosedAsync();
    // The row keeps its look in the carousel.
    void SetFocus(bool) override {}
    Engine::Widgets::Widget* GetBounds() override;
    Runtime::EventSource<IOfferScreenPresenter*>& OnClose() override { return m_onClose; }
    // PopupClosedEvent with the entry point's name, the set id and the origin.
    void SendPopupClosedAnalytics(GameStates::IEventManager* events);
    ChainedOffersScreenView* View() const { return m_view.Get(); }

private:
    Engine::Ref<ChainedOffersScreenView> m_view;
    std::shared_ptr<OfferSet> m_offerSet;
    Shop::IAPScreenEntryPointType m_entryPoint;
    std::string m_analyticsOfferOrigin;
    Runtime::Event<IOfferScreenPresenter*> m_onClose;
    Runtime::Connection m_viewClosed;
};

class ChainedOfferScreenFactory {
public:
    ChainedOfferScreenFactory(std::shared_ptr<OfferSet> offerSet, Shop::IAPScreenEntryPointType entryPoint,
                              std::string analyticsOfferOrigin, std::shared_ptr<UI::UIInteractionLayer> layer,
                              Engine::Transform* parent, std::shared_ptr<UI::IUICore> uiCore = nullptr);
    // Null, logged, when there is no popup stack or the view could not be made.
    std::shared_ptr<ChainedOffersScreenPresenter> Create();

private:
    std::shared_ptr<OfferSet> m_offerSet;
    Shop::IAPScreenEntryPointType m_entryPoint;
    std::string m_analyticsOfferOrigin;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    Engine::Transform* m_parent;
    std::shared_ptr<UI::IUICore> m_uiCore;
};

void RegisterChainedOffersScreenSceneComponents();

}  // namespace Brask::Tezra::Offers

#pragma once
// The base of the screens that sell store products (the gem shop and the offer screens): a
// full-screen popup that lays out a product list in one of its item layouts, buys through a
// purchase flow of its own, polls the delayed-purchase cache to mark pending items, collects
// subscription rewards, and hands the end of a purchase to the derived screen only while it is the
// topmost shop screen (a covered shop only refreshes). Which products it lists, which it focuses
// and which layout it wears are the derived screens' choice.
//
// FocusedShopPopupFinder tells the topmost shop screen; GUIPurchaseConfirmation is the component
// that tells a failed purchase through the advisor.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/Application.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "player/config/TuningRecords.h"
#include "runtime/Event.h"
#include "runtime/tasks/Task.h"
#include "store/billing/PurchaseFlow.h"
#include "store/shop/ShopItemLayout.h"
#include "ui/core/GUIFullscreenPopup.h"

namespace Brask::Tezra::Store {
class PaymentProduct;
}
namespace Brask::Tezra::Payment {
class PaymentController;
}
namespace Brask::Tezra::Rewards {
class IRewardFactory;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::StartScreen {
class IAdvisoryBirdPresenter;
class IAdvisoryBirdPresenterFactory;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::UI {
class IUICore;
}
namespace Core::BillingSystem::DelayedPurchase {
class IDelayedPurchaseCache;
}

namespace Brask::Tezra::Shops::Gems::Subscription {
class ISubscriptionCollectHandler;
}

namespace Brask::Tezra::Shop {

class GUIShopBase;
class GUIShopItem;
class IGUIShopItem;
class IPurchaseHistoryService;

using ProductPtr = std::shared_ptr<Store::PaymentProduct>;
using ProductList = std::vector<ProductPtr>;

class IFocusedShopPopupFinder {
public:
    virtual ~IFocusedShopPopupFinder() = default;
    virtual bool IsHighestShopPopup(const GUIShopBase* shop) = 0;
    // The first shop screen from the top of the full-screen popup stack, or null.
    virtual GUIShopBase* GetHighestShopPopup() = 0;
};

class FocusedShopPopupFinder final : public IFocusedShopPopupFinder {
public:
    // A null core has no shop screen.
    explicit FocusedShopPopupFinder(std::shared_ptr<UI::IUICore> uiCore);
    bool IsHighestShopPopup(const GUIShopBase* shop) override;
    GUIShopBase* GetHighestShopPopup() override;

private:
    std::shared_ptr<UI::IUICore> m_uiCore;
};

// What a shop screen reads of the payment controller.
class IShopCatalogue {
public:
    virtual ~IShopCatalogue() = default;
    virtual void ApplyProductFilter() = 0;
    virtual ProductList GetProducts(Configuration::ProductDisplayGroup displayGroup,
                                    const std::optional<std::vector<Configuration::TEZRAIAPType>>& iapTypes) = 0;
    virtual ProductList GetProductsInPriceOrder(Configuration::ProductDisplayGroup displayGroup,
                                                const std::optional<std::vector<Configuration::TEZRAIAPType>>& iapTypes,
                                                const std::optional<std::vector<std::string>>& userPurchases) = 0;
    virtual ProductPtr GetProduct(const std::string& productId,
                                  std::optional<Configuration::ProductDisplayGroup> groupFilter) = 0;
    virtual Runtime::EventSource<>& ProductFilterChanged() = 0;
};

// The payment controller as a shop catalogue.
class PaymentControllerCatalogue final : public IShopCatalogue {
public:
    // ArgumentNullException for a null controller.
    explicit PaymentControllerCatalogue(std::shared_ptr<Payment::PaymentController> paymentController);
    void ApplyProductFilter() override;
    ProductList GetProducts(Configuration::ProductDisplayGroup displayGroup,
                            const std::optional<std::vector<Configuration::TEZRAIAPType>>& iapTypes) override;
    ProductList GetProductsInPriceOrder(Configuration::ProductDisplayGroup displayGroup,
                                        const std::optional<std::vector<Configuration::TEZRAIAPType>>& iapTypes,
                                        const std::optional<std::vector<std::string>>& userPurchases) override;
    ProductPtr GetProduct(const std::string& productId,
                          std::optional<Configuration::ProductDisplayGroup> groupFilter) override;
    Runtime::EventSource<>& ProductFilterChanged() override;

private:
    std::shared_ptr<Payment::PaymentController> m_paymentController;
};

// Tells a failed purchase: the advisor speaks "Purchase-Failed" until m_advisorShowDuration
// seconds of real time have passed.
class GUIPurchaseConfirmation : public KXBehaviour, public Payment::IGUIPurchaseConfirmation {
public:
    static constexpr const char* FAILED_MESSAGE_KEY = "Purchase-Failed";

    void SendFailedConfirmation() override;
    // The service locator's when none is set.
    void SetAdvisor(std::shared_ptr<StartScreen::IAdvisoryBirdPresenterFactory> advisor) {
        m_advisor = std::move(advisor);
    }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_advisorShowDuration", s.m_advisorShowDuration);
    }

    float m_advisorShowDuration = 2.0f;

private:
    Engine::Routine ShowFailed(std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisor);

    std::shared_ptr<StartScreen::IAdvisoryBirdPresenterFactory> m_advisor;
};

class GUIShopBase : public UI::GUIFullscreenPopup {
public:
    static constexpr const char* PENDING_PURCHASE_MESSAGE_KEY = "Purchase-Pending";
    static constexpr float ADVISOR_MESSAGE_DURATION = 3.0f;
    static constexpr const char* NO_ITEMS_ANDROID_KEY = "Shop-Screen-No-Items-Message-Android";
    static constexpr const char* NO_ITEMS_IOS_KEY = "Shop-Screen-No-Items-Message-IOS";
    static constexpr float MINIMUM_PENDING_CHECK_INTERVAL = 1.0f;

    struct InitContext : UI::GUIFullscreenPopup::InitContextBase {
        InitContext(IAPScreenEntryPointType entryPointType, std::string analyticsContext, int32_t shopBundleAmount,
                    bool showShopOnFullscreen, std::shared_ptr<UI::UIInteractionLayer> layer)
            : InitContextBase(std::move(layer), false, true),
              EntryPointType(entryPointType),
              ShopBundleAmount(shopBundleAmount),
              ShowShopOnFullscreen(showShopOnFullscreen),
              AnalyticsContext(std::move(analyticsContext)) {}

        IAPScreenEntryPointType EntryPointType;
        int32_t ShopBundleAmount;
        bool ShowShopOnFullscreen;
        std::string AnalyticsContext;
    };

    struct Services {
        std::shared_ptr<IShopCatalogue> Catalogue;
        std::shared_ptr<Core::BillingSystem::DelayedPurchase::IDelayedPurchaseCache> PurchaseCache;
        std::shared_ptr<IPurchaseHistoryService> PurchaseHistory;
        std::shared_ptr<Rewards::IRewardFactory> RewardFactory;
        std::shared_ptr<Player::Ports::ISubscriptionController> Subscriptions;
        std::shared_ptr<Shops::Gems::Subscription::ISubscriptionCollectHandler> SubscriptionCollectHandler;
        std::shared_ptr<IFocusedShopPopupFinder> FocusedShopPopupFinder;
        // Builds the screen's own purchase flow (PurchaseFlowFactory::Create when empty).
        std::function<std::shared_ptr<Payment::PurchaseFlow>()> CreatePurchaseFlow;
        // Builds the cards of the current layout (GUIShopItemFactory when empty).
        std::function<std::shared_ptr<IShopItemFactory>(GUIShopBase& shop)> CreateItemFactory;
        std::shared_ptr<GameStates::IEventManager> EventManager;
        std::shared_ptr<StartScreen::IAdvisoryBirdPresenterFactory> Advisor;
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
        Engine::RuntimePlatform Platform = Engine::Application::Platform();
    };

    // Before Init; without it Init takes every service from the service locator.
    void SetServices(Services services) { m_services = std::move(services); }

    void Init(std::shared_ptr<UI::GUIFullscreenPopup::InitContextBase> context,
              UI::FullScreenPopupStack& popupStack) override;
    void TearDown() override;
    std::shared_ptr<UI::UIOperation> BackAfterTween() override;
    void Update() override;

    // The back button: the exiting lifecycle event, then BackAfterTween.
    std::shared_ptr<UI::UIOperation> CloseShop();
    void Close();

    virtual ProductPtr GetProductToFocus();
    virtual void CreateShopItems();
    virtual ProductList GetShopProducts();
    virtual ProductList GetAgeCheckExtraProducts();
    virtual Configuration::ProductDisplayGroup GetDisplayGroup() { return Configuration::ProductDisplayGroup::Hidden; }
    // None: every kind.
    virtual std::optional<std::vector<Configuration::TEZRAIAPType>> GetIAPType() { return std::nullopt; }
    virtual std::vector<Configuration::TEZRAIAPType> GetAgeCheckExtraIAPType() { return {}; }
    // The per-frame step: the pending-purchase poll.
    virtual void Step();
    virtual void OnPurchaseDone(ProductPtr, bool, bool) {}
    virtual void RefreshShopAfterPurchase(ProductPtr) {}
    virtual void FindCorrectLayout(const ProductList& products);
    virtual void OnPaymentControllerProductFilterChanged();

    void SendOpenScreenAnalyticsEvent(std::vector<ProductAnalyticsData> products, std::string activeBundleInfo);
    void SetShopItemAsPending(IGUIShopItem& item, int32_t loyaltyPoints,
                              std::optional<std::vector<Configuration::RewardDictionary>> rewardData,
                              std::optional<std::string> offerSetId);
    bool TrySetShopItemFromListAsPending(const std::vector<std::shared_ptr<IGUIShopItem>>& items,
                                         const std::string& itemId);
    Runtime::Task<void> CollectSubscription(GUIShopItem& item);
    void RefreshSubscriptionsState();

    ShopItemLayout* CurrentLayout() const { return m_currentLayout.Get(); }
    const std::vector<std::shared_ptr<IGUIShopItem>>& ShopItems() const { return m_shopItems; }
    const std::vector<std::string>& UserPurchases() const { return m_userPurchases; }
    std::shared_ptr<Payment::PurchaseFlow> PurchaseFlow() const { return m_purchaseFlow; }
    const Services& ShopServices() const { return m_services; }
    std::shared_ptr<InitContext> Context() const { return m_context; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIFullscreenPopup::SceneFields(v, s);
        v("m_layouts", s.m_layouts);
        v("m_pendingPurchasesCheckInterval", s.m_pendingPurchasesCheckInterval);
        v("m_purchaseConfirmation", s.m_purchaseConfirmation);
        v("m_noShopItemsLabel", s.m_noShopItemsLabel);
    }

    std::vector<Engine::Ref<ShopItemLayout>> m_layouts;
    float m_pendingPurchasesCheckInterval = 3.0f;
    Engine::Ref<GUIPurchaseConfirmation> m_purchaseConfirmation;
    Engine::Ref<Engine::Widgets::Label> m_noShopItemsLabel;

protected:
    void SetCurrentLayout(ShopItemLayout* layout) { m_currentLayout = layout; }

private:
    void TakeServices();
    void OnSuccess(const ProductPtr& product);
    void OnFail(const ProductPtr& product);
    Engine::Routine TellPendingAndClose();

    Services m_services;
    std::shared_ptr<InitContext> m_context;
    std::shared_ptr<Payment::PurchaseFlow> m_purchaseFlow;
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> m_advisorShown;
    Engine::Ref<ShopItemLayout> m_currentLayout;
    std::vector<std::shared_ptr<IGUIShopItem>> m_shopItems;
    std::vector<std::string> m_userPurchases;
    float m_pendingPurchaseCheckTimer = 0.0f;
    std::optional<Runtime::Connection> m_filterChanged;
};

}  // namespace Brask::Tezra::Shop

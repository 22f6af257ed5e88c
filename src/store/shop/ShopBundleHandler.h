#pragma once
// The bundle strip: the store bundles chosen for the player, one card each, shown inside the gem
// shop and inside the popups that sell a bundle in place. Its cards buy through the owner's
// purchase flow; it hears every success of that flow, finds the card of a bought bundle (its own
// or one of the shop's first layout) and hands the bundle out: the card's reward animation, or,
// for a bundle without bundle art, the purchase ledger's delivery of the product (gems first, then
// its rewards; marked shown before the rewards' registration so that one save carries both; a
// delivery already shown gives nothing). Then the loyalty points popup (the points themselves came
// with the delivery), OnBundleRewardGiven, and a popup strip hides itself.
//
// Bought cards wait in a queue; one hand-out runs at a time and the card queued last goes first.
//
// Also here: ShopBundleTracker (the first shown bundle, kept in the device's preferences),
// ShopBundleAnalytics (the strip's two events), BundlePurchaseSuccessHandler (which card of a
// bought bundle gets the reward), LoyaltyPointsHandler (the points popup after a bundle) and
// GemPackProviderFactory (the gem shop's gem-pack chooser).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/ScrollView.h"
#include "player/ports/store/PaymentProduct.h"
#include "runtime/Event.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/Task.h"
#include "store/shop/GUIShopBase.h"
#include "store/shop/ProductChoice.h"

class IObjectStore;

namespace Brask::Tezra::Analytics {
class IAnalyticsLogger;
class IPlayerStateAnalytics;
class ISessionAnalytics;
}  // namespace Brask::Tezra::Analytics
namespace Brask::Tezra::Commons::Vantor {
class ICustomCriteriaService;
}
namespace Brask::Tezra::LoyaltyProgram {
class ILoyaltyInfoPopupLauncher;
}
namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::Payment {
class IAPDisable;
class IPaymentService;
}  // namespace Brask::Tezra::Payment
namespace Brask::Tezra::Rewards {
class IRewardFactory;
class IRewardSystem;
}  // namespace Brask::Tezra::Rewards
namespace Brask::Tezra::Store {
class IPaymentController;
}
namespace Brask::Tezra::Store::SeasonPass {
class ISeasonPassPurchase;
}
namespace Brask::Tezra::UI {
class UICoordinator;
}
namespace Brask::Tezra::ShopBundles {
class BundlePaymentProductProvider;
}
namespace Core::BillingSystem::DelayedPurchase {
class IDelayedPurchaseCache;
class PurchaseLedger;
}  // namespace Core::BillingSystem::DelayedPurchase

namespace Brask::Tezra::Shop {

class BundleShopItem;
class IAPLastEntryPointController;

// The id of the first bundle the strip showed, under the device preference key.
class ShopBundleTracker {
public:
    static constexpr const char* PRODUCT_ID_KEY = "ShopBundleTrackerProductId";

    // A null store keeps nothing.
    explicit ShopBundleTracker(std::shared_ptr<::IObjectStore> store);
    std::string GetProductId() const;
    // An empty or blank id is not stored.
    void SetProductId(const std::string& productId);

private:
    std::shared_ptr<::IObjectStore> m_store;
};

class ShopBundleAnalytics {
public:
    static constexpr const char* SCREEN_ENTERED_EVENT = "iap_screen_entered";
    static constexpr const char* ACTIVE_BUNDLE_INFO_FIELD = "active_bundle_info";
    static constexpr const char* SCREEN_ENTERED_STATUS_FIELD = "status";
    static constexpr const char* SCREEN_ENTERED_STATUS_VALUE = "inplace";
    static constexpr const char* ENTRY_POINT_FIELD = "entry_point";

    // The last entry point may be null (not recorded); ArgumentNullException for any other
    // missing collaborator.
    ShopBundleAnalytics(std::shared_ptr<Analytics::IAnalyticsLogger> logger,
                        std::shared_ptr<Analytics::IPlayerStateAnalytics> playerState,
                        std::shared_ptr<Analytics::ISessionAnalytics> session,
                        std::shared_ptr<IAPLastEntryPointController> lastEntryPoint);

    // Records the entry point as the last one and logs "iap_screen_entered" as an in-place screen.
    void SendScreenEnteredEvent(const std::string& productId, IAPScreenEntryPointType entryPointType);
    // "currency_change": the product's gems gained, category "BoughtHardCurrency", details
    // "Bundle-" and the product id.
    void SendCurrencyChangeEvent(const Store::PaymentProduct& product, const std::string& context);

private:
    std::shared_ptr<Analytics::IAnalyticsLogger> m_logger;
    std::shared_ptr<Analytics::IPlayerStateAnalytics> m_playerState;
    std::shared_ptr<Analytics::ISessionAnalytics> m_session;
    std::shared_ptr<IAPLastEntryPointController> m_lastEntryPoint;
};

class IBundleRewardGiver {
public:
    virtual ~IBundleRewardGiver() = default;
    // Queues a bought card's bundle art for its reward animation.
    virtual void GiveReward(BundleShopItem& bundleShopItem) = 0;
    // Hands out a bought bundle that has no bundle art.
    virtual void GiveReward(std::shared_ptr<Store::PaymentProduct> product) = 0;
};

class BundlePurchaseSuccessHandler {
public:
    explicit BundlePurchaseSuccessHandler(IBundleRewardGiver& rewardGiver) : m_rewardGiver(&rewardGiver) {}
    // Only bundles: the first candidate showing the product gets the reward, through its bundle art
    // when it has one; nothing when no candidate shows it.
    void HandlePurchaseSuccess(const std::shared_ptr<Store::PaymentProduct>& product,
                               const std::vector<std::shared_ptr<IGUIShopItem>>& candidates);

private:
    IBundleRewardGiver* m_rewardGiver;
};

// The loyalty points popup after a bundle, the owner's layer blocked from the start of the wait to
// the popup's exit.
class LoyaltyPointsHandler {
public:
    struct Services {
        std::shared_ptr<UI::UICoordinator> Coordinator;
        std::shared_ptr<LoyaltyProgram::ILoyaltyInfoPopupLauncher> PopupLauncher;
        std::shared_ptr<GameStates::IEventManager> EventManager;
    };

    // Services left null are taken from the service locator; ArgumentNullException without a layer.
    LoyaltyPointsHandler(std::shared_ptr<UI::UIInteractionLayer> layer, float durationUntilLoyaltyPointsAreGiven,
                         Services services = {});

    // Waits the delay (game time), shows the popup with the product's points and waits for its
    // exit; then the layer is free, `completion` (may be empty) runs with the product and the
    // shop's loyalty bar is hidden. A popup that cannot be shown is logged and the rest still runs.
    // A wait canceled with its host (the application going down) frees the layer and ends the
    // routine there: no completion, no bar.
    Runtime::Task<void> GiveLoyaltyPoints(
        std::shared_ptr<Store::PaymentProduct> product, Engine::Transform* popupOrigin,
        std::function<void(const std::shared_ptr<Store::PaymentProduct>&)> completion);

    float DurationUntilLoyaltyPointsAreGiven() const noexcept { return m_durationUntilLoyaltyPointsAreGiven; }

private:
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    float m_durationUntilLoyaltyPointsAreGiven;
    Services m_services;
};

class ShopBundleHandler : public KXBehaviour, public IBundleRewardGiver {
public:
    static constexpr int32_t ADDITIONAL_DEPTH_FOR_REWARDS_PANEL = 20;
    static constexpr int32_t PRODUCT_HANDOUT_RENDER_QUEUE = 4800;
    static constexpr float GEMS_PANEL_NARROW_X = 200.0f;
    static constexpr float GEMS_PANEL_NARROW_WIDTH = 560.0f;
    static constexpr float SCALE_FOR_SEVERAL = 1.2f;
    static constexpr float SCALE_FOR_ONE = 1.25f;
    static constexpr const char* SIMPLIFIED_POPUP_VERSION = "Default";

    using ProductPtr = std::shared_ptr<Store::PaymentProduct>;
    using ProductList = std::vector<ProductPtr>;

    struct Services {
        // The payment controller's catalogue: the fallback bundles.
        std::shared_ptr<IShopCatalogue> Catalogue;
        std::shared_ptr<Commons::Vantor::ICustomCriteriaService> CustomCriteria;
        std::shared_ptr<Core::BillingSystem::DelayedPurchase::IDelayedPurchaseCache> PurchaseCache;
        std::shared_ptr<Shops::Gems::Products::GemShopConfigurationProvider> GemShopConfiguration;
        std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<Configuration::TweakDataConfiguration>>
            TweakData;
        std::shared_ptr<IPurchaseHistoryService> PurchaseHistory;
        std::shared_ptr<ShopBundleAnalytics> Analytics;
        std::shared_ptr<Payment::IAPDisable> IapDisable;
        std::shared_ptr<::IObjectStore> Preferences;
        std::shared_ptr<Rewards::IRewardFactory> RewardFactory;
        std::shared_ptr<Rewards::IRewardSystem> RewardSystem;
        std::shared_ptr<Core::BillingSystem::DelayedPurchase::PurchaseLedger> PurchaseLedger;
        std::shared_ptr<UI::UICoordinator> Coordinator;
        // The master configuration's out-of-birds popup version ("Default" when empty).
        std::function<std::string()> OutOfBirdsPopupVersion;
        // The name of the current game state, the context of the currency change.
        std::function<std::string()> GameStateName;
        // Makes a card under the grid: the simplified one or the full one. UI::UI::Create when empty.
        std::function<GUIShopItem*(bool simplified, Engine::Transform* parent)> CreateCard;
    };

    // Before Init; without it Init takes every service from the service locator.
    void SetServices(Services services) { m_services = std::move(services); }

    // Called once by the owner. `loyaltyPointsHandler`, `purchaseFlow`, the popup origin, the scroll
    // view and the layouts may be null or empty; ArgumentNullException without a layer, amount
    // provider or bundle provider.
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, std::shared_ptr<LoyaltyPointsHandler> loyaltyPointsHandler,
              bool isShop, IAPScreenEntryPointType entryPointType, std::shared_ptr<Payment::PurchaseFlow> purchaseFlow,
              std::shared_ptr<Shops::Gems::Products::IBundleAmountProvider> bundleAmountProvider,
              std::shared_ptr<ShopBundles::BundlePaymentProductProvider> bundleProvider,
              Engine::Transform* loyaltyPopupOrigin, Engine::Widgets::ScrollView* scrollViewParent,
              std::vector<ShopItemLayout*> layouts, bool hideAfterPurchase);

    // Rebuilds the cards when the player has bought before and the shop would now show other
    // bundles; otherwise re-initialises the card at each index with the bundle at that index
    // (rebuilding when there are now fewer bundles than cards). `product` may be null.
    void ReloadBundles(const ProductPtr& product);
    void GiveReward(BundleShopItem& bundleShopItem) override;
    void GiveReward(ProductPtr product) override;
    virtual ProductList GetBundles();
    std::optional<std::string> GetActiveBundleId() const;
    // {"iap_product_id": GetActiveBundleId()}.
    std::map<std::string, std::optional<std::string>> GetMetadata() const;

    const std::vector<std::shared_ptr<IGUIShopItem>>& BundleItems() const noexcept { return m_bundleItems; }
    bool IsGivingReward() const noexcept { return m_givingReward; }
    size_t QueuedRewards() const noexcept { return m_rewardsToGive.size(); }
    float BundleRotation() const noexcept { return m_bundleRotation; }
    Runtime::EventSource<const ProductPtr&>& OnBundleRewardGiven() noexcept { return m_onBundleRewardGiven; }

    // When false the buy buttons do nothing.
    bool IsInteractable = true;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_glowEffect", s.m_glowEffect);
        v("shouldRenderQueueOffset", s.shouldRenderQueueOffset);
        v("bundleRenderQueueOffset", s.bundleRenderQueueOffset);
        v("m_bundleContainer", s.m_bundleContainer);
    }

    Engine::Ref<Engine::GameObject> m_glowEffect;
    bool shouldRenderQueueOffset = true;
    int32_t bundleRenderQueueOffset = 0;
    // The strip's own panel (the component's when none is set).
    Engine::Ref<Engine::Widgets::Panel> m_bundleContainer;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void TakeServices();
    void BuildWidgets();
    void LayoutContainer(int32_t count);
    void SpreadRenderQueues();
    std::shared_ptr<UI::UIOperation> OnBuyClicked(GUIShopItem& card);
    void OnPurchaseSuccess(const ProductPtr& product);
    Runtime::Task<void> HandOutQueued(Engine::Ref<BundleShopItem> item);
    Runtime::Task<void> HandOutProduct(ProductPtr product);
    Runtime::Task<void> WaitForInteraction();
    Runtime::Task<void> GiveLoyaltyPointsAndFinish(ProductPtr product);
    void FinishHandOut(const ProductPtr& product);
    Runtime::Task<void> RepositionAfterTwoFrames();
    bool DisableLoyaltyPoints() const;

    Services m_services;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    std::shared_ptr<LoyaltyPointsHandler> m_loyaltyPointsHandler;
    bool m_isShop = false;
    IAPScreenEntryPointType m_entryPointType = IAPScreenEntryPointType::None;
    std::shared_ptr<Payment::PurchaseFlow> m_purchaseFlow;
    std::shared_ptr<Shops::Gems::Products::IBundleAmountProvider> m_bundleAmountProvider;
    std::shared_ptr<ShopBundles::BundlePaymentProductProvider> m_bundleProvider;
    Engine::Ref<Engine::Transform> m_loyaltyPopupOrigin;
    Engine::Ref<Engine::Widgets::ScrollView> m_scrollViewParent;
    std::vector<Engine::Ref<ShopItemLayout>> m_layouts;
    bool m_hideAfterPurchase = false;

    std::optional<ShopBundleTracker> m_shopBundleTracker;
    std::optional<BundlePurchaseSuccessHandler> m_bundlePurchaseSuccessHandler;
    std::vector<std::shared_ptr<IGUIShopItem>> m_bundleItems;
    std::vector<Engine::Ref<BundleShopItem>> m_rewardsToGive;
    Engine::Ref<Engine::Widgets::Grid> m_bundleContainerGrid;
    float m_bundleRotation = 0.0f;
    bool m_rotationRecorded = false;
    bool m_givingReward = false;
    Engine::Vector2 m_bundleContainerOriginalSize;
    // The x and width of the shop's gems panel before the strip narrowed it.
    std::optional<Engine::Vector2> m_gemsPanelOriginalSize;
    Runtime::Event<const ProductPtr&> m_onBundleRewardGiven;
    std::optional<Runtime::Connection> m_purchaseSuccess;
    std::optional<Runtime::Connection> m_reloadOnReward;
    bool m_initialized = false;
};

// The gem shop's gem-pack chooser.
class GemPackProviderFactory {
public:
    struct Services {
        std::shared_ptr<Shops::Gems::Products::GemShopConfigurationProvider> GemShopConfiguration;
        std::shared_ptr<Payment::IPaymentService> PaymentService;
        std::shared_ptr<IPurchaseHistoryService> PurchaseHistory;
        // The chooser of the bundles the gem packs are matched against.
        std::shared_ptr<Shops::Gems::Products::IProductProvider> BundleProvider;
        std::shared_ptr<Shops::Gems::Products::IProductFilterHandlerFactory> FocusOnSeasonPassHandlerFactory;
        std::shared_ptr<Shops::Gems::Products::IProductFilterHandlerFactory> HideSeasonPassHandlerFactory;
        std::shared_ptr<Store::IPaymentController> PaymentController;
        // May be null.
        std::shared_ptr<Store::SeasonPass::ISeasonPassPurchase> SeasonPassProductIdProvider;
        std::shared_ptr<Commons::Logging::IDebugLogger> Logger;
    };

    explicit GemPackProviderFactory(Services services) : m_services(std::move(services)) {}
    // ArgumentNullException naming the first required service that is missing.
    std::shared_ptr<Shops::Gems::Products::IProductProvider> Create();

private:
    Services m_services;
};

}  // namespace Brask::Tezra::Shop

#pragma once
// The gem shop screen: a shop screen that sells gem packs, gem letters, the season pass and bundles,
// with the bundle strip above its grid and the Shop, Bonus (loyalty program) and Daily Deals tabs.
// It wears one of three frames (chosen from the tuning data and the full-screen flag), lists the
// products through the gem shop's list steps, focuses the chosen gem pack, hands a finished
// purchase to its purchase completion and refreshes itself after it. Opened only through
// GemShopFactory.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/ParticleSystemTimeScaleOverride.h"
#include "engine/scene/Ref.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/widgets/Widget.h"
#include "player/sections/store/shop/config/GemShopConfiguration.h"
#include "runtime/Event.h"
#include "store/shop/GUIShopBase.h"
#include "store/shop/GemShopPurchaseCompletion.h"
#include "store/shop/LoyaltyTab.h"
#include "store/shop/ShopBundleHandler.h"
#include "store/shop/ShopScreenVariants.h"

namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}
namespace Brask::Tezra::LoyaltyProgram {
class LoyaltyProgramController;
}
namespace Brask::Tezra::ShopBundles {
class BundlePaymentProductProvider;
}
namespace Brask::Tezra::Shops::Gems::Products {
class IBundleAmountProvider;
class IProductProvider;
}  // namespace Brask::Tezra::Shops::Gems::Products
namespace Brask::Tezra::GemShop::PinnedDailyDeal {
class PinnedDailyDealHandler;
}
namespace Brask::Tezra::Profile {
class IGemsBarView;
}
namespace Brask::Tezra::UI {
class INotificationBadgePresenter;
class UIOperation;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Shop {

class GemShopProductList;

class GUIShopScreen : public GUIShopBase, public IGemShopPurchaseHost {
public:
    static constexpr int32_t REWARDS_RENDER_QUEUE_OFFSET = GemShopPurchaseCompletion::REWARDS_RENDER_QUEUE_OFFSET;
    static constexpr float FALLING_GEMS_DELAY = 0.1f;
    static constexpr float NOTIFICATION_BADGE_REFRESH_INTERVAL = 1.0f;
    static constexpr const char* TemplatePath = "UI/Shop/GUIShopScreen";

    struct ScreenServices {
        std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<Configuration::TweakDataConfiguration>>
            TweakData;
        std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<Shop::GemShopConfiguration>> GemShopConfig;
        // Null: the Bonus tab stays empty.
        std::shared_ptr<LoyaltyProgram::LoyaltyProgramController> LoyaltyProgram;
        // Empty: not permitted (the bundles join the grid unless the configuration removes them).
        std::function<bool()> PersonalizedOffersPermitted;
        // Empty: the pass is not for sale.
        std::function<bool()> SeasonPassPurchasable;
        // Empty or answering "": no current pass.
        std::function<std::string()> SeasonPassProductId;
        std::shared_ptr<Shops::Gems::Products::IBundleAmountProvider> BundleAmountProvider;
        std::shared_ptr<ShopBundles::BundlePaymentProductProvider> BundleProvider;
        // Null: the cheapest product is focused.
        std::shared_ptr<Shops::Gems::Products::IProductProvider> GemPackProvider;
        std::shared_ptr<GemShop::PinnedDailyDeal::PinnedDailyDealHandler> PinnedDailyDeal;
        GemShopPurchaseCompletion::Services Completion;
        // Moves the game to the season pass; empty: a game state change sent on the located event
        // bus, without one logged as a warning.
        std::function<void()> ChangeToSeasonPassState;
        // Reports the access of a tab's sub-feature ("Shop", "ShopBonus", "ShopDailyDeals").
        std::function<void(const std::string& featureType)> TrackSubFeature;
        // Null: no badge on the daily-deals tab.
        std::shared_ptr<UI::INotificationBadgePresenter> DailyDealBadge;
        // Null: no player info bars to keep.
        std::shared_ptr<UI::IUICore> UICore;
    };

    GUIShopScreen();
    ~GUIShopScreen() override;

    // Before Init; whatever is left empty is taken from the service locator.
    void SetScreenServices(ScreenServices services) { m_screenServices = std::move(services); }

    void Init(std::shared_ptr<UI::GUIFullscreenPopup::InitContextBase> context,
              UI::FullScreenPopupStack& popupStack) override;
    void TearDown() override;
    std::shared_ptr<UI::UIOperation> BackAfterTween() override;

    ProductPtr GetProductToFocus() override;
    ProductList GetShopProducts() override;
    ProductList GetAgeCheckExtraProducts() override;
    Configuration::ProductDisplayGroup GetDisplayGroup() override { return Configuration::ProductDisplayGroup::Shop; }
    std::optional<std::vector<Configuration::TEZRAIAPType>> GetIAPType() override;
    std::vector<Configuration::TEZRAIAPType> GetAgeCheckExtraIAPType() override;
    void Step() override;
    void OnPurchaseDone(ProductPtr product, bool success, bool isProductPurchasedFirstTime) override;
    void RefreshShopAfterPurchase(ProductPtr product) override { RefreshShop(product); }
    // The first layout, with at least one slot per product.
    void FindCorrectLayout(const ProductList& products) override;

    // A click on the current tab finishes at once; either way the tab-change event follows the
    // operation's end.
    std::shared_ptr<UI::UIOperation> OnTabButtonClicked(ShopTab tab);
    std::shared_ptr<UI::UIOperation> ShowGemPurchases();
    void OnPurchasePending(const std::string& itemId);

    // The completion's view of the screen.
    std::shared_ptr<UI::UIInteractionLayer> ShopLayer() override { return GetInteractionLayer(); }
    int32_t ShopRenderQueue() override { return m_renderQueue; }
    ShopBundleHandler* BundleStrip() override { return m_bundleHandler.Get(); }
    std::vector<std::shared_ptr<IGUIShopItem>> GridItems() override { return ShopItems(); }
    Engine::Transform* LoyaltyPopupOrigin() override;
    void SetBackButtonEnabled(bool enabled) override;
    void RefreshShop(const ProductPtr& purchasedProduct) override;

    ShopTab CurrentTab() const noexcept { return m_currentTab; }
    IShopScreenVariant* ActiveVariant() const noexcept { return m_activeVariant; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIShopBase::SceneFields(v, s);
        v("m_fallingGems", s.m_fallingGems);
        v("m_bundleHandler", s.m_bundleHandler);
        v("m_shopTween", s.m_shopTween);
        v("m_LoyaltyTween", s.m_LoyaltyTween);
        v("m_tabTransitionTime", s.m_tabTransitionTime);
        v("m_shopTab", s.m_shopTab);
        v("m_loyaltyTab", s.m_loyaltyTab);
        v("m_loyaltyTabContent", s.m_loyaltyTabContent);
        v("m_durationUntilLoyaltyPointsAreGiven", s.m_durationUntilLoyaltyPointsAreGiven);
        v("m_rootTransform", s.m_rootTransform);
        v("m_popupWithTabsVariant", s.m_popupWithTabsVariant);
        v("m_fullscreenWithTabsVariant", s.m_fullscreenWithTabsVariant);
        v("m_popupWithoutTabsVariant", s.m_popupWithoutTabsVariant);
    }

    std::vector<Engine::Ref<Commons::Stagebind::Particles::ParticleSystemTimeScaleOverride>> m_fallingGems;
    Engine::Ref<ShopBundleHandler> m_bundleHandler;
    Engine::Ref<Engine::PlayTween> m_shopTween;
    Engine::Ref<Engine::PlayTween> m_LoyaltyTween;
    float m_tabTransitionTime = 0.1f;
    Engine::Ref<Engine::Widgets::Widget> m_shopTab;
    Engine::Ref<Engine::GameObject> m_loyaltyTab;
    Engine::Ref<LoyaltyProgram::UI::GUILoyaltyProgram> m_loyaltyTabContent;
    float m_durationUntilLoyaltyPointsAreGiven = 0.5f;
    Engine::Ref<Engine::Transform> m_rootTransform;
    Engine::Ref<ShopScreenPopupWithTabsVariant> m_popupWithTabsVariant;
    Engine::Ref<ShopScreenFullscreenWithTabsVariant> m_fullscreenWithTabsVariant;
    Engine::Ref<ShopScreenPopupWithoutTabsVariant> m_popupWithoutTabsVariant;

private:
    void TakeScreenServices();
    void InitializeShopVariants(bool showShopInFullscreen);
    GemShopProductList ProductListSteps() const;
    std::vector<std::string> PromotedBundleIds() const;
    bool IsFullscreen() const;
    ILoyaltyTabScrollArea* LoyaltyScrollArea() const;
    void SetVisibleTab();
    Engine::Routine FallingGems();
    Engine::Routine PostInit();
    Engine::Routine SwitchTabs(ShopTab newTab, std::shared_ptr<UI::AsyncOperation> op);
    Runtime::Task<void> RunCompletion(ProductPtr product, bool success);

    ScreenServices m_screenServices;
    IShopScreenVariant* m_activeVariant = nullptr;
    std::shared_ptr<LoyaltyPointsHandler> m_loyaltyPointsHandler;
    std::unique_ptr<GemShopPurchaseCompletion> m_completion;
    Profile::IGemsBarView* m_gemsBar = nullptr;
    ShopTab m_currentTab = ShopTab::Shop;
    float m_timeUntilNotificationBadgeRefresh = 0.0f;
    bool m_backPressed = false;
    int32_t m_renderQueue = 0;
    std::optional<Runtime::Connection> m_bundleRewardGiven;
};

// The analytics feature of a tab: "Shop", "ShopBonus" or "ShopDailyDeals";
// ArgumentOutOfRangeException (parameter "tab") for any other value.
std::string ToAnalyticsFeatureType(ShopTab tab);

void RegisterGemShopScreenComponents();

}  // namespace Brask::Tezra::Shop

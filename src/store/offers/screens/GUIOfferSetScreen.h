#pragma once
// The older offer-set screen: a shop screen that shows the products of one set side by side, one
// GUIOfferSetItem card each, buys them through the shop's purchase flow, shows each bought
// product's handout in place and then the set's completion prize.
//
// Grants: the set panel (GUIFeatureOfferSetContentReward) hands a store product out only against
// its delivery record. There is no ad service here, so ads are never available: a product that
// may be paid with ads shows its ads-unavailable button and is never granted free.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Widget.h"
#include "player/sections/store/offers/ActiveOffers.h"
#include "rewards/core/IReward.h"
#include "rewards/core/RewardContainerType.h"
#include "runtime/Event.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/time/TimeSpan.h"
#include "store/offers/screens/FeatureOfferContent.h"
#include "store/offers/screens/OfferScreenPresenter.h"
#include "store/offers/screens/OfferSetScreenParts.h"
#include "store/shop/GUIShopBase.h"
#include "store/shop/GUIShopItem.h"

namespace Brask::Tezra::Offers {

class GUIOfferSetItem;

// What the set items and the set screen use of the game.
struct OfferSetItemServices {
    std::shared_ptr<Store::IPaymentController> Payments;
    // A feature's reward for the set (OfferFeatureRewardConverter::CreateReward, source OfferSet);
    // null when none can be built.
    std::function<Rewards::RewardPtr(const OfferFeature& feature, const OfferSet& offerSet)> CreateReward;
    // An icon for a reward, its amount label replaced by `label` unless empty; null when none can
    // be made.
    std::function<Engine::GameObject*(const Rewards::RewardPtr& reward, Rewards::RewardContainerType type,
                                      const std::string& label)>
        CreateIcon;
    // The amount label of a hat that is not the key reward: a blank for a hat with evolution tiers,
    // else the bird's name. Empty: the reward's own label.
    std::function<std::string(const Costumes::CostumePartId& part)> HatAmountLabel;
    // A reward's medium art for a custom add-on content's container; null leaves it without art.
    std::function<Engine::GameObject*(const Rewards::RewardPtr& reward)> CreateRewardArt;
    std::function<std::string(const std::string& key)> Localize;
    std::function<std::string(int32_t number)> FormatNumber;
    std::function<bool()> LoyaltyPointsDisabled;
    std::function<bool()> LoyaltyBadgeDisabled;
    // The food a product adds, 0 for another product.
    std::function<int32_t(const OfferProduct& product)> FoodAmount;
    // The costume info popup for a hat feature of a product (all its features, the clicked one).
    std::function<void(const std::vector<OfferFeature>& allFeatures, const OfferFeature& clicked,
                       const OfferSet& offerSet)>
        ShowCostumeInfo;
};

// The card of one product of a set.
class GUIOfferSetItem final : public Shop::GUIShopItem {
public:
    static constexpr const char* FOOD_IDENTIFIER = "00000000-0000-0000-0000-000000000000";

    using BuyItemDelegate = std::function<std::shared_ptr<UI::UIOperation>(
        Shop::GUIShopItem& shopItem, const OfferProduct& offerProduct, int32_t index)>;
    using SelectOfferDelegate = std::function<std::shared_ptr<UI::UIOperation>(GUIOfferSetItem& item)>;

    struct AdditionalRewardLayout {
        Engine::Ref<Engine::GameObject> Container;
        std::vector<Engine::Ref<Engine::Transform>> Positions;

        template <class V, class Self>
        static void SceneFields(V& v, Self& s) {
            v("Container", s.Container);
            v("Positions", s.Positions);
        }
    };

    // A content of its own for one reward type, in place of the standard reward container.
    struct CustomAddonContent {
        Rewards::RewardModels::RewardType RewardType = Rewards::RewardModels::RewardType::Undefined;
        Engine::Ref<Engine::GameObject> ContentTemplate;

        template <class V, class Self>
        static void SceneFields(V& v, Self& s) {
            v("RewardType", s.RewardType);
            v("ContentTemplate", s.ContentTemplate);
        }
    };

    // Before Init.
    void SetItemServices(OfferSetItemServices services) { m_itemServices = std::move(services); }

    using Shop::GUIShopItem::Init;
    // False, with nothing set up, when the store has no product of the offer product's id.
    bool Init(std::shared_ptr<OfferSet> offerSet, OfferProduct offerProduct,
              std::shared_ptr<UI::UIInteractionLayer> layer, BuyItemDelegate buy, SelectOfferDelegate select,
              int32_t index, bool adsAvailable, Engine::Widgets::ScrollView* scrollView);
    // Tinted by the offer product instead.
    void SetBackgroundColor(Configuration::ProductArtId) override {}
    void SpawnItemArt(const Store::PaymentProduct&) override {}
    // Not pending: the price, or the free text for an empty one.
    void SetPurchasePending(bool purchasePending) override;

    void SetPurchaseCompleted(bool purchased, bool allowAdPayment);
    void SetOfferInteractionDisable();
    void SetHighlightOfferItem(bool highlight);
    void GemsHandoutCompleted();
    void FeatureHandoutCompleted(int32_t index);

    // The container type a reward is shown with: a reward that is not a hat shows its header with
    // a shadow unless it is shown as art only.
    static Rewards::RewardContainerType ContainerTypeFor(const Rewards::IReward& reward,
                                                         Rewards::RewardContainerType type);
    const OfferProduct& SetProduct() const { return m_offerProduct; }
    int32_t Index() const { return m_index; }
    bool Purchased() const { return m_purchased; }
    std::optional<size_t> CurrentLayout() const { return m_currentLayout; }
    // The key reward's icon and the additional icons, in placing order.
    Engine::GameObject* KeyIcon() const { return m_keyIcon.Get(); }
    const std::vector<Engine::Ref<Engine::GameObject>>& AdditionalIcons() const { return m_additionalIcons; }
    // The features shown among the additional icons, in order.
    const std::vector<OfferFeature>& AdditionalFeatures() const { return m_additionalFeatures; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Shop::GUIShopItem::SceneFields(v, s);
        v("m_keyRewardContainer", s.m_keyRewardContainer);
        v("m_buttonContainer", s.m_buttonContainer);
        v("m_adsButtonContainer", s.m_adsButtonContainer);
        v("m_adsUnavailableButton", s.m_adsUnavailableButton);
        v("m_selectButton", s.m_selectButton);
        v("m_purchasedCheckMark", s.m_purchasedCheckMark);
        v("m_additionalRewardLayouts", s.m_additionalRewardLayouts);
        v("m_customAddonContents", s.m_customAddonContents);
    }

    Engine::Ref<Engine::Transform> m_keyRewardContainer;
    Engine::Ref<Engine::GameObject> m_buttonContainer;
    Engine::Ref<Engine::GameObject> m_adsButtonContainer;
    Engine::Ref<Engine::GameObject> m_adsUnavailableButton;
    Engine::Ref<UI::GUI::Button> m_selectButton;
    Engine::Ref<Engine::GameObject> m_purchasedCheckMark;
    std::vector<AdditionalRewardLayout> m_additionalRewardLayouts;
    std::vector<CustomAddonContent> m_customAddonContents;

private:
    void PlaceRewardIcons();
    Engine::GameObject* CreateAddonRewardContainer(const OfferFeature& feature, const Rewards::RewardPtr& reward);
    void BindInfoButton(Engine::GameObject* icon, const OfferFeature& feature);
    void GreyPurchased();
    std::string Localized(const std::string& key) const;

    OfferSetItemServices m_itemServices;
    std::shared_ptr<OfferSet> m_offerSet;
    OfferProduct m_offerProduct;
    std::shared_ptr<Store::PaymentProduct> m_product;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    int32_t m_index = -1;
    bool m_purchased = false;
    std::optional<size_t> m_currentLayout;
    Engine::Ref<Engine::GameObject> m_keyIcon;
    std::vector<Engine::Ref<Engine::GameObject>> m_additionalIcons;
    std::vector<OfferFeature> m_additionalFeatures;
    OfferWidgetColours m_colours;
};

struct OfferSetItemInfo {
    Engine::Ref<Engine::Transform> Parent;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("Parent", s.Parent);
    }
};

class GUIOfferSetScreen final : public Shop::GUIShopBase {
public:
    static constexpr const char* DEFAULT_TITLE_KEY = "Template-Offer-Title";
    static constexpr const char* DEFAULT_PRIZE_KEY = "Template-Offer-Jackpot";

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

    struct OfferServices {
        std::shared_ptr<OfferController> Controller;
        std::shared_ptr<IOfferScreenSurroundings> Surroundings;
        OfferSetItemServices Items;
        // The handout panel's services (reward system and factory among them).
        FeatureOfferContentServices Content;
        // There is no ad service in this edition.
        bool AdsAvailable = false;
    };

    // Before Init, with the base's SetServices; without them Init takes both from the service
    // locator's OlderOfferScreenServices.
    void SetOfferServices(OfferServices services) { m_offerServices = std::move(services); }

    void Init(std::shared_ptr<UI::GUIFullscreenPopup::InitContextBase> context,
              UI::FullScreenPopupStack& popupStack) override;
    void Hide() override;
    void TearDown() override;
    void Step() override;
    void CreateShopItems() override {}
    void OnPaymentControllerProductFilterChanged() override {}

    std::shared_ptr<UI::UIOperation> OnBuyOfferSetItem(Shop::GUIShopItem& item, const OfferProduct& product,
                                                       int32_t index);
    bool InteractionAllowed() const { return !BlockAndroidBackButton(); }
    void SetInteractionAllowed(bool allowed) { SetBlockAndroidBackButton(!allowed); }
    const std::vector<Engine::Ref<GUIOfferSetItem>>& Items() const { return m_items; }
    bool PrizeRoutineRunning() const { return m_prizeRunning; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Shop::GUIShopBase::SceneFields(v, s);
        v("m_titleLabel", s.m_titleLabel);
        v("m_timeLeftLabel", s.m_timeLeftLabel);
        v("m_contentParent", s.m_contentParent);
        v("m_backgroundSprite", s.m_backgroundSprite);
        v("m_itemTemplate", s.m_itemTemplate);
        v("m_itemSlots", s.m_itemSlots);
        v("m_rewardContentTemplate", s.m_rewardContentTemplate);
        v("m_counterLabel", s.m_counterLabel);
        v("m_counterSticker", s.m_counterSticker);
        v("m_counterCheckBox", s.m_counterCheckBox);
        v("m_completionLabel", s.m_completionLabel);
        v("m_completionPrizeIconParent", s.m_completionPrizeIconParent);
        v("m_completionScreenTemplate", s.m_completionScreenTemplate);
    }

    Engine::Ref<Engine::Widgets::Label> m_titleLabel;
    Engine::Ref<Engine::Widgets::Label> m_timeLeftLabel;
    Engine::Ref<Engine::Transform> m_contentParent;
    Engine::Ref<Engine::Widgets::Widget> m_backgroundSprite;
    Engine::Ref<GUIOfferSetItem> m_itemTemplate;
    std::vector<OfferSetItemInfo> m_itemSlots;
    Engine::Ref<GUIFeatureOfferSetContentReward> m_rewardContentTemplate;
    Engine::Ref<Engine::Widgets::Label> m_counterLabel;
    Engine::Ref<Engine::GameObject> m_counterSticker;
    Engine::Ref<Engine::GameObject> m_counterCheckBox;
    Engine::Ref<Engine::Widgets::Label> m_completionLabel;
    Engine::Ref<Engine::Transform> m_completionPrizeIconParent;
    Engine::Ref<GUIOfferSetPrizeCompletionScreen> m_completionScreenTemplate;

private:
    Runtime::Task<void> Purchase(Shop::GUIShopItem& item, std::shared_ptr<UI::AsyncOperation> operation);
    void OnPurchasePending(const std::string& itemId);
    void ReportClosed();
    void OnPurchaseCompleted(const std::string& productId, bool successful);
    void ShowRewards(const OfferProduct& product, int32_t index, std::shared_ptr<UI::AsyncOperation> operation);
    void RefreshTimeLeft();
    void DrawCounter();
    void CheckPrize();
    Runtime::Task<void> RunPrize();
    Runtime::Task<void> Celebrate(std::string titleKey, std::string messageKey);
    std::string Localized(const std::string& key) const;
    void TintBackground();

    OfferServices m_offerServices;
    std::shared_ptr<OfferSet> m_offerSet;
    std::string m_analyticsOfferOrigin;
    Shop::IAPScreenEntryPointType m_entryPoint{};
    std::vector<Engine::Ref<GUIOfferSetItem>> m_items;
    std::optional<OfferProduct> m_buying;
    int32_t m_buyingIndex = -1;
    Runtime::TimeSpan m_timeLeft = Runtime::TimeSpan::MaxValue();
    Engine::Ref<GUIFeatureOfferSetContentReward> m_content;
    std::optional<GameStates::EventHandlerKey> m_completedKey;
    std::optional<Runtime::TaskCompletionSource<void>> m_celebrationExit;
    bool m_closeReported = false;
    bool m_pinned = false;
    bool m_gemsBar = false;
    bool m_foodBar = false;
    bool m_prizeRunning = false;
};

void RegisterOfferSetScreenSceneComponents();

}  // namespace Brask::Tezra::Offers

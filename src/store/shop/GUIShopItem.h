#pragma once
// The product card of the shops: the product's art, price, amount, loyalty points, discount badge,
// first-purchase rewards, the daily states of a letter subscription and the pending state of a
// delayed purchase. Its buy button hands the card to BuyClicked (the purchase flow on the gem
// shop); its collect button to CollectClicked while today's reward is there.
//
// What it reads comes from the service locator at Init: the subscription controller, the server
// clock, the tuning and the gem shop configuration, the localisation and locale, the purchase
// history and the reward factory (the first-purchase strip).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Collider.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Sprite.h"
#include "player/ports/store/PaymentProduct.h"
#include "runtime/tasks/Task.h"
#include "server/model/rewards/RewardType.h"
#include "store/billing/ShopItemArtAssetCatalog.h"
#include "store/shop/IGUIShopItem.h"
#include "ui/core/Button.h"

namespace Brask::Tezra::Player::Ports {
class ISubscriptionController;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::UI {
class UIInteractionLayer;
class UIOperation;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Shop {

enum class SubscriptionState : int32_t { NotSubscription = 0, NotSubscribed = 1, Available = 2, Collected = 3 };

struct ItemColor {
    Configuration::ProductArtId Id = Configuration::ProductArtId::PileOfGems;
    Engine::Color Color = Engine::Color::White();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("Id", s.Id);
        v("Color", s.Color);
    }
};

// An art that shows a subscription's amounts itself (the letter art).
class ISubscriptionItemArtHandler {
public:
    virtual ~ISubscriptionItemArtHandler() = default;
    virtual void InitializeRewardAmount(int32_t amountPerDay, int32_t subscriptionLengthInDays) = 0;
};

// The letter art's amounts: per day, in total, and the length as "x {0}", in the locale's numbers.
class GemLetterItemArtHandler : public KXBehaviour, public ISubscriptionItemArtHandler {
public:
    static constexpr const char* SUBSCRIPTION_LENGTH_FORMAT = "x {0}";

    void InitializeRewardAmount(int32_t amountPerDay, int32_t subscriptionLengthInDays) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_gemAmountPerDay", s.m_gemAmountPerDay);
        v("m_totalGemAmount", s.m_totalGemAmount);
        v("m_subscriptionLengthInDays", s.m_subscriptionLengthInDays);
    }

    Engine::Ref<Engine::Widgets::Label> m_gemAmountPerDay;
    Engine::Ref<Engine::Widgets::Label> m_totalGemAmount;
    Engine::Ref<Engine::Widgets::Label> m_subscriptionLengthInDays;
};

// The amount a card gives, with the gems or the rainbow feathers icon.
class GUIShopItemAmount : public KXBehaviour {
public:
    void SetActive(bool isActive);
    void SetIconActive(GameServer::Common::Models::Rewards::RewardType rewardType);
    // The amount in the locale's numbers, inside the localised `localizationKey` when one is given.
    void SetAmount(GameServer::Common::Models::Rewards::RewardType rewardType, int32_t amount,
                   const std::string& localizationKey);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("_label", s._label);
        v("_iconGems", s._iconGems);
        v("_iconRainbowFeathers", s._iconRainbowFeathers);
    }

    Engine::Ref<Engine::Widgets::Label> _label;
    Engine::Ref<Engine::GameObject> _iconGems;
    Engine::Ref<Engine::GameObject> _iconRainbowFeathers;
};

// The first-purchase rewards of a product the player never bought: one layout per reward count.
class GUIShopItemFirstPurchaseReward : public KXBehaviour {
public:
    static constexpr int32_t MAX_REWARDS = 3;

    struct Layout {
        Engine::Ref<Engine::GameObject> Container;
        std::vector<Engine::Ref<Engine::Transform>> Items;

        template <class V, class Self>
        static void SceneFields(V& v, Self& s) {
            v("Container", s.Container);
            v("Items", s.Items);
        }
    };

    // Shown only for a product outside the purchase history, not pending and with first-purchase
    // rewards; more than three is a configuration error (InvalidOperationException).
    void Init(const Store::PaymentProduct& product, bool isPendingPurchase);
    bool Showing() const noexcept { return m_showing; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("_layouts", s._layouts);
        v("m_artParent", s.m_artParent);
        v("m_firstPurchaseArtScale", s.m_firstPurchaseArtScale);
        v("m_firstPurchaseArtPosition", s.m_firstPurchaseArtPosition);
    }

    std::vector<Layout> _layouts;
    Engine::Ref<Engine::Transform> m_artParent;
    Engine::Vector3 m_firstPurchaseArtScale{1.0f, 1.0f, 1.0f};
    Engine::Vector3 m_firstPurchaseArtPosition;

private:
    void Show(bool show);
    bool m_showing = false;
};

class GUIShopItem : public KXBehaviour, public IGUIShopItem {
public:
    static constexpr const char* SUBSCRIPTION_ACTIVE_DAYS_LOCALIZATION_KEY = "DailyGemLetter-Active-Days";

    using BuyDelegate = std::function<std::shared_ptr<UI::UIOperation>(GUIShopItem& card)>;
    using CollectDelegate = std::function<Runtime::Task<void>(GUIShopItem& card)>;

    // ArgumentNullException naming "product" or "uiLayer" (nothing else happens); the scroll view
    // may be null.
    virtual void Init(std::shared_ptr<Store::PaymentProduct> product, std::shared_ptr<UI::UIInteractionLayer> uiLayer,
                      bool isPendingPurchase, Engine::Widgets::ScrollView* scrollViewParent);

    std::string ItemId() const override;
    std::shared_ptr<Store::PaymentProduct> Product() const override { return m_product; }
    void SetPurchasePending(bool purchasePending) override;
    BundleShopItem* GetBundleItem() override;
    Engine::Vector3 Position() const override;
    void ActivateDiscount(int32_t valueMultiplier) override;
    void DisableDiscount() override;
    virtual void SetBackgroundColor(Configuration::ProductArtId artId);
    virtual void SpawnItemArt(const Store::PaymentProduct& product);
    // The bundle art's reward panel takes the depth and starting render queue `depth`; a card whose
    // art is no bundle logs a warning and changes nothing.
    virtual void SetRenderQDepth(int32_t depth);

    void Update() override;
    void DisablePigsInPopup();
    void DisableGemsInPopup();
    SubscriptionState GetSubscriptionState() const;
    // What the price label shows for the product and its subscription state.
    std::string PriceText() const;
    UI::GUI::Button* Button() const { return m_buyButton.Get(); }
    Engine::Collider* ScrollCollider() const { return m_scrollviewCollider.Get(); }

    BuyDelegate BuyClicked;
    CollectDelegate CollectClicked;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_discountLabel", s.m_discountLabel);
        v("m_discountContainer", s.m_discountContainer);
        v("m_loyaltyPointsLabel", s.m_loyaltyPointsLabel);
        v("m_loyaltyPointsContainer", s.m_loyaltyPointsContainer);
        v("m_notificationContainer", s.m_notificationContainer);
        v("m_headerLabel", s.m_headerLabel);
        v("m_subHeaderLabel", s.m_subHeaderLabel);
        v("m_priceLabel", s.m_priceLabel);
        v("m_priceOriginalLabel", s.m_priceOriginalLabel);
        v("m_strikethrought", s.m_strikethrought);
        v("m_artParent", s.m_artParent);
        v("m_buyButton", s.m_buyButton);
        v("m_collectButton", s.m_collectButton);
        v("m_disableCollectButton", s.m_disableCollectButton);
        v("m_collectArtButton", s.m_collectArtButton);
        v("m_shopItemArtAssetCatalog", s.m_shopItemArtAssetCatalog);
        v("m_backgroundColors", s.m_backgroundColors);
        v("m_frameColors", s.m_frameColors);
        v("m_backgroundSprite", s.m_backgroundSprite);
        v("m_frameSprite", s.m_frameSprite);
        v("m_defaultBackgroundColor", s.m_defaultBackgroundColor);
        v("m_defaultFrameColor", s.m_defaultFrameColor);
        v("m_scrollviewCollider", s.m_scrollviewCollider);
        v("m_amount", s.m_amount);
        v("m_firstPurchaseReward", s.m_firstPurchaseReward);
        v("m_headerPosition", s.m_headerPosition);
        v("m_amountContainerPosition", s.m_amountContainerPosition);
        v("m_pigs", s.m_pigs);
        v("m_gems", s.m_gems);
        v("m_bestValueContainer", s.m_bestValueContainer);
        v("m_glowContainer", s.m_glowContainer);
        v("m_newBGLoyaltyPosition", s.m_newBGLoyaltyPosition);
        v("m_totalAmount", s.m_totalAmount);
    }

    Engine::Ref<Engine::Widgets::Label> m_discountLabel;
    Engine::Ref<Engine::GameObject> m_discountContainer;
    Engine::Ref<Engine::Widgets::Label> m_loyaltyPointsLabel;
    Engine::Ref<Engine::GameObject> m_loyaltyPointsContainer;
    Engine::Ref<Engine::GameObject> m_notificationContainer;
    Engine::Ref<Engine::Widgets::Label> m_headerLabel;
    Engine::Ref<Engine::Widgets::Label> m_subHeaderLabel;
    Engine::Ref<Engine::Widgets::Label> m_priceLabel;
    Engine::Ref<Engine::Widgets::Label> m_priceOriginalLabel;
    Engine::Ref<Engine::Widgets::Sprite> m_strikethrought;
    Engine::Ref<Engine::Transform> m_artParent;
    Engine::Ref<UI::GUI::Button> m_buyButton;
    Engine::Ref<UI::GUI::Button> m_collectButton;
    Engine::Ref<Engine::GameObject> m_disableCollectButton;
    Engine::Ref<Engine::GameObject> m_collectArtButton;
    Engine::Ref<Payment::ShopItemArtAssetCatalog> m_shopItemArtAssetCatalog;
    std::vector<ItemColor> m_backgroundColors;
    std::vector<ItemColor> m_frameColors;
    Engine::Ref<Engine::Widgets::Sprite> m_backgroundSprite;
    Engine::Ref<Engine::Widgets::Sprite> m_frameSprite;
    Engine::Color m_defaultBackgroundColor = Engine::Color::White();
    Engine::Color m_defaultFrameColor = Engine::Color::White();
    // The drag area of the scroll view around the card.
    Engine::Ref<Engine::Collider> m_scrollviewCollider;
    Engine::Ref<GUIShopItemAmount> m_amount;
    Engine::Ref<GUIShopItemFirstPurchaseReward> m_firstPurchaseReward;
    Engine::Vector3 m_headerPosition;
    Engine::Vector3 m_amountContainerPosition;
    Engine::Ref<Engine::GameObject> m_pigs;
    Engine::Ref<Engine::GameObject> m_gems;
    Engine::Ref<Engine::GameObject> m_bestValueContainer;
    Engine::Ref<Engine::GameObject> m_glowContainer;
    Engine::Vector3 m_newBGLoyaltyPosition;
    Engine::Ref<GUIShopItemAmount> m_totalAmount;

private:
    void UpdateSubscriptionVisuals();
    void UpdateButtons(SubscriptionState state);
    std::shared_ptr<UI::UIOperation> OnBuyPressed();
    Runtime::Task<void> OnCollectPressed();
    std::string Localized(const std::string& key) const;

    std::shared_ptr<Store::PaymentProduct> m_product;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    Engine::Ref<Engine::GameObject> m_artTransform;
    SubscriptionState m_lastSubscriptionState = SubscriptionState::NotSubscription;
    std::shared_ptr<Player::Ports::ISubscriptionController> m_subscriptionController;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
};

}  // namespace Brask::Tezra::Shop

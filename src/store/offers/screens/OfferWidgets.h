#pragma once
// The scene components the offer screens and offer buttons are built of: the buy item, the reward
// grid, the gems and loyalty view, the countdown, the remaining-purchases label, the value badge of
// an offer icon and the spawner of a bird visual inside a shop item. Their references are set in
// their templates and only read here; a missing reference leaves that part undrawn.
//
// Localised texts come from the service locator's localisation adapter (the key itself without
// one), numbers from its locale, the server clock and the tuning from it too.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/ScrollView.h"
#include "player/ports/store/PaymentProduct.h"
#include "player/sections/store/offers/ActiveOffers.h"
#include "rewards/core/IReward.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"
#include "store/offers/screens/OfferWidgetLayout.h"
#include "store/shop/IGUIShopItem.h"
#include "ui/core/Button.h"
#include "ui/widgets/CounterLabels.h"

namespace Brask::Tezra::UI {
class UIInteractionLayer;
}
namespace Brask::Tezra::Rewards::Screens {
class RewardContainer;
}

namespace Brask::Tezra::Offers {

// The price and buy button of an offer screen.
class OfferShopItemView : public KXBehaviour, public Shop::IGUIShopItem {
public:
    using BuyDelegate = std::function<Runtime::Task<void>(OfferShopItemView& item)>;

    // ArgumentNullException naming "product" or "uiLayer" (nothing else happens); the scroll view
    // may be null. A press awaits `buyButtonClicked` as the layer's operation.
    void Init(std::shared_ptr<Store::PaymentProduct> product, std::shared_ptr<UI::UIInteractionLayer> uiLayer,
              bool isPendingPurchase, BuyDelegate buyButtonClicked, Engine::Widgets::ScrollView* scrollViewParent);

    std::string ItemId() const override;
    std::shared_ptr<Store::PaymentProduct> Product() const override { return m_product; }
    // The pending text and a dead buy button while pending, else the price (or the free text).
    void SetPurchasePending(bool purchasePending) override;
    Shop::BundleShopItem* GetBundleItem() override { return nullptr; }
    Engine::Vector3 Position() const override;
    void ActivateDiscount(int32_t valueMultiplier) override;
    void DisableDiscount() override;

    UI::GUI::Button* Button() const { return m_buyButton.Get(); }
    void SetEnabled(bool enabled);
    Engine::Vector3 DiscountLocalPosition() const;
    void SetDiscountLocalPosition(Engine::Vector3 position);

    BuyDelegate BuyClicked;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_discountLabel", s.m_discountLabel);
        v("m_discountContainer", s.m_discountContainer);
        v("m_priceLabel", s.m_priceLabel);
        v("m_buyButton", s.m_buyButton);
    }

    Engine::Ref<Engine::Widgets::Label> m_discountLabel;
    Engine::Ref<Engine::GameObject> m_discountContainer;
    Engine::Ref<Engine::Widgets::Label> m_priceLabel;
    Engine::Ref<UI::GUI::Button> m_buyButton;

private:
    std::shared_ptr<Store::PaymentProduct> m_product;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
};

// The offer's rewards in rows of a vertical grid; the rows come from the template.
class OfferItemGrid : public KXBehaviour {
public:
    // Replaces the containers of the last call. The containers are drawn through the service
    // locator's reward art; a reward it cannot draw takes no container.
    void CreateItems(const Rewards::RewardList& rewards);
    // In reward order; the single-offer view appends its key container.
    std::vector<Engine::Ref<Rewards::Screens::RewardContainer>>& RewardContainers() { return m_rewardContainers; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_gridStyle", s.m_gridStyle);
        v("m_maxItemsPerRow", s.m_maxItemsPerRow);
        v("m_verticalGrid", s.m_verticalGrid);
        v("m_rows", s.m_rows);
        v("m_gridScaleForItemCount", s.m_gridScaleForItemCount);
    }

    OfferGridStyle m_gridStyle = OfferGridStyle::SingleOfferScreen;
    int32_t m_maxItemsPerRow = 0;
    Engine::Ref<Engine::Widgets::Grid> m_verticalGrid;
    std::vector<Engine::Ref<Engine::Widgets::Grid>> m_rows;
    std::vector<float> m_gridScaleForItemCount;

private:
    std::vector<Engine::Ref<Rewards::Screens::RewardContainer>> m_rewardContainers;
};

// The product's gems and the offer's loyalty points.
class OfferGemsView : public KXBehaviour {
public:
    void Init(const Offer& offer, std::shared_ptr<Store::PaymentProduct> product);
    void SetAmount(int32_t amount, bool animate);
    void SetLoyaltyPoints(int32_t amount);
    Engine::Vector3 LabelPosition() const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_amountLabel", s.m_amountLabel);
        v("m_amountContainer", s.m_amountContainer);
        v("m_loyaltyPointsLabel", s.m_loyaltyPointsLabel);
        v("m_loyaltyPointsContainer", s.m_loyaltyPointsContainer);
    }

    Engine::Ref<UI::AnimatedCounterLabel> m_amountLabel;
    Engine::Ref<Engine::GameObject> m_amountContainer;
    Engine::Ref<Engine::Widgets::Label> m_loyaltyPointsLabel;
    Engine::Ref<Engine::GameObject> m_loyaltyPointsContainer;

private:
    std::shared_ptr<Store::PaymentProduct> m_product;
};

// The offer's countdown on the server clock; it stops on its times-up text.
class OfferTimeLeftView : public KXBehaviour {
public:
    static constexpr const char* TIME_LOCALIZATION_KEY = "Early-Bird-Offer-Popup-Time";
    static constexpr const char* TIMES_UP_LOCALIZATION_KEY = "Early-Bird-Offer-Popup-Times-Up";

    void Init(const OfferBase& offer);
    void Update() override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_offerTimeLeftLabel", s.m_offerTimeLeftLabel);
    }

    Engine::Ref<Engine::Widgets::Label> m_offerTimeLeftLabel;

private:
    void UpdateLabel();

    Runtime::TimeSpan m_offerTimeLeft;
    Runtime::DateTime m_endDate;
};

// How many more times the offer can be bought; hidden for an offer without a total cap.
class OfferRemainingPurchasesView : public KXBehaviour {
public:
    static constexpr const char* REMAINING_PURCHASES_LOCALIZATION_KEY = "PurchaseLimit-Remaining";

    void Init(const Offer& offer);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_offerRemainingPurchasesLabel", s.m_offerRemainingPurchasesLabel);
    }

    Engine::Ref<Engine::Widgets::Label> m_offerRemainingPurchasesLabel;
};

// The value badge of an offer icon.
class OfferIconView : public KXBehaviour {
public:
    // No value hides the badge.
    void SetOfferValue(std::optional<float> valueMultiplier = std::nullopt);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_discountBadge", s.m_discountBadge);
        v("m_discountLabel", s.m_discountLabel);
    }

    Engine::Ref<Engine::GameObject> m_discountBadge;
    Engine::Ref<Engine::Widgets::Label> m_discountLabel;
};

// Puts a copy of its bird visual under its parent when it starts, on the "GUI" layer.
class GUIOfferShopItemVisualSpawner : public KXBehaviour {
public:
    void Start() override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_avatarVisualTemplate", s.m_avatarVisualTemplate);
        v("m_avatarVisualsParent", s.m_avatarVisualsParent);
        v("m_renderQueue", s.m_renderQueue);
    }

    Engine::Ref<Engine::GameObject> m_avatarVisualTemplate;
    Engine::Ref<Engine::Transform> m_avatarVisualsParent;
    int32_t m_renderQueue = 3100;
};

// Registers the components above by their type names.
void RegisterOfferWidgetSceneComponents();

}  // namespace Brask::Tezra::Offers

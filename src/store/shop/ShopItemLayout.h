#pragma once
// A fixed arrangement of card slots in a horizontal scroll view: filled from the catalogue in order
// (products hidden by the player's largest purchase and hidden subscriptions skipped; the pinned
// daily deal, if any, in its own place outside the slots), narrowed to some product types, and
// scrolled to the card the shop was opened for.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/ScrollView.h"
#include "player/config/TuningRecords.h"
#include "player/ports/store/PaymentProduct.h"
#include "store/shop/IGUIShopItem.h"

namespace Brask::Tezra::Player::Ports {
class ISubscriptionController;
}

namespace Brask::Tezra::Shop {

// Makes a card for a product under a parent; the scroll view may be null.
class IShopItemFactory {
public:
    virtual ~IShopItemFactory() = default;
    virtual std::shared_ptr<IGUIShopItem> Create(std::shared_ptr<Store::PaymentProduct> product,
                                                 Engine::Transform* parent,
                                                 Engine::Widgets::ScrollView* scrollView) = 0;
};

class ShopItemLayout : public KXBehaviour {
public:
    // What the layout reads of the player and the tuning.
    struct PlayerView {
        // The player's most expensive purchase so far (US dollars).
        float MostExpensivePurchase = 0.0f;
        // Products hidden once the player has bought at least their price.
        std::vector<std::string> ShopProductsToHideBasedOnMaxPurchase;
        std::function<bool()> HasReceivedPrivateProfile;
        // The product shown in the pinned daily deal's place; none when empty.
        std::function<bool(const std::string& productId)> IsPinnedDailyDealItem;
    };

    void Update() override;

    void Init(const std::vector<std::shared_ptr<Store::PaymentProduct>>& catalog, IShopItemFactory& shopItemFactory,
              std::shared_ptr<Player::Ports::ISubscriptionController> subscriptionController,
              IAPScreenEntryPointType entryPoint, std::string itemToFocusId, PlayerView player);
    // Keeps the cards of these product types and drops the others with their slots.
    void Refresh(const std::vector<Configuration::TEZRAIAPType>& typesToShow);
    void FocusLayout(IAPScreenEntryPointType entryPoint);

    // The number of slots: every child of the layout.
    int32_t LayoutSlots() const;
    const std::vector<std::shared_ptr<IGUIShopItem>>& ShopItems() const noexcept { return m_shopItems; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("ScrollViewParent", s.ScrollViewParent);
        v("m_grid", s.m_grid);
        v("m_panel", s.m_panel);
        v("pinnedDailyDealParent", s.pinnedDailyDealParent);
        v("m_resetScrollview", s.m_resetScrollview);
    }

    Engine::Ref<Engine::Widgets::ScrollView> ScrollViewParent;
    Engine::Ref<Engine::Widgets::Grid> m_grid;
    Engine::Ref<Engine::Widgets::Panel> m_panel;
    Engine::Ref<Engine::Transform> pinnedDailyDealParent;
    bool m_resetScrollview = false;

private:
    bool HiddenByMaxPurchase(const Store::PaymentProduct& product) const;
    void MoveToGridIndex(int32_t index);
    void MoveTo(float x);
    static void DestroyChildren(Engine::Transform& parent);

    std::vector<Engine::Ref<Engine::Transform>> m_itemPositions;
    std::string m_itemToFocusId;
    std::shared_ptr<Player::Ports::ISubscriptionController> m_subscriptionController;
    std::vector<std::shared_ptr<IGUIShopItem>> m_shopItems;
    // The slot of each card; empty for the pinned daily deal's.
    std::vector<Engine::Ref<Engine::Transform>> m_cardSlots;
    PlayerView m_player;
};

}  // namespace Brask::Tezra::Shop

#pragma once
// Makes the shop's product cards from their template: each card set up for the product on the
// factory's layer (pending when the delayed purchases hold one of the product), its buy and collect
// taps handed to the factory's delegates. The scene owns the cards; a handle is valid while the
// card's object lives.
//
// Main thread only.

#include <memory>

#include "store/shop/GUIShopItem.h"
#include "store/shop/ShopItemLayout.h"

namespace Core::BillingSystem::DelayedPurchase {
class IDelayedPurchaseCache;
}

namespace Brask::Tezra::Shop {

class GUIShopItemFactory final : public IShopItemFactory {
public:
    // The cache may be null (nothing counts as pending).
    GUIShopItemFactory(
        std::shared_ptr<UI::UIInteractionLayer> layer,
        std::shared_ptr<Core::BillingSystem::DelayedPurchase::IDelayedPurchaseCache> delayedPurchaseCache,
        GUIShopItem::BuyDelegate buyDelegate, GUIShopItem::CollectDelegate collectDelegate);

    // InvalidOperationException when the template gives no card.
    std::shared_ptr<IGUIShopItem> Create(std::shared_ptr<Store::PaymentProduct> product, Engine::Transform* parent,
                                         Engine::Widgets::ScrollView* scrollView) override;

private:
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    std::shared_ptr<Core::BillingSystem::DelayedPurchase::IDelayedPurchaseCache> m_delayedPurchaseCache;
    GUIShopItem::BuyDelegate m_buyDelegate;
    GUIShopItem::CollectDelegate m_collectDelegate;
};

}  // namespace Brask::Tezra::Shop

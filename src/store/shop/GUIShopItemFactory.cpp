/*
 * Instantiates a shop card from its template under the caller's parent, binds it to one product
 * and gives back a handle to it. The handle is built on an empty shared pointer, so it counts no
 * references and dropping it never destroys the card.
 */
#include "store/shop/GUIShopItemFactory.h"

#include <utility>

#include "runtime/Exception.h"
#include "store/billing/IDelayedPurchaseCache.h"
#include "ui/core/UI.h"

namespace Brask::Tezra::Shop {

GUIShopItemFactory::GUIShopItemFactory(
    std::shared_ptr<UI::UIInteractionLayer> layer,
    std::shared_ptr<Core::BillingSystem::DelayedPurchase::IDelayedPurchaseCache> delayedPurchaseCache,
    GUIShopItem::BuyDelegate buyDelegate, GUIShopItem::CollectDelegate collectDelegate)
    : m_layer(std::move(layer)),
      m_delayedPurchaseCache(std::move(delayedPurchaseCache)),
      m_buyDelegate(std::move(buyDelegate)),
      m_collectDelegate(std::move(collectDelegate)) {}

std::shared_ptr<IGUIShopItem> GUIShopItemFactory::Create(std::shared_ptr<Store::PaymentProduct> product,
                                                         Engine::Transform* parent,
                                                         Engine::Widgets::ScrollView* scrollView) {
    GUIShopItem* card = UI::UI::Create<GUIShopItem>(parent);
    if (card == nullptr) throw Runtime::InvalidOperationException("The shop card's template gave no card");
    // Worked out before the Init call, which moves product away and leaves it null here. No
    // product or no cache gives false.
    const bool pending =
        product && m_delayedPurchaseCache && m_delayedPurchaseCache->ContainsCachedPurchase(product->Id());
    card->Init(std::move(product), m_layer, pending, scrollView);
    // Copied, not moved, so the factory's own delegates stay set for the next Create.
    card->BuyClicked = m_buyDelegate;
    card->CollectClicked = m_collectDelegate;
    // The scene owns the card.
    return std::shared_ptr<IGUIShopItem>(std::shared_ptr<IGUIShopItem>{}, card);
}

}  // namespace Brask::Tezra::Shop

/*
 * Applies a product's state to the widgets of its view, and wraps that view for a presenter that
 * may outlive it. Widgets that are not assigned are skipped, so a layout can leave out its stock,
 * discount or sold-out parts. The view remembers the last availability and the reward container;
 * the availability decides whether the object becomes active when it gets a parent.
 * ShopProductViewRef forwards each call to the view if that still exists.
 */
#include "store/shop/ShopProductView.h"

#include <string>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "rewards/ui/RewardGrid.h"
#include "ui/core/Button.h"

namespace Brask::Tezra::Shop {

ShopProductView::ShopProductView() = default;
ShopProductView::~ShopProductView() = default;

void ShopProductView::SetParent(Engine::Transform* parent) {
    if (parent == nullptr) {
        GameObject()->SetActive(false);
        return;
    }
    Transform()->SetParent(parent, false);
    // Any state but Hidden activates the object, the initial Unavailable included, so this also
    // undoes an earlier call without a parent.
    GameObject()->SetActive(m_shown != ShopProductAvailability::Hidden);
}

void ShopProductView::SetAvailability(ShopProductAvailability availability) {
    // Kept for SetParent, which may come after this call and must not activate a hidden product.
    m_shown = availability;
    if (m_availableLayout) m_availableLayout->SetActive(availability == ShopProductAvailability::Available);
    if (m_outOfStockLayout) m_outOfStockLayout->SetActive(availability == ShopProductAvailability::OutOfStock);
    if (m_purchaseButton) m_purchaseButton->SetEnabled(availability == ShopProductAvailability::Available, true);
    // The other states leave the object's activity as it is; SetParent with a parent is what turns
    // it on.
    if (availability == ShopProductAvailability::Hidden) GameObject()->SetActive(false);
}

void ShopProductView::SetPrice(int64_t price) {
    if (m_priceLabel) m_priceLabel->SetText(std::to_string(price));
}

void ShopProductView::SetStockLabel(const std::string& text) {
    if (m_stockLabel) m_stockLabel->SetText(text);
}

void ShopProductView::SetStockLabelActive(bool isActive) {
    if (m_stockParent) m_stockParent->SetActive(isActive);
}

void ShopProductView::SetDiscountLabel(const std::optional<std::string>& discount) {
    if (!m_discountLabel) return;
    const std::string text = ShopProductPresenter::DiscountLabelText(discount);
    // A discount of "20" gives "-20%" and shows the label; an empty or missing one gives the empty
    // text and hides it.
    m_discountLabel->GameObject()->SetActive(!text.empty());
    m_discountLabel->SetText(text);
}

void ShopProductView::SetPriceLabelColorBasedOnAffordability(bool canAfford) {
    // Uses the component's own colour fields, which SceneFields lists, so they can differ from the
    // default constants.
    if (m_priceLabel) m_priceLabel->SetColor(canAfford ? m_defaultPriceLabelColor : m_unaffordablePriceLabelColor);
}

void ShopProductView::SetRewardContainer(std::shared_ptr<Rewards::UI::IRewardContainer> container) {
    // Stored before the checks, so the view shares ownership of the art it shows, and null gives
    // up its share in the previous container.
    m_rewardContainer = std::move(container);
    if (!m_rewardContainer || m_rewardContainer->Transform() == nullptr) return;
    // Without an assigned slot the art goes under the view's own transform and takes that scale
    // instead.
    Engine::Transform* slot = m_rewardSlot ? m_rewardSlot.Get() : Transform();
    Engine::Transform* art = m_rewardContainer->Transform();
    art->SetParent(slot, false);
    // The art takes the slot's scale, so a page can size its slots.
    if (slot != nullptr) art->SetLocalScale(slot->LocalScale());
}

void ShopProductView::SetPurchaseClickHandler(std::shared_ptr<UI::UIInteractionLayer> layer,
                                              std::shared_ptr<UI::UICoordinator> coordinator, ClickHandler handler) {
    if (!m_purchaseButton) return;
    // An empty handler removes the earlier click delegates instead of installing one.
    if (!handler) {
        m_purchaseButton->ClearClickDelegates();
        return;
    }
    m_purchaseButton->SetClickAsyncDelegate(std::move(layer), std::move(handler), std::move(coordinator));
}

// Keeps an engine reference, not the raw pointer. Get is asked again in each call and its result
// used at once, so a call after the view was destroyed is dropped.
ShopProductViewRef::ShopProductViewRef(ShopProductView* view) : m_view(view) {}

void ShopProductViewRef::SetParent(Engine::Transform* parent) {
    if (auto* view = m_view.Get()) view->SetParent(parent);
}
void ShopProductViewRef::SetAvailability(ShopProductAvailability availability) {
    if (auto* view = m_view.Get()) view->SetAvailability(availability);
}
void ShopProductViewRef::SetPrice(int64_t price) {
    if (auto* view = m_view.Get()) view->SetPrice(price);
}
void ShopProductViewRef::SetStockLabel(const std::string& text) {
    if (auto* view = m_view.Get()) view->SetStockLabel(text);
}
void ShopProductViewRef::SetStockLabelActive(bool isActive) {
    if (auto* view = m_view.Get()) view->SetStockLabelActive(isActive);
}
void ShopProductViewRef::SetDiscountLabel(const std::optional<std::string>& discount) {
    if (auto* view = m_view.Get()) view->SetDiscountLabel(discount);
}
void ShopProductViewRef::SetPriceLabelColorBasedOnAffordability(bool canAfford) {
    if (auto* view = m_view.Get()) view->SetPriceLabelColorBasedOnAffordability(canAfford);
}
void ShopProductViewRef::SetRewardContainer(std::shared_ptr<Rewards::UI::IRewardContainer> container) {
    if (auto* view = m_view.Get()) view->SetRewardContainer(std::move(container));
}
void ShopProductViewRef::SetPurchaseClickHandler(std::shared_ptr<UI::UIInteractionLayer> layer,
                                                 std::shared_ptr<UI::UICoordinator> coordinator, ClickHandler handler) {
    if (auto* view = m_view.Get())
        view->SetPurchaseClickHandler(std::move(layer), std::move(coordinator), std::move(handler));
}

}  // namespace Brask::Tezra::Shop

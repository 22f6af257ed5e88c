/*
 * Fills a row of scene slots with product cards and scrolls to the one that matters. Init empties
 * the slots, filters the catalog, has the factory create a card for each product that is left and
 * then focuses the row by entry point. Refresh later removes cards by product type and asks Update
 * to bring the scroll view back within bounds. The lists m_shopItems and m_cardSlots run in step,
 * index for index, so an entry must be added to or removed from both together.
 */
#include "store/shop/ShopItemLayout.h"

#include <algorithm>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "player/ports/PlayerDataNeighbours.h"

namespace Brask::Tezra::Shop {

using Configuration::ProductArtId;
using Configuration::TEZRAIAPType;

// Counts the slots at the moment of the call, so the number falls once Refresh has detached some.
int32_t ShopItemLayout::LayoutSlots() const { return Transform()->ChildCount(); }

void ShopItemLayout::DestroyChildren(Engine::Transform& parent) {
    // Goes from the last child to the first because DestroyImmediate shrinks the list at once.
    // With three children it removes 2, 1, 0; counting upwards would skip some.
    for (int32_t i = parent.ChildCount() - 1; i >= 0; --i) {
        Engine::Object::DestroyImmediate(parent.GetChild(i)->GameObject());
    }
}

bool ShopItemLayout::HiddenByMaxPurchase(const Store::PaymentProduct& product) const {
    const auto& hidden = m_player.ShopProductsToHideBasedOnMaxPurchase;
    // Both conditions must hold. For a listed product with reference price 20, a highest purchase
    // of 20 hides it and one of 19 does not; an unlisted product is not hidden here at any price.
    return m_player.MostExpensivePurchase >= product.ReferencePrice() &&
           std::find(hidden.begin(), hidden.end(), product.Id()) != hidden.end();
}

void ShopItemLayout::Init(const std::vector<std::shared_ptr<Store::PaymentProduct>>& catalog,
                          IShopItemFactory& shopItemFactory,
                          std::shared_ptr<Player::Ports::ISubscriptionController> subscriptionController,
                          IAPScreenEntryPointType entryPoint, std::string itemToFocusId, PlayerView player) {
    m_subscriptionController = std::move(subscriptionController);
    // Stored before the loop, since HiddenByMaxPurchase and the pinned check both read m_player.
    m_player = std::move(player);
    m_shopItems.clear();
    m_cardSlots.clear();
    m_itemPositions.clear();
    Engine::Transform* root = Transform();
    for (int32_t i = 0; i < root->ChildCount(); ++i) {
        Engine::Transform* slot = root->GetChild(i);
        DestroyChildren(*slot);
        m_itemPositions.emplace_back(slot);
    }
    size_t nextSlot = 0;
    for (const std::shared_ptr<Store::PaymentProduct>& product : catalog) {
        // Slots are the limit: with 4 of them, the loop ends at the first catalog entry after the
        // fourth slot is taken. Filtered and pinned products use up no slot.
        if (nextSlot >= m_itemPositions.size()) break;
        if (!product || HiddenByMaxPurchase(*product)) continue;
        // Without a subscription controller, subscriptions are shown like other products.
        if (product->Type == TEZRAIAPType::Subscription && m_subscriptionController &&
            m_subscriptionController->ShouldHideSubscription(product->Id())) {
            continue;
        }
        const bool pinned = m_player.IsPinnedDailyDealItem && m_player.IsPinnedDailyDealItem(product->Id());
        if (pinned) {
            Engine::Transform* parent = pinnedDailyDealParent.Get();
            // A pinned deal with nowhere to go is left out; it does not fall back to an ordinary
            // slot.
            if (parent == nullptr) continue;
            DestroyChildren(*parent);
            m_shopItems.push_back(shopItemFactory.Create(product, parent, nullptr));
            // An empty entry keeps the two lists aligned and tells Refresh that there is no slot
            // to destroy for this card.
            m_cardSlots.emplace_back();
        } else {
            Engine::Transform* slot = m_itemPositions[nextSlot++].Get();
            m_shopItems.push_back(shopItemFactory.Create(product, slot, ScrollViewParent.Get()));
            m_cardSlots.emplace_back(slot);
        }
    }
    // Has to be set before FocusLayout, which looks it up among the new cards.
    m_itemToFocusId = std::move(itemToFocusId);
    FocusLayout(entryPoint);
}

// Removal is lasting: a later call with more types does not bring cards back, as only Init creates
// them.
void ShopItemLayout::Refresh(const std::vector<TEZRAIAPType>& typesToShow) {
    // The loop header has no increment because an erase moves the next item into place. Removing B
    // at index 1 from A, B, C puts C at 1, which is examined next.
    for (size_t i = 0; i < m_shopItems.size();) {
        const std::shared_ptr<Store::PaymentProduct> product = m_shopItems[i] ? m_shopItems[i]->Product() : nullptr;
        const bool keep =
            product && std::find(typesToShow.begin(), typesToShow.end(), product->Type) != typesToShow.end();
        if (keep) {
            ++i;
            continue;
        }
        if (Engine::Transform* slot = m_cardSlots[i].Get()) {
            m_itemPositions.erase(std::remove_if(m_itemPositions.begin(), m_itemPositions.end(),
                                                 [slot](const Engine::Ref<Engine::Transform>& position) {
                                                     return position.Get() == slot;
                                                 }),
                                  m_itemPositions.end());
            // Detached first so that the slot no longer counts as a child when the grid is
            // repositioned below, whenever Destroy takes effect.
            slot->SetParent(nullptr, false);
            Engine::Object::Destroy(slot->GameObject());
        }
        m_shopItems.erase(m_shopItems.begin() + static_cast<std::ptrdiff_t>(i));
        m_cardSlots.erase(m_cardSlots.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (Engine::Widgets::Grid* grid = m_grid.Get()) grid->Reposition();
    m_resetScrollview = true;
}

// Removing cards can leave the view scrolled past the end of the shorter row, so the correction is
// repeated each frame until it settles.
void ShopItemLayout::Update() {
    if (!m_resetScrollview) return;
    Engine::Widgets::ScrollView* scrollView = ScrollViewParent.Get();
    // Cleared on the first frame on which nothing had to move.
    if (scrollView == nullptr || !scrollView->RestrictWithinBounds(false)) m_resetScrollview = false;
}

void ShopItemLayout::FocusLayout(IAPScreenEntryPointType entryPoint) {
    if (entryPoint == IAPScreenEntryPointType::SeasonPassScreen ||
        entryPoint == IAPScreenEntryPointType::DailyQuestPopup) {
        for (size_t i = 0; i < m_shopItems.size(); ++i) {
            auto product = m_shopItems[i] ? m_shopItems[i]->Product() : nullptr;
            // A letter at index 3 scrolls to cell 2, while one at index 0 is clamped to cell 0. If
            // no letter is found, the position is left alone.
            if (product && product->ArtId == ProductArtId::GemLetter) {
                // The letter shows as the second visible card.
                MoveToGridIndex(std::max(static_cast<int32_t>(i) - 1, 0));
                return;
            }
        }
        return;
    }
    Engine::Widgets::Grid* grid = m_grid.Get();
    if (grid == nullptr) return;
    grid->Reposition();
    if (m_itemToFocusId.empty()) {
        MoveTo(0.0f);
        return;
    }
    for (size_t i = 0; i < m_shopItems.size(); ++i) {
        if (!m_shopItems[i] || m_shopItems[i]->ItemId() != m_itemToFocusId) continue;
        // An unset callback counts as "not received". The search ends at the first matching card
        // either way, so without the profile the row does not move.
        if (m_player.HasReceivedPrivateProfile && m_player.HasReceivedPrivateProfile()) {
            MoveToGridIndex(static_cast<int32_t>(i));
        }
        return;
    }
}

void ShopItemLayout::MoveToGridIndex(int32_t index) {
    Engine::Widgets::Grid* grid = m_grid.Get();
    if (grid == nullptr) return;
    // Cell 2 with a cell width of 300 gives an offset of 600.
    MoveTo(static_cast<float>(index) * grid->CellWidth());
}

void ShopItemLayout::MoveTo(float x) {
    Engine::Widgets::Panel* panel = m_panel.Get();
    if (panel == nullptr) return;
    Engine::Transform* transform = panel->Transform();
    transform->SetLocalPosition(Engine::Vector3{-x, transform->Position().y, 0.0f});
    // The clip offset is the exact opposite of the panel's shift: at 600 the panel moves to -600
    // and its clip area by +600. The cards slide left while the visible window stays in place;
    // changing one without the other would move the window too.
    panel->SetClipOffset(Engine::Vector2{x, 0.0f});
}

}  // namespace Brask::Tezra::Shop

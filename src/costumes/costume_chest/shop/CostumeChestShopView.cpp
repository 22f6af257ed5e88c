/*
 * Lets the presenter drive the hat-coin shop's own parts of the scene without knowing whether the
 * template bound them. Each call checks its scene reference and does nothing when that is unset.
 * The info button takes no clicks from here until Show has run, while page layout stays with the
 * base shop and is only followed by a recentre.
 */
#include "costumes/costume_chest/shop/CostumeChestShopView.h"

#include <utility>

#include "costumes/costume_chest/shop/CostumeChestShopProducts.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/CenterOnChild.h"
#include "engine/ui/widgets/Label.h"
#include "ui/core/Button.h"

namespace Brask::Tezra::CostumeChest {

void CostumeChestShopView::SetTimerText(const std::string& text) {
    if (m_timerLabel) m_timerLabel->SetText(text);
}

void CostumeChestShopView::ShowShopIsEmptyText(bool show) {
    if (m_shopIsEmptyText) m_shopIsEmptyText->SetActive(show);
}

Runtime::Task<void> CostumeChestShopView::Show() {
    if (m_infoButton) {
        // The handler is read at each click, so the presenter may set it at any time.
        m_infoButton->SetClickAsyncDelegate(
            GetUIInteractionLayer(),
            [this]() -> Runtime::Task<void> {
                if (!m_onInfoButtonClicked) return Runtime::CompletedTask();
                return m_onInfoButtonClicked();
            },
            GetUICoordinator());
    }
    return Runtime::CompletedTask();
}

void CostumeChestShopView::RepositionPages() {
    Shop::ShopView::RepositionPages();
    // The recentre comes after the base has placed the pages and is skipped while the object is
    // inactive in the hierarchy.
    if (m_pagesCentering && GameObject()->ActiveInHierarchy()) m_pagesCentering->Recenter();
}

void RegisterCostumeChestShopComponents() {
    Engine::ComponentRegistry::Register<CostumeChestShopView>("CostumeChest.CostumeChestShopView");
    Engine::ComponentRegistry::Register<CostumeChestShopProductView>("CostumeChest.CostumeChestShopProductView");
}

}  // namespace Brask::Tezra::CostumeChest

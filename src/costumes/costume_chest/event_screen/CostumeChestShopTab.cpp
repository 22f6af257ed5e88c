/*
 * Adapts the hat-coin shop's presenter to the tab interface, so showing and toggling the tab
 * become calls on that presenter. The static Create has the factory build the presenter first and
 * then wraps it.
 */
#include "costumes/costume_chest/event_screen/CostumeChestShopTab.h"

#include <utility>

#include "costumes/costume_chest/shop/CostumeChestShopFactory.h"
#include "costumes/costume_chest/shop/CostumeChestShopPresenter.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::CostumeChest {

CostumeChestShopTab::CostumeChestShopTab(std::shared_ptr<CostumeChestShopPresenter> presenter)
    : m_presenter(std::move(presenter)) {
    // Checked once here, so the methods below use the presenter without a test.
    if (!m_presenter) throw Runtime::ArgumentNullException("presenter");
}

Runtime::Task<void> CostumeChestShopTab::Show() { return m_presenter->Show(); }

void CostumeChestShopTab::ToggleView(bool enabled) {
    if (enabled) {
        m_presenter->OnViewEnabled();
    } else {
        m_presenter->OnViewDisabled();
    }
}

Runtime::Task<std::shared_ptr<ICostumeChestShopTab>> CostumeChestShopTab::Create(Engine::Transform* parent) {
    // If the factory's task faults, the exception leaves here and no tab is made.
    std::shared_ptr<CostumeChestShopPresenter> presenter = co_await CostumeChestShopFactory().Create(parent);
    co_return std::make_shared<CostumeChestShopTab>(std::move(presenter));
}

}  // namespace Brask::Tezra::CostumeChest

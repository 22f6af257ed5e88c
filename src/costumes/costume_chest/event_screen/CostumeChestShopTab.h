#pragma once
// The hat-coin shop as the costume chest event screen's Shop tab: showing it shows the shop, and
// the tab's enabling and disabling enable and disable the shop's view.
//
// Main thread only.

#include <memory>

#include "costumes/costume_chest/event_screen/CostumeChestEventShopVisibilityHandler.h"

namespace Engine {
class Transform;
}

namespace Brask::Tezra::CostumeChest {

class CostumeChestShopPresenter;

class CostumeChestShopTab final : public ICostumeChestShopTab {
public:
    // ArgumentNullException for a missing presenter.
    explicit CostumeChestShopTab(std::shared_ptr<CostumeChestShopPresenter> presenter);

    Runtime::Task<void> Show() override;
    void ToggleView(bool enabled) override;

    // The hat-coin shop made under `parent` by `CostumeChestShopFactory`; faults as its Create does.
    static Runtime::Task<std::shared_ptr<ICostumeChestShopTab>> Create(Engine::Transform* parent);

private:
    std::shared_ptr<CostumeChestShopPresenter> m_presenter;
};

}  // namespace Brask::Tezra::CostumeChest

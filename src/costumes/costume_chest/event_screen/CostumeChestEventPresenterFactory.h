#pragma once
// Builds the costume chest event screen: the view through the full-screen popup stack, its
// countdown, the Shop-tab handler over the hat-coin shop, the purchase, the free pulls, the
// analytics and the presenter; and opens it (the start-up action's port).
//
// Main thread only.

#include <functional>
#include <memory>

#include "costumes/costume_chest/event_screen/CostumeChestEventShopVisibilityHandler.h"
#include "costumes/costume_chest/event_screen/ICostumeChestEventScreen.h"

namespace Brask::Tezra::Social {
class IInfoPopupLauncher;
}
namespace Brask::Tezra::UI {
class IUICore;
class IPopupStack;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::CostumeChest {

class CostumeChestEventPresenter;

class CostumeChestEventPresenterFactory final : public ICostumeChestEventScreen {
public:
    // Makes the info popup of the chest (its drop rates) for one screen.
    using InfoPopupLauncherFactory = std::function<std::shared_ptr<Social::IInfoPopupLauncher>()>;

    // ArgumentNullException for a missing UI core. `shopFactory` makes the Shop tab's hat-coin
    // shop (none: `CostumeChestShopTab::Create`); `infoPopups` the chest's info popup launcher
    // (none: `CostumeChestInfoPopupLauncherFactory` over the service locator's services).
    explicit CostumeChestEventPresenterFactory(std::shared_ptr<UI::IUICore> uiCore,
                                               CostumeChestShopTabFactory shopFactory = {},
                                               InfoPopupLauncherFactory infoPopups = {});

    // InvalidOperationException naming the first service the locator does not hold, or when the
    // view cannot be made; ArgumentException for an event that is not a costume chest event.
    std::shared_ptr<CostumeChestEventPresenter> Create(
        std::shared_ptr<const GameServer::Common::Models::Events::Event> event);

    Runtime::Task<bool> Open(std::shared_ptr<const GameServer::Common::Models::Events::Event> event,
                             bool hasShownOnStartup) override;

private:
    std::shared_ptr<UI::IUICore> m_uiCore;
    std::shared_ptr<UI::IPopupStack> m_popupStack;
    CostumeChestShopTabFactory m_shopFactory;
    InfoPopupLauncherFactory m_infoPopups;
};

}  // namespace Brask::Tezra::CostumeChest

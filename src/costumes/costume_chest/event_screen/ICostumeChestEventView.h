#pragma once
// The costume chest event screen as its presenter and its Shop-tab handler drive it: three tabs
// (the chest itself, the hat-coin shop, the ordinary gacha chests), the buy and free-pull buttons,
// their badges, the featured-set title and the gem bar.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Enum.h"
#include "runtime/Event.h"
#include "runtime/tasks/Task.h"
#include "server/model/events/Event.h"

namespace Engine {
class Transform;
}
namespace Brask::Tezra::Gacha::UI {
class IGachaShopController;
}
namespace Brask::Tezra::Player {
class IWallet;
}
namespace Brask::Tezra::UI {
class ITimeLabelView;
}

namespace Brask::Tezra::CostumeChest {

class CostumeChestEventPresenter;

enum class CostumeChestEventTab : int32_t { Treasure = 0, Shop = 1, Purchase = 2 };
TEZRA_ENUM(CostumeChestEventTab, Treasure, Shop, Purchase)

class ICostumeChestEventView {
public:
    using LiveEvent = GameServer::Common::Models::Events::Event;

    virtual ~ICostumeChestEventView() = default;

    virtual Runtime::EventSource<>& FreeButtonClicked() = 0;
    virtual Runtime::EventSource<>& OnActiveTabChanged() = 0;
    // The featured-set carousel's page index.
    virtual Runtime::EventSource<int32_t>& OnHatSetPageChanged() = 0;

    // Held weakly (the screen's task keeps the presenter alive until the screen has ended).
    virtual void SetPresenter(std::shared_ptr<CostumeChestEventPresenter> presenter) = 0;
    // Binds the buttons and labels, builds the featured sets, waits for the popup's show and fills
    // the treasure tab.
    virtual Runtime::Task<void> InitializeAsync(std::shared_ptr<const LiveEvent> event,
                                                std::shared_ptr<Player::IWallet> wallet,
                                                std::shared_ptr<Gacha::UI::IGachaShopController> gachaController) = 0;
    virtual UI::ITimeLabelView* GetTimeLabelView() = 0;
    // The popup's back-after-tween.
    virtual Runtime::Task<void> Close() = 0;
    // Where the hat-coin shop is made.
    virtual Engine::Transform* ShopParent() = 0;
    virtual CostumeChestEventTab ActiveTab() const = 0;
    virtual void ShowShopButton(bool show) = 0;
    // Makes the tab active when it is not already (raises OnActiveTabChanged then).
    virtual void SelectTab(CostumeChestEventTab tab) = 0;
    virtual void UpdateBuyButtonsNotificationBadges(bool canBuySingle, bool canBuyMany) = 0;
    virtual void SetTitle(std::string text) = 0;
    virtual void ShowBuyButton() = 0;
    virtual void ShowFreePullButton() = 0;
    virtual void DisableGemBar() = 0;
    virtual void EnableGemBar() = 0;
    virtual void ShowFreePullAdvisoryBird() = 0;
};

}  // namespace Brask::Tezra::CostumeChest

#pragma once
// The hat-coin shop, the costume chest event popup's Shop tab. The tab enables and disables it:
// while enabled it holds the running costume shop event, shows the hat-coin bar, re-evaluates
// its products and counts the event's time down once a second; without a running shop event it
// logs that and closes its popup. Purchases hand out under the costume chest with the running
// chest event's id; after that event ended they still hand out, with empty details and a
// warning, since the coins were spent.
//
// The presenter keeps the view without owning it and forgets it when it is destroyed; the timer
// stops on disabling, on the view's destruction and with the presenter.
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "bootstrap/commons/tick/TimerHandle.h"
#include "runtime/Event.h"
#include "store/shop/ShopPresenter.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Commons::Tick {
class ITimerService;
}
namespace Brask::Tezra::Events {
class IEventController;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::GameServer::Common::Models::Events {
class Event;
}
namespace Brask::Tezra::Social {
class IInfoPopupLauncher;
}
namespace Brask::Tezra::UI::Components {
class TimeLabelTextProvider;
}

namespace Brask::Tezra::CostumeChest {

class ICostumeChestShopView;

struct CostumeChestShopPresenterArgs {
    // View, Items, ... of the shop; View must be the hat-coin shop's view.
    Shop::ShopPresenterArgs Shop;
    std::shared_ptr<ICostumeChestShopView> View;
    std::shared_ptr<Social::IInfoPopupLauncher> InfoPopupLauncher;
    std::shared_ptr<Commons::Tick::ITimerService> TimerService;
    std::shared_ptr<Events::IEventController> EventController;
    std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
    // A new adapter over the process's localisation when null.
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
};

class CostumeChestShopPresenter final : public Shop::ShopPresenter {
public:
    static constexpr const char* TimeLeftKey = "Daily-Quests-Popup-Time-Left";
    static constexpr const char* NoEventMessage = "Shop was created without any events running. Closing the popup.";

    // ArgumentNullException for a missing view, timer service, event controller or server time.
    explicit CostumeChestShopPresenter(CostumeChestShopPresenterArgs args);
    ~CostumeChestShopPresenter() override;

    // CostumeChest (61).
    Rewards::RewardModels::RewardSource ShopRewardSource() const override;
    // Shows the view and creates the products; the analytics and the bar wait for enabling.
    Runtime::Task<void> Show() override;
    // The pages, then the empty-shop text when every product is hidden.
    void RecreatePages() override;
    // The first running costume chest event's id; empty details and a warning without one.
    Rewards::RewardSourceInfoPtr GetShopRewardSourceInfo() override;

    // The Shop tab became active / inactive.
    void OnViewEnabled();
    void OnViewDisabled();

    // Asks every product for its state in turn, then recreates the pages once when any changed.
    Runtime::Task<void> UpdateProductsState();
    // The time left of the held event; an ended event leaves the label as it is.
    void UpdateTimerText();

private:
    Runtime::Task<void> OnInfoButtonClicked();
    void OnDestroyed();
    void StopTimer();

    std::shared_ptr<ICostumeChestShopView> m_view;
    std::shared_ptr<Social::IInfoPopupLauncher> m_infoPopupLauncher;
    std::shared_ptr<Commons::Tick::ITimerService> m_timerService;
    std::shared_ptr<Events::IEventController> m_eventController;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::unique_ptr<UI::Components::TimeLabelTextProvider> m_timeLabelTextProvider;
    std::string m_timeLeftText;
    std::shared_ptr<const GameServer::Common::Models::Events::Event> m_runningShopEvent;
    std::optional<Commons::Tick::TimerHandle> m_timer;
    Runtime::Connection m_destroyedConnection;
    std::shared_ptr<bool> m_presenterAlive;
};

}  // namespace Brask::Tezra::CostumeChest

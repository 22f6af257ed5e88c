#pragma once
// The costume chest event screen's logic: the countdown to the event's end, the buy, buy-many and
// free-pull buttons with their badges, the featured-set title, the tabs' analytics and the close.
// Initialize's task ends when the screen has closed (back button or the event's end: true), or
// when the view went away without closing (Dispose: false), so whoever waits never hangs.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "costumes/costume_chest/event_screen/ICostumeChestEventView.h"
#include "runtime/Event.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/model/events/Event.h"

namespace Brask::Tezra::Events {
class CostumeChestFreePullController;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::GameServer::Common::Models::Events {
class CostumeChestEventConfiguration;
}
namespace Brask::Tezra::Profile {
class IGUIPlayerInfo;
}
namespace Brask::Tezra::Social {
class IInfoPopupLauncher;
}
namespace Brask::Tezra::UI::Components {
class ITimeLabelPresenter;
}

namespace Brask::Tezra::CostumeChest {

class CostumeChestAnalytics;
class CostumeChestEventShopVisibilityHandler;
class IPurchaseController;

// Every member is required except Gacha (the treasure tab then stays empty) and PlayerInfo's
// answer, which may be null while no bar is up.
struct CostumeChestEventPresenterServices {
    std::shared_ptr<UI::Components::ITimeLabelPresenter> TimeLabel;
    std::function<Profile::IGUIPlayerInfo*()> PlayerInfo;
    std::shared_ptr<IPurchaseController> Purchases;
    std::shared_ptr<Social::IInfoPopupLauncher> InfoPopup;
    std::shared_ptr<Player::IWallet> Wallet;
    std::shared_ptr<CostumeChestEventShopVisibilityHandler> ShopVisibility;
    std::shared_ptr<Gacha::UI::IGachaShopController> Gacha;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
    std::shared_ptr<Events::CostumeChestFreePullController> FreePulls;
    std::shared_ptr<CostumeChestAnalytics> Analytics;
};

class CostumeChestEventPresenter final : public std::enable_shared_from_this<CostumeChestEventPresenter> {
public:
    using LiveEvent = GameServer::Common::Models::Events::Event;
    using Configuration = GameServer::Common::Models::Events::CostumeChestEventConfiguration;

    static constexpr const char* SET_NAME_PREFIX = "SetName-";

    // Subscribes to the view's events; ArgumentNullException naming a missing service. The view
    // must outlive the presenter or call Dispose first (it does when it is destroyed).
    static std::shared_ptr<CostumeChestEventPresenter> Create(ICostumeChestEventView& view,
                                                              CostumeChestEventPresenterServices services);
    ~CostumeChestEventPresenter();

    // ArgumentException when the event is not a costume chest event with a configuration.
    Runtime::Task<bool> Initialize(bool hasShownOnStartup, std::shared_ptr<const LiveEvent> event);
    Runtime::Task<void> OnBuyButtonClick();
    Runtime::Task<void> OnBuyPremiumButtonClick();
    Runtime::Task<void> OnCloseButtonClick();
    Runtime::Task<void> OnInfoButtonClick();
    // Run without being awaited.
    void OnFreePullButtonClicked();
    void OnEventExpired();
    void UpdateLabels(int32_t page);
    // ArgumentOutOfRangeException for a tab outside the three.
    void OnActiveTabChanged();
    // Popup closed and feature exited, countdown and Shop-tab timer stopped, the view let go; ends
    // Initialize's task (false) when the screen did not close first. Once only.
    void Dispose();

    // The free pull that is running, none otherwise (tests wait on it).
    const std::optional<Runtime::Task<void>>& FreePull() const { return m_freePull; }

private:
    CostumeChestEventPresenter(ICostumeChestEventView& view, CostumeChestEventPresenterServices services);
    void Subscribe();
    void UpdateBuyBadges();
    void SetGemBarShown(bool shown);
    Runtime::Task<void> Buy(int32_t price, int32_t count);
    Runtime::Task<void> FreePullAsync();
    void Complete(bool closed);

    ICostumeChestEventView* m_view;
    CostumeChestEventPresenterServices m_services;
    std::shared_ptr<const LiveEvent> m_event;
    std::shared_ptr<Configuration> m_configuration;
    std::optional<Runtime::TaskCompletionSource<bool>> m_completion;
    std::optional<Runtime::Task<void>> m_freePull;
    Runtime::Connection m_tabChanged;
    Runtime::Connection m_pageChanged;
    Runtime::Connection m_freeClicked;
    bool m_disposed = false;
};

}  // namespace Brask::Tezra::CostumeChest

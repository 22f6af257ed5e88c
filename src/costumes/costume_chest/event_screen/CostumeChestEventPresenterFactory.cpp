/*
 * Assembles the costume chest event screen and can run it until it closes. Create checks the event
 * and gathers the located services before it makes the view, then builds the presenter's parts
 * around that view under a catch that removes it again. Open calls Create, waits for the
 * presenter's Initialize and passes its result on. The makers for the shop tab and the info popup
 * can be supplied from outside.
 */
#include "costumes/costume_chest/event_screen/CostumeChestEventPresenterFactory.h"

#include <string>
#include <utility>

#include "analytics/context/IAnalyticsContextService.h"
#include "analytics/core/FeatureType.h"
#include "analytics/core/PopupAnalytics.h"
#include "bootstrap/commons/tick/ITimerService.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "costumes/costume_chest/CostumeChestAnalytics.h"
#include "costumes/costume_chest/PurchaseControllerFactory.h"
#include "costumes/costume_chest/event_screen/CostumeChestEventPresenter.h"
#include "costumes/costume_chest/event_screen/CostumeChestEventView.h"
#include "costumes/costume_chest/event_screen/CostumeChestShopTab.h"
#include "costumes/costume_chest/info_popup/CostumeChestInfoPopupLauncherFactory.h"
#include "costumes/ports/events/CostumeChestFreePullController.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "flock/ports/social/InfoPopups.h"
#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"
#include "rewards/ports/events/EventServices.h"
#include "rewards/screens/gacha/GachaShopController.h"
#include "runtime/Exception.h"
#include "server/model/events/CostumeEventConfigurations.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/IPopupView.h"
#include "ui/core/IUICore.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Tezra::CostumeChest {

namespace {

// Turns an empty locator entry into an exception that names it: a missing server time gives "The
// costume chest screen needs the server time, which the service locator does not hold".
template <class T>
std::shared_ptr<T> CostumeChestEventScreenService(const char* name) {
    std::shared_ptr<T> service = ::ServiceLocator<T>::Service();
    if (!service) {
        throw Runtime::InvalidOperationException(std::string("The costume chest screen needs the ") + name +
                                                 ", which the service locator does not hold");
    }
    return service;
}

}  // namespace

// The core is required, as the PlayerInfo function made in Create dereferences it. Empty makers
// are replaced by defaults, so Create need not test whether they are set.
CostumeChestEventPresenterFactory::CostumeChestEventPresenterFactory(std::shared_ptr<UI::IUICore> uiCore,
                                                                     CostumeChestShopTabFactory shopFactory,
                                                                     InfoPopupLauncherFactory infoPopups)
    : m_uiCore(std::move(uiCore)),
      m_popupStack(std::make_shared<UI::LazyPopupStackAdapter>()),
      m_shopFactory(std::move(shopFactory)),
      m_infoPopups(std::move(infoPopups)) {
    if (!m_uiCore) throw Runtime::ArgumentNullException("uiCore");
    if (!m_shopFactory) m_shopFactory = &CostumeChestShopTab::Create;
    if (!m_infoPopups) {
        // The launcher factory is made once and lives in the capture, so each call and each copy
        // of the function share it.
        m_infoPopups = [launchers = std::make_shared<CostumeChestInfoPopupLauncherFactory>()] {
            return launchers->Create();
        };
    }
}

// Makes the same event check as Initialize, because the purchase controller needs the
// configuration here already and a wrong event is refused before a popup exists.
std::shared_ptr<CostumeChestEventPresenter> CostumeChestEventPresenterFactory::Create(
    std::shared_ptr<const GameServer::Common::Models::Events::Event> event) {
    using GameServer::Common::Models::Events::CostumeChestEventConfiguration;
    std::shared_ptr<CostumeChestEventConfiguration> configuration;
    if (!event || !event->Is<CostumeChestEventConfiguration>() || !event->TryGetConfiguration(*event, configuration) ||
        !configuration)
        throw Runtime::ArgumentException("The costume chest screen needs a costume chest event", "event");

    // These lookups come before the view is made, so a missing service throws with no popup to
    // take down.
    auto serverTime = CostumeChestEventScreenService<Commons::ServerTime::IServerTime>("server time");
    auto timers = CostumeChestEventScreenService<Commons::Tick::ITimerService>("timer service");
    auto eventController = CostumeChestEventScreenService<Events::IEventController>("event controller");
    auto freePulls = CostumeChestEventScreenService<Events::CostumeChestFreePullController>("free-pull controller");
    auto player = CostumeChestEventScreenService<Player::PlayerController>("player controller");
    auto gacha = CostumeChestEventScreenService<Gacha::UI::IGachaShopController>("gacha shop controller");
    auto logger = CostumeChestEventScreenService<Analytics::IAnalyticsLogger>("analytics logger");
    auto playerState = CostumeChestEventScreenService<Analytics::IPlayerStateAnalytics>("player-state analytics");
    auto session = CostumeChestEventScreenService<Analytics::ISessionAnalytics>("session analytics");
    auto contexts = CostumeChestEventScreenService<Analytics::IAnalyticsContextService>("analytics context service");
    auto featureAccess =
        CostumeChestEventScreenService<Analytics::IFeatureAccessTrackingService>("feature-access tracking service");
    auto eventManager = CostumeChestEventScreenService<GameStates::IEventManager>("event manager");
    std::shared_ptr<Player::IWallet> wallet = player->GetWallet();
    // The wallet comes from the player controller and not from the locator, so the lookups above
    // do not cover it.
    if (!wallet) throw Runtime::InvalidOperationException("The costume chest screen needs the player's wallet");

    CostumeChestEventView* view = m_popupStack->CreateAndInit<CostumeChestEventView>();
    if (view == nullptr) throw Runtime::InvalidOperationException("The costume chest screen could not be made");
    // From here a view exists that no presenter looks after yet, so a failure up to the return
    // must pass through the catch, which destroys its game object.
    try {
        UI::ITimeLabelView* timeLabelView = view->GetTimeLabelView();
        if (timeLabelView == nullptr)
            throw Runtime::InvalidOperationException("The costume chest screen has no time label");
        CostumeChestEventPresenterServices services;
        services.TimeLabel = UI::Components::TimeLabelPresenterFactory(
                                 serverTime, std::make_shared<Frameworks::Localization::LocalizationAdapter>())
                                 .Create(*timeLabelView);
        // Works on the view it is given; the presenter starts it in Initialize and stops it in
        // Dispose, before letting go of the view.
        services.ShopVisibility =
            std::make_shared<CostumeChestEventShopVisibilityHandler>(timers, *view, eventController, m_shopFactory);
        services.InfoPopup = m_infoPopups();
        if (!services.InfoPopup) throw Runtime::InvalidOperationException("The info popup launcher made nothing");
        services.Purchases = PurchaseControllerFactory().Create(configuration);
        // Analytics gets the first running costume chest event, and the event passed in when none
        // is running: with A and B running and B opened, it is given A.
        std::vector<Events::LiveEventPtr> chests = eventController->GetRunningEvents<CostumeChestEventConfiguration>();
        services.Analytics = std::make_shared<CostumeChestAnalytics>(
            std::make_shared<Analytics::PopupAnalytics>(logger, playerState, session), freePulls,
            chests.empty() ? event : chests.front(), contexts, featureAccess, eventManager);
        services.FreePulls = freePulls;
        // Captures the core and not this factory, so the presenter may outlive the factory. The
        // core is asked at each call, so a bar that appears later is still found.
        services.PlayerInfo = [core = m_uiCore] { return core->PlayerInfo(); };
        services.Wallet = std::move(wallet);
        services.Gacha = std::move(gacha);
        services.Localization = std::make_shared<Frameworks::Localization::LocalizationAdapter>();
        return CostumeChestEventPresenter::Create(*view, std::move(services));
    } catch (...) {
        Engine::Object::Destroy(view->GameObject());
        throw;
    }
}

// The coroutine frame holds the presenter until the screen has closed, which matters because the
// view's event handlers hold it weakly. Errors from Create and Initialize reach the caller through
// the returned task.
Runtime::Task<bool> CostumeChestEventPresenterFactory::Open(
    std::shared_ptr<const GameServer::Common::Models::Events::Event> event, bool hasShownOnStartup) {
    // Copies the event, as Initialize still needs it; the move waits for the last use.
    std::shared_ptr<CostumeChestEventPresenter> presenter = Create(event);
    co_return co_await presenter->Initialize(hasShownOnStartup, std::move(event));
}

}  // namespace Brask::Tezra::CostumeChest

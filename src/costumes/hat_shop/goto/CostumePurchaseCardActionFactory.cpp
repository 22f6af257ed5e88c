/*
 * Picks one destination out of a set of hat locations and wraps it in a handler together with an
 * availability. The constructors refuse null services, so GetAction passes them on without testing
 * them again. GetAction only reads the factory's members and builds a new action and handler on
 * each call; no destination is opened while choosing. The small adapter at the top lets the hat
 * provider stand behind the interface that the adventure action is given.
 */
#include "costumes/hat_shop/goto/CostumePurchaseCardActionFactory.h"

#include <utility>

#include "costumes/hat_shop/AdventureHatEventProvider.h"
#include "costumes/hat_shop/goto/GoToActions.h"
#include "costumes/hat_shop/goto/GoToHandler.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::GoTo {

using HatShop::CostumePurchase::CostumeLocationType;
using HatShop::CostumePurchase::HasLocation;

AdventureHatEventLookup::AdventureHatEventLookup(
    std::shared_ptr<HatShop::CostumePurchase::AdventureHatEventProvider> provider)
    : m_provider(std::move(provider)) {
    // Tests the member, because the parameter has already been moved from and is null by now in
    // any case.
    if (!m_provider) throw Runtime::ArgumentNullException("adventureHatEventProvider");
}

// Forwards both arguments unchanged; the result and whatever is written to `event` come from the
// provider.
bool AdventureHatEventLookup::TryGetAvailableEvent(const Costumes::CostumePartId& partId, Events::LiveEventPtr& event) {
    return m_provider->TryGetAvailableEvent(partId, event);
}

CostumePurchaseCardActionFactory::CostumePurchaseCardActionFactory(
    std::shared_ptr<Events::IEventController> eventController, std::shared_ptr<GameStates::IEventManager> eventManager,
    std::shared_ptr<Competitive::IDailyScoreChallengeLauncher> dailyScoreLauncher, std::shared_ptr<UI::IUICore> uiCore,
    std::shared_ptr<Events::IEventShopViewLauncher> eventShopLauncher,
    FeatureAvailability::FeatureAvailabilityFactory availabilityFactory,
    std::shared_ptr<Actions::IAdventureHatEvents> adventures,
    std::shared_ptr<StartScreen::IActionHandleEventFactory> actionFactory,
    std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_eventController(std::move(eventController)),
      m_eventManager(std::move(eventManager)),
      m_dailyScoreLauncher(std::move(dailyScoreLauncher)),
      m_uiCore(std::move(uiCore)),
      m_eventShopLauncher(std::move(eventShopLauncher)),
      m_availabilityFactory(std::move(availabilityFactory)),
      m_adventures(std::move(adventures)),
      m_actionFactory(std::move(actionFactory)),
      m_logger(std::move(logger)) {
    // These checks read the members, since the moves above emptied the parameters. The
    // availability factory is held by value, so it is not among them.
    if (!m_eventController) throw Runtime::ArgumentNullException("eventController");
    if (!m_eventManager) throw Runtime::ArgumentNullException("eventManager");
    if (!m_dailyScoreLauncher) throw Runtime::ArgumentNullException("dailyScoreChallengeLauncher");
    if (!m_uiCore) throw Runtime::ArgumentNullException("uiCore");
    if (!m_eventShopLauncher) throw Runtime::ArgumentNullException("eventShopViewLauncher");
    if (!m_adventures) throw Runtime::ArgumentNullException("adventureHatEventProvider");
    if (!m_actionFactory) throw Runtime::ArgumentNullException("actionHandleEventFactory");
    if (!m_logger) throw Runtime::ArgumentNullException("debugLogger");
}

// Only the flags decide; availability is not consulted, so a closed place is not passed over for a
// later one. For example, EventShop together with Gacha gives the event shop action with the event
// shop's availability, and the gacha test is never reached.
std::shared_ptr<IGoToHandler> CostumePurchaseCardActionFactory::GetAction(CostumeLocationType locations,
                                                                          const Costumes::CostumePartId& partId) const {
    if (HasLocation(locations, CostumeLocationType::ArenaShop))
        return std::make_shared<GoToHandler>(std::make_shared<Actions::GoToArena>(m_uiCore, true, false),
                                             m_availabilityFactory.CreateArenaShop());
    if (HasLocation(locations, CostumeLocationType::EventShop))
        return std::make_shared<GoToHandler>(
            std::make_shared<Actions::GoToEventShop>(m_eventController, m_eventShopLauncher),
            m_availabilityFactory.CreateEventShop());
    if (HasLocation(locations, CostumeLocationType::AqbCostume))
        return std::make_shared<GoToHandler>(std::make_shared<Actions::GoToAqbPopup>(m_dailyScoreLauncher),
                                             m_availabilityFactory.CreateAqbShop());

    // The remaining places differ only in their action, so the chain fills this one variable and a
    // single return adds the availability they share. Each branch assigns it, the final else
    // included, so the handler never gets an empty pointer.
    std::shared_ptr<Actions::IGoToAction> action;
    if (HasLocation(locations, CostumeLocationType::SagaCostume)) {
        action = std::make_shared<Actions::GoToSagaMap>(m_eventManager, m_uiCore);
    } else if (HasLocation(locations, CostumeLocationType::TofCostume)) {
        action = std::make_shared<Actions::GoToToFPopupFromCostumeBrowser>(m_eventManager);
    } else if (HasLocation(locations, CostumeLocationType::Gacha)) {
        action = std::make_shared<Actions::GoToGachaPopup>(m_eventManager, m_uiCore);
    } else if (HasLocation(locations, CostumeLocationType::Adventure)) {
        // The one action that depends on the hat itself, which is why GetAction takes the part id.
        action = std::make_shared<Actions::GoToAdventurePopup>(m_adventures, partId, m_actionFactory, m_uiCore);
    } else {
        action = std::make_shared<Actions::GoToLogError>(m_logger);
    }
    return std::make_shared<GoToHandler>(std::move(action), m_availabilityFactory.CreateAlwaysAvailable());
}

}  // namespace Brask::Tezra::GoTo

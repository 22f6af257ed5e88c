#pragma once
// Makes a hat card's go-to: the destination for the places the hat can be obtained, paired with
// that destination's availability. The order of the places is this factory's own: arena shop, event
// shop, eagle bootcamp, then (always available) saga map, Tower of Fortune, gacha, hat adventure,
// and a logged error for a hat offered only in the hat shop.
//
// Main thread only.

#include <memory>
#include <tuple>

#include "costumes/hat_shop/CostumeLocationType.h"
#include "costumes/hat_shop/feature_availability/FeatureAvailability.h"
#include "social/mailbox/GoToAdventurePopup.h"
#include "ui/ports/costumes/CostumePartId.h"

namespace Brask::Tezra::UI {
class IUICore;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Events {
class IEventController;
class IEventShopViewLauncher;
}  // namespace Brask::Tezra::Events
namespace Brask::Tezra::Competitive {
class IDailyScoreChallengeLauncher;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::StartScreen {
class IActionHandleEventFactory;
}
namespace Brask::Tezra::HatShop::CostumePurchase {
class AdventureHatEventProvider;
}

namespace Brask::Tezra::GoTo {

class IGoToHandler;

// The hat adventures of the costumes' provider as the adventure go-to asks them.
class AdventureHatEventLookup final : public Actions::IAdventureHatEvents {
public:
    // ArgumentNullException for a null provider.
    explicit AdventureHatEventLookup(std::shared_ptr<HatShop::CostumePurchase::AdventureHatEventProvider> provider);
    bool TryGetAvailableEvent(const Costumes::CostumePartId& partId, Events::LiveEventPtr& event) override;

private:
    std::shared_ptr<HatShop::CostumePurchase::AdventureHatEventProvider> m_provider;
};

class CostumePurchaseCardActionFactory {
public:
    // `adventures`: the costumes' adventure provider, through an AdventureHatEventLookup.
    // ArgumentNullException for a null service.
    CostumePurchaseCardActionFactory(std::shared_ptr<Events::IEventController> eventController,
                                     std::shared_ptr<GameStates::IEventManager> eventManager,
                                     std::shared_ptr<Competitive::IDailyScoreChallengeLauncher> dailyScoreLauncher,
                                     std::shared_ptr<UI::IUICore> uiCore,
                                     std::shared_ptr<Events::IEventShopViewLauncher> eventShopLauncher,
                                     FeatureAvailability::FeatureAvailabilityFactory availabilityFactory,
                                     std::shared_ptr<Actions::IAdventureHatEvents> adventures,
                                     std::shared_ptr<StartScreen::IActionHandleEventFactory> actionFactory,
                                     std::shared_ptr<Commons::Logging::IDebugLogger> logger);

    // A new handler for the first place present, in the factory's order.
    std::shared_ptr<IGoToHandler> GetAction(HatShop::CostumePurchase::CostumeLocationType locations,
                                            const Costumes::CostumePartId& partId) const;

private:
    std::shared_ptr<Events::IEventController> m_eventController;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::shared_ptr<Competitive::IDailyScoreChallengeLauncher> m_dailyScoreLauncher;
    std::shared_ptr<UI::IUICore> m_uiCore;
    std::shared_ptr<Events::IEventShopViewLauncher> m_eventShopLauncher;
    FeatureAvailability::FeatureAvailabilityFactory m_availabilityFactory;
    std::shared_ptr<Actions::IAdventureHatEvents> m_adventures;
    std::shared_ptr<StartScreen::IActionHandleEventFactory> m_actionFactory;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
};

}  // namespace Brask::Tezra::GoTo

/*
 * Publishes seven shared services through static per-type slots and withdraws them again on
 * destruction. The constructor only takes shared ownership, so nothing can be looked up until
 * Start runs. The destructor then compares each slot with the pointer held here and empties only
 * those that still match.
 */
#include "events/tower_climb/PowerGrindServiceLocations.h"

#include "commons/system/ServiceLocator.h"
#include "costumes/ports/events/PowerGrindLaunch.h"
#include "events/content/power_grind/PowerGrindRunGlue.h"
#include "events/tower_climb/progression/PowerGrindRewardMultiplier.h"
#include "events/tower_climb/states/PowerGrindEventBirdStateProvider.h"
#include "game/ports/events/RuleBreakingEventQueries.h"

namespace Brask::Tezra::PowerGrind {

namespace {

// T is deduced from the member's pointer type, so each member has to keep the exact interface type
// that Start registers it under, or the wrong slot is compared.
template <class T>
void PowerGrindServiceLocationsClear(const std::shared_ptr<T>& service) {
    // A slot that now holds another instance is left alone, so tearing down an old container
    // cannot remove what a newer one registered. A null member is skipped.
    if (service && ::ServiceLocator<T>::Service() == service) ::ServiceLocator<T>::SetService(nullptr);
}

}  // namespace

PowerGrindServiceLocations::PowerGrindServiceLocations(
    std::shared_ptr<Events::IRunningRuleBreakingEvents> runningRuleBreakingEvents,
    std::shared_ptr<PowerGrindNotificationBadgeStateController> badgeStateController,
    std::shared_ptr<PowerGrindRewardMultiplier> rewardMultiplier,
    std::shared_ptr<IPowerGrindRunGlueFactory> runGlueFactory, std::shared_ptr<IPowerGrindPopupFactory> screenFactory,
    std::shared_ptr<IPowerGrindRunResultScreenFactory> resultScreenFactory,
    std::shared_ptr<IPowerGrindEventStartScreenLauncher> screenLauncher)
    : m_runningRuleBreakingEvents(std::move(runningRuleBreakingEvents)),
      m_badgeStateController(std::move(badgeStateController)),
      m_rewardMultiplier(std::move(rewardMultiplier)),
      m_runGlueFactory(std::move(runGlueFactory)),
      m_screenFactory(std::move(screenFactory)),
      m_resultScreenFactory(std::move(resultScreenFactory)),
      m_screenLauncher(std::move(screenLauncher)) {}

// The members are released only after this body ends, so every pointer compared here still refers
// to a live object.
PowerGrindServiceLocations::~PowerGrindServiceLocations() {
    PowerGrindServiceLocationsClear(m_runningRuleBreakingEvents);
    PowerGrindServiceLocationsClear(m_badgeStateController);
    PowerGrindServiceLocationsClear(m_rewardMultiplier);
    PowerGrindServiceLocationsClear(m_runGlueFactory);
    PowerGrindServiceLocationsClear(m_screenFactory);
    PowerGrindServiceLocationsClear(m_resultScreenFactory);
    PowerGrindServiceLocationsClear(m_screenLauncher);
}

// Replaces whatever each slot held, and a null member empties its slot. The popup and result
// screen factories need separate entries even when one object implements both.
void PowerGrindServiceLocations::Start() {
    ::ServiceLocator<Events::IRunningRuleBreakingEvents>::SetService(m_runningRuleBreakingEvents);
    ::ServiceLocator<PowerGrindNotificationBadgeStateController>::SetService(m_badgeStateController);
    ::ServiceLocator<PowerGrindRewardMultiplier>::SetService(m_rewardMultiplier);
    ::ServiceLocator<IPowerGrindRunGlueFactory>::SetService(m_runGlueFactory);
    ::ServiceLocator<IPowerGrindPopupFactory>::SetService(m_screenFactory);
    ::ServiceLocator<IPowerGrindRunResultScreenFactory>::SetService(m_resultScreenFactory);
    ::ServiceLocator<IPowerGrindEventStartScreenLauncher>::SetService(m_screenLauncher);
}

}  // namespace Brask::Tezra::PowerGrind

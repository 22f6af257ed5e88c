#pragma once
// Puts the tower climb's session services into the service lookup while the container lives: the
// running rule-breaking events (for the run's bird lists and effects), the badge state controller,
// the reward multiplier (for the play badge's evaluators), the run glue's factory (for the floor
// runs' descriptions), the event screen's factory (for the go-to and the end of a floor run) and
// its start-screen launcher (for the go-to). Each entry it set is cleared again when the container
// goes, unless something else replaced it meanwhile.
//
// Main thread only.

#include <memory>
#include <tuple>

#include "runtime/di/EntryPoints.h"

namespace Brask::Tezra::Events {
class IRunningRuleBreakingEvents;
}

namespace Brask::Tezra::PowerGrind {

class IPowerGrindRunGlueFactory;
class IPowerGrindRunResultScreenFactory;
class IPowerGrindPopupFactory;
class IPowerGrindEventStartScreenLauncher;
class PowerGrindNotificationBadgeStateController;
class PowerGrindRewardMultiplier;

class PowerGrindServiceLocations final : public Runtime::DI::IStartable {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<Events::IRunningRuleBreakingEvents>,
                   std::shared_ptr<PowerGrindNotificationBadgeStateController>,
                   std::shared_ptr<PowerGrindRewardMultiplier>, std::shared_ptr<IPowerGrindRunGlueFactory>,
                   std::shared_ptr<IPowerGrindPopupFactory>, std::shared_ptr<IPowerGrindRunResultScreenFactory>,
                   std::shared_ptr<IPowerGrindEventStartScreenLauncher>>;

    PowerGrindServiceLocations(std::shared_ptr<Events::IRunningRuleBreakingEvents> runningRuleBreakingEvents,
                               std::shared_ptr<PowerGrindNotificationBadgeStateController> badgeStateController,
                               std::shared_ptr<PowerGrindRewardMultiplier> rewardMultiplier,
                               std::shared_ptr<IPowerGrindRunGlueFactory> runGlueFactory,
                               std::shared_ptr<IPowerGrindPopupFactory> screenFactory,
                               std::shared_ptr<IPowerGrindRunResultScreenFactory> resultScreenFactory,
                               std::shared_ptr<IPowerGrindEventStartScreenLauncher> screenLauncher);
    ~PowerGrindServiceLocations() override;

    void Start() override;

private:
    std::shared_ptr<Events::IRunningRuleBreakingEvents> m_runningRuleBreakingEvents;
    std::shared_ptr<PowerGrindNotificationBadgeStateController> m_badgeStateController;
    std::shared_ptr<PowerGrindRewardMultiplier> m_rewardMultiplier;
    std::shared_ptr<IPowerGrindRunGlueFactory> m_runGlueFactory;
    std::shared_ptr<IPowerGrindPopupFactory> m_screenFactory;
    std::shared_ptr<IPowerGrindRunResultScreenFactory> m_resultScreenFactory;
    std::shared_ptr<IPowerGrindEventStartScreenLauncher> m_screenLauncher;
};

}  // namespace Brask::Tezra::PowerGrind

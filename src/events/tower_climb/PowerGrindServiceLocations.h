#pragma once
// Puts the tower climb's session services into the service lookup while the container lives: the
// running rule-breaking events (for the run's bird lists and effects), the badge state controller,
// the reward multiplier (for the play badge's evaluators) and the run glue's factory (for the floor
// runs' descriptions). Each entry it set is cleared again
// when the container goes, unless something else replaced it meanwhile.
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
class PowerGrindNotificationBadgeStateController;
class PowerGrindRewardMultiplier;

class PowerGrindServiceLocations final : public Runtime::DI::IStartable {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<Events::IRunningRuleBreakingEvents>,
                   std::shared_ptr<PowerGrindNotificationBadgeStateController>,
                   std::shared_ptr<PowerGrindRewardMultiplier>, std::shared_ptr<IPowerGrindRunGlueFactory>>;

    PowerGrindServiceLocations(std::shared_ptr<Events::IRunningRuleBreakingEvents> runningRuleBreakingEvents,
                               std::shared_ptr<PowerGrindNotificationBadgeStateController> badgeStateController,
                               std::shared_ptr<PowerGrindRewardMultiplier> rewardMultiplier,
                               std::shared_ptr<IPowerGrindRunGlueFactory> runGlueFactory);
    ~PowerGrindServiceLocations() override;

    void Start() override;

private:
    std::shared_ptr<Events::IRunningRuleBreakingEvents> m_runningRuleBreakingEvents;
    std::shared_ptr<PowerGrindNotificationBadgeStateController> m_badgeStateController;
    std::shared_ptr<PowerGrindRewardMultiplier> m_rewardMultiplier;
    std::shared_ptr<IPowerGrindRunGlueFactory> m_runGlueFactory;
};

}  // namespace Brask::Tezra::PowerGrind

#pragma once
// What the run's bird lists read of the live events core: the running rule-breaking
// events and the bird chosen for a running power grind. Declared here in the owner's namespace; the
// owner implements it and registers it in the service lookup.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/model/events/EventConfigurations.h"

namespace Brask::Tezra::Events {

class IRunningRuleBreakingEvents {
public:
    virtual ~IRunningRuleBreakingEvents() = default;
    // The running events of type RuleBreakingEvent, in the controller's order; an entry is null when
    // its configuration is missing.
    virtual std::vector<std::shared_ptr<const GameServer::Common::Models::Events::RuleBreakingEventConfiguration>>
    RunningRuleBreakingEvents() = 0;
    // The selected bird of the running power-grind event of the id; none when no such event runs.
    virtual std::optional<std::string> FindPowerGrindSelectedBird(const std::string& eventId) = 0;
};

}  // namespace Brask::Tezra::Events

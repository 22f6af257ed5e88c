#pragma once
// The running rule-breaking events and the bird chosen for a running tower climb, read from the event
// controller at every call, for the run's bird lists and effects (registered in the service lookup).
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ports/events/RuleBreakingEventQueries.h"

namespace Brask::Tezra::Events {
class EventController;
}

namespace Brask::Tezra::PowerGrind {

class PowerGrindRunningRuleBreakingEvents final : public Events::IRunningRuleBreakingEvents {
public:
    // ArgumentNullException without a controller.
    explicit PowerGrindRunningRuleBreakingEvents(std::shared_ptr<Events::EventController> eventController);

    // A configuration that cannot be read is logged and given as null.
    std::vector<std::shared_ptr<const GameServer::Common::Models::Events::RuleBreakingEventConfiguration>>
    RunningRuleBreakingEvents() override;
    // The event id in its standard hyphenated lower-case text, compared exactly.
    std::optional<std::string> FindPowerGrindSelectedBird(const std::string& eventId) override;

private:
    std::shared_ptr<Events::EventController> m_eventController;
};

// What a rule-breaking configuration says of the tower climb it belongs to.
struct PowerGrindRuleBreakingData final {
    // The text under "EventId"; empty when there is none.
    static std::string GetEventId(const GameServer::Common::Models::Events::RuleBreakingEventConfiguration& config);
    // The member names of the object under "ShootableFactory", in order.
    static std::vector<std::string> GetRuleBrokenBirdIds(
        const GameServer::Common::Models::Events::RuleBreakingEventConfiguration& config);
};

}  // namespace Brask::Tezra::PowerGrind

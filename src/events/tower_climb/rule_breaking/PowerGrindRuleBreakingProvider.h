#pragma once
// The rule-broken birds of one tower-climb event: those of the first running rule-breaking event
// whose configuration names the climb's id (in its standard hyphenated lower-case text, compared
// exactly). Worked out once, when the provider is made; an event that starts or ends later is seen
// by the next provider.
//
// Main thread only.

#include <string>
#include <vector>

#include "runtime/Guid.h"

namespace Brask::Tezra::Events {
class IRunningRuleBreakingEvents;
}

namespace Brask::Tezra::PowerGrind {

class PowerGrindRuleBreakingProvider {
public:
    // No events: no bird is rule-broken.
    PowerGrindRuleBreakingProvider(const Runtime::Guid& eventId, Events::IRunningRuleBreakingEvents* events);
    virtual ~PowerGrindRuleBreakingProvider() = default;

    // Compared exactly.
    bool RuleBreakingIsActive(const std::string& birdId) const;
    const std::vector<std::string>& RuleBreakingBirdIds() const { return m_ruleBreakingBirdIds; }

private:
    std::vector<std::string> m_ruleBreakingBirdIds;
};

}  // namespace Brask::Tezra::PowerGrind

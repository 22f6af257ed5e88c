/*
 * Scans the running rule-breaking events once, in the constructor, and answers later queries from
 * the stored bird ids alone.
 */
#include "events/tower_climb/rule_breaking/PowerGrindRuleBreakingProvider.h"

#include <algorithm>

#include "events/tower_climb/rule_breaking/PowerGrindRunningRuleBreakingEvents.h"

namespace Brask::Tezra::PowerGrind {

PowerGrindRuleBreakingProvider::PowerGrindRuleBreakingProvider(const Runtime::Guid& eventId,
                                                               Events::IRunningRuleBreakingEvents* events) {
    if (!events) return;
    const std::string id = eventId.ToString();
    for (const auto& configuration : events->RunningRuleBreakingEvents()) {
        // A null entry stands for a configuration that could not be read; it is passed over so
        // that later events can still match.
        if (!configuration || PowerGrindRuleBreakingData::GetEventId(*configuration) != id) continue;
        m_ruleBreakingBirdIds = PowerGrindRuleBreakingData::GetRuleBrokenBirdIds(*configuration);
        // The first match ends the search even if it names no birds.
        return;
    }
}

bool PowerGrindRuleBreakingProvider::RuleBreakingIsActive(const std::string& birdId) const {
    return std::find(m_ruleBreakingBirdIds.begin(), m_ruleBreakingBirdIds.end(), birdId) != m_ruleBreakingBirdIds.end();
}

}  // namespace Brask::Tezra::PowerGrind

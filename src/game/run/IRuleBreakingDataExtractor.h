#pragma once
// What the run's bird-list overrider asks at run start: the rule-breaking templates that replace the
// shootable templates of the bird list's cards, by card identifier. The player's reward birds and
// the running rule-breaking events each answer through it.
//
// Main thread only.

#include <string>
#include <utility>
#include <vector>

namespace Brask::Tezra::Run {
struct StartRunInfo;
}

namespace Brask::Tezra::Cards {

// Card identifiers and the object templates that replace their launched form, in order.
using RuleBreakingOverrides = std::vector<std::pair<std::string, std::string>>;

class IRuleBreakingDataExtractor {
public:
    virtual ~IRuleBreakingDataExtractor() = default;
    // False (and no overrides) when there is nothing to override.
    virtual bool TryGetRelevantRuleBreakingData(const Run::StartRunInfo& startRunInfo,
                                                RuleBreakingOverrides& overrides) = 0;
};

}  // namespace Brask::Tezra::Cards

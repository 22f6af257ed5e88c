#pragma once
// What the run's bird-list overrider asks at run start: the rule-breaking templates that replace the
// shootable templates of the bird list's cards, by bird id.
//
// Main thread only.

#include <memory>
#include <string>

#include "runtime/OrderedDictionary.h"

namespace Brask::Tezra::Run {

struct StartRunInfo;

class IRuleBreakingDataExtractor {
public:
    virtual ~IRuleBreakingDataExtractor() = default;
    // True when `overrides` (bird id to template path) holds at least one entry.
    virtual bool TryGetRelevantRuleBreakingData(const std::shared_ptr<StartRunInfo>& startRunInfo,
                                                Runtime::OrderedDictionary<std::string, std::string>& overrides) = 0;
};

}  // namespace Brask::Tezra::Run

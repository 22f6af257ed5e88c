#pragma once
// How the season pass measures a quest's progress: the calculator whose target game action
// matches the quest blueprint's (ignoring case) gives the current and the target progress, and
// the pass shows the smaller of the two. Features that count progress of their own implement it.
//
// Main thread only.

#include <cstdint>
#include <string>

namespace Brask::Tezra::SeasonPass {

class IQuestProgressCalculator {
public:
    virtual ~IQuestProgressCalculator() = default;
    virtual int32_t GetCurrentProgress(const std::string& questId) = 0;
    virtual int32_t GetTargetProgress(const std::string& questId) = 0;
    virtual std::string GetTargetGameAction() = 0;
};

}  // namespace Brask::Tezra::SeasonPass

#pragma once
// The season pass's quest progress as the reward model reports to it (chests
// opened, hats collected and upgraded). Owned by the season-pass subsystem,
// which implements it, registers it in the service locator and takes the
// declaration over.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::SeasonPass {

class IQuestActionProcessor {
public:
    virtual ~IQuestActionProcessor() = default;
    // Counts a game action for the quests listening to it.
    virtual Runtime::Task<void> ProcessAsync(std::string actionId, std::string argument, int32_t count,
                                             Runtime::CancellationToken token) = 0;
};

}  // namespace Brask::Tezra::SeasonPass

#pragma once
// The season pass's quest progress as the game reports to it: feathers collected (the player
// data controller), chests opened, hats collected and upgraded (the reward model), spells used
// (the run). Declared here, in the lowest module that reports; the season-pass subsystem
// implements it and registers it in the service locator. Callers that do not await the task
// hand it to Runtime::Forget, so that a fault is logged.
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

#pragma once
// One goal's progress as the pig fight's quest reports it for "map_event_goal_progress": the
// goal's action (the quest's parameter), the amount just counted, the quest's progress after it,
// and the target.

#include <cstdint>
#include <string>

namespace Brask::Tezra::Saga {

struct EventGoalEntryStats {
    std::string ActionName;
    int32_t ProgressMade = 0;
    int32_t CurrentProgress = 0;
    int32_t ProgressNeeded = 0;
};

}  // namespace Brask::Tezra::Saga

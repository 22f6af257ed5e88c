#pragma once
// What live-event validation reads of the arena seasons: the window of the
// season running now. The competitive modes implement it.

#include <optional>

#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Competitive {

struct ArenaSeasonWindow {
    Runtime::DateTime StartTime;
    Runtime::DateTime EndTime;
};

class IArenaSeasonRepository {
public:
    virtual ~IArenaSeasonRepository() = default;
    // None when no season runs. Completes on a pool thread or inline.
    virtual Runtime::Task<std::optional<ArenaSeasonWindow>> GetCurrentAsync() = 0;
};

}  // namespace Brask::Tezra::Competitive

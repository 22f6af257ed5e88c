#pragma once
// The default order of a set of arena leagues.

#include <vector>

#include "server/ports/competitive/ArenaLeague.h"

namespace Brask::Tezra::Competitive::Arena {

struct ArenaLeagueSorting {
    // The leagues by name, then rank, ascending; equal ones keep their order.
    // The input is left as it is.
    static std::vector<ArenaLeague> DefaultOrder(const std::vector<ArenaLeague>& leagues);
};

}  // namespace Brask::Tezra::Competitive::Arena

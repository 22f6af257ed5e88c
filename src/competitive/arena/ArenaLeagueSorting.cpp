/*
 * Sorts a copy of the leagues by a two-key comparison.
 */
#include "competitive/arena/ArenaLeagueSorting.h"

#include <algorithm>

namespace Brask::Tezra::Competitive::Arena {

std::vector<ArenaLeague> ArenaLeagueSorting::DefaultOrder(const std::vector<ArenaLeague>& leagues) {
    std::vector<ArenaLeague> ordered = leagues;
    std::stable_sort(ordered.begin(), ordered.end(), [](const ArenaLeague& a, const ArenaLeague& b) {
        // Names compare by their numeric value, not their spelling; rank decides only between
        // leagues with equal names.
        if (a.Name != b.Name) return static_cast<int>(a.Name) < static_cast<int>(b.Name);
        return a.Rank < b.Rank;
    });
    return ordered;
}

}  // namespace Brask::Tezra::Competitive::Arena

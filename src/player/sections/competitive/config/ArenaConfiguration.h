#pragma once
// A section of the master configuration (key "ArenaConfiguration"). Its members and built-in defaults belong
// to its feature and are added there; until then the section reads as an empty record and
// ignores every key of the document.

#include <cstdint>
#include <vector>

namespace Brask::Tezra::Competitive {

struct ArenaConfiguration {
    // Gem price of restarting a match by the restarts already used in it.
    std::vector<int32_t> RestartMatchCostSequence;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("RestartMatchCostSequence", s.RestartMatchCostSequence);
    }
};

}  // namespace Brask::Tezra::Competitive

#pragma once
// A section of the master configuration (key "SagaWinningStreakConfiguration"). Its members and built-in defaults
// belong to its feature and are added there; until then the section reads only the members listed and ignores
// every other key of the document.

#include <cstdint>

namespace Brask::Tezra::Saga {

struct SagaWinningStreakConfiguration {
    // How many pigs the pig-inflater booster inflates.
    int32_t PigsNumToInflate = 1;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("PigsNumToInflate", s.PigsNumToInflate);
    }
};

}  // namespace Brask::Tezra::Saga

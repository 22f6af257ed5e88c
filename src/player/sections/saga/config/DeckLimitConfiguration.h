#pragma once
// A section of the master configuration (key "DeckLimitConfiguration"): the largest number of
// bird cards a run of a level may start with, by the level's total level number written in
// decimal digits. Levels without a key have no limit. Keys it does not declare are ignored.

#include <cstdint>
#include <string>

#include "runtime/OrderedDictionary.h"

namespace Brask::Tezra::Saga {

struct DeckLimitConfiguration {
    Runtime::OrderedDictionary<std::string, int32_t> LevelCards;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("LevelCards", s.LevelCards);
    }
};

}  // namespace Brask::Tezra::Saga

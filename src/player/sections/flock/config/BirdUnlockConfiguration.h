#pragma once
// A section of the master configuration (key "BirdUnlockConfiguration"). Its members and built-in defaults belong
// to its feature and are added there; until then the section reads as an empty record and
// ignores every key of the document.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/OrderedDictionary.h"

namespace Brask::Tezra::Flock {

struct BirdUnlockConfiguration {
    // Read by the player state's bird unlock patch.
    bool UseSpecificBirdUnlocks = false;
    // Bird id by saga level number (decimal text).
    Runtime::OrderedDictionary<std::string, std::string> BirdUnlockLevels;
    // The saga levels whose completion gives a core-bird key.
    std::vector<int32_t> CoreBirdUnlockLevels{1, 7, 17, 25, 39, 49};

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("UseSpecificBirdUnlocks", s.UseSpecificBirdUnlocks);
        v("BirdUnlockLevels", s.BirdUnlockLevels);
        v("CoreBirdUnlockLevels", s.CoreBirdUnlockLevels);
    }
};

}  // namespace Brask::Tezra::Flock

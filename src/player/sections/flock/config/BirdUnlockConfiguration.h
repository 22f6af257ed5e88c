#pragma once
// A section of the master configuration (key "BirdUnlockConfiguration"). Its members and built-in defaults belong
// to its feature and are added there; until then the section reads as an empty record and
// ignores every key of the document.

#include <string>

#include "runtime/OrderedDictionary.h"

namespace Brask::Tezra::Flock {

struct BirdUnlockConfiguration {
    // Read by the player state's bird unlock patch.
    bool UseSpecificBirdUnlocks = false;
    // Bird id by saga level number (decimal text).
    Runtime::OrderedDictionary<std::string, std::string> BirdUnlockLevels;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("UseSpecificBirdUnlocks", s.UseSpecificBirdUnlocks);
        v("BirdUnlockLevels", s.BirdUnlockLevels);
    }
};

}  // namespace Brask::Tezra::Flock

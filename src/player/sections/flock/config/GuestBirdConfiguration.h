#pragma once
// A section of the master configuration (key "GuestBirdConfiguration"). Only the members the
// player state reads are declared so far; the rest of the section's members and their built-in
// defaults belong to its feature and are added there, and unknown keys are ignored.

#include <cstdint>
#include <vector>

namespace Brask::Tezra::Flock {

struct GuestBirdConfiguration {
    // The saga levels that grant a guest bird key.
    std::vector<int32_t> GuestBirdUnlockLevels{67, 86, 107, 122};

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("GuestBirdUnlockLevels", s.GuestBirdUnlockLevels);
    }
};

}  // namespace Brask::Tezra::Flock

#pragma once
// A section of the master configuration (key "GuestBirdConfiguration"). Its members and built-in defaults belong
// to its feature and are added there; keys it does not declare are ignored.

#include <cstdint>
#include <string>
#include <vector>

namespace Brask::Tezra::Flock {

struct GuestBirdConfiguration {
    // What a guest bird key becomes when the guest birds are (nearly) all
    // owned, and how much of it per key.
    std::string GuestBirdKeyFallbackRewardType = "RainbowFeathers";
    int32_t GuestBirdKeyFallbackAmount = 500;
    // The daily challenge may unlock the prioritized guest birds.
    bool AllowUnlockPrioritizedGuestBirdsOnDC = false;
    std::vector<std::string> PrioritizedGuestBirds;
    // The saga levels that grant a guest bird key.
    std::vector<int32_t> GuestBirdUnlockLevels{67, 86, 107, 122};

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("GuestBirdKeyFallbackRewardType", s.GuestBirdKeyFallbackRewardType);
        v("GuestBirdKeyFallbackAmount", s.GuestBirdKeyFallbackAmount);
        v("AllowUnlockPrioritizedGuestBirdsOnDC", s.AllowUnlockPrioritizedGuestBirdsOnDC);
        v("PrioritizedGuestBirds", s.PrioritizedGuestBirds);
        v("GuestBirdUnlockLevels", s.GuestBirdUnlockLevels);
    }
};

}  // namespace Brask::Tezra::Flock

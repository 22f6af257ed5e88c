#pragma once
// A section of the master configuration (key "BirdUnlockConfiguration"): bird prices, the unlock
// popup's switches and the unlock modes. Keys it does not declare are ignored.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/OrderedDictionary.h"

namespace Brask::Tezra::Flock {

struct BirdUnlockConfiguration {
    // The gem price of buying a guest bird outright.
    Runtime::OrderedDictionary<std::string, int32_t> UnlockCostPerBird{
        {"OrangeBird", 150}, {"PinkBird", 150}, {"SnortleyBird", 150}, {"GreenBird", 150}};
    bool ShouldShowInfoButtonOnLockedBirds = false;
    bool ReactToTapInUnlockSequence = true;
    // Read by the player state's bird unlock patch.
    bool UseSpecificBirdUnlocks = false;
    // Bird id by saga level number (decimal text).
    Runtime::OrderedDictionary<std::string, std::string> BirdUnlockLevels;
    // The saga levels whose completion gives a core-bird key.
    std::vector<int32_t> CoreBirdUnlockLevels{1, 7, 17, 25, 39, 49};
    bool CheckSagaProgressionForKeyConsumption = true;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("UnlockCostPerBird", s.UnlockCostPerBird);
        v("ShouldShowInfoButtonOnLockedBirds", s.ShouldShowInfoButtonOnLockedBirds);
        v("ReactToTapInUnlockSequence", s.ReactToTapInUnlockSequence);
        v("UseSpecificBirdUnlocks", s.UseSpecificBirdUnlocks);
        v("BirdUnlockLevels", s.BirdUnlockLevels);
        v("CoreBirdUnlockLevels", s.CoreBirdUnlockLevels);
        v("CheckSagaProgressionForKeyConsumption", s.CheckSagaProgressionForKeyConsumption);
    }
};

}  // namespace Brask::Tezra::Flock

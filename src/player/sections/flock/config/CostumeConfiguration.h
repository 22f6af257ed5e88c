#pragma once
// A section of the master configuration (key "CostumeConfiguration"). Its members and built-in defaults belong
// to its feature and are added there; keys it does not declare are ignored.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/OrderedDictionary.h"
#include "runtime/json/JsonValue.h"

namespace Brask::Tezra::Flock {

struct CostumeConfiguration {
    // The drop weight of each bird's hats.
    Runtime::OrderedDictionary<std::string, float> DropWeightsPerBird;
    // The black pearls paid for an already owned costume, by score-multiplier
    // step: entry 0 below 2, entry 1 from 2 to below 3, and so on.
    std::vector<int32_t> BlackPearlsDuplicateCostumePayoutPerTier;
    // The hat set of a saga costume pickup, by the pickup's count.
    std::vector<std::string> SagaCostumePickupHatSetIds;
    // The reward given instead of a hat the costume manifest does not hold.
    Runtime::OrderedDictionary<std::string, Runtime::Json::JsonValue> ReplacementConfigurationForInvalidHatReward;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("DropWeightsPerBird", s.DropWeightsPerBird);
        v("BlackPearlsDuplicateCostumePayoutPerTier", s.BlackPearlsDuplicateCostumePayoutPerTier);
        v("SagaCostumePickupHatSetIds", s.SagaCostumePickupHatSetIds);
        v("ReplacementConfigurationForInvalidHatReward", s.ReplacementConfigurationForInvalidHatReward);
    }
};

}  // namespace Brask::Tezra::Flock

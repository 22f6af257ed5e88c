/*
 * Supplies the pig detector's default charges and floor bands, and finds the band a floor belongs
 * to. The header's member initialisers call the two builders, so a fresh configuration can be
 * searched at once.
 */
#include "player/sections/tower_of_fortune/config/PigDetectorConfiguration.h"

namespace Brask::Tezra::RezidEdUrereru {

namespace {

using PigDetector::PigDetectorFloorConfiguration;
using PigDetector::Rarity;
using PigDetector::RarityWeight;

// Takes the minimum first although the struct declares the maximum first; assigning by name keeps
// the two from being swapped.
PigDetectorFloorConfiguration Floors(int32_t minInclusive, int32_t maxExclusive, int32_t spawnPercentage,
                                     std::vector<RarityWeight> weights) {
    PigDetectorFloorConfiguration floors;
    floors.MaxFloorExclusive = maxExclusive;
    floors.MinFloorInclusive = minInclusive;
    floors.SpawnPercentage = spawnPercentage;
    floors.RarityWeights = std::move(weights);
    return floors;
}

}  // namespace

Runtime::OrderedDictionary<std::string, int32_t> PigDetectorConfiguration::BuiltInCharges() {
    Runtime::OrderedDictionary<std::string, int32_t> charges;
    charges.insert_or_assign("Rare", 2);
    charges.insert_or_assign("Epic", 4);
    charges.insert_or_assign("Legendary", 6);
    return charges;
}

std::vector<PigDetectorFloorConfiguration> PigDetectorConfiguration::BuiltInFloorConfigurations() {
    // The bands meet without gap or overlap: floor 15 is in the first, 16 in the second, and 60 is
    // the last one covered.
    return {Floors(1, 16, 20, {{Rarity::Rare, 10}}), Floors(16, 31, 15, {{Rarity::Rare, 10}, {Rarity::Epic, 5}}),
            Floors(31, 61, 10, {{Rarity::Epic, 15}, {Rarity::Legendary, 5}})};
}

std::optional<PigDetectorFloorConfiguration> PigDetectorConfiguration::GetPigDetectorConfigurationForFloor(
    int32_t floorNumber) const {
    // List order decides where ranges overlap, and Enabled plays no part here.
    for (const PigDetectorFloorConfiguration& floors : FloorConfigurations) {
        if (floors.MinFloorInclusive <= floorNumber && floorNumber < floors.MaxFloorExclusive) return floors;
    }
    // With the built-in bands, floors 0 and 61 end here.
    return std::nullopt;
}

}  // namespace Brask::Tezra::RezidEdUrereru

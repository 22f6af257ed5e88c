#pragma once
// A section of the master configuration (key "PigDetectorConfiguration"): whether the Tower of
// Fortune deals pig detectors, on which floors, how often, of which rarity and with how many
// charges. A member the delivered section leaves out keeps its default; a delivered list or
// dictionary replaces the default one whole.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Enum.h"
#include "runtime/OrderedDictionary.h"
#include "server/model/rewards/RewardType.h"

namespace Brask::Tezra::RezidEdUrereru::PigDetector {

enum class Rarity : int32_t { Rare = 3, Epic = 4, Legendary = 10 };
TEZRA_ENUM(Rarity, Rare, Epic, Legendary)

struct RarityWeight {
    PigDetector::Rarity Rarity = PigDetector::Rarity::Rare;
    int32_t Weight = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Rarity", s.Rarity);
        v("Weight", s.Weight);
    }
};

// The floors MinFloorInclusive to MaxFloorExclusive - 1.
struct PigDetectorFloorConfiguration {
    int32_t MaxFloorExclusive = 0;
    int32_t MinFloorInclusive = 0;
    // Percent, 0 to 100: the chance that a hand of these floors deals a detector.
    int32_t SpawnPercentage = 0;
    std::vector<RarityWeight> RarityWeights;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("MaxFloorExclusive", s.MaxFloorExclusive);
        v("MinFloorInclusive", s.MinFloorInclusive);
        v("SpawnPercentage", s.SpawnPercentage);
        v("RarityWeights", s.RarityWeights);
    }
};

}  // namespace Brask::Tezra::RezidEdUrereru::PigDetector

namespace Brask::Tezra::RezidEdUrereru {

struct PigDetectorConfiguration {
    bool Enabled = false;
    // Reward types a detector never replaces.
    std::vector<GameServer::Common::Models::Rewards::RewardType> RewardTypesToIgnore{
        GameServer::Common::Models::Rewards::RewardType::HardCurrency};
    int32_t ChargesGainedOnHardCurrencyContinue = 2;
    // Charges of a detector by the name of its rarity ("Rare", "Epic", "Legendary").
    Runtime::OrderedDictionary<std::string, int32_t> ChargesConfiguration = BuiltInCharges();
    std::vector<PigDetector::PigDetectorFloorConfiguration> FloorConfigurations = BuiltInFloorConfigurations();

    static Runtime::OrderedDictionary<std::string, int32_t> BuiltInCharges();
    static std::vector<PigDetector::PigDetectorFloorConfiguration> BuiltInFloorConfigurations();

    // The first entry of FloorConfigurations whose range holds `floorNumber`, or none.
    std::optional<PigDetector::PigDetectorFloorConfiguration> GetPigDetectorConfigurationForFloor(
        int32_t floorNumber) const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Enabled", s.Enabled);
        v("RewardTypesToIgnore", s.RewardTypesToIgnore);
        v("ChargesGainedOnHardCurrencyContinue", s.ChargesGainedOnHardCurrencyContinue);
        v("ChargesConfiguration", s.ChargesConfiguration);
        v("FloorConfigurations", s.FloorConfigurations);
    }
};

}  // namespace Brask::Tezra::RezidEdUrereru

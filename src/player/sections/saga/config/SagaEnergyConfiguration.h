#pragma once
// A section of the master configuration (key "SagaEnergyConfiguration"): saga energy, which
// entering a saga level can cost. Members not named here are ignored.

#include <cstdint>
#include <vector>

namespace Brask::Tezra::Saga {

// The entry cost of one level, by total level number (1-based over all chapters).
struct LevelEntryCost {
    int32_t Cost = 0;
    int32_t LevelId = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Cost", s.Cost);
        v("LevelId", s.LevelId);
    }
};

struct SagaEnergyConfiguration {
    bool IsEnabled = false;
    // Time refill stops here.
    int32_t MaxEnergy = 60;
    // Seconds per refilled point; must be positive.
    int32_t RefillDurationPerPointInSeconds = 180;
    int32_t DefaultLevelEntryCost = 10;
    // The first entry of a level wins.
    std::vector<LevelEntryCost> LevelEntryCostOverrides;
    int32_t EnergyFromAds = 10;
    int32_t EnergyFromGemPurchase = 80;
    // Gems per refill.
    int32_t RefillGemCost = 60;
    // Given on first use; above the maximum, so no refill runs until the player is below it.
    int32_t StartingEnergy = 250;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("IsEnabled", s.IsEnabled);
        v("MaxEnergy", s.MaxEnergy);
        v("RefillDurationPerPointInSeconds", s.RefillDurationPerPointInSeconds);
        v("DefaultLevelEntryCost", s.DefaultLevelEntryCost);
        v("LevelEntryCostOverrides", s.LevelEntryCostOverrides);
        v("EnergyFromAds", s.EnergyFromAds);
        v("EnergyFromGemPurchase", s.EnergyFromGemPurchase);
        v("RefillGemCost", s.RefillGemCost);
        v("StartingEnergy", s.StartingEnergy);
    }
};

}  // namespace Brask::Tezra::Saga

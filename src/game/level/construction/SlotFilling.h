#pragma once
// Filling a room's slots: which pig slots of the towers get a pig and which pig kind (seeded by the
// room's pig-slot and pig seeds), and which TNT slots hold TNT (seeded by the room's TNT seed).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/level/PigSlots.h"
#include "game/level/RunSeeds.h"
#include "game/orchestration/pigs/PigSlotIdProviders.h"

namespace Engine {
class Transform;
}

namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}

namespace Brask::Tezra::Objects {
class IWeightedPigsListLoader;
}

namespace Brask::Tezra::Run {
class IRoom;
}

namespace Brask::Tezra::Level {

class RandomizePigSlots {
public:
    RandomizePigSlots(std::vector<int32_t> slotSeeds, std::vector<int32_t> pigSeeds,
                      std::shared_ptr<Objects::IWeightedPigsListLoader> weightedPigsListLoader);

    // The room's (pig GUID, slot) pairs chosen from the list, with the room's seeds.
    std::vector<GameStates::PigSlotAndIdPair> GenerateListOfRandomPigGUIDs(
        const std::string& pigList, int32_t requestedPigs, const std::vector<TowerSpawnData>& towers,
        const std::vector<GameStates::PigSlotAndIdPair>& pigsSpawnedInLevel, bool isUsingEasyPigList,
        int32_t roomIndex);
    // Every always-has-pig slot and one slot per tower with pig slots, then the requested rest
    // from the shuffled pool of the other slots. Draws from the room's slot generator.
    std::vector<GameStates::PigTowerPair> GetPigSlotsToBeFilled(const std::vector<TowerSpawnData>& towers,
                                                                int32_t requestedPigs);
    // The pairs the slot definitions fix.
    static std::vector<GameStates::PigSlotAndIdPair> GeneratePigGUIDsFromOverridingConfig(
        const std::vector<TowerSpawnData>& towers);

private:
    std::shared_ptr<Objects::IWeightedPigsListLoader> m_weightedPigsListLoader;
    std::vector<int32_t> m_slotSeeds;
    std::vector<int32_t> m_pigSeeds;
    std::shared_ptr<RunRandom> m_slotRandomizer;
};

class RandomizeTNTSlots {
public:
    explicit RandomizeTNTSlots(std::vector<int32_t> randomSeeds,
                               std::shared_ptr<const Configuration::TweakDataConfiguration> tuning = nullptr);

    // The first min(slots, count) shuffled TNT slots get a TNT or rocket box (added to the room's
    // TNT list); the others an empty box. A box that cannot be placed is logged and skipped.
    void Randomize(int32_t tntCount, Engine::Transform* roomTransform, Run::IRoom& room);

private:
    std::vector<int32_t> m_randomSeeds;
    std::vector<std::shared_ptr<RunRandom>> m_randomizers;
    std::shared_ptr<const Configuration::TweakDataConfiguration> m_tuning;
};

// The in-place shuffle of the slot choice: while n > 1, k = Next(n), n = n - 1, swap k and n.
template <class T>
void SeededShuffle(std::vector<T>& items, RunRandom& random) {
    int32_t n = static_cast<int32_t>(items.size());
    while (n > 1) {
        const int32_t k = random.Next(n);
        --n;
        std::swap(items[static_cast<size_t>(k)], items[static_cast<size_t>(n)]);
    }
}

}  // namespace Brask::Tezra::Level

#pragma once
// Which pig goes into each chosen pig slot of a room: a seeded weighted draw from the pig list that
// fits the slot, within per-room and per-level limits, or the pigs the level's configuration fixes
// for its towers. The generator is drawn exactly once per slot that has a candidate, so a seeded
// room gives the same pigs on every device.
//
// Main thread only; one draw at a time (the candidate list is shared).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/system/SystemRandom.h"
#include "game/level/PigSlots.h"
#include "game/objects/pigs/WeightedPigList.h"

namespace Brask::Tezra::GameStates {

struct PigSlotAndIdPair {
    std::string ID;
    Level::PigSlot* Slot = nullptr;
};

struct PigTowerPair {
    const Level::TowerSpawnData* TowerSpawnData = nullptr;
    Level::PigSlot* PigSlot = nullptr;
};

class PigSlotIdProvider {
public:
    // The loader and the room's seeded generator are required.
    PigSlotIdProvider(std::string pigList, std::vector<PigSlotAndIdPair> pigsSpawnedInLevel, bool isUsingHelpSystem,
                      std::shared_ptr<Objects::IWeightedPigsListLoader> weightedPigsListLoader,
                      std::shared_ptr<Commons::System::SystemRandom> pigRandomizer);

    // The (pig id, slot) pairs of the room in the order of the chosen pairs; slots without a pig
    // are left out. A tower's own list is used when it names one, else the room's default list; a
    // list that does not load gives no pigs (logged).
    std::vector<PigSlotAndIdPair> GetPigIds(const std::vector<PigTowerPair>& chosen);

    // The slot's size accepts the pig's size flags, its condition is at least the pig's, and the
    // under-water flags are equal.
    static bool CanPigFitInSlot(Level::PigType slotSize, Level::PigSpecialCondition slotCondition,
                                bool slotIsUnderWater, int32_t pigSizeFlags, Level::PigSpecialCondition pigCondition,
                                bool pigIsUnderWater);

private:
    static constexpr size_t kCandidateCapacity = 16;

    bool HasRoomForPigVariant(const Objects::WeightedPigListElement& element,
                              const std::vector<PigSlotAndIdPair>& chosenInRoom) const;
    // Empty when no pig is drawn.
    std::string GetRandomPigGuidFromList(const Objects::WeightedListData& list, const Level::PigSlot& slot,
                                         const std::vector<PigSlotAndIdPair>& chosenInRoom);
    std::shared_ptr<const Objects::WeightedListData> LoadList(const std::string& name);

    std::string m_pigList;
    std::vector<PigSlotAndIdPair> m_pigsSpawnedInLevel;
    bool m_isUsingHelpSystem;
    std::shared_ptr<Objects::IWeightedPigsListLoader> m_weightedPigsListLoader;
    std::shared_ptr<Commons::System::SystemRandom> m_pigRandomizer;
    // Reused by every draw.
    std::vector<const Objects::WeightedPigListElement*> m_pigsThatFit;
};

class ConfigPigSlotIdProvider {
public:
    explicit ConfigPigSlotIdProvider(std::vector<Level::TowerSpawnData> towerData);

    // For each tower with configured pig slots, each slot under its root in hierarchy order whose
    // name has an entry with at least one id: (first id, slot).
    std::vector<PigSlotAndIdPair> GetPigIds() const;

private:
    std::vector<Level::TowerSpawnData> m_towerData;
};

}  // namespace Brask::Tezra::GameStates

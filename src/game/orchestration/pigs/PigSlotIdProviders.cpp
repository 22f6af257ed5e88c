/*
 * Picks pigs for slots in two independent ways. The random provider walks the chosen slots in
 * order, takes the tower's list or the default one, filters it by fit and by limits, and draws one
 * candidate by weight. Each pick joins the room's result, which the next draw counts against the
 * limits, so both the slot order and the generator's state decide the outcome. The configured
 * provider draws nothing and matches slots to ids by object name.
 */
#include "game/orchestration/pigs/PigSlotIdProviders.h"

#include <utility>

#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::GameStates {

namespace {

// Repeats count: the same id in three slots gives 3.
int32_t CountOf(const std::vector<PigSlotAndIdPair>& pairs, const std::string& id) {
    int32_t count = 0;
    for (const auto& pair : pairs) {
        if (pair.ID == id) ++count;
    }
    return count;
}

// A slot has one size while a pig may accept several, so the slot's size becomes a single flag
// that can be tested against the pig's set.
int32_t SizeFlagOf(Level::PigType slotSize) {
    switch (slotSize) {
        case Level::PigType::Small:
            return static_cast<int32_t>(Objects::PigSize::Small);
        case Level::PigType::Medium:
            return static_cast<int32_t>(Objects::PigSize::Medium);
        case Level::PigType::Large:
            return static_cast<int32_t>(Objects::PigSize::Large);
        case Level::PigType::Boss:
            return static_cast<int32_t>(Objects::PigSize::Boss);
    }
    // A value outside the four sizes gives no flag, so no pig fits such a slot.
    return 0;
}

}  // namespace

PigSlotIdProvider::PigSlotIdProvider(std::string pigList, std::vector<PigSlotAndIdPair> pigsSpawnedInLevel,
                                     bool isUsingHelpSystem,
                                     std::shared_ptr<Objects::IWeightedPigsListLoader> weightedPigsListLoader,
                                     std::shared_ptr<Commons::System::SystemRandom> pigRandomizer)
    : m_pigList(std::move(pigList)),
      m_pigsSpawnedInLevel(std::move(pigsSpawnedInLevel)),
      m_isUsingHelpSystem(isUsingHelpSystem),
      m_weightedPigsListLoader(std::move(weightedPigsListLoader)),
      m_pigRandomizer(std::move(pigRandomizer)) {
    if (!m_weightedPigsListLoader) throw Runtime::ArgumentNullException("weightedPigsListLoader");
    if (!m_pigRandomizer) throw Runtime::ArgumentNullException("pigRandomizer");
    // Room for the usual draw without reallocation; a longer candidate list still grows the
    // vector.
    m_pigsThatFit.reserve(kCandidateCapacity);
}

bool PigSlotIdProvider::CanPigFitInSlot(Level::PigType slotSize, Level::PigSpecialCondition slotCondition,
                                        bool slotIsUnderWater, int32_t pigSizeFlags,
                                        Level::PigSpecialCondition pigCondition, bool pigIsUnderWater) {
    // The conditions are compared by the order of their enum values, so reordering that enum
    // changes which pigs fit.
    return (pigSizeFlags & SizeFlagOf(slotSize)) != 0 && slotCondition >= pigCondition &&
           slotIsUnderWater == pigIsUnderWater;
}

bool PigSlotIdProvider::HasRoomForPigVariant(const Objects::WeightedPigListElement& element,
                                             const std::vector<PigSlotAndIdPair>& chosenInRoom) const {
    const int32_t inRoom = CountOf(chosenInRoom, element.m_GUID);
    // A limit of 0 means no limit, here and for the level.
    if (element.m_maxPerRoom != 0 && inRoom >= element.m_maxPerRoom) return false;
    // With the help system on, golden pigs skip the level limit, but the room limit above has
    // already been applied to them.
    if (element.m_type == Objects::WeightedPigType::Golden && m_isUsingHelpSystem) return true;
    // The level limit spans the earlier rooms and this one.
    const int32_t inLevel = CountOf(m_pigsSpawnedInLevel, element.m_GUID) + inRoom;
    // With a level limit of 3, two in earlier rooms and one already in this room make 3, so the
    // pig is refused.
    return element.m_maxPerLevel == 0 || inLevel < element.m_maxPerLevel;
}

std::string PigSlotIdProvider::GetRandomPigGuidFromList(const Objects::WeightedListData& list,
                                                        const Level::PigSlot& slot,
                                                        const std::vector<PigSlotAndIdPair>& chosenInRoom) {
    // The vector is shared by the draws, so what the last one left must go first. Its pointers
    // lead into the list's contents and hold only while the caller keeps that list alive.
    m_pigsThatFit.clear();
    int32_t totalWeight = 0;
    for (const auto& element : list.m_contents) {
        if (!CanPigFitInSlot(slot.m_pigType, slot.m_pigSpecialCondition, slot.m_isUnderWater, element.m_size,
                             element.m_specialCondition, element.m_shouldSpawnUnderWater) ||
            !HasRoomForPigVariant(element, chosenInRoom)) {
            continue;
        }
        totalWeight += element.m_weight;
        m_pigsThatFit.push_back(&element);
    }
    // Leaving before the roll keeps the generator untouched, so a slot nothing fits does not shift
    // the draws of later slots.
    if (m_pigsThatFit.empty()) return {};
    int32_t roll = m_pigRandomizer->Next(totalWeight);
    // The roll walks down the weights. With weights 5, 3 and 2 the total is 10; a roll of 6 passes
    // the first (5 is not above 6) and becomes 1, and the second wins, as 3 is above 1. Changing
    // the list's order changes which pig a given roll picks.
    for (const auto* candidate : m_pigsThatFit) {
        if (candidate->m_weight > roll) return candidate->m_GUID;
        roll -= candidate->m_weight;
    }
    // Reached when no weight exceeds what is left of the roll, as when the candidates all weigh 0
    // and the roll is 0; the slot then gets no pig.
    return {};
}

std::shared_ptr<const Objects::WeightedListData> PigSlotIdProvider::LoadList(const std::string& name) {
    auto list = m_weightedPigsListLoader->Load(name);
    if (!list) Engine::Debug::LogError("[PigSlotIdProvider] The pig list " + name + " does not load.");
    return list;
}

std::vector<PigSlotAndIdPair> PigSlotIdProvider::GetPigIds(const std::vector<PigTowerPair>& chosen) {
    // Loaded once for the call, even if the towers all name lists of their own; a failure is
    // logged here and matters just for slots that use the default.
    const auto defaultList = LoadList(m_pigList);
    std::vector<PigSlotAndIdPair> room;
    for (const auto& pair : chosen) {
        if (pair.PigSlot == nullptr) continue;
        std::shared_ptr<const Objects::WeightedListData> list = defaultList;
        if (pair.TowerSpawnData != nullptr && !pair.TowerSpawnData->PigsList.empty()) {
            // A tower list that fails to load is not replaced by the default: the slot is skipped.
            list = LoadList(pair.TowerSpawnData->PigsList);
        }
        if (!list) continue;
        // Passing the room so far makes earlier picks count. They are not added to
        // m_pigsSpawnedInLevel, so a second call on this provider starts from the same level
        // counts again.
        std::string id = GetRandomPigGuidFromList(*list, *pair.PigSlot, room);
        if (!id.empty()) room.push_back({std::move(id), pair.PigSlot});
    }
    return room;
}

ConfigPigSlotIdProvider::ConfigPigSlotIdProvider(std::vector<Level::TowerSpawnData> towerData)
    : m_towerData(std::move(towerData)) {}

std::vector<PigSlotAndIdPair> ConfigPigSlotIdProvider::GetPigIds() const {
    std::vector<PigSlotAndIdPair> pairs;
    for (const auto& tower : m_towerData) {
        if (!tower.PigSlots || tower.Transform == nullptr) continue;
        for (Level::PigSlot* slot : tower.Transform->GameObject()->GetComponentsInChildren<Level::PigSlot>(true)) {
            auto entry = tower.PigSlots->find(slot->GameObject()->Name());
            // A slot whose name has no entry, or an entry without ids, is left out; of several ids
            // the first is used.
            if (entry == tower.PigSlots->end() || entry->second.empty()) continue;
            pairs.push_back({entry->second.front(), slot});
        }
    }
    return pairs;
}

}  // namespace Brask::Tezra::GameStates

/*
 * Picks which slots in a room are filled, with every draw seeded by room so that the same seeds
 * and room index repeat the same choice. For pigs, a fresh slot generator picks the slots first,
 * and the chosen tower and slot pairs then go to an id provider, which has its own generator. For
 * TNT, the slots under the room are shuffled, the first ones get live boxes and the rest empty
 * ones. The number and order of draws are part of the result, so an added, dropped or moved draw
 * changes later choices for the same seed.
 */
#include "game/level/construction/SlotFilling.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/level/construction/Slots.h"
#include "game/objects/pigs/WeightedPigList.h"
#include "game/run/IRoom.h"
#include "game/run/blocks/RoomBlocks.h"

namespace Brask::Tezra::Level {

namespace {

// Only active slots are returned; a tower without a transform counts as one without pig slots.
std::vector<PigSlot*> SlotsUnder(Engine::Transform* transform) {
    if (transform == nullptr) return {};
    return transform->GameObject()->GetComponentsInChildren<PigSlot>(false);
}

}  // namespace

RandomizePigSlots::RandomizePigSlots(std::vector<int32_t> slotSeeds, std::vector<int32_t> pigSeeds,
                                     std::shared_ptr<Objects::IWeightedPigsListLoader> weightedPigsListLoader)
    : m_weightedPigsListLoader(std::move(weightedPigsListLoader)),
      m_slotSeeds(std::move(slotSeeds)),
      m_pigSeeds(std::move(pigSeeds)) {}

std::vector<GameStates::PigSlotAndIdPair> RandomizePigSlots::GenerateListOfRandomPigGUIDs(
    const std::string& pigList, int32_t requestedPigs, const std::vector<TowerSpawnData>& towers,
    const std::vector<GameStates::PigSlotAndIdPair>& pigsSpawnedInLevel, bool isUsingEasyPigList, int32_t roomIndex) {
    // Reseeded on each call, so a room's slots do not depend on which rooms were filled before it.
    m_slotRandomizer = std::make_shared<RunRandom>(RandomizeRunHelper::GetSeedFromIndex(m_slotSeeds, roomIndex));
    auto pigRandomizer = std::make_shared<RunRandom>(RandomizeRunHelper::GetSeedFromIndex(m_pigSeeds, roomIndex));
    std::vector<GameStates::PigTowerPair> chosen = GetPigSlotsToBeFilled(towers, requestedPigs);
    GameStates::PigSlotIdProvider provider(pigList, pigsSpawnedInLevel, isUsingEasyPigList, m_weightedPigsListLoader,
                                           pigRandomizer);
    return provider.GetPigIds(chosen);
}

std::vector<GameStates::PigTowerPair> RandomizePigSlots::GetPigSlotsToBeFilled(
    const std::vector<TowerSpawnData>& towers, int32_t requestedPigs) {
    std::vector<GameStates::PigTowerPair> result;
    // A request of zero yields no pigs at all, not even for slots marked as always having one.
    if (requestedPigs == 0) return result;
    // Reached when this is called before any list was generated; the seed for index 0 then stands
    // in.
    if (m_slotRandomizer == nullptr) {
        m_slotRandomizer = std::make_shared<RunRandom>(RandomizeRunHelper::GetSeedFromIndex(m_slotSeeds, 0));
    }
    std::vector<GameStates::PigTowerPair> pool;
    for (const TowerSpawnData& tower : towers) {
        if (tower.NoPigs) continue;
        std::vector<PigSlot*> slots = SlotsUnder(tower.Transform);
        if (slots.empty()) continue;
        // Walks backwards so that erasing a slot does not shift the ones still to be visited.
        for (size_t i = slots.size(); i-- > 0;) {
            if (!slots[i]->m_alwaysHasPig) continue;
            // The pair points into the caller's vector, so the towers must stay in place while the
            // pairs are in use.
            result.push_back({&tower, slots[i]});
            slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (!slots.empty()) {
            const int32_t index = m_slotRandomizer->Next(static_cast<int32_t>(slots.size()));
            result.push_back({&tower, slots[static_cast<size_t>(index)]});
            slots.erase(slots.begin() + index);
        }
        for (PigSlot* slot : slots) pool.push_back({&tower, slot});
    }
    SeededShuffle(pool, *m_slotRandomizer);
    // Mandatory slots may exceed the request. Two towers of three slots, one of them always
    // filled, give 3 mandatory and 3 pooled: a request of 5 takes 2 from the pool, a request of 2
    // takes none and still returns 3.
    const int32_t wanted = std::max(0, requestedPigs - static_cast<int32_t>(result.size()));
    const size_t take = std::min(pool.size(), static_cast<size_t>(wanted));
    result.insert(result.end(), pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(take));
    return result;
}

std::vector<GameStates::PigSlotAndIdPair> RandomizePigSlots::GeneratePigGUIDsFromOverridingConfig(
    const std::vector<TowerSpawnData>& towers) {
    return GameStates::ConfigPigSlotIdProvider(towers).GetPigIds();
}

RandomizeTNTSlots::RandomizeTNTSlots(std::vector<int32_t> randomSeeds,
                                     std::shared_ptr<const Configuration::TweakDataConfiguration> tuning)
    : m_randomSeeds(std::move(randomSeeds)), m_tuning(std::move(tuning)) {}

void RandomizeTNTSlots::Randomize(int32_t tntCount, Engine::Transform* roomTransform, Run::IRoom& room) {
    m_randomizers = RandomizeRunHelper::GenerateRandomsFromSeeds(m_randomSeeds);
    if (roomTransform == nullptr) return;
    std::vector<TNTSlot*> slots = roomTransform->GameObject()->GetComponentsInChildren<TNTSlot>(false);
    // The order has its own generator, apart from the one that picks box kinds below.
    RunRandom shuffle(RandomizeRunHelper::GetSeedFromIndex(m_randomSeeds, room.RoomIndex()));
    SeededShuffle(slots, shuffle);
    const size_t filled = std::min(slots.size(), static_cast<size_t>(std::max(0, tntCount)));
    std::shared_ptr<RunRandom> random = RandomizeRunHelper::GetRandomForRoom(m_randomizers, room.RoomIndex());
    for (size_t i = 0; i < slots.size(); ++i) {
        const bool empty = i >= filled;
        // A box that cannot be placed is logged and its slot left bare, so the room still builds.
        Run::Block* box = nullptr;
        try {
            box = TNTSlotUtil::InitTNTSlot(slots[i]->GameObject(), empty, random.get(), m_tuning.get());
        } catch (const std::exception& error) {
            Engine::Debug::LogException(error);
        }
        // Only boxes that carry a TNTBlock are listed with the room; empty ones are placed but not
        // listed.
        if (!empty && box != nullptr) {
            if (auto* tnt = box->GetComponent<Run::TNTBlock>()) room.AddTntBlock(tnt);
        }
    }
}

}  // namespace Brask::Tezra::Level

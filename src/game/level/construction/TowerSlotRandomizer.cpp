/*
 * Filling a room takes two phases that meet in m_towersToSpawn. RandomizeForRoom settles on a
 * tower for each usable slot and appends a spawn record by way of the Queue methods;
 * LoadTowersForRoom later copies out one room's records, sorts them and hands them to the
 * SpawnTowers coroutine. A room therefore has to be randomized before it is loaded. Finished
 * towers collect in m_loadedTowers until EnableTowerPhysicsForRoom empties it. Paths taken from
 * the tower list stay cached by room and slot index, and Clear drops the spawn records but not
 * that cache.
 */
#include "game/level/construction/TowerSlotRandomizer.h"

#include <algorithm>

#include "bootstrap/commons/engine/CoroutineHelper.h"
#include "bootstrap/ports/level/ChapterDefinition.h"
#include "commons/assets/Asset.h"
#include "commons/assets/BundledAssetLocator.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/assets/IRemoteBundledAssetProvider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/level/AssetPathFinder.h"
#include "game/level/TowerList.h"
#include "game/level/construction/Tower.h"
#include "game/run/IRoom.h"
#include "player/config/TweakDataConfiguration.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Level {

namespace Assets = ::Brask::Frameworks::Assets;

Engine::Vector2 TowerSlot::GetSlotSize() const {
    switch (m_towerType) {
        case TowerType::Small:
            return m_smallTowerSize;
        case TowerType::Medium:
            return m_mediumTowerSize;
        case TowerType::Large:
            return m_largeTowerSize;
        case TowerType::Floating:
            return m_floatingTowerSize;
        case TowerType::UnderWater:
            return m_UnderWaterSize;
        case TowerType::ExtraSmall:
            return m_extraSmallTowerSize;
        case TowerType::ExtraLarge:
            return m_extraLargeTowerSize;
        // Types without a size field of their own, such as NoTower, end up here.
        default:
            return Engine::Vector2();
    }
}

void TowerPathCache::Add(const RoomSlotPair& key, std::string path) {
    // emplace leaves an existing entry untouched and reports false, so a duplicate key raises and
    // the first path is kept. Callers look the key up before they add.
    if (!m_snapshot.emplace(key, std::move(path)).second) {
        throw Runtime::ArgumentException("An item with the same key has already been added.");
    }
}

// True means that a choice was already made for the slot, not that there is a tower: a cached path
// can be empty. On a miss the output is cleared, so no earlier text is left in it.
bool TowerPathResolver::TryGetCachedTowerPath(int32_t room, int32_t slot, std::string& path) const {
    const RoomSlotPair key{room, slot};
    if (!m_cache.Contains(key)) {
        path.clear();
        return false;
    }
    path = m_cache.Get(key);
    return true;
}

TowerSlotRandomizer::TowerSlotRandomizer(std::shared_ptr<TowerListManager> towerDatabase, std::string propThemeName,
                                         std::vector<int32_t> randomSeeds, TowerAssetSources sources)
    : m_towerLoader(std::make_unique<TowerLoader>(std::move(propThemeName))),
      m_towerDatabase(std::move(towerDatabase)),
      m_randomSeeds(std::move(randomSeeds)),
      m_sources(std::move(sources)) {}

TowerSlotRandomizer::~TowerSlotRandomizer() = default;

FloatingTowerTag TowerSlotRandomizer::FloatingTagForSample(double sample) {
    return sample < 0.5 ? FloatingTowerTag::NoPigs : FloatingTowerTag::AllPigs;
}

std::optional<Runtime::OrderedDictionary<std::string, std::vector<std::string>>> TowerSlotRandomizer::PigSlotMap(
    const Slot& slot) {
    // A slot without pig slots yields nullopt, which stays distinct from a map that exists but has
    // no entries.
    if (slot.pigSlots == nullptr) return std::nullopt;
    Runtime::OrderedDictionary<std::string, std::vector<std::string>> map;
    for (const auto& entry : *slot.pigSlots) map[entry.first] = entry.second;
    return map;
}

// For each slot the tests run in a fixed order: disabled slots drop out, a GUID takes precedence
// over the type, and the remaining slots ask the path cache before the tower list. Records are
// appended without looking for earlier ones, so a second call for the same room without Clear in
// between queues its towers twice.
void TowerSlotRandomizer::RandomizeForRoom(Run::IRoom& room, int32_t floatingTowerBudget,
                                           const ChapterDefinition& chapter, const LevelDefinition& level,
                                           const MinMax& difficulty) {
    Engine::GameObject* roomObject = room.SceneObject();
    // Without a scene object this stays empty, findComponent then finds nothing and no tower is
    // queued.
    std::vector<TowerSlot*> towerSlots;
    if (roomObject != nullptr) towerSlots = roomObject->GetComponentsInChildren<TowerSlot>(true);
    if (level.m_roomDefinitions == nullptr || level.m_roomDefinitions->empty()) return;
    const int32_t roomIndex = room.RoomIndex();
    // Has to precede the lookup below, where a negative index would turn into a huge size_t.
    if (roomIndex < 0 || roomIndex >= level.NumRooms()) return;
    const RoomDefinition& roomDefinition = (*level.m_roomDefinitions)[static_cast<size_t>(roomIndex)];
    m_randomizers = RandomizeRunHelper::GenerateRandomsFromSeeds(m_randomSeeds);
    // The ring-of-fire branch erases an entry, so the work is done on a copy and the level
    // definition keeps all its slots for the next load.
    std::vector<Slot> slots = roomDefinition.m_terrainSlots.Clone().m_slots;

    // Links a slot definition to its scene component by exact object name. The first match wins,
    // and null means the terrain has no such place.
    auto findComponent = [&towerSlots](const std::string& name) -> TowerSlot* {
        for (TowerSlot* slot : towerSlots) {
            if (slot->GameObject()->Name() == name) return slot;
        }
        return nullptr;
    };

    int32_t placedFloating = 0;
    if (floatingTowerBudget > 0 && roomDefinition.m_roomFilters.RingOfFire) {
        // Only the first slot that qualifies is considered. If its object is not in the scene, no
        // ring is placed and the slot stays in the list for the loop below.
        auto ring = std::find_if(slots.begin(), slots.end(), [](const Slot& slot) {
            return !slot.m_disableSlot && slot.m_type == TowerType::Floating && !slot.m_excludeRingOfFire;
        });
        if (ring != slots.end()) {
            if (TowerSlot* component = findComponent(ring->m_name)) {
                Queue(kRingOfFireTowerPath, *component, *ring, roomIndex);
                // Queue must run before this, since erase invalidates the iterator. Later slots
                // move down by one, and the cache keys below use the shifted positions: with the
                // ring at index 1, the slot defined at index 2 is cached under 1.
                slots.erase(ring);
                ++placedFloating;
            }
        }
    }

    const bool removeFloating = m_sources.Tuning != nullptr && m_sources.Tuning->RemoveFloatingTowers;
    for (size_t i = 0; i < slots.size(); ++i) {
        const Slot& slot = slots[i];
        const int32_t slotIndex = static_cast<int32_t>(i);
        if (slot.m_disableSlot) continue;
        // A fixed GUID bypasses these type tests: the slot is filled even if its type is NoTower,
        // and a floating one neither needs nor uses up budget.
        if (slot.m_towerGUID.empty()) {
            if (slot.m_type == TowerType::NoTower) continue;
            if (slot.m_type == TowerType::Floating) {
                // The ring of fire counts towards the budget. With a budget of 2 and a ring
                // placed, placedFloating starts at 1, so one more floating slot passes and the
                // next is skipped.
                if (floatingTowerBudget < 1 || placedFloating >= floatingTowerBudget || removeFloating) continue;
                ++placedFloating;
            }
        }
        TowerSlot* component = findComponent(slot.m_name);
        if (component == nullptr) continue;
        if (!slot.m_towerGUID.empty()) {
            QueueFromBundleOrIndex(slot.m_towerGUID, *component, slot, roomIndex);
            continue;
        }
        std::string path;
        if (slot.m_type == TowerType::Floating) {
            FloatingTowerTag randomTag = FloatingTowerTag::Random;
            // A sample is drawn only if the room leaves the tag open. The draw comes before the
            // cache lookup, so a slot with a cached path uses up one sample just like an uncached
            // one.
            if (roomDefinition.m_roomFilters.FloatingTowerTag == FloatingTowerTag::Random) {
                randomTag =
                    FloatingTagForSample(RandomizeRunHelper::GetRandomForRoom(m_randomizers, roomIndex)->NextDouble());
            }
            if (!m_towerPathResolver.TryGetCachedTowerPath(roomIndex, slotIndex, path)) {
                path = m_towerDatabase->GetFloatingTowerWithConditions(
                    chapter.ChapterNumber, roomIndex, roomDefinition.m_roomFilters.FloatingTowerTag, randomTag);
                m_towerPathResolver.AddTowerPathToCache(roomIndex, slotIndex, path);
            }
        } else if (!m_towerPathResolver.TryGetCachedTowerPath(roomIndex, slotIndex, path)) {
            SlotFilters filters(roomDefinition, slot);
            path = m_towerDatabase->GetTowerWithConditions(slot.m_type, difficulty, filters.Tags, filters.ExcludeTags,
                                                           roomIndex);
            m_towerPathResolver.AddTowerPathToCache(roomIndex, slotIndex, path);
        }
        // The path was cached above even if empty, so a slot that got no tower stays without one
        // when the room is randomized again.
        if (!path.empty()) Queue(path, *component, slot, roomIndex);
    }
}

void TowerSlotRandomizer::Queue(const std::string& resourcePath, TowerSlot& slot, const Slot& definition,
                                int32_t roomIndex) {
    std::string key = resourcePath;
    // Resources are looked up without the text extension:
    // "Towers/Floating/Tower_PI_F_FireRing.txt" is loaded as
    // "Towers/Floating/Tower_PI_F_FireRing". A path with another ending is used unchanged.
    if (key.ends_with(".txt")) key.resize(key.size() - 4);
    std::shared_ptr<Assets::TextAsset> asset;
    if (m_sources.Resources != nullptr) asset = m_sources.Resources->Load<Assets::TextAsset>(key);
    // With no resource loader the asset is still null here and is passed on to GetTowerData all
    // the same.
    QueueData(TowerLoader::GetTowerData(asset), slot, definition, roomIndex);
}

void TowerSlotRandomizer::QueueFromBundleOrIndex(const std::string& guid, TowerSlot& slot, const Slot& definition,
                                                 int32_t roomIndex) {
    std::string bundlePath;
    // The bundles take precedence over the path index, and both they and the locator must be
    // present. The asset is fetched by GUID; bundlePath merely receives the locator's answer.
    if (m_sources.BundleLocator != nullptr && m_sources.Bundles != nullptr &&
        m_sources.BundleLocator->TryGetAssetPathInBundle(guid, bundlePath)) {
        std::shared_ptr<Assets::TextAsset> asset;
        m_sources.Bundles->TryGetAsset<Assets::TextAsset>(guid, asset);
        // FlushResources unloads what is listed here. Being a set, it holds a GUID once even if
        // several slots use it.
        m_loadedTowerBundledAssets.insert(guid);
        QueueData(TowerLoader::GetTowerData(asset), slot, definition, roomIndex);
        return;
    }
    std::optional<std::string> path = m_sources.Paths != nullptr ? m_sources.Paths->GetAssetPath(guid) : std::nullopt;
    // A GUID that the index does not know goes on as an empty path instead of being dropped here.
    Queue(path.value_or(std::string()), slot, definition, roomIndex);
}

void TowerSlotRandomizer::QueueData(TowerData data, TowerSlot& slot, const Slot& definition, int32_t roomIndex) {
    TowerSpawnData record;
    record.Transform = slot.Transform();
    record.RoomIndex = roomIndex;
    // Shared and const because records are copied when a room is loaded; the copies all point to
    // this one TowerData.
    record.Data = std::make_shared<const TowerData>(std::move(data));
    record.NoPigs = definition.m_noPigs;
    record.PigsList = definition.m_pigList;
    record.PigSlots = PigSlotMap(definition);
    m_towersToSpawn.push_back(std::move(record));
}

// Returns copies in the order they were queued and leaves the list as it is, so the same room can
// be loaded again until Clear is called.
std::vector<TowerSpawnData> TowerSlotRandomizer::GetTowerToSpawnForRoom(int32_t roomIndex) const {
    std::vector<TowerSpawnData> records;
    for (const TowerSpawnData& record : m_towersToSpawn) {
        if (record.RoomIndex == roomIndex) records.push_back(record);
    }
    return records;
}

void TowerSlotRandomizer::LoadTowersForRoom(Run::IRoom& room, bool fastLoad) {
    m_loadingTowers = true;
    std::vector<TowerSpawnData> records = GetTowerToSpawnForRoom(room.RoomIndex());
    // Slots with equal x keep their queue order. The comparison reads the slots' transforms, so
    // the terrain objects must still exist at this point.
    std::stable_sort(records.begin(), records.end(), [](const TowerSpawnData& a, const TowerSpawnData& b) {
        return a.Transform->Position().x < b.Transform->Position().x;
    });
    Commons::CoroutineHelper::RunCoroutine(
        SpawnTowers(&room, room.SceneObject(), std::move(records), fastLoad, ++m_spawnGeneration));
}

// The records and the Ref are taken by value because the coroutine outlives the call that starts
// it. The room itself is a raw pointer, with its scene object serving as the sign that it is still
// there.
Engine::Routine TowerSlotRandomizer::SpawnTowers(Run::IRoom* room, Engine::Ref<Engine::GameObject> roomObject,
                                                 std::vector<TowerSpawnData> records, bool fastLoad,
                                                 int32_t generation) {
    const bool watchRoom = roomObject.Get() != nullptr;
    std::weak_ptr<const bool> alive = m_alive;
    for (const TowerSpawnData& record : records) {
        // The expired test must stay first: it keeps the generation from being read through a
        // destroyed object. A superseded routine leaves without touching m_loadingTowers, which by
        // then belongs to the newer one.
        if (alive.expired() || generation != m_spawnGeneration) co_return;
        // Leaves the loop rather than the routine, so m_loadingTowers is still reset. A room that
        // had no scene object at the start is not watched.
        if (watchRoom && roomObject.Get() == nullptr) break;
        Engine::Ref<Run::Tower> tower = m_towerLoader->Load(record.Data, record.Transform, fastLoad);
        room->AddTower(tower.Get());
        // A tower destroyed while loading ends the wait too, and is then not collected. After each
        // yield the checks are repeated, as anything may have changed during the pause.
        while (tower.Get() != nullptr && !tower->IsLoaded) {
            co_yield nullptr;
            if (alive.expired() || generation != m_spawnGeneration) co_return;
        }
        if (tower.Get() != nullptr) m_loadedTowers.push_back(tower);
    }
    m_loadingTowers = false;
}

// Acts on the towers collected since the last call, then forgets them, so calling again has no
// effect until more have loaded.
void TowerSlotRandomizer::EnableTowerPhysicsForRoom(int32_t) {
    for (const auto& tower : m_loadedTowers) {
        if (tower.Get() != nullptr) tower->EnablePhysics();
    }
    m_loadedTowers.clear();
}

void TowerSlotRandomizer::FlushResources() {
    if (m_sources.Bundles != nullptr) {
        for (const std::string& guid : m_loadedTowerBundledAssets) {
            // The unload is started but not awaited, so it may still be running when this method
            // returns.
            Runtime::Task<> unloading = m_sources.Bundles->UnloadBundledAssetAsync(guid);
            (void)unloading;
        }
    }
    m_towerLoader->FlushResources();
}

Engine::Routine TowerSlotRandomizer::CachePropSpritesFromAssetBundle() {
    // Wraps the loader's routine so that it can be yielded as a nested wait.
    Engine::YieldInstruction inner(m_towerLoader->CachePropSpritesFromAssetBundle());
    co_yield inner;
}

}  // namespace Brask::Tezra::Level

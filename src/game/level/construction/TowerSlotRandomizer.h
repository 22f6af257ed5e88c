#pragma once
// Chooses the towers of a room's tower slots (a fixed asset, one from the tower list, a floating
// tower or the ring-of-fire tower), reads their records and spawns them one after another, lowest
// x first. A per-run cache of the path chosen for each (room, slot) gives a reloaded room the same
// towers.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/commons/system/MinMax.h"
#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/level/LevelDefinitions.h"
#include "game/level/PigSlots.h"
#include "game/level/RunSeeds.h"
#include "game/level/TowerData.h"

namespace Brask::Frameworks::Assets {
class IAssetLoader;
namespace AssetBundles {
class BundledAssetLocator;
class IRemoteBundledAssetProvider;
}  // namespace AssetBundles
}  // namespace Brask::Frameworks::Assets

namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}

namespace Brask::Tezra::Run {
class IRoom;
class Tower;
}  // namespace Brask::Tezra::Run

namespace Brask::Tezra::Level {

struct ChapterDefinition;
class AssetPathFinder;
class TowerListManager;

// Where tower assets come from; any may be null (then that source has nothing).
struct TowerAssetSources {
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> Resources;
    std::shared_ptr<AssetPathFinder> Paths;
    std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::BundledAssetLocator> BundleLocator;
    std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::IRemoteBundledAssetProvider> Bundles;
    std::shared_ptr<const Configuration::TweakDataConfiguration> Tuning;
};

// A place for a tower in a terrain; its object's name is the slot's name in the room definition.
class TowerSlot : public Engine::Behaviour {
public:
    Engine::Vector2 GetSlotSize() const;

    int32_t Level = 0;
    TowerType m_towerType = TowerType::Small;
    Engine::Vector2 m_extraSmallTowerSize{19.0f, 25.0f};
    Engine::Vector2 m_smallTowerSize{19.0f, 50.0f};
    Engine::Vector2 m_mediumTowerSize{28.5f, 28.5f};
    Engine::Vector2 m_largeTowerSize{28.5f, 50.0f};
    Engine::Vector2 m_extraLargeTowerSize{45.0f, 50.0f};
    Engine::Vector2 m_floatingTowerSize{11.5f, 14.2f};
    Engine::Vector2 m_UnderWaterSize{25.5f, 20.2f};

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("Level", s.Level);
        v("m_towerType", s.m_towerType);
        v("m_extraSmallTowerSize", s.m_extraSmallTowerSize);
        v("m_smallTowerSize", s.m_smallTowerSize);
        v("m_mediumTowerSize", s.m_mediumTowerSize);
        v("m_largeTowerSize", s.m_largeTowerSize);
        v("m_extraLargeTowerSize", s.m_extraLargeTowerSize);
        v("m_floatingTowerSize", s.m_floatingTowerSize);
        v("m_UnderWaterSize", s.m_UnderWaterSize);
    }
};

struct RoomSlotPair {
    int32_t RoomIndex = 0;
    int32_t SlotIndex = 0;
    auto operator<=>(const RoomSlotPair&) const = default;
};

class TowerPathCache {
public:
    bool Contains(const RoomSlotPair& key) const { return m_snapshot.contains(key); }
    const std::string& Get(const RoomSlotPair& key) const { return m_snapshot.at(key); }
    // An existing key raises ArgumentException.
    void Add(const RoomSlotPair& key, std::string path);

private:
    std::map<RoomSlotPair, std::string> m_snapshot;
};

class TowerPathResolver {
public:
    bool TryGetCachedTowerPath(int32_t room, int32_t slot, std::string& path) const;
    void AddTowerPathToCache(int32_t room, int32_t slot, std::string path) {
        m_cache.Add({room, slot}, std::move(path));
    }

private:
    TowerPathCache m_cache;
};

class TowerSlotRandomizer {
public:
    static constexpr const char* kRingOfFireTowerPath = "Towers/Floating/Tower_PI_F_FireRing.txt";

    TowerSlotRandomizer(std::shared_ptr<TowerListManager> towerDatabase, std::string propThemeName,
                        std::vector<int32_t> randomSeeds, TowerAssetSources sources);
    ~TowerSlotRandomizer();

    // Appends the room's chosen towers to the spawn list.
    void RandomizeForRoom(Run::IRoom& room, int32_t floatingTowerBudget, const ChapterDefinition& chapter,
                          const LevelDefinition& level, const MinMax& difficulty);
    std::vector<TowerSpawnData> GetTowerToSpawnForRoom(int32_t roomIndex) const;
    // Spawns the room's towers lowest x first, each once the one before has loaded.
    void LoadTowersForRoom(Run::IRoom& room, bool fastLoad);
    bool TowersLoaded() const noexcept { return !m_loadingTowers; }
    void Clear() { m_towersToSpawn.clear(); }
    void EnableTowerPhysicsForRoom(int32_t roomIndex);
    void FlushResources();
    Engine::Routine CachePropSpritesFromAssetBundle();

    // The maps a slot's pig GUIDs by pig slot name.
    static std::optional<Runtime::OrderedDictionary<std::string, std::vector<std::string>>> PigSlotMap(
        const Slot& slot);
    // The floating tag drawn for a sample: below 0.5 no pigs, otherwise all pigs.
    static FloatingTowerTag FloatingTagForSample(double sample);

private:
    void Queue(const std::string& resourcePath, TowerSlot& slot, const Slot& definition, int32_t roomIndex);
    void QueueFromBundleOrIndex(const std::string& guid, TowerSlot& slot, const Slot& definition, int32_t roomIndex);
    void QueueData(TowerData data, TowerSlot& slot, const Slot& definition, int32_t roomIndex);
    Engine::Routine SpawnTowers(Run::IRoom* room, Engine::Ref<Engine::GameObject> roomObject,
                                std::vector<TowerSpawnData> records, bool fastLoad, int32_t generation);

    std::unique_ptr<TowerLoader> m_towerLoader;
    std::vector<Engine::Ref<Run::Tower>> m_loadedTowers;
    std::vector<TowerSpawnData> m_towersToSpawn;
    std::shared_ptr<TowerListManager> m_towerDatabase;
    bool m_loadingTowers = false;
    std::vector<std::shared_ptr<RunRandom>> m_randomizers;
    TowerPathResolver m_towerPathResolver;
    std::vector<int32_t> m_randomSeeds;
    TowerAssetSources m_sources;
    std::set<std::string> m_loadedTowerBundledAssets;
    // Bumped by every LoadTowersForRoom, so that a superseded spawning routine stops.
    int32_t m_spawnGeneration = 0;
    // Routines started by this object stop once it is gone.
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

}  // namespace Brask::Tezra::Level

#pragma once
// Builds the rooms of one level run from the run's seeds: the run root and backdrop, each room's
// terrain scene, its towers (through the tower slot randomizer and the tower loader), its pigs
// (one every 0.1 s of game time) and TNT, its room event and foregrounds. The run state drives it
// stage by stage and polls TowersLoaded and ContentSpawned once a frame; nothing it builds may
// hang: a block, prop, slot or pig that fails to place is logged and skipped, and the errors of a
// room's routine fault the task that Load or LoadTerrainAsync answers.
//
// Main thread only; the routines run on the shared routine runner.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/system/MinMax.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "game/level/LevelDefinitions.h"
#include "game/level/construction/TowerSlotRandomizer.h"
#include "game/orchestration/pigs/PigSlotIdProviders.h"
#include "runtime/tasks/Task.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Brask::Tezra::Objects {
class IWeightedPigsListLoader;
}
namespace Brask::Tezra::Saga {
class IBoosterProvider;
}
namespace Brask::Tezra::Run {
class IBossStateController;
class IRoom;
class IRun;
class Pig;
class RunProgress;
class Tower;
struct RunConfig;
struct StartRunInfo;
}  // namespace Brask::Tezra::Run

namespace Brask::Tezra::Level {

struct ChapterDefinition;
class ILevelTerrainLoader;
class ILevelPrefabLoader;
class RandomizePigSlots;
class RandomizeTNTSlots;

struct RoomLoaderServices {
    TowerAssetSources Towers;
    std::shared_ptr<Objects::IWeightedPigsListLoader> PigLists;
    std::shared_ptr<ILevelTerrainLoader> Terrain;
    std::shared_ptr<ILevelPrefabLoader> Prefabs;
    std::shared_ptr<Run::IBossStateController> Bosses;
    std::shared_ptr<Saga::IBoosterProvider> Boosters;
    std::shared_ptr<GameStates::IEventManager> Events;
    // The room of a newly loaded terrain scene whose object name equals the terrain name ignoring
    // case, its newly-loaded mark cleared (the last such room); null when there is none yet.
    std::function<Run::IRoom*(const std::string& terrainName)> FindLoadedRoom;
    // Static-batches a foreground instance with the chapter's batch descriptions: the batch
    // objects, or none when there are no descriptions. Unset: no descriptions.
    std::function<std::optional<std::vector<Engine::GameObject*>>(Engine::GameObject* instance)> StaticBatchForeground;
    // Unset: the application is not quitting.
    std::function<bool()> IsApplicationQuitting;
    // The gacha draw, a uniform real in [0, 1]; unset: the engine's unseeded random source.
    std::function<float()> GachaDraw;
};

class RandomizedLevelLoader {
public:
    static constexpr const char* kGoldenPigGuids[] = {
        "ca56c6ff29f84214ea2d3d4a5eef2009", "0e9b47c4431f00b45913b4eed542fe88", "4baab8aae825a4807936383fcfd3880e"};
    static constexpr const char* kSmallGoldenPigGuid = "4baab8aae825a4807936383fcfd3880e";
    static constexpr int32_t kRoomLooks = 5;

    using RoomCallback = std::function<void(Run::IRoom*)>;

    RandomizedLevelLoader(std::shared_ptr<const Run::StartRunInfo> startRunInfo,
                          std::shared_ptr<const Run::RunConfig> config, RoomLoaderServices services);
    ~RandomizedLevelLoader();
    RandomizedLevelLoader(const RandomizedLevelLoader&) = delete;
    RandomizedLevelLoader& operator=(const RandomizedLevelLoader&) = delete;

    static std::string GetTowerListPath(const Run::StartRunInfo* startRunInfo);
    // The room's budget, else the level's, else the chapter's (-1: not set); one fewer (not below
    // 0) with fewer floating towers, three more with extra ones.
    static int32_t FloatingTowerBudget(int32_t room, int32_t level, int32_t chapter, bool fewer, bool extra);
    // Each bound b: 0 when b < 1, otherwise max(1, b - steps).
    static MinMax LowerDifficulty(const MinMax& difficulty, int32_t steps);

    void SetRunProgress(Run::RunProgress* runProgress) { m_runProgress = runProgress; }
    Engine::Routine CachePropSpritesFromAssetBundle();
    // Builds the run root under `runTransform`, the backdrop and the first room; ends when the
    // room routine ends (faulted by its errors).
    Runtime::Task<void> Load(Run::IRun* run, Engine::Transform* runTransform,
                             std::shared_ptr<const ChapterDefinition> chapter,
                             std::shared_ptr<const LevelDefinition> level, RoomCallback onRoomLoaded);
    Runtime::Task<void> LoadTerrainAsync(int32_t roomIndex, float xPosition, RoomCallback onRoomLoaded,
                                         bool offsetTerrainBecauseOfReload, bool fastLoad);
    void LoadTowersAsync(Run::IRoom& room, bool fastLoad) { m_towerSlotRandomizer->LoadTowersForRoom(room, fastLoad); }
    bool TowersLoaded() const { return m_towerSlotRandomizer->TowersLoaded(); }
    void SpawnContent(Run::IRoom& room, int32_t globalTNTModifier, const LevelDefinition& level, bool& gachaPlaced);
    bool ContentSpawned() const noexcept { return m_contentSpawned; }
    void EnablePhysics(Run::IRoom& room);
    void FlushResources() { m_towerSlotRandomizer->FlushResources(); }
    void CleanupLevel();

    // The pairs with the small golden pig forced in place of the first pair, unless a golden pig
    // is among them already or there is no pair.
    static std::vector<GameStates::PigSlotAndIdPair> GetUpdatedListWithForcedGoldenPig(
        std::vector<GameStates::PigSlotAndIdPair> pairs);
    static bool IsGoldenPigGuid(const std::string& guid);

    Engine::GameObject* RootRunObject() const { return m_rootRunObject.Get(); }
    const std::vector<GameStates::PigSlotAndIdPair>& PigsSpawnedInLevel() const { return m_pigsSpawnedInLevel; }
    TowerSlotRandomizer& Towers() { return *m_towerSlotRandomizer; }
    const RoomLoaderServices& Services() const noexcept { return m_services; }

private:
    struct PigCounts {
        int32_t count = 0;
        int32_t golden = 0;
    };

    Engine::Routine RoomRoutine(int32_t roomIndex, Engine::Ref<Engine::GameObject> roomRoot, RoomCallback callback,
                                bool offset, std::shared_ptr<Runtime::TaskCompletionSource<void>> done);
    void BuildRoom(Run::IRoom& room, int32_t roomIndex, Engine::GameObject* roomRoot, bool offset,
                   const MinMax& difficulty);
    void LoadRoomContent(Run::IRoom& room, const MinMax& difficulty);
    void SpawnForegrounds(Run::IRoom& room, const RoomDefinition& definition);
    std::vector<Engine::GameObject*> PlaceForeground(const std::string& guid, Engine::Vector3 position);
    void SpawnPigs(Run::IRoom& room, bool& gachaPlaced);
    bool DecideGacha(Run::IRoom& room, Engine::GameObject* enforced);
    Engine::Routine PlacePigs(Run::IRoom* room, Engine::Ref<Engine::GameObject> roomObject,
                              std::vector<GameStates::PigSlotAndIdPair> pairs, std::vector<TowerSpawnData> towers,
                              Engine::Ref<Engine::GameObject> enforced);
    Run::Pig* InstantiatePig(const std::string& guid, Run::IRoom& room, Engine::GameObject* enforced,
                             Engine::Transform* parent, PigCounts& counts, bool& replace, Run::Tower* tower,
                             const PigData* pigData);
    std::string PigListName();
    const RoomDefinition* RoomAt(int32_t roomIndex) const;
    template <class T>
    void Send(const T& event) const {
        if (m_services.Events != nullptr) m_services.Events->Send(event);
    }

    std::shared_ptr<const Run::StartRunInfo> m_startRunInfo;
    std::shared_ptr<const Run::RunConfig> m_config;
    RoomLoaderServices m_services;
    std::shared_ptr<TowerListManager> m_towerDatabase;
    std::unique_ptr<TowerSlotRandomizer> m_towerSlotRandomizer;
    std::unique_ptr<RandomizePigSlots> m_randomizePigSlots;
    std::unique_ptr<RandomizeTNTSlots> m_randomizeTNTSlots;
    std::shared_ptr<const ChapterDefinition> m_currentChapterDefinition;
    std::shared_ptr<const LevelDefinition> m_currentLevelDefinition;
    Engine::Ref<Engine::GameObject> m_rootRunObject;
    Run::IRun* m_currentRun = nullptr;
    bool m_contentSpawned = false;
    std::vector<GameStates::PigSlotAndIdPair> m_pigsSpawnedInLevel;
    Run::RunProgress* m_runProgress = nullptr;
    std::vector<Engine::Ref<Engine::GameObject>> m_instantiatedForegrounds;
    // Routines started by this object stop once it is gone.
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

}  // namespace Brask::Tezra::Level

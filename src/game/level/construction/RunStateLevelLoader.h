#pragma once
// The room loader as the run states drive it (IRandomizedLevelLoader): each run gets a
// RandomizedLevelLoader over the run's start information and its RunConfig. The run and room
// components the run states hand over are the run's IRun and IRoom as well (the run subsystem
// implements both on each); a room routine's error fails the Load routine, or is logged for a later
// room.
//
// Main thread only.

#include <memory>
#include <string>

#include "game/level/construction/RoomLoader.h"
#include "game/run/RunStateContracts.h"

namespace Runtime::DI {
class IObjectResolver;
}

namespace Brask::Tezra::Level {

class RunStateLevelLoader final : public Run::IRandomizedLevelLoader {
public:
    explicit RunStateLevelLoader(std::unique_ptr<RandomizedLevelLoader> loader);
    ~RunStateLevelLoader() override;

    Engine::Routine CachePropSpritesFromAssetBundle() override;
    Engine::Routine Load(Run::IRunStateRun* run, std::shared_ptr<Saga::ChapterDefinition> chapter,
                         std::shared_ptr<Saga::LevelDefinition> level, RoomLoaded onRoomLoaded) override;
    Runtime::Task<void> LoadTerrainAsync(int32_t roomIndex, float xPosition, RoomLoaded onRoomLoaded,
                                         bool offsetTerrainForReload, bool fast) override;
    void LoadTowersAsync(Run::IRunStateRoom* room, bool fast) override;
    bool TowersLoaded() const override { return m_loader->TowersLoaded(); }
    void SpawnContent(Run::IRunStateRoom* room, int32_t tntSpawnCountModifier,
                      const std::shared_ptr<Saga::LevelDefinition>& level, bool& gachaSpawned) override;
    bool ContentSpawned() const override { return m_loader->ContentSpawned(); }
    void EnablePhysics(Run::IRunStateRoom* room) override;
    void FlushResources() override { m_loader->FlushResources(); }
    void CleanupLevel() override { m_loader->CleanupLevel(); }
    void SetRunProgress(std::shared_ptr<Run::RunProgress> progress) override;

    RandomizedLevelLoader& Loader() { return *m_loader; }

private:
    static RandomizedLevelLoader::RoomCallback AsStateRoom(RoomLoaded onRoomLoaded);

    std::unique_ptr<RandomizedLevelLoader> m_loader;
    std::shared_ptr<Run::RunProgress> m_runProgress;
};

// Makes the run states' loaders; the room loader's services come at construction. What is left
// unset is the scene's: the loaded room is looked up in the scene, the application root says
// whether it quits, the tuning is the game data's at the run's start, and a foreground is batched
// with the run's static batching trigger's descriptions (none without a trigger).
class RunStateLevelLoaderFactory final : public Run::IRandomizedLevelLoaderFactory {
public:
    explicit RunStateLevelLoaderFactory(RoomLoaderServices services);
    // The services the container has; the missing ones stay unset.
    static std::shared_ptr<RunStateLevelLoaderFactory> FromContainer(::Runtime::DI::IObjectResolver& resolver);
    // The last newly loaded active room of the scene named `terrainName` ignoring case, its mark cleared.
    static Run::IRoom* FindLoadedRoomInScene(const std::string& terrainName);
    const RoomLoaderServices& Services() const noexcept { return m_services; }

    std::shared_ptr<Run::IRandomizedLevelLoader> Create(std::shared_ptr<Run::StartRunInfo> startInfo,
                                                        const Run::RunConfiguration& runConfiguration,
                                                        std::shared_ptr<Run::IStaticBatchingTrigger> batching) override;

private:
    RoomLoaderServices m_services;
};

}  // namespace Brask::Tezra::Level

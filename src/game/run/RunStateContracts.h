#pragma once
// What the run states drive of a run in the run scene, its rooms and the level construction around
// them: the least contract, until the run, level construction and level objects
// subsystems bring the components that implement it. The run component announces itself on the
// event bus with ComponentLoadedEventArgs<IRunStateRun> when it starts.
//
// Main thread only; scene objects handed out are owned by their scenes.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/ports/saga/LevelResources.h"
#include "engine/routines/Routine.h"
#include "game/objects/cameras/CameraEvents.h"  // CutsceneStoppedEventArgs
#include "game/orchestration/runs/Metadata.h"
#include "game/level/objects/ILevelObjectPool.h"
#include "game/run/IRun.h"
#include "player/sections/game/run/RunType.h"
#include "runtime/Event.h"
#include "runtime/tasks/Task.h"

namespace Engine {
class GameObject;
}
namespace Brask::Tezra::Run {
struct RunConfiguration;
}

namespace Brask::Tezra::Run {

class IRunStateRun;

// A tower of a room as a room change stops it.
class ITowerPhysics {
public:
    virtual ~ITowerPhysics() = default;
    virtual void DisablePhysics(bool killVelocity) = 0;
};

// A built room as the run states sequence it.
class IRunStateRoom {
public:
    virtual ~IRunStateRoom() = default;
    // The room as the rest of the game sees it (for the room events).
    virtual IRoom* Room() = 0;
    virtual int32_t RoomIndex() const = 0;
    // The room's scene object (its name names its terrain).
    virtual Engine::GameObject* RootObject() const = 0;
    // The x position of the camera's end point in this room.
    virtual float CameraEndX() const = 0;
    virtual std::vector<ITowerPhysics*> Towers() = 0;
    virtual Engine::Routine RunPreConstructionSequence() = 0;
    virtual Engine::Routine RunPostConstructionSequence() = 0;
    virtual Engine::Routine WaitForShowBossDelay() = 0;
    virtual void Initialize() = 0;
    virtual void CleanupTowers() = 0;
};

// The run's camera.
class IRunCamera {
public:
    virtual ~IRunCamera() = default;
    virtual Engine::GameObject* CameraObject() const = 0;
    // `from` may be null (the first room). Either callback may be empty.
    virtual void GoToRoom(IRunStateRoom* from, IRunStateRoom* to, float duration, std::function<void()> syncPoint,
                          std::function<void()> completed) = 0;
    virtual void StartRoomIntro(bool isFirstRoom) = 0;
};

// The run's get-bird-back component.
class IGetBirdBack {
public:
    virtual ~IGetBirdBack() = default;
    virtual void Init(IRunStateRun& run) = 0;
    virtual void Disable() = 0;
    virtual void SetRunGetBirdBackMultiplier(float multiplier) = 0;
};

// The run component of the run scene as the run states drive it.
class IRunStateRun {
public:
    virtual ~IRunStateRun() = default;

    virtual Runtime::EventSource<GameStates::RunFinishedEventType>& End() = 0;
    virtual void Initialize(std::shared_ptr<StartRunInfo> info) = 0;
    virtual void ReInitialize(std::shared_ptr<StartRunInfo> info) = 0;
    virtual Tezra::Run::RunState RunState() const = 0;
    virtual void SetRunState(Tezra::Run::RunState state) = 0;
    virtual Tezra::Run::RunType RunType() const = 0;
    virtual const std::shared_ptr<Tezra::Run::RunProgress>& RunProgress() const = 0;
    virtual Cardgame::ICardDealer* CardDealer() const = 0;
    virtual GameStates::Metadata& MetaData() = 0;
    virtual const std::string& PrioritizedExtraCardIdentifier() const = 0;
    virtual bool ReloadingRoomInProgress() const = 0;
    virtual void SetReloadingRoomInProgress(bool value) = 0;
    virtual void SetAquilorInProgress(bool value) = 0;
    virtual void SetAllowedToPauseAccordingToRunState(bool allowed) = 0;
    virtual void SetHand(Hand* hand) = 0;
    virtual void SetCurrentRoom(IRunStateRoom* room) = 0;
    virtual bool IsAtFirstRoom() const = 0;
    virtual bool IsAtLastRoom() const = 0;
    virtual void ScheduleCompleteRun(float delay) = 0;
    virtual bool ShouldPauseOnSuspend() const = 0;
    virtual void DeactivateFastForward() = 0;
    virtual void ResetTimeScaleManipulations() = 0;
    virtual void DidGiveUpFromPauseMenu() = 0;
    // None: the costumes of the run's birds.
    virtual void OverrideBirdBackCostumes(std::optional<std::string> setId) = 0;
    virtual Engine::GameObject* RunObject() const = 0;
    virtual IRunCamera* Camera() const = 0;
    virtual IGetBirdBack* GetBirdBack() const = 0;
    // The same run as the rest of the game sees it, or null.
    virtual IRun* AsRun() const { return nullptr; }
};

// Builds the terrain, towers, pigs and props of a run's rooms.
class IRandomizedLevelLoader {
public:
    using RoomLoaded = std::function<void(IRunStateRoom* room)>;
    virtual ~IRandomizedLevelLoader() = default;
    virtual Engine::Routine CachePropSpritesFromAssetBundle() = 0;
    // Builds the first room and calls back with it.
    virtual Engine::Routine Load(IRunStateRun* run, std::shared_ptr<Saga::ChapterDefinition> chapter,
                                 std::shared_ptr<Saga::LevelDefinition> level, RoomLoaded onRoomLoaded) = 0;
    // Builds a later room and calls back with it; the task faults when the room cannot be built
    // (the callback then never runs) and completes without a callback when the application quits.
    virtual Runtime::Task<void> LoadTerrainAsync(int32_t roomIndex, float xPosition, RoomLoaded onRoomLoaded,
                                                 bool offsetTerrainForReload, bool fast) = 0;
    virtual void LoadTowersAsync(IRunStateRoom* room, bool fast) = 0;
    virtual bool TowersLoaded() const = 0;
    virtual void SpawnContent(IRunStateRoom* room, int32_t tntSpawnCountModifier,
                              const std::shared_ptr<Saga::LevelDefinition>& level, bool& gachaSpawned) = 0;
    virtual bool ContentSpawned() const = 0;
    virtual void EnablePhysics(IRunStateRoom* room) = 0;
    virtual void FlushResources() = 0;
    virtual void CleanupLevel() = 0;
    virtual void SetRunProgress(std::shared_ptr<Tezra::Run::RunProgress> progress) = 0;
};

struct StaticBatchDesc;

// Merges a run's persistent meshes.
class IStaticBatchingTrigger {
public:
    virtual ~IStaticBatchingTrigger() = default;
    // The rules of the loaded description asset, which the level loader merges each foreground
    // object with (game/run/rendering/StaticBatching.h); none by default.
    virtual const std::vector<StaticBatchDesc>& BatchDescCollection() const;
    virtual void LoadRunResources(int32_t setting) = 0;
    // The scene objects it made.
    virtual std::vector<Engine::GameObject*> BatchPersistentMeshes() = 0;
    virtual void Release() = 0;
};

class IRandomizedLevelLoaderFactory {
public:
    virtual ~IRandomizedLevelLoaderFactory() = default;
    virtual std::shared_ptr<IRandomizedLevelLoader> Create(std::shared_ptr<StartRunInfo> startInfo,
                                                           const RunConfiguration& runConfiguration,
                                                           std::shared_ptr<IStaticBatchingTrigger> batching) = 0;
};

// The level's pooled objects: ILevelObjectPool (game/level/objects/ILevelObjectPool.h).

// Fire and forget.
class ILevelTerrainLoader {
public:
    virtual ~ILevelTerrainLoader() = default;
    virtual void UnloadAsync(const std::string& roomName) = 0;
    virtual void UnloadTerrainBundlesAsync() = 0;
};

// The run and room already placed in a scene opened for testing, or null.
class ITestRunScene {
public:
    virtual ~ITestRunScene() = default;
    virtual std::shared_ptr<IRunStateRun> FindRun() = 0;
    virtual IRunStateRoom* FindRoom() = 0;
};

}  // namespace Brask::Tezra::Run

namespace Brask::Tezra::Run {

// A level's cutscene player (a component of the level objects): plays its list from the first
// entry; each cutscene leaves the list when it has run.
class ICutsceneManager {
public:
    virtual ~ICutsceneManager() = default;
    virtual bool HasCutscenes() const = 0;
    virtual void StartCutscenes() = 0;
};

}  // namespace Brask::Tezra::Run

/*
 * Adapts the room loader to the contracts the run states use, and builds one such loader per run.
 * Calls pass through to the wrapped RandomizedLevelLoader after runs, rooms and callbacks are
 * translated between the two sets of interfaces; a null room is ignored rather than passed on. The
 * factory keeps a set of services, taken from a container or given directly, and completes a copy
 * of it for each loader it creates. Run progress is shared state: the adapter owns it while the
 * inner loader holds a plain pointer.
 */
#include "game/level/construction/RunStateLevelLoader.h"

#include "bootstrap/ports/run/RunServices.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "game/birds/RunConfig.h"
#include "game/run/IRoom.h"
#include "game/run/IRun.h"
#include "game/run/RunProgress.h"
#include "game/run/Room.h"
#include "game/run/rendering/StaticBatching.h"
#include "game/orchestration/root/Game.h"
#include "game/ports/shell/SingletonComponent.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "commons/system/ServiceLocator.h"
#include "runtime/di/IObjectResolver.h"
#include "commons/assets/BundledAssetLocator.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/assets/IRemoteBundledAssetProvider.h"
#include "game/birds/BossStates.h"
#include "game/level/AssetPathFinder.h"
#include "game/level/LevelOverrides.h"
#include "game/level/construction/LevelPrefabs.h"
#include "game/objects/pigs/WeightedPigList.h"
#include "game/ports/saga/BoosterProvider.h"
#include "runtime/text/StringUtil.h"

namespace Brask::Tezra::Level {

namespace {

// The run component answers for its contract; another run may be both itself.
Run::IRun* RunOf(Run::IRunStateRun& run) {
    // The run's own answer comes first and the cast is the fallback; a run that offers neither
    // gives null.
    if (Run::IRun* asRun = run.AsRun()) return asRun;
    return dynamic_cast<Run::IRun*>(&run);
}

}  // namespace

RunStateLevelLoader::RunStateLevelLoader(std::unique_ptr<RandomizedLevelLoader> loader) : m_loader(std::move(loader)) {}

RunStateLevelLoader::~RunStateLevelLoader() = default;

// The wrapper it returns is never empty, even for an empty callback, so the inner loader can call
// it without a check. A null room reaches the callback as null.
RandomizedLevelLoader::RoomCallback RunStateLevelLoader::AsStateRoom(RoomLoaded onRoomLoaded) {
    return [onRoomLoaded = std::move(onRoomLoaded)](Run::IRoom* room) {
        if (!onRoomLoaded) return;
        // A room component hands the run states its contract; another room may be one itself.
        auto* component = dynamic_cast<Run::Room*>(room);
        onRoomLoaded(component != nullptr ? component->RunStateRoom() : dynamic_cast<Run::IRunStateRoom*>(room));
    };
}

Engine::Routine RunStateLevelLoader::CachePropSpritesFromAssetBundle() {
    Engine::YieldInstruction inner(m_loader->CachePropSpritesFromAssetBundle());
    co_yield inner;
}

// Turns the loader's task into a routine by checking it once a frame until it completes.
Engine::Routine RunStateLevelLoader::Load(Run::IRunStateRun* run, std::shared_ptr<Saga::ChapterDefinition> chapter,
                                          std::shared_ptr<Saga::LevelDefinition> level, RoomLoaded onRoomLoaded) {
    Engine::GameObject* runObject = run != nullptr ? run->RunObject() : nullptr;
    Runtime::Task<void> loading =
        m_loader->Load(run != nullptr ? RunOf(*run) : nullptr, runObject != nullptr ? runObject->Transform() : nullptr,
                       std::move(chapter), std::move(level), AsStateRoom(std::move(onRoomLoaded)));
    while (!loading.IsCompleted()) co_yield nullptr;
    // The task has completed, so this does not block; it is here to pass the room routine's errors
    // on to whoever runs this routine.
    loading.Wait();
}

Runtime::Task<void> RunStateLevelLoader::LoadTerrainAsync(int32_t roomIndex, float xPosition, RoomLoaded onRoomLoaded,
                                                          bool offsetTerrainForReload, bool fast) {
    return m_loader->LoadTerrainAsync(roomIndex, xPosition, AsStateRoom(std::move(onRoomLoaded)),
                                      offsetTerrainForReload, fast);
}

void RunStateLevelLoader::LoadTowersAsync(Run::IRunStateRoom* room, bool fast) {
    if (room != nullptr && room->Room() != nullptr) m_loader->LoadTowersAsync(*room->Room(), fast);
}

void RunStateLevelLoader::SpawnContent(Run::IRunStateRoom* room, int32_t tntSpawnCountModifier,
                                       const std::shared_ptr<Saga::LevelDefinition>& level, bool& gachaSpawned) {
    // Set before the early return, so the caller reads a definite false when the room or level is
    // missing.
    gachaSpawned = false;
    if (room == nullptr || room->Room() == nullptr || level == nullptr) return;
    m_loader->SpawnContent(*room->Room(), tntSpawnCountModifier, *level, gachaSpawned);
}

void RunStateLevelLoader::EnablePhysics(Run::IRunStateRoom* room) {
    if (room != nullptr && room->Room() != nullptr) m_loader->EnablePhysics(*room->Room());
}

// The member keeps the progress alive for as long as the loader's raw pointer refers to it.
// Passing null detaches it, and pigs are then placed without being recorded.
void RunStateLevelLoader::SetRunProgress(std::shared_ptr<Run::RunProgress> progress) {
    m_runProgress = std::move(progress);
    m_loader->SetRunProgress(m_runProgress.get());
}

// Fills in just the functions left unset, so ones supplied by the caller stay in force.
RunStateLevelLoaderFactory::RunStateLevelLoaderFactory(RoomLoaderServices services) : m_services(std::move(services)) {
    if (!m_services.FindLoadedRoom) m_services.FindLoadedRoom = &FindLoadedRoomInScene;
    if (!m_services.IsApplicationQuitting) {
        m_services.IsApplicationQuitting = [] {
            return StartScreen::SingletonComponent<GameStates::Game>::IsApplicationQuitting();
        };
    }
}

// Each look-up is optional and its result is ignored. Tuning and foreground batching are not
// resolved here; Create adds them per run.
std::shared_ptr<RunStateLevelLoaderFactory> RunStateLevelLoaderFactory::FromContainer(
    ::Runtime::DI::IObjectResolver& resolver) {
    RoomLoaderServices services;
    resolver.TryResolve(services.Towers.Resources);
    resolver.TryResolve(services.Towers.Paths);
    resolver.TryResolve(services.Towers.BundleLocator);
    resolver.TryResolve(services.Towers.Bundles);
    resolver.TryResolve(services.PigLists);
    resolver.TryResolve(services.Terrain);
    resolver.TryResolve(services.Prefabs);
    resolver.TryResolve(services.Bosses);
    resolver.TryResolve(services.Boosters);
    resolver.TryResolve(services.Events);
    return std::make_shared<RunStateLevelLoaderFactory>(std::move(services));
}

// A second look-up for the same name returns null until another matching room has been loaded.
Run::IRoom* RunStateLevelLoaderFactory::FindLoadedRoomInScene(const std::string& terrainName) {
    // Every match stops being new, so a later look-up never takes one of this load's rooms.
    Run::Room* found = nullptr;
    for (Run::Room* room : Engine::Object::FindObjectsOfType<Run::Room>()) {
        if (!room->IsNewlyLoaded() || !::Runtime::EqualsOrdinalIgnoreCase(room->GameObject()->Name(), terrainName))
            continue;
        room->SetIsNewlyLoaded(false);
        found = room;
    }
    return found;
}

std::shared_ptr<Run::IRandomizedLevelLoader> RunStateLevelLoaderFactory::Create(
    std::shared_ptr<Run::StartRunInfo> startInfo, const Run::RunConfiguration&,
    std::shared_ptr<Run::IStaticBatchingTrigger> batching) {
    // Read before startInfo is moved into the loader below. The config has its own shared pointer,
    // and without start info it is null.
    std::shared_ptr<const Run::RunConfig> config = startInfo != nullptr ? startInfo->RunConfig : nullptr;
    // Works on a copy, so the tuning and batching trigger of one run do not carry over to the next
    // loader.
    RoomLoaderServices services = m_services;
    if (!services.Towers.Tuning) {
        if (auto provider = ::ServiceLocator<Player::IGameDataProvider>::Service())
            services.Towers.Tuning = provider->TweakData();
    }
    if (!services.StaticBatchForeground && batching != nullptr) {
        // The captured shared pointer keeps the trigger alive as long as the loader's services.
        // The batch descriptions are read at each call, not fixed when the loader is created.
        services.StaticBatchForeground =
            [batching](Engine::GameObject* instance) -> std::optional<std::vector<Engine::GameObject*>> {
            return Run::StaticBatchingUtility::Execute(batching->BatchDescCollection(), false, instance);
        };
    }
    return std::make_shared<RunStateLevelLoader>(
        std::make_unique<RandomizedLevelLoader>(std::move(startInfo), std::move(config), std::move(services)));
}

}  // namespace Brask::Tezra::Level

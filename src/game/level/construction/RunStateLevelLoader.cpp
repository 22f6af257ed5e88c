#include "game/level/construction/RunStateLevelLoader.h"

#include "bootstrap/ports/run/RunServices.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "game/birds/RunConfig.h"
#include "game/run/IRoom.h"
#include "game/run/IRun.h"
#include "game/run/RunProgress.h"

namespace Brask::Tezra::Level {

RunStateLevelLoader::RunStateLevelLoader(std::unique_ptr<RandomizedLevelLoader> loader) : m_loader(std::move(loader)) {}

RunStateLevelLoader::~RunStateLevelLoader() = default;

RandomizedLevelLoader::RoomCallback RunStateLevelLoader::AsStateRoom(RoomLoaded onRoomLoaded) {
    return [onRoomLoaded = std::move(onRoomLoaded)](Run::IRoom* room) {
        if (onRoomLoaded) onRoomLoaded(dynamic_cast<Run::IRunStateRoom*>(room));
    };
}

Engine::Routine RunStateLevelLoader::CachePropSpritesFromAssetBundle() {
    Engine::YieldInstruction inner(m_loader->CachePropSpritesFromAssetBundle());
    co_yield inner;
}

Engine::Routine RunStateLevelLoader::Load(Run::IRunStateRun* run, std::shared_ptr<Saga::ChapterDefinition> chapter,
                                          std::shared_ptr<Saga::LevelDefinition> level, RoomLoaded onRoomLoaded) {
    Engine::GameObject* runObject = run != nullptr ? run->RunObject() : nullptr;
    Runtime::Task<void> loading =
        m_loader->Load(dynamic_cast<Run::IRun*>(run), runObject != nullptr ? runObject->Transform() : nullptr,
                       std::move(chapter), std::move(level), AsStateRoom(std::move(onRoomLoaded)));
    while (!loading.IsCompleted()) co_yield nullptr;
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
    gachaSpawned = false;
    if (room == nullptr || room->Room() == nullptr || level == nullptr) return;
    m_loader->SpawnContent(*room->Room(), tntSpawnCountModifier, *level, gachaSpawned);
}

void RunStateLevelLoader::EnablePhysics(Run::IRunStateRoom* room) {
    if (room != nullptr && room->Room() != nullptr) m_loader->EnablePhysics(*room->Room());
}

void RunStateLevelLoader::SetRunProgress(std::shared_ptr<Run::RunProgress> progress) {
    m_runProgress = std::move(progress);
    m_loader->SetRunProgress(m_runProgress.get());
}

std::shared_ptr<Run::IRandomizedLevelLoader> RunStateLevelLoaderFactory::Create(
    std::shared_ptr<Run::StartRunInfo> startInfo, const Run::RunConfiguration&,
    std::shared_ptr<Run::IStaticBatchingTrigger>) {
    std::shared_ptr<const Run::RunConfig> config = startInfo != nullptr ? startInfo->RunConfig : nullptr;
    return std::make_shared<RunStateLevelLoader>(
        std::make_unique<RandomizedLevelLoader>(std::move(startInfo), std::move(config), m_services));
}

}  // namespace Brask::Tezra::Level

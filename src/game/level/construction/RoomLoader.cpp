/*
 * Builds the rooms of one level and fills them from the seeds of the run. The constructor sets up
 * the randomizers for towers, pigs and TNT. Load must come first: it stores the chapter and level
 * definitions that the other steps read, creates the run's root and background, and starts room 0,
 * while LoadTerrainAsync adds further rooms under the same root. Both hand over to RoomRoutine,
 * which waits for the terrain over several frames, calls BuildRoom, and then completes the task
 * that the caller holds. Building a room places towers, room event and foregrounds; pigs and TNT
 * arrive through SpawnContent, and physics through EnablePhysics. CleanupLevel removes the root
 * and the recorded foregrounds.
 */
#include "game/level/construction/RoomLoader.h"

#include <algorithm>
#include <set>

#include "bootstrap/commons/engine/CoroutineHelper.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/level/ChapterDefinition.h"
#include "bootstrap/ports/run/RunServices.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/BossStates.h"
#include "game/birds/RunConfig.h"
#include "game/level/AssetPathFinder.h"
#include "game/level/Backdrops.h"
#include "game/level/LevelOverrides.h"
#include "game/level/TowerList.h"
#include "game/level/construction/ConstructionEvents.h"
#include "game/level/construction/LevelPrefabs.h"
#include "game/level/construction/Placement.h"
#include "game/level/construction/SlotFilling.h"
#include "game/level/construction/Tower.h"
#include "game/objects/pigs/LevelObjectContracts.h"
#include "game/objects/props/CharacterProps.h"
#include "game/orchestration/room/RoomEvent.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/ports/saga/BoosterProvider.h"
#include "game/run/IRoom.h"
#include "game/run/IRun.h"
#include "game/run/RunProgress.h"
#include "game/run/blocks/RoomBlocks.h"
#include "player/config/TweakDataConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/text/StringUtil.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::Level {

namespace {

// Keeps the order of the run's seeds, so entry i of each resulting list comes from the same
// RunSeed. Without run info the list is empty.
template <class Select>
std::vector<int32_t> SeedsOf(const Run::StartRunInfo* info, Select select) {
    std::vector<int32_t> seeds;
    if (info == nullptr) return seeds;
    for (const Run::RunSeed& seed : info->RandomizationSeeds) seeds.push_back(select(seed));
    return seeds;
}

// `position` is in world space. It is set before parenting, and the `true` keeps the world pose,
// so an object at x 500 under an unscaled, unrotated parent at x 100 ends up at local x 400.
void Attach(Engine::GameObject* object, Engine::Transform* parent, Engine::Vector3 position) {
    object->Transform()->SetPosition(position);
    object->Transform()->SetParent(parent, true);
}

}  // namespace

RandomizedLevelLoader::RandomizedLevelLoader(std::shared_ptr<const Run::StartRunInfo> startRunInfo,
                                             std::shared_ptr<const Run::RunConfig> config, RoomLoaderServices services)
    : m_startRunInfo(std::move(startRunInfo)),
      m_config(config != nullptr ? std::move(config) : std::make_shared<const Run::RunConfig>()),
      m_services(std::move(services)) {
    // The parameter has been moved from by now, so the info is read back from the member. It may
    // be null; SeedsOf and GetTowerListPath accept that.
    const Run::StartRunInfo* info = m_startRunInfo.get();
    auto towerListSeeds = SeedsOf(info, [](const Run::RunSeed& s) { return s.TowerListSeed(); });
    // The tower list must exist before the slot randomizer, which shares ownership of it.
    m_towerDatabase = std::make_shared<TowerListManager>(m_config->UseUniqueTowersPerRoom,
                                                         RandomizeRunHelper::GenerateRandomsFromSeeds(towerListSeeds),
                                                         GetTowerListPath(info), m_services.Towers.Resources.get());
    // Vanilla applies when there is no run info or no chapter settings.
    std::string theme = Runtime::EnumToString(PropTheme::Vanilla);
    if (info != nullptr && info->ChapterSettings != nullptr)
        theme = Runtime::EnumToString(info->ChapterSettings->PropTheme);
    m_towerSlotRandomizer = std::make_unique<TowerSlotRandomizer>(
        m_towerDatabase, theme, SeedsOf(info, [](const Run::RunSeed& s) { return s.TowerSlotSeed(); }),
        m_services.Towers);
    // Two seed lists of the same type are passed here, so the compiler wouldn't notice a swap: the
    // PigSlotsSeed list goes first, the PigsSeed list second.
    m_randomizePigSlots = std::make_unique<RandomizePigSlots>(
        SeedsOf(info, [](const Run::RunSeed& s) { return s.PigSlotsSeed(); }),
        SeedsOf(info, [](const Run::RunSeed& s) { return s.PigsSeed(); }), m_services.PigLists);
    m_randomizeTNTSlots = std::make_unique<RandomizeTNTSlots>(
        SeedsOf(info, [](const Run::RunSeed& s) { return s.TNTSeed(); }), m_services.Towers.Tuning);
}

// Defined here because destroying the unique_ptr members needs the complete randomizer types.
RandomizedLevelLoader::~RandomizedLevelLoader() = default;

void RandomizedLevelLoader::EnablePhysics(Run::IRoom& room) {
    m_towerSlotRandomizer->EnableTowerPhysicsForRoom(room.RoomIndex());
}

std::string RandomizedLevelLoader::GetTowerListPath(const Run::StartRunInfo* startRunInfo) {
    // The cast gives null both for a null pointer and for a run that is no event, so either gets
    // the ordinary list. Event types other than the two below get it as well.
    if (auto* eventInfo = dynamic_cast<const GameStates::StartEventRunInfo*>(startRunInfo)) {
        if (eventInfo->EventType == Run::EventRunType::Battle ||
            eventInfo->EventType == Run::EventRunType::ScoreEvent) {
            return TowerListManager::StaticTowerListPath;
        }
    }
    return TowerListManager::TowerListPath;
}

// The value -1 means "not set" and passes the choice on from room to level to chapter. An explicit
// 0 is a real limit and stops the search. With room -1, level 4, chapter 6 and both flags on, the
// result is 4 - 1 + 3 = 6. A budget of 0 is not lowered further.
int32_t RandomizedLevelLoader::FloatingTowerBudget(int32_t room, int32_t level, int32_t chapter, bool fewer,
                                                   bool extra) {
    int32_t budget = room;
    if (budget == -1) budget = level;
    if (budget == -1) budget = chapter;
    if (fewer && budget != 0) --budget;
    if (extra) budget += 3;
    return budget;
}

MinMax RandomizedLevelLoader::LowerDifficulty(const MinMax& difficulty, int32_t steps) {
    // A bound of at least 1 doesn't fall below 1, because RoomRoutine reads a 0 as "no difficulty
    // given"; a bound below 1 becomes 0. One step turns {1, 4} into {1, 3} and {0, 3} into {0, 2}.
    auto lower = [steps](int32_t bound) { return bound < 1 ? 0 : std::max(1, bound - steps); };
    return MinMax(lower(difficulty.Min), lower(difficulty.Max));
}

void RandomizedLevelLoader::CleanupLevel() {
    std::vector<Engine::Ref<Engine::Transform>> toDestroy;
    // PlaceForeground creates foregrounds outside the run's root, so destroying the root wouldn't
    // remove them. A foreground without a parent stands for itself and a batch is represented by
    // its parent, so one foreground with two batches gives three entries here but one object to
    // destroy.
    for (const auto& foreground : m_instantiatedForegrounds) {
        Engine::GameObject* object = foreground.Get();
        if (object == nullptr) continue;
        Engine::Transform* transform =
            object->Transform()->Parent() != nullptr ? object->Transform()->Parent() : object->Transform();
        if (std::none_of(toDestroy.begin(), toDestroy.end(),
                         [transform](const auto& kept) { return kept.Get() == transform; })) {
            toDestroy.emplace_back(transform);
        }
    }
    m_instantiatedForegrounds.clear();
    for (const auto& transform : toDestroy) {
        // Tested again through the handle, since an earlier Destroy in this loop may have taken
        // the object with it.
        if (transform.Get() != nullptr) Engine::Object::Destroy(transform->GameObject());
    }
    if (Engine::GameObject* root = m_rootRunObject.Get()) Engine::Object::Destroy(root);
    // With the handle cleared, a second cleanup finds nothing to do, and a room loaded before the
    // next Load gets no parent.
    m_rootRunObject = nullptr;
}

// Indices start at 0. Null covers a level that isn't set, a level without a room list, and an
// index out of range. The pointer leads into the current level definition, so don't hold it across
// a pause during which another level may be loaded.
const RoomDefinition* RandomizedLevelLoader::RoomAt(int32_t roomIndex) const {
    if (m_currentLevelDefinition == nullptr || m_currentLevelDefinition->m_roomDefinitions == nullptr) return nullptr;
    const auto& rooms = *m_currentLevelDefinition->m_roomDefinitions;
    // The negative case must be ruled out before the cast to size_t, which would turn -1 into a
    // huge index.
    if (roomIndex < 0 || roomIndex >= static_cast<int32_t>(rooms.size())) return nullptr;
    return &rooms[static_cast<size_t>(roomIndex)];
}

Engine::Routine RandomizedLevelLoader::CachePropSpritesFromAssetBundle() {
    // `inner` is a local of the routine, so it stays alive while the nested caching routine is
    // being waited for.
    Engine::YieldInstruction inner(m_towerSlotRandomizer->CachePropSpritesFromAssetBundle());
    co_yield inner;
}

// The returned task completes once room 0 is built and the callback has run. Errors in the setup
// here are also reported through the task and not thrown at the caller. `chapter` and `level` must
// not be null, while `run` may be.
Runtime::Task<void> RandomizedLevelLoader::Load(Run::IRun* run, Engine::Transform* runTransform,
                                                std::shared_ptr<const ChapterDefinition> chapter,
                                                std::shared_ptr<const LevelDefinition> level,
                                                RoomCallback onRoomLoaded) {
    auto done = std::make_shared<Runtime::TaskCompletionSource<void>>();
    try {
        m_currentRun = run;
        // Stored before anything else because the room routine, which goes on after this method
        // returns, reads them from the members.
        m_currentChapterDefinition = std::move(chapter);
        m_currentLevelDefinition = std::move(level);
        const ChapterDefinition& chapterDefinition = *m_currentChapterDefinition;
        const LevelDefinition& levelDefinition = *m_currentLevelDefinition;
        Engine::GameObject* root = Engine::GameObject::Create("Run " + levelDefinition.ID + "_" +
                                                              std::to_string(chapterDefinition.ChapterNumber));
        Attach(root, runTransform, Engine::Vector3());
        m_rootRunObject = root;
        Engine::GameObject* background = Engine::GameObject::Create("BackgroundParent");
        Attach(background, root->Transform(), {500.0f, 0.0f, 0.0f});
        // Without a path finder the level gets neither background nor sky.
        if (m_services.Towers.Paths != nullptr) {
            const AssetPathFinder& paths = *m_services.Towers.Paths;
            // A direct resource path in the level wins over any GUID. Otherwise the level's GUID
            // is used, and the chapter's default only when that one is empty.
            if (levelDefinition.m_backgroundResourcePath) {
                BackgroundLoader::LoadResource(*levelDefinition.m_backgroundResourcePath, *background,
                                               levelDefinition.NumRooms());
            } else {
                std::string guid = levelDefinition.m_backgroundGUID;
                if (guid.empty()) guid = chapterDefinition.DefaultBackgroundGUID.value_or(std::string());
                BackgroundLoader::Load(paths, guid, *background, levelDefinition.NumRooms());
            }
            SkyLoader::Load(paths, chapterDefinition, levelDefinition, *background);
        }
        if (m_currentRun != nullptr) {
            m_currentRun->SetPrioritizedExtraCardIdentifier(levelDefinition.m_prioritizedExtraCardIdentifier);
        }
        m_contentSpawned = false;
        Engine::GameObject* roomRoot = Engine::GameObject::Create("Room 1");
        Attach(roomRoot, root->Transform(), {500.0f, 0.0f, 0.0f});
        if (m_currentRun != nullptr) {
            const Run::RunType type = levelDefinition.m_runType;
            // For normal and score levels the setting is just a switch: any value other than 0
            // gives one golden pig. For the daily types the setting is the count itself, so 3
            // gives 3. In all other cases the run's number is left untouched.
            if ((type == Run::RunType::Normal || type == Run::RunType::ScoreLevel) &&
                m_config->ExtraGoldenPigsFromFailingLevel != 0) {
                m_currentRun->SetFreeGoldenPigs(1);
            } else if ((type == Run::RunType::DailyPro || type == Run::RunType::Daily) &&
                       m_config->DailyChallengeGoldenPigsCount > 0) {
                m_currentRun->SetFreeGoldenPigs(m_config->DailyChallengeGoldenPigsCount);
            }
        }
        Commons::CoroutineHelper::RunCoroutine(RoomRoutine(0, roomRoot, std::move(onRoomLoaded), false, done));
    } catch (...) {
        done->TrySetException(std::current_exception());
    }
    return done->Task();
}

// Runs after Load, since the routine fails for an index that the current level doesn't have.
// `xPosition` is a world coordinate, and the last parameter is ignored.
Runtime::Task<void> RandomizedLevelLoader::LoadTerrainAsync(int32_t roomIndex, float xPosition,
                                                            RoomCallback onRoomLoaded,
                                                            bool offsetTerrainBecauseOfReload, bool) {
    auto done = std::make_shared<Runtime::TaskCompletionSource<void>>();
    Engine::GameObject* roomRoot = Engine::GameObject::Create("Room " + std::to_string(roomIndex));
    Attach(roomRoot, m_rootRunObject.Get() != nullptr ? m_rootRunObject->Transform() : nullptr,
           {xPosition, 0.0f, 0.0f});
    Commons::CoroutineHelper::RunCoroutine(
        RoomRoutine(roomIndex, roomRoot, std::move(onRoomLoaded), offsetTerrainBecauseOfReload, done));
    return done->Task();
}

// The routine outlives the call that starts it, so its arguments are taken by value: the root as a
// handle that shows when the object is gone, and the task source as a shared pointer. The whole
// body sits in one try block, so that a failure at any point ends the caller's task and doesn't
// leave it waiting forever.
Engine::Routine RandomizedLevelLoader::RoomRoutine(int32_t roomIndex, Engine::Ref<Engine::GameObject> roomRoot,
                                                   RoomCallback callback, bool offset,
                                                   std::shared_ptr<Runtime::TaskCompletionSource<void>> done) {
    try {
        // Taken while the loader still exists. After a pause it must be checked before any member
        // is used, because the loader may have been destroyed in the meantime.
        std::weak_ptr<const bool> alive = m_alive;
        const RoomDefinition* definition = RoomAt(roomIndex);
        if (definition == nullptr) throw Runtime::ArgumentOutOfRangeException("roomIndex");
        // Copied, because the definition may no longer be valid after the waits below, while the
        // name is still needed for the search and the error message.
        const std::string terrain = definition->m_terrain;
        if (m_services.Terrain != nullptr) {
            Runtime::Task<> loading = m_services.Terrain->LoadAsync(terrain);
            while (!loading.IsCompleted()) {
                co_yield nullptr;
                // Throws instead of just ending, so the caller sees a cancelled load and not a
                // finished one.
                if (alive.expired()) throw Runtime::OperationCanceledException("The level loader was destroyed.");
            }
            // The task is complete by now, so this doesn't block; it raises the error of a failed
            // load.
            loading.Wait();
        }
        // On quitting, the task completes without an error although no room was built and the
        // callback was not called, so completion alone doesn't prove that a room exists.
        if (m_services.IsApplicationQuitting && m_services.IsApplicationQuitting()) {
            done->TrySetResult();
            co_return;
        }
        MinMax difficulty = *m_currentLevelDefinition->m_difficulty;
        // Fetched again because the pointer from before the wait may be out of date.
        definition = RoomAt(roomIndex);
        // The room's pair replaces the level's as a whole, and only when both bounds are set. With
        // {2, 4} for the level, a room with {3, 5} uses {3, 5}, but one with {0, 5} stays at {2,
        // 4}.
        if (definition->m_difficulty.Min != 0 && definition->m_difficulty.Max != 0)
            difficulty = definition->m_difficulty;
        // Each unsuccessful look waits 1 s of real time; after the last wait the room is missing.
        Run::IRoom* room = nullptr;
        for (int32_t look = 0; look < kRoomLooks && room == nullptr; ++look) {
            if (m_services.FindLoadedRoom) room = m_services.FindLoadedRoom(terrain);
            if (room == nullptr) co_yield Engine::WaitForSecondsRealtime(1.0f);
            // Stands after the wait and before the next look, which reads m_services again. A room
            // found at the first look costs no wait.
            if (alive.expired()) throw Runtime::OperationCanceledException("The level loader was destroyed.");
        }
        if (room == nullptr) {
            throw Runtime::InvalidOperationException(
                Runtime::Format("Did not find loaded room in scene. Looking for '{0}'.\n", terrain));
        }
        // CleanupLevel may have destroyed the root while the routine was waiting.
        if (roomRoot.Get() == nullptr) throw Runtime::InvalidOperationException("The room's root was destroyed.");
        BuildRoom(*room, roomIndex, roomRoot.Get(), offset, difficulty);
        // Runs before the task completes, so whoever waits on the task can rely on the callback
        // having finished. An exception from the callback makes the task fail.
        if (callback) callback(room);
        done->TrySetResult();
    } catch (...) {
        done->TrySetException(std::current_exception());
    }
}

// The order matters: the room is parented and shifted before its content is loaded, and the
// foregrounds come last because they are placed at the world positions of the room's markers and
// cameras.
void RandomizedLevelLoader::BuildRoom(Run::IRoom& room, int32_t roomIndex, Engine::GameObject* roomRoot, bool offset,
                                      const MinMax& difficulty) {
    const RoomDefinition& definition = *RoomAt(roomIndex);
    Engine::Transform* roomTransform = room.Transform();
    roomTransform->SetParent(roomRoot->Transform(), false);
    roomTransform->SetLocalPosition(Engine::Vector3());
    room.SetUseOverviewCameraForRoomPresentation(definition.m_useOverviewCameraForRoomPresentation);
    room.SetDestructometerFillOnCompletingRoom(definition.m_destructometerFillOnCompletingRoom);
    // Moves the root so that the camera start point lands where the room's origin was. With the
    // room at x 500 and the start point at 480, the shift is 20: the root moves to 520 and the
    // start point to 500. The first room is shifted only when `offset` is set.
    if ((offset || roomIndex > 0) && room.CameraStartPoint() != nullptr) {
        const float shift = roomTransform->Position().x - room.CameraStartPoint()->Position().x;
        Engine::Vector3 position = roomRoot->Transform()->Position();
        position.x += shift;
        roomRoot->Transform()->SetPosition(position);
    }
    // Gives the room its index, which LoadRoomContent then asks the room for. The difficulty
    // passed here is the one before any lowering.
    room.InitializeRoom(roomIndex, difficulty);
    LoadRoomContent(room, difficulty);
    SpawnForegrounds(room, definition);
}

void RandomizedLevelLoader::LoadRoomContent(Run::IRoom& room, const MinMax& roomDifficulty) {
    const RoomDefinition& definition = *RoomAt(room.RoomIndex());
    const LevelDefinition& level = *m_currentLevelDefinition;
    int32_t budget =
        FloatingTowerBudget(definition.MaxFloatingTowersCount, level.MaxFloatingTowerCount,
                            m_currentChapterDefinition->MaxFloatingTowerCount, m_config->ShouldUseFewerFloatingTowers,
                            m_config->ShouldUseExtraFloatingTowers);
    if (m_config->ShouldUseFewerFloatingTowers && m_currentRun != nullptr) {
        m_currentRun->SetIsUsingFewerFloatingTowers(true);
    }
    MinMax difficulty = roomDifficulty;
    // Lowers only this local copy, so the towers and the run progress get the easier range. A
    // range of {3, 5} is recorded and used as {2, 4}.
    if (m_config->ShouldLowerDifficulty) {
        difficulty = LowerDifficulty(difficulty, 1);
        if (m_currentRun != nullptr) m_currentRun->SetIsUsingEasierTowers(true);
    }
    if (m_runProgress != nullptr) m_runProgress->DifficultyRooms.push_back(difficulty);
    m_towerSlotRandomizer->RandomizeForRoom(room, budget, *m_currentChapterDefinition, level, difficulty);

    // Daily runs skip the room event even if the room names one; DailyPro runs don't.
    if (definition.m_roomEventGUID.empty() || level.m_runType == Run::RunType::Daily) return;
    std::string path;
    if (m_services.Towers.Paths != nullptr)
        path = m_services.Towers.Paths->GetAssetPath(definition.m_roomEventGUID).value_or("");
    Engine::GameObject* prefab =
        m_services.Prefabs != nullptr && !path.empty() ? m_services.Prefabs->Load(path) : nullptr;
    // An event that is named but can't be loaded fails the whole room, whereas a missing
    // foreground is just left out. If the GUID has no path, the message ends without one.
    if (prefab == nullptr) throw Runtime::InvalidOperationException("Failed to load RoomEvent " + path);
    Engine::GameObject* instance = Engine::Object::Instantiate(prefab, room.Transform(), false);
    instance->Transform()->SetLocalPosition(definition.m_roomEventPosition);
    room.SetRoomEvent(instance->GetComponent<GameStates::RoomEvent>());
}

// The first element of the result is the foreground itself and its batches follow; callers rely on
// that order when they use front(). An empty result means that nothing was placed.
std::vector<Engine::GameObject*> RandomizedLevelLoader::PlaceForeground(const std::string& guid,
                                                                        Engine::Vector3 position) {
    if (guid.empty() || m_services.Towers.Paths == nullptr || m_services.Prefabs == nullptr) return {};
    std::optional<std::string> path = m_services.Towers.Paths->GetAssetPath(guid);
    if (!path) return {};
    Engine::GameObject* prefab = m_services.Prefabs->Load(*path);
    if (prefab == nullptr) return {};
    Engine::GameObject* instance = Engine::Object::Instantiate(prefab, position, Engine::Quaternion::Identity());
    std::vector<Engine::GameObject*> result{instance};
    std::optional<std::vector<Engine::GameObject*>> batches;
    if (m_services.StaticBatchForeground) batches = m_services.StaticBatchForeground(instance);
    // No value means that batch data is missing, which is logged, but the foreground is still
    // returned. An empty list is valid and means there are no batches.
    if (!batches) {
        Engine::Debug::LogError("StaticBatchDescCollection is null or BatchDescs are null");
        return result;
    }
    for (Engine::GameObject* batch : *batches) {
        // As children of the foreground, the batches are hidden and destroyed along with it, and
        // they keep their world pose.
        batch->Transform()->SetParent(instance->Transform(), true);
        result.push_back(batch);
    }
    return result;
}

void RandomizedLevelLoader::SpawnForegrounds(Run::IRoom& room, const RoomDefinition& definition) {
    const ChapterDefinition& chapter = *m_currentChapterDefinition;
    // The room's own GUID takes precedence over the chapter's. If neither is set the result is
    // empty, and PlaceForeground then places nothing.
    auto pick = [](const std::optional<std::string>& chapterGuid, const std::string& roomGuid) {
        return roomGuid.empty() ? chapterGuid.value_or(std::string()) : roomGuid;
    };
    // Prefers the placement marker, then the camera, then the world origin.
    auto point = [](Engine::Transform* placement, Engine::Transform* camera) {
        Engine::Transform* at = placement != nullptr ? placement : camera;
        return at != nullptr ? at->Position() : Engine::Vector3();
    };
    // Records each placed object for CleanupLevel. Switching off the first is enough, since the
    // batches are its children. Foregrounds start hidden.
    auto keep = [this](const std::vector<Engine::GameObject*>& placed) {
        for (Engine::GameObject* object : placed) m_instantiatedForegrounds.emplace_back(object);
        if (!placed.empty()) placed.front()->SetActive(false);
    };
    if (!room.NoSlingshotCameraForeground()) {
        keep(PlaceForeground(pick(chapter.SlingshotForegroundGUID, definition.m_slingshotForegroundGUID),
                             point(room.LeftForegroundPlacement(), room.SlingshotCamera())));
    }
    if (!room.NoCastleCameraForeground()) {
        keep(PlaceForeground(pick(chapter.CastleForegroundGUID, definition.m_castleForegroundGUID),
                             point(room.RightForegroundPlacement(), room.CastleCamera())));
    }
    const Engine::Vector3 overview = point(nullptr, room.OverviewCamera());
    std::vector<Engine::GameObject*> placed =
        PlaceForeground(pick(chapter.OverviewForegroundGUID, definition.m_overviewForegroundGUID), overview);
    if (!placed.empty()) {
        // The scaler stands exactly where the foreground was placed, so a change of its scale
        // resizes the foreground around that point. The scaler stays active; only the foreground
        // below it is hidden.
        Engine::GameObject* scaler = Engine::GameObject::Create("Overview Foreground Scaler");
        scaler->Transform()->SetPosition(overview);
        placed.front()->Transform()->SetParent(scaler->Transform(), true);
        placed.front()->SetActive(false);
    }
}

// Needs a current level, and a room that already has its index, because the room's own TNT number
// is looked up by it.
void RandomizedLevelLoader::SpawnContent(Run::IRoom& room, int32_t globalTNTModifier, const LevelDefinition& level,
                                         bool& gachaPlaced) {
    m_contentSpawned = false;
    SpawnPigs(room, gachaPlaced);
    const RoomDefinition* definition = RoomAt(room.RoomIndex());
    // Three sources are added up: a modifier of 1, 2 extra from failed attempts and 3 from the
    // room make 6. A room without a definition adds 0.
    int32_t tnt = globalTNTModifier + m_config->NumberOfExtraTNTFromFailedRunAttemps +
                  (definition != nullptr ? definition->m_numOfTNT : 0);
    if (m_config->NumberOfExtraTNTFromFailedRunAttemps != 0 && m_currentRun != nullptr) {
        m_currentRun->SetHasSpawnedExtraTNT(true);
    }
    // Without tuning data the threshold is so high that the rule below doesn't apply to ordinary
    // chapter numbers.
    const int32_t harderStart =
        m_services.Towers.Tuning != nullptr ? m_services.Towers.Tuning->HarderFirstTimeExperienceChapterStart : 9999;
    // From the threshold chapter on, a level that hasn't been completed yet gets no TNT, whatever
    // the sum above. With a threshold of 10, chapter 12 has none until the level is completed and
    // the full sum afterwards.
    if (m_currentChapterDefinition != nullptr && m_currentChapterDefinition->ChapterNumber >= harderStart &&
        !m_config->HasCompletedLevel) {
        tnt = 0;
    }
    (void)level;
    m_randomizeTNTSlots->Randomize(tnt, room.Transform(), room);
}

bool RandomizedLevelLoader::IsGoldenPigGuid(const std::string& guid) {
    // Compares the text, not the pointers, and needs an exact match, including upper and lower
    // case.
    return std::any_of(std::begin(kGoldenPigGuids), std::end(kGoldenPigGuids),
                       [&guid](const char* golden) { return guid == golden; });
}

// Makes sure that a list with entries holds at least one golden pig, without changing its length.
// If none is golden, the first pig gives up its slot: A, B, C becomes B, C, golden, with the
// golden pig in the slot of A. An empty list has no slot to give and stays empty.
std::vector<GameStates::PigSlotAndIdPair> RandomizedLevelLoader::GetUpdatedListWithForcedGoldenPig(
    std::vector<GameStates::PigSlotAndIdPair> pairs) {
    if (pairs.empty()) return pairs;
    for (const auto& pair : pairs) {
        if (IsGoldenPigGuid(pair.ID)) return pairs;
    }
    // Read before the erase, after which the front would be the next pig.
    Level::PigSlot* slot = pairs.front().Slot;
    pairs.erase(pairs.begin());
    pairs.push_back({kSmallGoldenPigGuid, slot});
    return pairs;
}

// The level's list wins over the chapter's, for the normal and the easy list alike. This is more
// than a getter, because it may also mark the run as using the easy list.
std::string RandomizedLevelLoader::PigListName() {
    const LevelDefinition& level = *m_currentLevelDefinition;
    const ChapterDefinition& chapter = *m_currentChapterDefinition;
    std::string name = level.m_pigList.empty() ? chapter.PigList : level.m_pigList;
    if (m_config->ShouldSwitchToEasyPigList) {
        const std::string easy = level.m_easyPigList.empty() ? chapter.EasyPigList : level.m_easyPigList;
        // When neither level nor chapter has an easy list, the normal one stays and the run is not
        // marked.
        if (!easy.empty()) {
            name = easy;
            if (m_currentRun != nullptr) m_currentRun->SetIsUsingEasyPigList(true);
        }
    }
    return name;
}

}  // namespace Brask::Tezra::Level

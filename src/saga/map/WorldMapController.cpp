/*
 * Builds the world map from a template, runs its entry sequence and rebuilds it when a level or
 * chapter change is requested over the event bus. A request passes through Request into
 * RunRebuilds, which runs one RunRebuild after another; each loads the template, destroys the old
 * map and calls CreateWorldMap. Rebuilds are coroutines, so the controller or the map may end
 * while they are suspended. A cancellation token covers the first case and m_generation the
 * second, and both are checked before a loaded template is used. The disposal of a map clears the
 * state stored for it, so that state is copied before the old map is destroyed.
 */
#include "saga/map/WorldMapController.h"

#include <exception>
#include <utility>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/orchestration/root/Game.h"
#include "game/orchestration/states/GameStateBase.h"
#include "game/ports/saga/MapChapterLighting.h"
#include "player/document/PlayerProgress.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "saga/map/ChapterScreenPoint.h"
#include "saga/map/WorldMapPlayerAvatarController.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Saga {

namespace {

constexpr const char* kWorldMapControllerLogTag = "[WorldMapController] ";

using GameStates::ChapterScreenEntryAction;

// A rebuilt map plays no splash, yet its chapter signs spawn their text hidden and wait for a
// splash event. Sending Skipped makes them show at once; without it they would stay hidden.
void SendSkipped(const std::shared_ptr<GameStates::IEventManager>& events) {
    if (events) {
        events->Send(GameStates::SplashToWorlMapAnimationEvent(GameStates::SplashToWorlMapAnimationEventType::Skipped));
    }
}

}  // namespace

// Services given by the caller win; the gaps are filled once, here. The members of Map stay as
// given until CreateWorldMap completes a copy of them.
WorldMapController::WorldMapController(Services services) : m_services(std::move(services)) {
    if (!m_services.Events) m_services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!m_services.Assets) m_services.Assets = ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::Service();
    if (!m_services.UnloadUnusedAssets) {
        m_services.UnloadUnusedAssets = [] { RoutineHelper::RunRoutine(Engine::Resources::UnloadUnusedAssets()); };
    }
    if (!m_services.RealTimeDelay) {
        // The lambda captures nothing and takes the seconds by value, so the coroutine does not
        // depend on the closure once it is suspended. The bool result of the wait is dropped.
        m_services.RealTimeDelay = [](float seconds) -> Runtime::Task<void> {
            Runtime::Task<bool> wait =
                RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(RoutineHelper::Delay(seconds)));
            co_await wait;
        };
    }
}

// Cancelling comes first: a suspended rebuild holds its own copy of the token and sees on resuming
// that it may no longer touch this object. The handlers and the disposal subscription capture this
// as well, so both are released. The map itself is not destroyed here.
WorldMapController::~WorldMapController() {
    m_lifetime.Cancel();
    RemoveHandlers();
    m_disposed = Runtime::Connection();
}

void WorldMapController::CreateWorldMap(std::shared_ptr<UI::UIInteractionLayer> layer,
                                        std::shared_ptr<const GameStates::MenuStateInfo> menuStateInfo,
                                        std::shared_ptr<ISagaMapEventEntrySteps> eventSteps,
                                        std::shared_ptr<ISagaMapActionsHandler> actions,
                                        const ::Brask::Frameworks::Assets::TextAsset& worldMapTemplate) {
    m_layer = std::move(layer);
    m_menuStateInfo = std::move(menuStateInfo);
    m_eventSteps = std::move(eventSteps);
    m_actions = actions;

    Engine::GameObject* root = Engine::Templates::InstantiateText(worldMapTemplate.Text(), worldMapTemplate.Name());
    WorldMap* map = root != nullptr ? root->GetComponent<WorldMap>() : nullptr;
    if (map == nullptr) {
        // The instantiated object is of no use without a WorldMap and is removed at once, so a bad
        // template leaves nothing in the scene.
        if (root != nullptr) Engine::Object::DestroyImmediate(root);
        throw Runtime::InvalidOperationException("The world map template \"" + worldMapTemplate.Name() +
                                                 "\" has no WorldMap at its root.");
    }
    root->Transform()->SetPosition(Engine::Vector3::Zero());
    root->Transform()->SetRotation(Engine::Quaternion::Identity());
    m_worldMap = map;
    // The main menu's gamepad keys step the levels through it.
    if (root->GetComponent<WorldMapNavigation>() == nullptr) root->AddComponent<WorldMapKeyNavigation>();
    // Completed on a copy, so m_services.Map keeps the caller's values. The map shares the
    // controller's bus and loader unless it was given its own, and it receives them before
    // Initialize runs.
    WorldMapServices services = m_services.Map;
    if (!services.Events) services.Events = m_services.Events;
    if (!services.Assets) services.Assets = m_services.Assets;
    map->SetServices(std::move(services));
    map->Initialize(m_layer, m_menuStateInfo.get());
    // The controller passes itself as the point provider, through which the event visuals can ask
    // for level points. This follows Initialize so that the map is set up by then.
    if (m_eventSteps) m_eventSteps->InitializeSagaMapVisuals(map->Transform(), this, actions.get());
    if (m_services.Events) m_services.Events->Send(AllChaptersLoadedAndInitializedEvent{});

    // Matters when a map is created while the handlers of an earlier one are still registered:
    // overwriting the keys would leave those handlers on the bus with no way to remove them, and
    // each request would be handled twice.
    RemoveHandlers();
    if (m_services.Events) {
        m_levelKey = m_services.Events->RegisterHandler<GameStates::MoveToLevelRequestEventArgs>(
            std::function<void(const GameStates::MoveToLevelRequestEventArgs&)>(
                [this](const GameStates::MoveToLevelRequestEventArgs& e) { OnMoveToLevelRequest(e); }));
        m_chapterKey = m_services.Events->RegisterHandler<GameStates::ChangeChapterDebugRequestEventArgs>(
            std::function<void(const GameStates::ChangeChapterDebugRequestEventArgs&)>(
                [this](const GameStates::ChangeChapterDebugRequestEventArgs& e) { OnChangeChapterRequest(e); }));
    }
    m_disposed = map->OnDispose().Subscribe([this] { OnMapDisposed(); });
}

// May be called repeatedly: the keys are reset, so a second call finds nothing to remove. It is
// reached from the destructor, from map creation and from map disposal.
void WorldMapController::RemoveHandlers() {
    if (m_services.Events && m_levelKey) {
        m_services.Events->RemoveHandler<GameStates::MoveToLevelRequestEventArgs>(*m_levelKey);
    }
    if (m_services.Events && m_chapterKey) {
        m_services.Events->RemoveHandler<GameStates::ChangeChapterDebugRequestEventArgs>(*m_chapterKey);
    }
    m_levelKey.reset();
    m_chapterKey.reset();
}

// Runs when the map is disposed or, called directly, from End. It clears the layer and menu state
// but keeps m_eventSteps and m_actions. Removing the handlers here means that no rebuild can be
// requested while there is no map.
void WorldMapController::OnMapDisposed() {
    RemoveHandlers();
    m_worldMap = nullptr;
    m_menuStateInfo.reset();
    m_layer.reset();
    if (m_services.UnloadUnusedAssets) m_services.UnloadUnusedAssets();
}

// The avatar's entry must finish before the event steps begin. The map reference is read again
// after that wait, since the raw pointer taken at the start may no longer be valid.
Engine::Routine WorldMapController::PerformEntryAction(std::shared_ptr<const GameStates::MenuStateInfo> menuStateInfo) {
    WorldMap* map = m_worldMap.Get();
    if (map == nullptr) co_return;
    if (WorldMapPlayerAvatarController* avatars = map->PlayerAvatarController()) {
        // On the avatar controller's object: the entry ends with the map.
        co_yield avatars->StartCoroutine(avatars->PerformEntryAction(menuStateInfo));
    }
    // The map may have gone during the avatar's entry.
    std::shared_ptr<Player::PlayerProgress> progress = m_worldMap ? m_worldMap->Services().Progress : nullptr;
    // Without a map or progress both levels are 0, and the event steps are still entered with
    // those values.
    const int32_t levelPlayerIsAt = progress ? progress->LevelPlayerIsAt() : 0;
    const int32_t lastLevelUnlocked = progress ? progress->LastLevelUnlocked() : 0;
    if (!m_eventSteps) co_return;
    // A routine waits by yielding, so the task is polled once per resume instead of being awaited.
    // Its failure is logged and the routine ends normally, so whoever waits for the entry is not
    // held up by it.
    Runtime::Task<void> entering = m_eventSteps->EnterSagaMapAsync(levelPlayerIsAt, lastLevelUnlocked);
    while (!entering.IsCompleted()) co_yield nullptr;
    if (entering.IsFaulted()) {
        try {
            std::rethrow_exception(entering.Exception());
        } catch (const Runtime::Exception& error) {
            Engine::Debug::LogError(std::string(kWorldMapControllerLogTag) +
                                    "The saga map events' entry failed: " + error.Message());
        } catch (const std::exception& error) {
            Engine::Debug::LogError(std::string(kWorldMapControllerLogTag) +
                                    "The saga map events' entry failed: " + error.what());
        }
    }
}

// Returns an operation in every case, so a caller can wait on it without a null check. The
// operation is the avatar's walk; the one-second camera move is started beside it and is not part
// of it.
std::shared_ptr<UI::UIOperation> WorldMapController::MovePlayerToLevel(int32_t totalLevelNumber) {
    WorldMap* map = m_worldMap.Get();
    ChapterScreenLevelPoint* point = map != nullptr ? map->GetLevelPoint(totalLevelNumber) : nullptr;
    WorldMapPlayerAvatarController* avatars = map != nullptr ? map->PlayerAvatarController() : nullptr;
    if (point == nullptr || avatars == nullptr) return std::make_shared<UI::FinishedOperation>();
    map->CenterCameraOnPoint(point->Transform(), MovePlayerToLevelCameraSeconds);
    return avatars->MovePlayerToNewPoint({Engine::Ref<ChapterScreenPoint>(point), true, false});
}

void WorldMapController::End() {
    // A rebuild still loading its template compares this number on resuming and gives up, so it
    // cannot bring back a map that was just ended. This happens even when there is no map at the
    // moment.
    ++m_generation;
    m_waiting.reset();
    // Kept in a local because OnMapDisposed clears m_worldMap before the object is destroyed
    // below.
    WorldMap* map = m_worldMap.Get();
    if (map == nullptr) return;
    // Let go of the map now: a map built before its destruction at the end of the frame is not
    // cleared by the old one's disposal.
    m_disposed = Runtime::Connection();
    // Called by hand because the subscription that would have triggered it has just been dropped.
    OnMapDisposed();
    Engine::Object::Destroy(map->GameObject());
}

void WorldMapController::OnMoveToLevelRequest(const GameStates::MoveToLevelRequestEventArgs& request) {
    Request(Rebuild{request.level, request.onDone, std::nullopt});
}

void WorldMapController::OnChangeChapterRequest(const GameStates::ChangeChapterDebugRequestEventArgs& request) {
    // Requests count chapters from 1 and the avatar controller takes an index from 0, so chapter 5
    // becomes index 4. With no level set, the rebuild keeps the current menu state.
    Request(Rebuild{std::nullopt, nullptr, request.Chapter - 1});
}

// There is one waiting slot. If A is running and B then C arrive, C overwrites B; B's map is not
// built and its OnDone is not called.
void WorldMapController::Request(Rebuild rebuild) {
    if (m_rebuilding) {
        if (m_waiting) {
            Engine::Debug::LogWarning(std::string(kWorldMapControllerLogTag) +
                                      "A waiting map rebuild is replaced by a newer request; it does not run.");
        }
        m_waiting = std::move(rebuild);
        return;
    }
    Runtime::Forget(RunRebuilds(std::move(rebuild), m_lifetime.Token()));
}

// Drains the queue: runs the first rebuild, then whatever is waiting when it ends. A failed or
// cancelled rebuild does not stop the loop; only the end of the controller does. The arguments are
// taken by value because they must outlive the caller's frame.
Runtime::Task<void> WorldMapController::RunRebuilds(Rebuild first, Runtime::CancellationToken alive) {
    // Set before the first suspension, so that a request arriving during a rebuild goes to
    // m_waiting instead of starting a second loop.
    m_rebuilding = true;
    std::optional<Rebuild> next = std::move(first);
    while (next) {
        Rebuild rebuild = std::move(*next);
        next.reset();
        try {
            Runtime::Task<void> running = RunRebuild(std::move(rebuild), alive);
            co_await running;
        } catch (const Runtime::OperationCanceledException&) {
            // The controller is gone (nothing of it may be touched), or the map ended meanwhile.
            if (alive.IsCancellationRequested()) co_return;
        } catch (const std::exception& error) {
            Engine::Debug::LogError(std::string(kWorldMapControllerLogTag) + "The map rebuild failed: " + error.what());
        }
        // Needed after a success or a logged failure too: the OnDone callback, for one, may have
        // destroyed the controller, and the next line reads a member.
        if (alive.IsCancellationRequested()) co_return;
        // Taking the request empties the slot, so one that arrives during the next rebuild is
        // stored without the replacement warning.
        next = std::exchange(m_waiting, std::nullopt);
    }
    m_rebuilding = false;
}

Runtime::Task<void> WorldMapController::RunRebuild(Rebuild rebuild, Runtime::CancellationToken alive) {
    std::shared_ptr<const GameStates::MenuStateInfo> menuState;
    // A level change gets a menu state of its own with no entry action. For a chapter change it
    // stays null, which makes RecreateWorldMap reuse the current one.
    if (rebuild.Level) {
        menuState = std::make_shared<GameStates::MenuStateInfo>(ChapterScreenEntryAction::None, false, *rebuild.Level,
                                                                false, false);
    }
    Runtime::Task<void> recreating = RecreateWorldMap(menuState);
    co_await recreating;
    // The controller may have gone during the wait. The token is a copy in this coroutine's frame
    // and can be read even then; the members used below cannot.
    alive.ThrowIfCancellationRequested();
    if (rebuild.ChapterIndex) {
        WorldMap* map = m_worldMap.Get();
        // The jump needs the new map's avatar controller, so it can only follow the rebuild. It is
        // skipped without a map or avatar.
        if (WorldMapPlayerAvatarController* avatars = map != nullptr ? map->PlayerAvatarController() : nullptr) {
            avatars->JumpToChapter(*rebuild.ChapterIndex);
        }
    }
    SendSkipped(m_services.Events);
    // A chapter change ends here, with no settling time and no callback.
    if (!rebuild.Level) co_return;
    // The rebuild counts as running during this wait. A level request made 0.5 s into the 2 s is
    // held for about 1.5 s more before its own rebuild starts.
    Runtime::Task<void> settle = m_services.RealTimeDelay(LevelChangeSettleSeconds);
    co_await settle;
    alive.ThrowIfCancellationRequested();
    if (rebuild.OnDone) rebuild.OnDone();
}

// Everything that can fail before the old map is touched comes first: finding the loader, loading
// the template and checking that the map is still wanted.
Runtime::Task<void> WorldMapController::RecreateWorldMap(
    std::shared_ptr<const GameStates::MenuStateInfo> menuStateInfo) {
    const Runtime::CancellationToken alive = m_lifetime.Token();
    const uint64_t generation = m_generation;
    // Taken before anything is destroyed: the old map's disposal clears them.
    std::shared_ptr<UI::UIInteractionLayer> layer = m_layer;
    std::shared_ptr<const GameStates::MenuStateInfo> menuState = menuStateInfo ? menuStateInfo : m_menuStateInfo;
    std::shared_ptr<ISagaMapEventEntrySteps> eventSteps = m_eventSteps;
    // Null when the handler has gone; CreateWorldMap accepts that.
    std::shared_ptr<ISagaMapActionsHandler> actions = m_actions.lock();
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assets = m_services.Assets;
    if (!assets) throw Runtime::InvalidOperationException("There is no asset loader to load the world map template.");

    Runtime::Task<std::shared_ptr<::Brask::Frameworks::Assets::TextAsset>> loading =
        assets->LoadAsync<::Brask::Frameworks::Assets::TextAsset>(WorldMapTemplatePath);
    std::shared_ptr<::Brask::Frameworks::Assets::TextAsset> worldMapTemplate = co_await loading;
    // Must come before the generation check, which reads a member and so needs a living
    // controller.
    alive.ThrowIfCancellationRequested();
    if (!worldMapTemplate) {
        throw Runtime::InvalidOperationException(std::string("The world map template \"") + WorldMapTemplatePath +
                                                 "\" could not be loaded; the map is kept.");
    }
    // If the rebuild began at generation 3 and End ran during the load, the member is now 4 and
    // the rebuild stops. RunRebuilds treats this as a cancellation and logs no error.
    if (generation != m_generation) {
        throw Runtime::OperationCanceledException("The saga map ended during the rebuild.");
    }
    // Destruction has to be immediate: the old map's disposal then runs OnMapDisposed before
    // CreateWorldMap stores the new state. Deferred to the end of the frame, it could clear the
    // members of the new map.
    if (WorldMap* old = m_worldMap.Get()) Engine::Object::DestroyImmediate(old->GameObject());
    CreateWorldMap(std::move(layer), std::move(menuState), std::move(eventSteps), std::move(actions),
                   *worldMapTemplate);
}

// The position is written in both cases and is zero when there is no such point, so the result
// alone tells a missing point from one at the origin.
bool WorldMapController::TryGetLevelPointPosition(int32_t totalLevelNumber, Engine::Vector3& position) {
    WorldMap* map = m_worldMap.Get();
    ChapterScreenLevelPoint* point = map != nullptr ? map->GetLevelPoint(totalLevelNumber) : nullptr;
    position = point != nullptr ? point->GetPlayerEnterPosition() : Engine::Vector3::Zero();
    return point != nullptr;
}

// Sets the object to null when there is no map or no such point, so an old value in the caller's
// variable does not survive.
bool WorldMapController::TryGetLevelPointObject(int32_t totalLevelNumber, Engine::GameObject*& levelPointObject) {
    WorldMap* map = m_worldMap.Get();
    ChapterScreenLevelPoint* point = map != nullptr ? map->GetLevelPoint(totalLevelNumber) : nullptr;
    levelPointObject = point != nullptr ? point->GameObject() : nullptr;
    return point != nullptr;
}

// Without a current point the result is a default LevelPointInfo. A point that has no chapter
// definition still reports its level numbers, with chapter number 0.
LevelPointInfo WorldMapController::GetCurrentLevelPointInfo() {
    WorldMap* map = m_worldMap.Get();
    ChapterScreenLevelPoint* point = map != nullptr ? map->GetCurrentLevelPoint() : nullptr;
    if (point == nullptr) return {};
    const auto& chapter = point->GetChapterDefinition();
    return {point->TotalLevelNumber(), point->LevelNumber(), chapter ? chapter->ChapterNumber : 0};
}

}  // namespace Brask::Tezra::Saga

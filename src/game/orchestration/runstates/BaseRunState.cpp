/*
 * Drives one game run: it loads the run and its first room, moves between rooms, reloads them,
 * pauses, hands out refill cards and leaves for the menu. Initialize takes the start info and
 * starts a guarded load routine that obtains the run, builds the room and deck and then gives
 * input back. After that, events steer it: a completed room or a reload request leads to
 * LoadNextRoom, and the run's end signal to EndRun. End stops the routines first, then drops the
 * run, the loader and the unowned room pointers.
 */
#include "game/orchestration/runstates/BaseRunState.h"
// Before the deck set-up, whose Brask::Tezra::Code namespace hides the global Code::System.
#include "game/orchestration/directors/Director.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/commons/system/GameState.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/EngineLoop.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "game/deck/dealers/ICardDealer.h"
#include "game/birds/RunConfig.h"
#include "game/deck/initialization/RunDeckInitializers.h"
#include "game/level/LevelDefinitions.h"
#include "game/orchestration/modifiers/RunModifiers.h"
#include "game/orchestration/runs/RunStateEvents.h"
#include "game/orchestration/states/StateScreens.h"
#include "game/orchestration/utilities/ComponentLoadedEventArgs.h"
#include "game/ports/audio/AudioServices.h"
#include "game/run/RoomEvents.h"
#include "game/run/RunEvents.h"
#include "game/run/RunProgress.h"
#include "game/run/RunSystemsStatus.h"
#include "game/run/setup/CurrentRunServices.h"
#include "player/config/GameMasterData.h"
#include "player/controller/IGameDataProvider.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/text/Format.h"
#include "server/model/events/EventType.h"

namespace Brask::Tezra::GameStates {

namespace {

// An absent audio service counts as installed, so WaitForAudioComponents ends at once instead of
// waiting for something that will not come.
bool AudioComponentsInstalled() {
    auto audio = ::ServiceLocator<Audio::IAudioManagerControl>::Service();
    return !audio || audio->IsAudioManagerComponentsInstalled();
}

// Accepts null so that callers can pass camera, run and HUD objects that may not exist.
void BaseRunStateSetActive(Engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

}  // namespace

// Rethrows the stored exception to learn its type. The pointer must hold an exception, since
// rethrowing an empty exception_ptr is undefined. Runtime::Exception is tried first to get its
// ToString text, and a thrown type that fits neither class still yields a phrase for the log.
std::string BaseRunState::DescribeError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const Runtime::Exception& exception) {
        return exception.ToString();
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "unknown error";
    }
}

// Gives input and pausing back when a load ends early without an error (its routine stopped),
// unless the application quits: the engine then destroys the HUD and the screens before it ends
// the routine.
struct RunLoadGuard {
    BaseRunState* state;
    // Set by GuardedLoad once the load has returned or thrown; from then on the destructor does
    // nothing and the normal or failure path gives control back.
    bool done = false;
    ~RunLoadGuard() {
        if (!done && !state->IsQuitting()) {
            state->SetUserInteraction(true);
            state->AllowPause();
        }
    }
};

// Null services are replaced by an empty set, so m_services itself needs no null check. A service
// inside it may still be absent and needs its own test.
BaseRunState::BaseRunState(GameStateKey stateKey, std::shared_ptr<IEventManager> eventManager,
                           std::shared_ptr<RunStateServices> services)
    : GameStateBase(stateKey, std::move(eventManager)),
      m_services(services ? std::move(services) : std::make_shared<RunStateServices>()) {}

BaseRunState::~BaseRunState() {
    // A load or room routine left running would go on with a state that is gone. Without a
    // running engine there is nothing left to stop.
    if (Engine::EngineLoop::Current() != nullptr) StopLoadRoutines();
    // The registered handlers capture this, so they must leave the event manager before the state
    // is gone. After End the list is already empty and the call does nothing.
    RemoveHandlers();
}

void BaseRunState::StartRoutine(Engine::Routine routine) { RoutineHelper::RunRoutine(std::move(routine)); }

// An absent event or a state info of another type becomes null here, and Initialize turns that
// into an ArgumentException. The false marks a first entry: nothing is cleaned up and the handlers
// are registered.
void BaseRunState::Begin(const GameStateChangeEventArgs* eventArgs, GameStateKey) {
    auto info = eventArgs != nullptr ? std::dynamic_pointer_cast<const RunStateInfo>(eventArgs->StateInfo()) : nullptr;
    Initialize(std::move(info), false);
}

// Serves both first entry and restart. With shouldResetState the old room and HUD go, but the run
// object is kept so that LoadRunAndFirstRoom can reinitialize it instead of loading the scene
// again. The argument check comes first, so a bad call leaves the old run untouched.
void BaseRunState::Initialize(std::shared_ptr<const RunStateInfo> runStateInfo, bool shouldResetState) {
    if (!runStateInfo || !runStateInfo->StartRunInfo) {
        throw Runtime::ArgumentException("The run state needs a RunStateInfo with a start info", "runStateInfo");
    }
    // Must precede StartLoad, which picks the load routine from the configuration read here.
    ReadConfiguration();
    // Works on the old room and the old loader, so it has to run before StartLoad leads to a new
    // loader.
    if (shouldResetState) CleanUpCurrentRun();
    m_startRunInfo = runStateInfo->StartRunInfo;
    m_spellUseEvaluator = runStateInfo->SpellUseEvaluator;
    m_runConfig = m_startRunInfo->RunConfig;
    m_deckInitializer = runStateInfo->RunDeckInitializer;
    m_preRunPopupRunner = runStateInfo->PreRunPopupRunner;
    if (shouldResetState) {
        if (m_run) {
            // DisableGameWorld may have switched off the camera and the run object; a kept run
            // needs both active again.
            if (auto* camera = m_run->Camera()) BaseRunStateSetActive(camera->CameraObject(), true);
            BaseRunStateSetActive(m_run->RunObject(), true);
        }
        if (m_services->StopCameraShake) m_services->StopCameraShake();
    } else {
        RegisterHandlers();
    }
    StartLoad(shouldResetState);
}

// Copies the game data over the values in the services. Where the tweak data or the run
// configuration is absent, the value already held in m_services stays in force.
void BaseRunState::ReadConfiguration() {
    const auto& gameData = m_services->GameData;
    if (!gameData) return;
    if (auto tweak = gameData->TweakData()) m_services->TweakData = *tweak;
    auto master = gameData->GameMasterData();
    if (master && master->RunConfiguration) m_services->RunConfiguration = *master->RunConfiguration;
}

// Takes down what belongs to the old room and HUD and leaves m_run alone for reuse. The room
// pointers are cleared at the end because the root object is being destroyed and the room must not
// be reached through them again.
void BaseRunState::CleanUpCurrentRun() {
    if (m_currentRoom != nullptr) {
        m_currentRoom->CleanupTowers();
        if (Engine::GameObject* object = m_currentRoom->RootObject()) {
            // The name is copied before Destroy because the terrain loader is told by name what to
            // unload.
            const std::string name = object->Name();
            Engine::Object::Destroy(object);
            if (m_services->TerrainLoader) m_services->TerrainLoader->UnloadAsync(name);
        }
    }
    // Destroy is deferred, so free pooled objects still parented under the room can be pulled out
    // here before the engine removes it.
    if (m_services->ObjectPool) m_services->ObjectPool->UnparentFreeObjects();
    // These are the objects recorded after BatchPersistentMeshes. A reference that no longer
    // yields an object is skipped, and the list is emptied so that the next load starts afresh.
    for (auto& batched : m_batchedObjects) {
        if (Engine::GameObject* object = batched.Get()) Engine::Object::Destroy(object);
    }
    m_batchedObjects.clear();
    if (m_levelLoader) m_levelLoader->CleanupLevel();
    if (m_services->StaticBatching) m_services->StaticBatching->Release();
    ClearHUD();
    m_currentRoom = nullptr;
    m_previousRoom = nullptr;
}

void BaseRunState::RegisterHandlers() {
    // The flag makes a second call do nothing; without it an event would reach its handler twice.
    // RemoveHandlers clears it, so the state can be entered again after End.
    if (m_handlersRegistered) return;
    m_handlersRegistered = true;
    auto& bus = *Events();
    // Removal needs the event type as well as the key, so each registration stores a closure that
    // remembers both. RemoveHandlers can then run the closures without knowing the types.
    auto add = [this, &bus]<class T>(std::function<void(const T&)> handler) {
        const EventHandlerKey key = bus.template RegisterHandler<T>(std::move(handler));
        auto events = Events();
        m_handlerRemovals.push_back([events, key] { events->template RemoveHandler<T>(key); });
    };
    // The event type is spelled out because it cannot be deduced from a lambda that still has to
    // become a std::function.
    add.template operator()<RunFinishedEventArgs>([this](const RunFinishedEventArgs& e) { OnGameRunChange(e); });
    add.template operator()<Run::RunStartedEventArgs>([this](const Run::RunStartedEventArgs& e) { OnRunStarted(e); });
    add.template operator()<GameRoomEventArgs>([this](const GameRoomEventArgs& e) { OnRoomStatusChanged(e); });
    add.template operator()<TargetLevelEventArgs>([this](const TargetLevelEventArgs& e) { OnTargetLevelReached(e); });
    add.template operator()<AndroidBackButtonPressedEventArgs>(
        [this](const AndroidBackButtonPressedEventArgs&) { OnBackButton(); });
    add.template operator()<SpellStartedEventArgs>([this](const SpellStartedEventArgs& e) { OnSpellStarted(e); });
    add.template operator()<ReloadRoomRequestedEventArgs>(
        [this](const ReloadRoomRequestedEventArgs&) { OnReloadRoomRequested(); });
}

// The list is moved out before anything runs, so a nested or repeated call finds it empty and no
// handler is removed twice.
void BaseRunState::RemoveHandlers() {
    auto removals = std::exchange(m_handlerRemovals, {});
    for (auto& remove : removals) remove();
    m_handlersRegistered = false;
}

// Without a quitting callback the answer is false, and loads carry on as usual.
bool BaseRunState::IsQuitting() const { return m_services->IsQuitting && m_services->IsQuitting(); }

// The setting is recorded in the state even when there are no screens to apply it to.
void BaseRunState::SetUserInteraction(bool enabled) {
    m_userInteraction = enabled;
    if (m_services->Screens) m_services->Screens->SetUserInteraction(enabled);
}

// ---- the load

RunStateRoutineHost* BaseRunState::RoutineHost() {
    // The host is made on first use and again after StopLoadRoutines, which clears the reference.
    // Load and room routines run on it so that one call can stop them together.
    if (RunStateRoutineHost* host = m_routineHost.Get()) return host;
    Engine::GameObject* object = Engine::GameObject::Create(std::string(StateTypeName()) + "Routines");
    // LoadRunScene loads a scene while its routine runs on this object; without this call the
    // scene change could destroy the host and cut the load off.
    Engine::Object::DontDestroyOnLoad(object);
    RunStateRoutineHost* host = object->AddComponent<RunStateRoutineHost>();
    m_routineHost = Engine::Ref<RunStateRoutineHost>(host);
    return host;
}

// Ends the loads by stopping the host's coroutines and discarding the host. A GuardedLoad stopped
// before its end leaves it to its RunLoadGuard to give input and pausing back.
void BaseRunState::StopLoadRoutines() {
    RunStateRoutineHost* host = m_routineHost.Get();
    if (host == nullptr) return;
    host->StopAllCoroutines();
    // Deferred: the current routine may be the host's own.
    Engine::Object::Destroy(host->GameObject());
    // Destroy takes effect later, so the reference is cleared now; StartLoad could otherwise get
    // the dying host back from RoutineHost.
    m_routineHost = {};
}

// A new load first stops an older one, so that two loads do not write the run and room members
// together. The optimized routine is started as a task whose result can be dropped, because
// GuardedLoad handles the load's exceptions itself.
void BaseRunState::StartLoad(bool reuse) {
    StopLoadRoutines();
    if (m_services->RunConfiguration.ShouldUseOptimizedFlow) {
        auto routine = std::make_shared<Engine::Routine>(GuardedLoad(OptimizedLoad(reuse), reuse));
        Runtime::Forget(RoutineHelper::RunRoutineAsTask(RoutineHost(), routine));
    } else {
        RoutineHost()->StartCoroutine(GuardedLoad(RoutineLoad(reuse), reuse));
    }
}

// Takes ownership of the load and waits for it, so an exception from a step it yields to arrives
// here. The error is stored and handled after the catch block, and guard.done is set before that
// because HandleLoadFailure gives input back itself.
Engine::Routine BaseRunState::GuardedLoad(Engine::Routine load, bool) {
    RunLoadGuard guard{this};
    std::exception_ptr error;
    try {
        co_yield std::move(load);
    } catch (...) {
        error = std::current_exception();
    }
    guard.done = true;
    if (error) HandleLoadFailure("Initialize", error);
}

// Common end for failed first loads and failed room loads. The hide routine goes through
// StartRoutine and not the host, since leaving the state stops the host's routines. With screens,
// the error popup receives the way out as a callback; without them ExitToMenu is called at once,
// so the failure still leads out of the state.
void BaseRunState::HandleLoadFailure(const char* operation, std::exception_ptr error) {
    Engine::Debug::LogError(Runtime::Format("[{0}.{1}()] {2}", StateTypeName(), operation, DescribeError(error)));
    StartRoutine(HideLoadingScreen());
    SetUserInteraction(true);
    AllowPause();
    auto leave = [this] { ExitToMenu(ChapterScreenEntryAction::None, false); };
    if (m_services->Screens) {
        m_services->Screens->ShowErrorPopup(leave);
    } else {
        leave();
    }
}

// Watches a room task that its caller does not await. Success needs nothing more, since
// LoadNextRoom has already given control back. A fault clears the reload flag, which LoadNextRoom
// clears at its very end, and goes on to HandleLoadFailure. The operation pointer is kept until
// the task ends, so pass a string literal.
void BaseRunState::StartRoomTask(Runtime::Task<void> task, const char* operation) {
    auto continuation = task.ContinueWith([this, operation](Runtime::Task<void> done) {
        if (!done.IsFaulted()) return;
        if (m_run) m_run->SetReloadingRoomInProgress(false);
        HandleLoadFailure(operation, done.Exception());
    });
    Runtime::Forget(continuation);
}

// Lets work overlap: prop sprites are cached while the run and first room load, and they are
// waited for after the pre-run popups. RoutineLoad finishes the sprites before it loads the run.
Engine::Routine BaseRunState::OptimizedLoad(bool reuse) {
    auto screens = IStateScreens::Screens();
    // The state can decline the loading screen through ShouldShowLoadingOnStateEnter; RoutineLoad
    // does not ask.
    if (ShouldShowLoadingOnStateEnter() && screens && !screens->IsLoadingScreenShowing()) co_yield ShowLoadingScreen();
    Runtime::Task<void> persistentResources = Runtime::CompletedTask();
    // On reuse the completed task stays in place, so the later wait passes at once. Otherwise
    // loading starts here and runs alongside the steps below.
    if (!reuse && m_services->ObjectPool) persistentResources = m_services->ObjectPool->LoadPersistentResourcesTask();
    co_yield EventRunPreparation();
    StartOfLoadSideWork();

    // Prepare the run.
    SetUserInteraction(false);
    // Pausing is a setting of the run, so this does nothing on a first load, while m_run is still
    // empty. SetUpRoomWithSequences repeats it once there is a run.
    PreventPause();
    co_yield WaitForRunSystems();
    if (m_startRunInfo->Mode == Run::RunMode::TestRun) {
        co_yield SetUpTestRun();
    } else {
        CreateLevelLoader();
        // On the state's host, so that ending the state stops it with the load.
        Engine::Coroutine propCaching;
        if (m_levelLoader)
            propCaching = RoutineHost()->StartCoroutine(m_levelLoader->CachePropSpritesFromAssetBundle());
        co_yield LoadRunAndFirstRoom(reuse);
        // LoadRunAndFirstRoom can return without a room when the application quits, and the steps
        // below need both run and room.
        if (IsQuitting()) co_return;
        if (m_services->StaticBatching) {
            for (Engine::GameObject* object : m_services->StaticBatching->BatchPersistentMeshes()) {
                // Remembered so that CleanUpCurrentRun can destroy them on a restart.
                m_batchedObjects.emplace_back(object);
            }
        }
        // A restart passes 0, which makes the camera jump to the room; a first load travels for
        // the default time.
        co_yield MoveCameraToCurrentRoom(reuse ? 0.0f : DefaultRoomTransitionTime);
        co_yield PreRunPopupsAndDeck();
        if (propCaching) co_yield propCaching;
        while (!persistentResources.IsCompleted()) co_yield nullptr;
        // A failed resource load shows up here, after the wait, and not at the moment it happened.
        // Rethrowing sends it to GuardedLoad.
        if (persistentResources.IsFaulted()) std::rethrow_exception(persistentResources.Exception());
        co_yield SetUpRoomWithSequences(RoomSnapshotAction::Take);
        if (m_services->EndPerformanceMeasure) m_services->EndPerformanceMeasure("Run");
    }
    // Sent for test runs too, once the set-up is finished and before the extra-card popups.
    Events()->Send(RunSetupCompleteEventArgs{m_startRunInfo, m_runConfig});
    co_yield StartOfRunPopups();
    FinishFirstRoom();
    if (m_services->RunConfiguration.ShouldOptimizeMemory) co_yield Engine::Resources::UnloadUnusedAssets();
}

// Does the same work as OptimizedLoad with less overlap: the sprites are cached to the end before
// the run is loaded, and the camera travels for the default time even on a restart. A change to
// the steps shared with OptimizedLoad has to be made in both.
Engine::Routine BaseRunState::RoutineLoad(bool reuse) {
    auto screens = IStateScreens::Screens();
    if (screens && !screens->IsLoadingScreenShowing()) co_yield ShowLoadingScreen();
    Runtime::Task<void> persistentResources = Runtime::CompletedTask();
    if (!reuse && m_services->ObjectPool) persistentResources = m_services->ObjectPool->LoadPersistentResourcesTask();
    co_yield EventRunPreparation();
    StartOfLoadSideWork();
    SetUserInteraction(false);
    PreventPause();
    co_yield WaitForRunSystems();
    if (m_startRunInfo->Mode == Run::RunMode::TestRun) {
        co_yield SetUpTestRun();
    } else {
        CreateLevelLoader();
        if (m_levelLoader) co_yield m_levelLoader->CachePropSpritesFromAssetBundle();
        co_yield LoadRunAndFirstRoom(reuse);
        if (IsQuitting()) co_return;
        if (m_services->StaticBatching) {
            for (Engine::GameObject* object : m_services->StaticBatching->BatchPersistentMeshes()) {
                m_batchedObjects.emplace_back(object);
            }
        }
        co_yield MoveCameraToCurrentRoom(DefaultRoomTransitionTime);
        co_yield PreRunPopupsAndDeck();
        while (!persistentResources.IsCompleted()) co_yield nullptr;
        if (persistentResources.IsFaulted()) std::rethrow_exception(persistentResources.Exception());
        co_yield SetUpRoomWithSequences(RoomSnapshotAction::Take);
        if (m_services->EndPerformanceMeasure) m_services->EndPerformanceMeasure("Run");
    }
    Events()->Send(RunSetupCompleteEventArgs{m_startRunInfo, m_runConfig});
    co_yield StartOfRunPopups();
    FinishFirstRoom();
    if (m_services->RunConfiguration.ShouldOptimizeMemory) co_yield Engine::Resources::UnloadUnusedAssets();
}

// Refreshes the live events before the modifiers are chosen, because AddRunModifiers asks the same
// service what is running. Runs that are not event runs, and tutorial levels, end here without
// either step. A failed refresh fails the load.
Engine::Routine BaseRunState::EventRunPreparation() {
    const auto* eventInfo = dynamic_cast<const StartEventRunInfo*>(m_startRunInfo.get());
    const bool tutorialLevel =
        m_startRunInfo->LevelDefinition && m_startRunInfo->LevelDefinition->m_runType == Run::RunType::Tutorial;
    if (eventInfo == nullptr || tutorialLevel) co_return;
    if (m_services->LiveEvents) {
        auto refresh = m_services->LiveEvents->TryRefreshEvents(eventInfo->EventType);
        while (!refresh.IsCompleted()) co_yield nullptr;
        if (refresh.IsFaulted()) std::rethrow_exception(refresh.Exception());
    }
    AddRunModifiers();
}

// Registers one-shot modifiers for the event. An absent type list, or a type for which the factory
// makes nothing, is skipped. While the extra bird challenge runs, its event type is also noted in
// the start info, whether or not there is an applier.
void BaseRunState::AddRunModifiers() {
    auto* eventInfo = dynamic_cast<StartEventRunInfo*>(m_startRunInfo.get());
    auto applier = m_services->RunModificationApplier;
    if (eventInfo == nullptr || !m_services->LiveEvents) return;
    if (auto types = m_services->LiveEvents->TenthAnniversaryModifiers(eventInfo->EventId)) {
        for (auto type : *types) {
            auto modifier = RunModifierFactory::Create(type);
            if (modifier && applier) applier->RegisterOneShotModifier(std::move(modifier));
        }
    }
    if (m_services->LiveEvents->IsExtraBirdChallengeRunning(eventInfo->EventType)) {
        eventInfo->ActiveModifierEvents.push_back(GameServer::Common::Models::Events::EventType::ExtraBirdChallenge);
        if (applier) applier->RegisterOneShotModifier(std::make_shared<DestructoMeterDisabler>(Events()));
    }
}

// Asks for the audio installation without waiting for it; PreRunPopupsAndDeck waits later, before
// it hides the loading screen.
void BaseRunState::StartOfLoadSideWork() {
    if (m_services->ApplyLowGravity) m_services->ApplyLowGravity();
    if (m_services->CheckPetDailyFood) m_services->CheckPetDailyFood();
    if (!AudioComponentsInstalled()) {
        if (auto audio = ::ServiceLocator<Audio::IAudioManagerControl>::Service())
            audio->InstallAudioManagerComponents();
    }
}

Engine::Routine BaseRunState::WaitForRunSystems() {
    // Polled once a frame until the systems report ready. Without a provider there is no wait.
    const std::shared_ptr<Run::IRunSystemsStatusProvider> status = m_services->RunSystems;
    while (status && !status->Ready()) co_yield nullptr;
}

// Makes a fresh loader for each load outside test mode, so a kept run's progress has to be handed
// over again in LoadRunAndFirstRoom. An absent factory is an error at this point because the later
// steps could not build a room without a loader.
void BaseRunState::CreateLevelLoader() {
    if (!m_services->LevelLoaders) {
        throw Runtime::InvalidOperationException("No level loader can be made: the level construction is missing");
    }
    m_levelLoader =
        m_services->LevelLoaders->Create(m_startRunInfo, m_services->RunConfiguration, m_services->StaticBatching);
}

// Uses a run and a room already standing in the scene instead of loading them. The HUD is created
// here because PreRunPopupsAndDeck leaves that out in test mode. Input is on during those popups
// and off again until FinishFirstRoom.
Engine::Routine BaseRunState::SetUpTestRun() {
    if (m_services->StaticBatching && m_startRunInfo->ChapterSettings) {
        m_services->StaticBatching->LoadRunResources(static_cast<int32_t>(m_startRunInfo->ChapterSettings->Setting));
    }
    auto run = m_services->TestRunScene ? m_services->TestRunScene->FindRun() : nullptr;
    if (!run) throw Runtime::InvalidOperationException("Missing 'run' object in test run");
    AcquireRun(run);
    m_run->Initialize(m_startRunInfo);
    Run::IRunStateRoom* room = m_services->TestRunScene->FindRoom();
    if (room == nullptr) throw Runtime::InvalidOperationException("Missing 'room' object in test run");
    m_currentRoom = room;
    SendRoomEvent(GameRoomEventType::RoomFundamentalsLoaded, room);
    if (m_services->StaticBatching) m_services->StaticBatching->BatchPersistentMeshes();
    co_yield HideLoadingScreen();
    CreateHUD(*m_run);
    SetUserInteraction(true);
    co_yield PreRunPopupsAndDeck();
    SetUserInteraction(false);
}

// Provides the run and then its first room. A reused run is reinitialized in place; a restart with
// no run left falls back to LoadRunScene. Quitting in between ends it before a room is loaded.
Engine::Routine BaseRunState::LoadRunAndFirstRoom(bool reuse) {
    if (reuse && m_run) {
        m_run->ReInitialize(m_startRunInfo);
        if (m_levelLoader) m_levelLoader->SetRunProgress(m_run->RunProgress());
    } else {
        co_yield LoadRunScene();
    }
    if (m_services->StaticBatching && m_startRunInfo->ChapterSettings) {
        m_services->StaticBatching->LoadRunResources(static_cast<int32_t>(m_startRunInfo->ChapterSettings->Setting));
    }
    if (IsQuitting()) co_return;
    if (m_services->RunConfiguration.ShouldOptimizeMemory) {
        if (auto screens = IStateScreens::Screens()) screens->GarbageCollectLowEndDevice();
    }
    m_run->SetRunState(Run::RunState::Loading);
    if (m_levelLoader) {
        // The loader hands the room over through this callback; the camera move and the room
        // set-up that follow depend on m_currentRoom being set by it.
        auto onRoomLoaded = [this](Run::IRunStateRoom* room) { MakeRoomCurrent(room); };
        co_yield m_levelLoader->Load(m_run.get(), m_startRunInfo->ChapterSettings, m_startRunInfo->LevelDefinition,
                                     onRoomLoaded);
    }
    SetUpGetBirdBack();
    OnRunLoaded(*m_run);
}

// Obtains the run through an event: the run in the loaded scene is announced with
// ComponentLoadedEventArgs. The handler is registered before the load starts so that the
// announcement cannot be missed.
Engine::Routine BaseRunState::LoadRunScene() {
    if (m_levelToLoad.empty()) throw Runtime::InvalidOperationException("Level to load is not set");
    // The wait below ends when m_run is set, so an old run has to be dropped first or it would be
    // taken for the new one.
    m_run.reset();
    auto events = Events();
    const EventHandlerKey key = events->RegisterHandler<ComponentLoadedEventArgs<Run::IRunStateRun>>(
        [this](const ComponentLoadedEventArgs<Run::IRunStateRun>& e) {
            if (e.Component) AcquireRun(e.Component);
        });
    auto load = Engine::SceneManager::LoadSceneAsync(m_levelToLoad);
    (void)load;
    while (!m_run) co_yield nullptr;
    events->RemoveHandler<ComponentLoadedEventArgs<Run::IRunStateRun>>(key);
    m_run->Initialize(m_startRunInfo);
    if (m_levelLoader) m_levelLoader->SetRunProgress(m_run->RunProgress());
}

// Both ways of getting a run, the loaded scene and the test scene, come through here, so the end
// signal is connected in one place.
void BaseRunState::AcquireRun(std::shared_ptr<Run::IRunStateRun> run) {
    m_run = std::move(run);
    m_runEndedConnection = m_run->End().Subscribe([this](RunFinishedEventType type) { OnRunEnded(type); });
}

// Shifts the current room to previous, which the camera move starts from and LoadNextRoom later
// destroys. The members and the run are updated before the event goes out, so its handlers find
// the new room in place.
void BaseRunState::MakeRoomCurrent(Run::IRunStateRoom* room) {
    m_previousRoom = m_currentRoom;
    m_currentRoom = room;
    if (m_run) m_run->SetCurrentRoom(room);
    SendRoomEvent(GameRoomEventType::RoomFundamentalsLoaded, room);
}

void BaseRunState::SetUpGetBirdBack() {
    Run::IGetBirdBack* getBirdBack = m_run->GetBirdBack();
    if (getBirdBack == nullptr) return;
    getBirdBack->Init(*m_run);
    const auto config =
        m_services->BirdBackConfig ? m_services->BirdBackConfig(*m_run) : Configuration::GetBirdBackConfig{};
    // Disables the feature on early saga or tutorial levels. With a threshold of 10, level 9 is
    // switched off and level 10 is not; a total below 1 fails the first test and leaves the
    // feature on.
    const int32_t total = m_startRunInfo->TotalLevelNumber;
    if (total >= 1 && total < config.EnableDestructometerFromSagaLevel &&
        Run::CurrentRunProvider::IsSagaOrTutorialRun(ToString(m_run->RunType()))) {
        getBirdBack->Disable();
    }
    const float levelMultiplier =
        m_startRunInfo->LevelDefinition ? m_startRunInfo->LevelDefinition->m_getBirdBackMultiplier : 1.0f;
    // The two factors multiply: a global 1.5 with a level value of 2.0 gives 3.0. Without a level
    // definition the level factor is 1.
    getBirdBack->SetRunGetBirdBackMultiplier(m_services->TweakData.GetBirdBackGlobalMutliplier * levelMultiplier);
}

// Waits until the camera reports its arrival. A duration of zero or less passes the current room
// as both ends and returns without waiting for a callback.
Engine::Routine BaseRunState::MoveCameraToCurrentRoom(float duration) {
    Run::IRunCamera* camera = m_run ? m_run->Camera() : nullptr;
    if (camera == nullptr) co_return;
    if (duration <= 0.0f) {
        camera->GoToRoom(m_currentRoom, m_currentRoom, 0.0f, {}, {});
        co_return;
    }
    // Shared with the callback, so a camera that reports after this routine has been stopped still
    // writes to live memory.
    auto arrived = std::make_shared<bool>(false);
    camera->GoToRoom(m_previousRoom, m_currentRoom, duration, {}, [arrived] { *arrived = true; });
    while (!*arrived) co_yield nullptr;
}

Engine::Routine BaseRunState::WaitForAudioComponents() {
    while (!AudioComponentsInstalled()) co_yield nullptr;
}

// Puts the HUD and audio in place before the loading screen is hidden. Input is then switched on
// so that the popups can be answered, and the deck is made after they have completed.
// SetUpRoomWithSequences switches input off again.
Engine::Routine BaseRunState::PreRunPopupsAndDeck() {
    if (m_startRunInfo->Mode != Run::RunMode::TestRun) {
        CreateHUD(*m_run);
        Events()->Send(HUDCreatedEventArgs{});
        co_yield WaitForAudioComponents();
        BeforeHideLoadingScreen();
        co_yield HideLoadingScreen();
        SetUserInteraction(true);
    }
    if (m_preRunPopupRunner) {
        auto popups = m_preRunPopupRunner->Show(m_startRunInfo);
        while (!popups.IsCompleted()) co_yield nullptr;
        if (popups.IsFaulted()) std::rethrow_exception(popups.Exception());
    }
    // An absent initializer, or one without this interface, means that no deck is made here.
    if (auto* deck = dynamic_cast<Code::State::DeckInitialization::IRunDeckInitializer*>(m_deckInitializer.get())) {
        deck->CreateDeck(BirdInitializationList, SpellSelection);
    }
}

// Builds and starts the current room, whether it is the first, the next or a reloaded one. Take
// sends snapshot events before and after construction; Restore sends the matching restore events
// at the same two points, so these must stay aligned. Both m_run and m_currentRoom have to be set
// beforehand.
Engine::Routine BaseRunState::SetUpRoomWithSequences(RoomSnapshotAction action) {
    Run::IRunStateRoom* room = m_currentRoom;
    if (room == nullptr) throw Runtime::InvalidOperationException("No room was loaded");
    SetUserInteraction(false);
    PreventPause();
    co_yield room->RunPreConstructionSequence();
    if (action == RoomSnapshotAction::Restore) SendSnapshot(RoomSnapshotEventArgs::Action::RestorePreConstruction);
    if (action == RoomSnapshotAction::Take) SendSnapshot(RoomSnapshotEventArgs::Action::TakePreConstruction);
    co_yield ConstructRoom(action == RoomSnapshotAction::Restore);
    co_yield room->RunPostConstructionSequence();
    co_yield room->WaitForShowBossDelay();
    Events()->Send(Run::ShowBossIfThereIsAnyEventArgs{});
    // A reload skips the one-second pause before the room intro.
    if (action != RoomSnapshotAction::Restore) co_yield Engine::WaitForSeconds(1.0f);
    if (Run::IRunCamera* camera = m_run->Camera()) camera->StartRoomIntro(m_run->IsAtFirstRoom());
    if (m_services->InitializeMagicDuckSpawner) m_services->InitializeMagicDuckSpawner();
    SendRoomEvent(GameRoomEventType::RoomActivated, room);
    if (m_startRunInfo->RunPickupHandler && room->RootObject() != nullptr) {
        m_startRunInfo->RunPickupHandler->SpawnPickups(*room->RootObject());
    }
    // The first room keeps input and pausing off because the start-of-run popups still follow, and
    // FinishFirstRoom hands control back after them. When the first room is reloaded, the end of
    // LoadNextRoom does it.
    if (!m_run->IsAtFirstRoom()) {
        SetUserInteraction(true);
        AllowPause();
    }
    if (action == RoomSnapshotAction::Restore) SendSnapshot(RoomSnapshotEventArgs::Action::RestorePostConstruction);
    if (action == RoomSnapshotAction::Take) SendSnapshot(RoomSnapshotEventArgs::Action::TakePostConstruction);
}

// Works in stages that build on each other: towers are loaded, content is spawned, the room is
// initialized, and physics is enabled last, when the loader has nothing left to place. The loader
// is polled once a frame between stages. The fast flag is set for a restored room.
Engine::Routine BaseRunState::ConstructRoom(bool fast) {
    Run::IRunStateRoom* room = m_currentRoom;
    Events()->Send(BlockConstructionStartedEventArgs{});
    if (!m_levelLoader) co_return;
    m_levelLoader->LoadTowersAsync(room, fast);
    while (!m_levelLoader->TowersLoaded()) co_yield nullptr;
    bool gachaSpawned = false;
    m_levelLoader->SpawnContent(room, m_services->TweakData.GlobalTNTSpawnCountModifier,
                                m_startRunInfo->LevelDefinition, gachaSpawned);
    // SpawnContent reports through gachaSpawned whether it placed one. The recorded room number
    // counts from one, so room index 0 is stored as 1.
    if (gachaSpawned && m_runConfig) {
        // The run configuration records where the gift packet stands (the run's own copy).
        const_cast<Run::RunConfig&>(*m_runConfig).ApplyGachaSpawned(room->RoomIndex() + 1);
    }
    while (!m_levelLoader->ContentSpawned()) co_yield nullptr;
    room->Initialize();
    m_levelLoader->EnablePhysics(room);
}

Engine::Routine BaseRunState::StartOfRunPopups() {
    // Plays the extra cards of a score event if there are some and a HUD exists to show them;
    // other runs pass straight through.
    const auto* eventInfo = dynamic_cast<const StartEventRunInfo*>(m_startRunInfo.get());
    const bool tutorialLevel =
        m_startRunInfo->LevelDefinition && m_startRunInfo->LevelDefinition->m_runType == Run::RunType::Tutorial;
    const bool hasExtraCards = eventInfo != nullptr && !tutorialLevel && m_runConfig &&
                               m_runConfig->RunType == Run::RunType::Event &&
                               eventInfo->EventType == EventRunType::ScoreEvent && m_services->ExtraCards &&
                               m_services->ExtraCards->HasExtraCards();
    if (!hasExtraCards || !m_hud) co_return;
    auto run = m_run;
    // Holds the run by shared pointer, so a card callback can still reach it if the state has
    // dropped m_run meanwhile.
    auto onCard = [run](std::shared_ptr<Cards::Card> card) {
        if (Cardgame::ICardDealer* dealer = run->CardDealer()) dealer->DrawExtraCard(card);
        if (run->RunProgress()) run->RunProgress()->IncrementExtraBirdsBroughtIntoRun();
    };
    co_yield m_hud->PlayExtraCards(m_services->ExtraCards->GetExtraCards(), onCard);
    // SetUpRoomWithSequences already sent this snapshot event, but the extra cards were drawn
    // afterwards, so it is sent again to cover them on a later reload.
    SendSnapshot(RoomSnapshotEventArgs::Action::TakePostConstruction);
}

// Closes both load routines. Input and pausing come back before the receivers learn that the first
// room is loaded.
void BaseRunState::FinishFirstRoom() {
    SetUserInteraction(true);
    AllowPause();
    OnFirstRoomLoaded();
}

// A null room is allowed and travels in the event as null.
void BaseRunState::SendRoomEvent(GameRoomEventType type, Run::IRunStateRoom* room) {
    Events()->Send(GameRoomEventArgs(type, room != nullptr ? room->Room() : nullptr, m_startRunInfo));
}

void BaseRunState::SendSnapshot(RoomSnapshotEventArgs::Action action) { Events()->Send(RoomSnapshotEventArgs{action}); }

void BaseRunState::OnFirstRoomLoaded() {
    for (const auto& receiver : m_services->RoomLoadedCallbackReceivers) {
        if (receiver) receiver->OnFirstRoomLoaded();
    }
}

// Without screens or a HUD the run gets no hand. The token from BackRun is kept, like the one in
// AddPauseMenuOpener, so that ClearHUD can take back exactly these two actions.
void BaseRunState::CreateHUD(Run::IRunStateRun& run) {
    if (!m_services->Screens) return;
    m_hud = m_services->Screens->CreateHud();
    if (!m_hud) return;
    m_hud->SetHudScoringState(run.RunType());
    AddPauseMenuOpener();
    m_backRunToken = m_hud->BackRun.Add([this] { PauseMenuLeaveRun(); });
    run.SetHand(m_hud->GetHand());
}

// Waits until the screen reports that it is shown, so the work that follows is covered by it. The
// chapter and arena flag are filled in when the screen is meant for this run; otherwise it gets no
// chapter and false.
Engine::Routine BaseRunState::ShowLoadingScreen(bool forThisRun) {
    auto screens = IStateScreens::Screens();
    if (!screens) co_return;
    auto shown = std::make_shared<bool>(false);
    auto onShown = [shown] { *shown = true; };
    std::shared_ptr<const Saga::ChapterDefinition> chapter;
    bool arena = false;
    if (forThisRun && m_startRunInfo) {
        chapter = m_startRunInfo->ChapterSettings;
        arena = m_startRunInfo->LevelDefinition && m_startRunInfo->LevelDefinition->m_runType == Run::RunType::Arena;
    }
    screens->ShowRunLoadingScreen(chapter, arena, onShown);
    while (!*shown) co_yield nullptr;
}

// Ends at once if no loading screen is up, so callers need not check first. Otherwise it lets one
// frame pass and goes on when the screen reports that it is hidden.
Engine::Routine BaseRunState::HideLoadingScreen() {
    auto screens = IStateScreens::Screens();
    if (!screens || !screens->IsLoadingScreenShowing()) co_return;
    co_yield nullptr;
    auto hidden = std::make_shared<bool>(false);
    screens->HideLoadingScreen([hidden] { *hidden = true; });
    while (!*hidden) co_yield nullptr;
}

// ---- rooms

void BaseRunState::OnRoomStatusChanged(const GameRoomEventArgs& eventArgs) {
    if (eventArgs.EventType != GameRoomEventType::RoomCompleted || !m_run || m_currentRoom == nullptr) return;
    // A run that is already completing gets no further room.
    if (m_run->RunState() == Run::RunState::Completing) return;
    const int32_t next = m_currentRoom->RoomIndex() + 1;
    const int32_t rooms = m_startRunInfo->LevelDefinition ? m_startRunInfo->LevelDefinition->NumRooms() : 0;
    // With three rooms the indices are 0 to 2: completing room 1 loads room 2, while completing
    // room 2 gives next = 3, which is past the end. Without a level definition the count is 0 and
    // no room follows.
    if (next > rooms - 1) return;
    if (m_pauseScreen) {
        // With the pause screen open, the load waits until that screen is cancelled, so the room
        // does not change behind the menu.
        m_pauseScreen->Cancelled.Add(
            [this, next] { StartRoomTask(LoadNextRoomAsync(next, RoomSnapshotAction::Take), "LoadNextRoomAsync"); });
        return;
    }
    StartRoomTask(LoadNextRoomAsync(next, RoomSnapshotAction::Take), "LoadNextRoomAsync");
}

// Runs the room routine on the state's host, where StopLoadRoutines can reach it, and turns it
// into a task so that StartRoomTask can see its failure.
Runtime::Task<void> BaseRunState::LoadNextRoomAsync(int32_t roomIndex, RoomSnapshotAction action) {
    auto routine = std::make_shared<Engine::Routine>(LoadNextRoom(roomIndex, action));
    auto task = RoutineHelper::RunRoutineAsTask(RoutineHost(), routine);
    co_await task;
}

// Loads a room while the old one still stands, moves the camera over, builds the new room and then
// destroys the old one. On Restore the index is that of the current room, so a second instance
// replaces the one just played.
Engine::Routine BaseRunState::LoadNextRoom(int32_t roomIndex, RoomSnapshotAction action) {
    const bool restore = action == RoomSnapshotAction::Restore;
    PreventPause();
    SetUserInteraction(false);
    if (auto screens = IStateScreens::Screens()) screens->GarbageCollectLowEndDevice();
    m_run->SetRunState(Run::RunState::Loading);
    if (!m_levelLoader) throw Runtime::InvalidOperationException("No level loader for the next room");
    auto loaded = std::make_shared<bool>(false);
    auto onRoomLoaded = [this, loaded](Run::IRunStateRoom* room) {
        MakeRoomCurrent(room);
        *loaded = true;
    };
    Runtime::Task<void> terrain = m_levelLoader->LoadTerrainAsync(
        roomIndex, m_currentRoom != nullptr ? m_currentRoom->CameraEndX() : 0.0f, onRoomLoaded, restore, restore);
    // Polls for the callback as well as the task, because the task can end without delivering a
    // room. Wait is called on a task that has already ended, so it does not block and rethrows the
    // error.
    while (!*loaded) {
        // A room that cannot be built ends the load with its error; a load that ended without a
        // room (the application quits) ends it quietly.
        if (terrain.IsFaulted() || terrain.IsCanceled()) terrain.Wait();
        if (terrain.IsCompleted() && !*loaded) co_return;
        co_yield nullptr;
    }
    co_yield MoveCameraToCurrentRoom(restore ? ReloadRoomTransitionTime : DefaultRoomTransitionTime);
    m_run->DeactivateFastForward();
    // The pool is put in order after the camera has moved and before SetUpRoomWithSequences builds
    // the new room.
    if (m_services->ObjectPool) {
        m_services->ObjectPool->Reset();
        m_services->ObjectPool->UnparentFreeObjects();
    }
    // The old room stays until the new one is built, so physics is switched off for its towers
    // first. Entries in the tower list may be null.
    if (m_previousRoom != nullptr) {
        for (Run::ITowerPhysics* tower : m_previousRoom->Towers()) {
            if (tower != nullptr) tower->DisablePhysics(false);
        }
    }
    co_yield SetUpRoomWithSequences(action);
    // The camera has left and the new room stands, so the old one can go. Free pooled objects are
    // unparented before Destroy so that they are not removed together with the room.
    if (m_previousRoom != nullptr) {
        if (Engine::GameObject* object = m_previousRoom->RootObject()) {
            const std::string name = object->Name();
            if (m_services->TerrainLoader) m_services->TerrainLoader->UnloadAsync(name);
            if (m_services->ObjectPool) m_services->ObjectPool->UnparentFreeObjects();
            Engine::Object::Destroy(object);
        }
        m_previousRoom = nullptr;
    }
    // Success clears the reload flag here, and failure clears it in StartRoomTask.
    m_run->SetReloadingRoomInProgress(false);
    SetUserInteraction(true);
    AllowPause();
}

// The event goes out before the reload starts. It is sent even when there is no room, in which
// case ReloadRoomAsync returns without doing anything.
void BaseRunState::OnReloadRoomRequested() {
    SendRoomEvent(GameRoomEventType::RoomReloadRequested, m_currentRoom);
    StartRoomTask(ReloadRoomAsync(), "ReloadRoomAsync");
}

// Replaces the current room with a new instance: LoadNextRoom gets the same index together with
// Restore. In room 1 this loads index 1 again, where normal progress would load 2. The flag and
// the usage count are set before the load begins.
Runtime::Task<void> BaseRunState::ReloadRoomAsync() {
    if (!m_run || m_currentRoom == nullptr) co_return;
    m_run->SetReloadingRoomInProgress(true);
    if (m_run->RunProgress()) m_run->RunProgress()->NumberOfReloadRoomUsed += 1;
    for (Run::ITowerPhysics* tower : m_currentRoom->Towers()) {
        if (tower != nullptr) tower->DisablePhysics(true);
    }
    auto load = LoadNextRoomAsync(m_currentRoom->RoomIndex(), RoomSnapshotAction::Restore);
    co_await load;
}

// The target can be reached while the run is in another state, so completion is scheduled once the
// run is Running.
void BaseRunState::OnTargetLevelReached(const TargetLevelEventArgs& eventArgs) {
    if (eventArgs.TargetScoreReached) StartRoutine(WaitForRunning(eventArgs.ScheduleRunCompleteDelay));
}

Engine::Routine BaseRunState::WaitForRunning(float delay) {
    while (m_run && m_run->RunState() != Run::RunState::Running) co_yield nullptr;
    // If the run is dropped during the wait, the loop ends and nothing is scheduled.
    if (m_run) m_run->ScheduleCompleteRun(delay);
}

// An open pause screen holds the ending back until it is cancelled, so the run does not finish
// behind the menu.
void BaseRunState::OnRunEnded(RunFinishedEventType type) {
    if (!m_pauseScreen) {
        EndRun(type);
        return;
    }
    m_pauseScreen->Cancelled.Add([this, type] { EndRun(type); });
}

void BaseRunState::OnSpellStarted(const SpellStartedEventArgs& eventArgs) {
    if (eventArgs.CardTemplateIdentifier == "AquilorCaller" && m_run) m_run->SetAquilorInProgress(true);
}

// ---- pause

void BaseRunState::OnBackButton() {
    // The back button opens the pause menu under the same conditions as a usable pause button: the
    // HUD is active, no fullscreen popup or pause screen is up and the run accepts pausing. A HUD
    // without an object counts as active.
    if (!m_hud || !m_services->Screens) return;
    Engine::GameObject* hudObject = m_hud->HudObject();
    const bool hudActive = hudObject == nullptr || hudObject->ActiveInHierarchy();
    if (!hudActive || !m_hud->IsPauseButtonActive()) return;
    if (!m_services->Screens->IsFullscreenPopupStackEmpty() || m_pauseScreen || !m_run) return;
    if (!m_run->ShouldPauseOnSuspend()) return;
    ShowPauseScreen();
}

void BaseRunState::ShowPauseScreen() {
    // An exit that began but did not report Exited would block later pauses, so after
    // PauseScreenForceExitDelay the old screen is hidden and dropped. With a delay of 3 and an
    // exit begun at 100.0, a call at 102.9 still returns early, while one at 103.0 gets past the
    // old screen.
    if (m_pauseScreenExitStarting && m_pauseScreen && m_pauseScreenExitStartTime > 0.0f &&
        Engine::Time::RealtimeSinceStartup() - m_pauseScreenExitStartTime >= PauseScreenForceExitDelay) {
        m_pauseScreen->Hide();
        m_pauseScreenExitStarting = false;
        m_pauseScreenExitStartTime = 0.0f;
        m_pauseScreen.reset();
    }
    if (m_pauseScreen) return;
    if (m_services->Screens) m_services->Screens->SetSleepTimeout(-2);
    m_pauseScreenExitStarting = false;
    m_pauseScreenExitStartTime = 0.0f;
    auto loading = IStateScreens::Screens();
    if (loading && loading->IsLoadingScreenShowing()) return;
    if (!m_services->Screens) return;
    // The context carries a raw pointer to the run; ownership stays with m_run.
    Run::IPauseMenuScreen::InitContext context{m_startRunInfo, m_run.get(), GetRewardsToLose()};
    m_pauseScreen = m_services->Screens->ShowPauseMenu(std::move(context));
    if (!m_pauseScreen) return;
    // Weak because the screen stores the handler: a shared pointer in it would keep the screen
    // alive through itself. The comparison in the Exited handler stops a late report from a
    // replaced screen from dropping its successor.
    std::weak_ptr<Run::IPauseMenuScreen> screen = m_pauseScreen;
    m_pauseScreen->BackToMenu.Add([this] { PauseMenuLeaveRun(); });
    m_pauseScreen->ExitStarted.Add([this] {
        // Starts the clock that the forced exit at the top of this method measures against.
        m_pauseScreenExitStarting = true;
        m_pauseScreenExitStartTime = Engine::Time::RealtimeSinceStartup();
    });
    m_pauseScreen->Exited.Add([this, screen] {
        if (m_pauseScreen == screen.lock()) m_pauseScreen.reset();
        m_pauseScreenExitStarting = false;
        m_pauseScreenExitStartTime = 0.0f;
        if (m_services->Screens) m_services->Screens->SetSleepTimeout(-1);
    });
}

// Serves both the pause screen's BackToMenu and the HUD's BackRun. It tells the run that the
// player gave up and hides the HUD; the change of game state is not made here.
void BaseRunState::PauseMenuLeaveRun() {
    if (m_run) m_run->DidGiveUpFromPauseMenu();
    if (m_hud) BaseRunStateSetActive(m_hud->HudObject(), false);
}

// The permission lives in the run, so without one the call has no effect and must be repeated
// after a run has been acquired.
void BaseRunState::AllowPause() {
    if (m_run) m_run->SetAllowedToPauseAccordingToRunState(true);
}

void BaseRunState::PreventPause() {
    if (m_run) m_run->SetAllowedToPauseAccordingToRunState(false);
}

// ---- refills

void BaseRunState::HandleOnMoreCardsBoughtOutOfBirds(int32_t cost, int32_t cardsPurchased, bool additionalChili,
                                                     float chanceToDrawSpells,
                                                     std::vector<std::shared_ptr<Cards::Card>> customCards,
                                                     OutOfBirdsCurrencyType currencyType) {
    if (m_hud) BaseRunStateSetActive(m_hud->HudObject(), true);
    Events()->Send(Run::TutorialHighlightEventArgs{false});
    ReactivateGameWorld();
    if (!m_run) return;
    auto progress = m_run->RunProgress();
    // Worked out before the counters below change, so the current refill is not counted. With 1
    // token used and 2 free refills received, 3 is passed on. Without refills or progress the
    // amount is 0.
    const int32_t freeAmount =
        m_services->Refills && progress
            ? m_services->Refills->OutOfBirdsCardAmount(
                  progress->TimesFreeBirdTokensUsed + progress->TimesExtraBirdsWasReceivedForFree, true)
            : 0;
    if (progress) {
        // A cost above zero marks a paid refill. The token test comes first, so a token payment
        // with custom cards counts as a token. Zero or less is a free refill, which is also
        // reported to the refill service as used.
        if (cost > 0) {
            if (currencyType == OutOfBirdsCurrencyType::FreeBirdToken) {
                progress->IncrementTimeFreeBirdTokensUsed();
            } else if (!customCards.empty()) {
                ++progress->TimesSelectExtraBirdsWasBought;
            } else {
                progress->IncrementTimeExtraBirdsWasBought();
            }
        } else {
            progress->IncrementTimesExtraBirdsWasReceivedForFree();
            if (m_services->Refills) m_services->Refills->UseFreeBirdRefill();
        }
    }
    std::vector<std::shared_ptr<Cards::Card>> dealt;
    if (Cardgame::ICardDealer* dealer = m_run->CardDealer()) {
        // Custom cards take the place of a redraw. A paid redraw deals the purchased number with
        // the given spell chance; a free one deals freeAmount with a spell chance of 0.
        if (!customCards.empty()) {
            dealt = dealer->DrawCustomCards(customCards);
        } else {
            dealt = dealer->RedrawCards(cost > 0 ? cardsPurchased : freeAmount, cost > 0 ? chanceToDrawSpells : 0.0f,
                                        false, false, true, m_run->PrioritizedExtraCardIdentifier(), false);
        }
        // The card is given to the dealer first and then moved to the top of the draw pile. Adding
        // it to dealt puts it in the analytics call as well.
        if (additionalChili && m_services->CardProvider) {
            if (auto chili = m_services->CardProvider->CreateCard("Chili", 1, 0)) {
                dealer->DrawExtraCard(chili);
                dealer->MoveCardToTopOfDrawPile(chili);
                dealt.push_back(chili);
            }
        }
    }
    if (progress) progress->HasBoughtMoreBirds = true;
    Events()->Send(OutOfBirdsGotMoreCardsEventArgs{});
    if (progress) progress->LogRedrawnCardsForAnalytics(dealt);
    // The ability reminder follows free refills, unless the deal already contains one of these two
    // birds. Null cards do not count.
    if (cost <= 0 && m_services->GameDirector) {
        const bool brings = std::any_of(dealt.begin(), dealt.end(), [](const auto& card) {
            return card &&
                   (card->CardTemplateIdentifier() == "BrumbleBird" || card->CardTemplateIdentifier() == "RadirEvar");
        });
        if (!brings && m_startRunInfo->LevelDefinition) {
            m_services->GameDirector->TryToShowAbilityReminder(m_startRunInfo->LevelDefinition->ID);
        }
    }
}

// Switches off the camera object and the run object, and does nothing without a run. On a restart
// Initialize switches both on again.
void BaseRunState::DisableGameWorld() {
    if (!m_run) return;
    if (Run::IRunCamera* camera = m_run->Camera()) BaseRunStateSetActive(camera->CameraObject(), false);
    BaseRunStateSetActive(m_run->RunObject(), false);
}

void BaseRunState::ReactivateGameWorld() {
    if (m_run) BaseRunStateSetActive(m_run->RunObject(), true);
}

// ---- leaving

void BaseRunState::ExitToMenu(ChapterScreenEntryAction entryAction, bool completedLevel) {
    // The run object is switched on again in case DisableGameWorld hid it. Leaving is requested by
    // an event, and the clean-up itself happens in End. Without a start info the level number sent
    // is 0.
    ReactivateGameWorld();
    if (m_services->StartPerformanceMeasure) m_services->StartPerformanceMeasure(StateTypeName());
    Events()->Send(GameStateChangeEventArgs(
        GameStateKey::Menu,
        std::make_shared<MenuStateInfo>(entryAction, completedLevel,
                                        m_startRunInfo ? m_startRunInfo->TotalLevelNumber : 0, false, false)));
}

void BaseRunState::ExitToStartScreen(StartScreen::StartScreenEntryAction entryAction, bool completedLevel) {
    // Comes before the event, as in ExitToMenu: handling the event may end this state and drop
    // m_run, which this call needs.
    ReactivateGameWorld();
    if (m_services->StartPerformanceMeasure) m_services->StartPerformanceMeasure(StateTypeName());
    Events()->Send(GameStateChangeEventArgs(
        GameStateKey::StartScreen,
        std::make_shared<StartScreen::StartScreenStateInfo>(entryAction, completedLevel,
                                                            m_startRunInfo ? m_startRunInfo->TotalLevelNumber : 0,
                                                            false, Runtime::Guid(), false)));
}

void BaseRunState::AddPauseMenuOpener() {
    if (m_hud) m_pauseMenuToken = m_hud->ShowPauseMenu.Add([this] { ShowPauseScreen(); });
}

// Undoes CreateHUD, and does nothing once m_hud is empty, so End can call it after
// CleanUpCurrentRun already has. A token of 0 means that no action was added.
void BaseRunState::ClearHUD() {
    if (!m_hud) return;
    // Only what this state added goes: the HUD's own actions stay until it is destroyed.
    if (m_pauseMenuToken != 0) m_hud->ShowPauseMenu.Remove(m_pauseMenuToken);
    if (m_backRunToken != 0) m_hud->BackRun.Remove(m_backRunToken);
    m_pauseMenuToken = 0;
    m_backRunToken = 0;
    // TearDown runs while the HUD object still exists; Destroy and the release of m_hud follow.
    m_hud->TearDown();
    if (Engine::GameObject* object = m_hud->HudObject()) Engine::Object::Destroy(object);
    m_hud.reset();
}

// Routines stop first, since they use the run, loader and rooms released below. The loader flushes
// its resources before it is dropped, and the end signal is disconnected before the run goes, so
// OnRunEnded is not called for a state that has ended.
void BaseRunState::End(State<GameStateKey>*) {
    StopLoadRoutines();
    if (m_services->TerrainLoader) m_services->TerrainLoader->UnloadTerrainBundlesAsync();
    if (m_levelLoader) m_levelLoader->FlushResources();
    m_runEndedConnection.Disconnect();
    m_run.reset();
    m_levelLoader.reset();
    m_currentRoom = nullptr;
    m_previousRoom = nullptr;
    // Leaving the state clears the pool, whereas a room change merely resets it.
    if (m_services->ObjectPool) m_services->ObjectPool->Clear();
    ClearHUD();
    RemoveHandlers();
}

}  // namespace Brask::Tezra::GameStates

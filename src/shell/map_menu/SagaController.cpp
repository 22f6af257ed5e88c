/*
 * Runs the saga map from its entry to the start of a level. Init resolves services and
 * configuration; the entry routine then loads the template, builds overlay and map, plays the
 * splash, runs the entry popups and moves the buttons in, and End tears this down. A press on the
 * start button or a tap on a pod passes the quest check first, may go through a lobby, popup or
 * warning, and ends in StartLevel, which can swap the level before the run manager gets it. A
 * counter raised by Initialize and End tells waiting routines that their entry is over.
 */
#include "shell/map_menu/SagaController.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "analytics/telemetry/KXBreadcrumbs.h"
#include "analytics/telemetry/PerformanceMonitor.h"
#include "bootstrap/commons/async/AsyncHelper.h"
#include "bootstrap/commons/async/AwaitableExtensions.h"
#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/commons/async/Awaitable.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/ports/ui/IErrorPopup.h"
#include "bootstrap/splash/SplashScreenEvents.h"
#include "backend/ports/player/PlayerLogin.h"
#include "backend/ports/social/FtueFunnel.h"
#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SystemInfo.h"
#include "engine/Time.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "flock/power/LowFlockPowerPopup.h"
#include "game/level/LevelCatalogue.h"
#include "game/orchestration/root/Game.h"
#include "game/orchestration/runs/GameLevelRunManager.h"
#include "game/orchestration/scene/SceneRoot.h"
#include "game/orchestration/states/GameStateBase.h"
#include "game/ports/saga/ChapterEvents.h"
#include "player/config/GameMasterData.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/PlayerProgress.h"
#include "player/sections/game/run/config/RunConfiguration.h"
#include "player/sections/saga/config/SagaMapConfiguration.h"
#include "analytics/consent/AppTracking.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "saga/catalogue/SagaMapConfigurationExtensions.h"
#include "saga/map/ChapterScreenPickupPoint.h"
#include "saga/map/ChapterScreenPoint.h"
#include "saga/map/SplashSequence.h"
#include "saga/map/WorldMap.h"
#include "saga/map/WorldMapChapter.h"
#include "saga/map/WorldMapEvents.h"
#include "saga/map/WorldMapPlayerAvatarController.h"
#include "saga/map_events/SagaMapEventController.h"
#include "saga/ports/store/Offers.h"
#include "saga/quests/SagaQuestPopups.h"
#include "saga/quests/SagaQuests.h"
#include "saga/screens/FeaturePodLaunchService.h"
#include "saga/screens/LevelLobby.h"
#include "saga/screens/MainMenuPopupHandler.h"
#include "saga/screens/SagaMapGachaRewardedAdService.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveControllerServices.h"
#include "shell/app/GamepadInput.h"
#include "shell/app/MenuGemShop.h"
#include "shell/app/OptionalScreens.h"
#include "shell/startup/StartupController.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/AssetDownloadPopups.h"
#include "ui/ports/shell/ShellEvents.h"

namespace Brask::Tezra::Saga::Controllers {

namespace {

std::shared_ptr<UI::UICore> Core() { return ::ServiceLocator<UI::UICore>::Service(); }

// Falls back to the engine's log while no logger is registered, so the level-enter lines are
// written either way.
void Log(const std::string& line) {
    if (auto logger = ::ServiceLocator<Commons::Logging::IDebugLogger>::Service()) {
        logger->Log(line);
    } else {
        Engine::Debug::Log(line);
    }
}

void RoutineHelperRun(Engine::Routine routine) { RoutineHelper::RunRoutine(std::move(routine)); }

// Waits for a task from a routine; its error is rethrown at the wait.
Engine::Routine WaitFor(Runtime::Task<void> task) {
    while (!task.IsCompleted()) co_yield nullptr;
    // The loop has already seen the task complete, so this call has nothing left to wait for; it
    // is here to raise the task's error.
    task.Wait();
}

// Gets the text by rethrowing the stored error, so the order of the handlers matters: the
// runtime's own type comes first for its Message, then the standard one, then whatever else was
// thrown. The pointer must not be null, since rethrowing a null one is undefined.
std::string MessageOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const Runtime::Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

// Works on a copy and fills only its empty members, so a service handed in by the caller wins over
// the locator's, and resolving an already resolved set replaces nothing. A service the locator
// lacks stays empty, which is why later code tests many of them before use.
SagaController::Services SagaController::Services::Resolved() const {
    Services s = *this;
    if (!s.Events) s.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!s.GameData) s.GameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
    if (!s.MapEvents) s.MapEvents = ::ServiceLocator<SagaMapEventController>::Service();
    if (!s.TreasureTrove) s.TreasureTrove = ::ServiceLocator<IPigsTreasureTroveController>::Service();
    if (!s.Assets) s.Assets = ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::Service();
    if (!s.Cloud) s.Cloud = ::ServiceLocator<Player::IPlayerCloudSetup>::Service();
    if (!s.Player) s.Player = ::ServiceLocator<Player::IPlayerDocumentProvider>::Service();
    if (!s.Quests) s.Quests = ::ServiceLocator<Quests::SagaQuestsController>::Service();
    if (!s.FeaturePods) s.FeaturePods = ::ServiceLocator<FeaturePodLaunchService>::Service();
    if (!s.LowFlockPowerPopups) {
        s.LowFlockPowerPopups = ::ServiceLocator<BuildYourDeck::ILowFlockPowerPopupPresenterFactory>::Service();
    }
    if (!s.Startup) s.Startup = ::ServiceLocator<StartScreen::StartupController>::Service();
    if (!s.ErrorPopup) s.ErrorPopup = ::ServiceLocator<UI::IErrorPopup>::Service();
    if (!s.FreeGacha) s.FreeGacha = ::ServiceLocator<SagaMapGachaRewardedAdService>::Service();
    if (!s.AppTracking) s.AppTracking = ::ServiceLocator<Analytics::IAppTrackingPopupTrigger>::Service();
    if (!s.Funnel) s.Funnel = ::ServiceLocator<Social::IFtueFunnelManager>::Service();
    // Comes after the block above, so the button shares the very instances resolved there. Its
    // remaining members are left as they are, for the button to resolve when it is set up.
    if (!s.StartLevelButton.Events) s.StartLevelButton.Events = s.Events;
    if (!s.StartLevelButton.MapEvents) s.StartLevelButton.MapEvents = s.MapEvents;
    if (!s.StartLevelButton.Quests) s.StartLevelButton.Quests = s.Quests;
    if (!s.Random) s.Random = [](int32_t count) { return Engine::Random::Range(0, count); };
    if (!s.UtcNow) s.UtcNow = [] { return Runtime::DateTime::UtcNow(); };
    if (!s.ShowQuestPopup) {
        s.ShowQuestPopup = [](std::shared_ptr<Quests::ISagaQuest> quest) {
            std::shared_ptr<Quests::UI::SagaQuestPopupPresenter> popup =
                Quests::UI::SagaQuestPopupPresenterFactory::Create();
            popup->SetQuest(std::move(quest));
            popup->Show();
        };
    }
    if (!s.ShowLobby) {
        // The lambda captures nothing and takes its arguments by value, so the coroutine's frame
        // owns what it needs across both waits. The presenter lives in that frame too, until the
        // lobby has closed and the task ends.
        s.ShowLobby = [](PreLevelPopupData data, std::function<void()> onStartLevel) -> Runtime::Task<void> {
            std::shared_ptr<LevelLobbyPresenter> lobby = LevelLobbyFactory::Create();
            lobby->SetPopupData(std::move(data));
            lobby->SetStartLevelButtonCallback(std::move(onStartLevel));
            Runtime::Task<void> shown = lobby->ShowAsync();
            co_await shown;
            Runtime::Task<void> closed = lobby->WaitUntilClosedAsync();
            co_await closed;
        };
    }
    if (!s.Map.Events) s.Map.Events = s.Events;
    if (!s.Map.Assets) s.Map.Assets = s.Assets;
    return s;
}

// The world map controller gets its services from a temporary resolved copy made right here. The
// member m_services stays as it was passed in until Init resolves it, so services registered
// between the two calls reach this class but not the map controller.
SagaController::SagaController(Services services)
    : m_services(std::move(services)),
      m_worldMapController(std::make_unique<WorldMapController>(m_services.Resolved().Map)),
      m_uiLayer(std::make_shared<UI::UIInteractionLayer>(LayerName)) {}

// Runs End even if the owner has done so already. Weak handles no longer lock at this point, so a
// routine that is still waiting stops at its next check instead of using the controller.
SagaController::~SagaController() { End(); }

void SagaController::Init() {
    Engine::SceneManager::RegisterScene("Menu", [](Engine::Scene) {
        Engine::GameObject* root = Engine::GameObject::Create("Menu");
        // Inactive while it is assembled, so the scene root already has its game state, and the
        // menu root is in place, when the object is activated at the end.
        root->SetActive(false);
        root->AddComponent<GameStates::SceneRoot>()->SetGameState(Code::System::GameState::Menu);
        // The gamepad's keys on the map: level selection, the level start and the camera.
        root->AddComponent<::Brask::Tezra::MenuRoot>();
        root->SetActive(true);
    });
    // From here on the member holds the resolved set; the configuration reads below depend on it.
    m_services = m_services.Resolved();
    // The offers feature's handler of the entry popups; none until that feature binds one.
    if (!m_offerPopupHandler) m_offerPopupHandler = ::ServiceLocator<Offers::OfferPopupHandler>::Service();
    // Master data counts only once its provider is initialised. Without it the controller settings
    // are the defaults, and the map and run configurations stay null, which later code reads as no
    // lobby, no flock power recommendation and a loading screen before the level.
    std::shared_ptr<Player::GameMasterData> master =
        m_services.GameData && m_services.GameData->IsInitialized() ? m_services.GameData->GameMasterData() : nullptr;
    m_configuration = master && master->SagaControllerConfiguration ? *master->SagaControllerConfiguration
                                                                    : StartScreen::SagaControllerConfiguration{};
    m_sagaMapConfiguration = master ? master->SagaMapConfiguration : nullptr;
    m_tweakData =
        m_services.GameData && m_services.GameData->IsInitialized() ? m_services.GameData->TweakData() : nullptr;
    m_runConfiguration = master ? master->RunConfiguration : nullptr;
    // This can only lower the flag. A configuration without first-time animations switches the
    // splash off, and once an entry has cleared the flag, another Init does not bring it back.
    m_isFirstTimeInitializingMenuState =
        m_isFirstTimeInitializingMenuState && m_configuration.ShouldRunFirstTimeAnimations;
}

// Raising the counter gives each entry its own number and retires the one before. If entry 1 is
// still waiting when this call makes entry 2, the routine of entry 1 finds at its next check that
// it is no longer current and leaves.
std::shared_ptr<Engine::IEnumerator> SagaController::Initialize(std::shared_ptr<const GameStates::MenuStateInfo> info) {
    return std::make_shared<Engine::Routine>(EnterMap(std::move(info), ++m_entry, weak_from_this()));
}

// The counter goes up first, so a routine that resumes after the teardown sees that its entry is
// over. The overlay is destroyed immediately rather than later, because it holds this controller
// as a raw pointer for its start-level action.
void SagaController::End() {
    ++m_entry;
    if (auto* menu = m_guiMainMenu.Get()) Engine::Object::DestroyImmediate(menu->GameObject());
    m_guiMainMenu = nullptr;
    if (m_worldMapController) m_worldMapController->End();
    // The hook is a static member, so it does not go away with the map; clearing it drops the
    // handler that EnterMap installed.
    ChapterScreenLevelPoint::OpenPreLevelPopup = nullptr;
    if (auto core = Core()) core->Coordinator()->PopLayerOnly(m_uiLayer.get());
    m_menuStateInfo.reset();
}

WorldMap* SagaController::Map() const { return m_worldMapController ? m_worldMapController->GetWorldMap() : nullptr; }

StartScreen::GUIStartLevelButton* SagaController::StartButton() const {
    auto* menu = m_guiMainMenu.Get();
    return menu != nullptr ? menu->StartLevelButton() : nullptr;
}

std::shared_ptr<UI::AsyncOperation> SagaController::OnGemShopPressed(std::shared_ptr<Shop::IGemShopFactory> factory) {
    return Shell::OpenMenuGemShop(std::move(factory));
}

void SagaController::MoveInMainMenuButtons() {
    // The event is named for moving out, so its false asks for the opposite: the buttons come in,
    // animated.
    if (m_services.Events) m_services.Events->Send(GUIAnimateOutMainMenuButtonsEventArgs{false, true});
    // Asks whether a game exists before touching the info bar; a map running without one still
    // gets its buttons.
    if (StartScreen::SingletonComponent<GameStates::Game>::HasExistingInstance()) {
        if (auto core = Core()) {
            if (Profile::IGUIPlayerInfo* info = core->PlayerInfo())
                info->Init(Profile::GUIPlayerInfoState::MainMenu, m_uiLayer);
        }
    }
}

// Keeps the template in the controller on success, so later entries skip the load. A missing asset
// becomes an error instead of a null result; nothing is stored then, and the next entry tries
// again.
Runtime::Task<std::shared_ptr<::Brask::Frameworks::Assets::TextAsset>> SagaController::LoadWorldMapTemplateAsync() {
    // The local copy keeps the loader alive across the wait below, whatever happens to the
    // services meanwhile.
    auto assets = m_services.Assets;
    if (!assets) throw Runtime::InvalidOperationException("There is no asset loader for the world map template.");
    Runtime::Task<std::shared_ptr<::Brask::Frameworks::Assets::TextAsset>> load =
        assets->LoadAsync<::Brask::Frameworks::Assets::TextAsset>(WorldMapController::WorldMapTemplatePath);
    std::shared_ptr<::Brask::Frameworks::Assets::TextAsset> asset = co_await load;
    if (!asset) {
        throw Runtime::InvalidOperationException(std::string("The world map template \"") +
                                                 WorldMapController::WorldMapTemplatePath + "\" is missing.");
    }
    m_worldMapTemplate = asset;
    co_return asset;
}

// The way out when the template could not be loaded. The popup is started and not awaited, so the
// change to the start screen is requested right after it. Popup service and event bus are both
// optional; the log line is written in any case.
void SagaController::LeaveForStartScreen(std::exception_ptr error) {
    Engine::Debug::LogError(std::string(LogTag) + "The map could not be entered: " + MessageOf(error));
    if (m_services.ErrorPopup) {
        Utility::Async::AsyncHelper::Forget(m_services.ErrorPopup->ShowAsync(error, "SagaController"));
    }
    if (m_services.Events)
        m_services.Events->Send(GameStateChangeEventArgs(Code::System::GameState::StartScreen, nullptr));
}

// The whole entry as one routine, ordered by need: the template before the map, the overlay before
// the map it is connected to, the map before the splash it contains, and the entry action before
// the popups. The body uses members through a plain `this`, so after a wait `over()` has to be
// asked before anything of the controller is touched. A new wait in the middle needs the same
// check behind it.
Engine::Routine SagaController::EnterMap(std::shared_ptr<const GameStates::MenuStateInfo> info, uint64_t entry,
                                         std::weak_ptr<SagaController> weakSelf) {
    // After each wait: the controller may be gone (nothing of it is touched then) or the entry over.
    auto over = [weakSelf, entry] {
        // The lock is tested first, so a controller that is gone is never asked for its current
        // entry.
        std::shared_ptr<SagaController> self = weakSelf.lock();
        return !self || !self->EntryIsCurrent(entry);
    };
    // Gives the layer back on every exit of the routine: a finished entry, a failed step, an entry
    // that End cut short, or a routine destroyed unfinished.
    struct Finish {
        std::shared_ptr<UI::AsyncOperation> operation = std::make_shared<UI::AsyncOperation>();
        // Decides only whether the destructor logs its warning. Ends that are meant, such as the
        // failed template load, set it and stay quiet.
        bool completed = false;
        // True once somebody else will finish the operation. Finishing it here as well would give
        // the layer back while that popup is still open.
        bool handedOver = false;
        ~Finish() {
            if (!completed) Shell::LogShellWarning(std::string(LogTag) + "The map's entry ended before its end.");
            if (!handedOver) operation->MarkAsFinished();
        }
    } finish;
    std::shared_ptr<UI::AsyncOperation> startupOperation = finish.operation;
    auto events = m_services.Events;

    m_menuStateInfo = info;
    Analytics::KXBreadcrumbs::CleanupAndEnable();
    co_yield nullptr;
    if (over()) co_return;

    // Started before the cloud sync and waited for after it, so the two overlap. A cached template
    // gives a task that is already complete, and both cases then run through the same checks.
    Runtime::Task<std::shared_ptr<::Brask::Frameworks::Assets::TextAsset>> worldMapLoadTask =
        m_worldMapTemplate ? Runtime::FromResult(m_worldMapTemplate) : LoadWorldMapTemplateAsync();
    auto core = Core();
    if (core) {
        // A popup that opened on the way here (an error of a request of the launch) stays above the
        // map and keeps the input until the player closes it.
        UI::IFullScreenPopupStack* stack = core->GetFullScreenPopupStack();
        core->Coordinator()->PushLayerBeneath(
            m_uiLayer, stack ? stack->PopupLayers() : std::vector<const UI::UIInteractionLayer*>{});
        // The operation marks the layer as busy from here until the end of the entry popups, or
        // until `finish` ends it on an earlier exit.
        core->Coordinator()->TrackOperation(*m_uiLayer, startupOperation);
    }

    // An entry without state info does not sync, nor does one whose info asks to skip it.
    if (info && !info->SkipCloudSync && m_configuration.ShouldSyncWithCloud) {
        co_yield std::make_shared<Engine::Routine>(CloudSync());
        if (over()) co_return;
    }
    while (!worldMapLoadTask.IsCompleted()) co_yield nullptr;
    if (over()) co_return;
    // Completed also covers a failed or cancelled load, so success is asked for separately before
    // the result is read.
    if (!worldMapLoadTask.IsCompletedSuccessfully()) {
        // No map without its template: the player goes back to the start screen; the next entry
        // loads the template again.
        std::exception_ptr error = worldMapLoadTask.Exception();
        // This exit logs an error of its own, so the general warning is turned off; the destructor
        // still finishes the operation.
        finish.completed = true;
        LeaveForStartScreen(error);
        co_return;
    }
    std::shared_ptr<::Brask::Frameworks::Assets::TextAsset> worldMapTemplate = worldMapLoadTask.Result();

    // Back from a level, the map may start offers; the one it answers joins the entry popups.
    std::shared_ptr<Offers::OfferBase> activatedOffer;
    // A level number of 0 starts no offer. The hook is optional too, and calling it while empty
    // would throw.
    if (info && info->LevelNumber != 0 && m_services.ActivateNewOffer)
        activatedOffer = m_services.ActivateNewOffer(info->LevelNumber, info->CompletedLevel);

    bool showAppTracking = false;
    // Only a completed level can bring up the tracking prompt. The answer is taken here but used
    // much later, when the entry popups are launched.
    if (info && info->CompletedLevel && m_services.AppTracking) {
        showAppTracking = m_services.AppTracking->CanTriggerForLevelNumber(info->LevelNumber);
    }

    // The product filter may have changed with the level (an offer started, a purchase made).
    if (m_configuration.ShouldInitializePaymentController && m_services.BillingInitialized &&
        m_services.ApplyProductFilter && m_services.BillingInitialized())
        m_services.ApplyProductFilter();

    Engine::Transform* uiRoot = core ? core->UIRoot() : nullptr;
    if (uiRoot != nullptr) {
        StartScreen::GUIMainMenu* menu = StartScreen::CreateGUIMainMenu(uiRoot, m_services.StartLevelButton);
        // Must come before the overlay's Init below, so that the overlay works with this bus
        // instead of asking the locator for one.
        menu->SetEvents(events);
        m_guiMainMenu = menu;
    }
    if (events) {
        events->Send(Splash::DisableSplashScreenEvent{});
        // On the first entry the vignette is put away at once, without animation;
        // PlaySplashSequence later brings it back with one.
        if (m_isFirstTimeInitializingMenuState)
            events->Send(StartScreen::GUIAnimateMainMenuVignetteEventArgs{true, false});
    }
    if (core)
        Shell::CreateOptionalScreen(std::string(LogTag) + "The map", "shared popups",
                                    [&core] { core->CreateSharedPopups(); });
    // The overlay takes this controller as a raw pointer for its start-level action, so it must
    // not outlive the controller. End keeps that rule by destroying it.
    if (auto* menu = m_guiMainMenu.Get()) menu->Init(m_uiLayer, this, m_offerPopupHandler);

    if (core) {
        Shell::CreateOptionalScreen(std::string(LogTag) + "The map", "player info bar",
                                    [&] { core->CreatePlayerInfo(Profile::GUIPlayerInfoState::Launch, m_uiLayer); });
        // The lambda holds the shop factory alone and calls a static method, so the button keeps
        // no handle on the controller.
        Shell::BindGemsBarGetMoreButton(
            core->PlayerInfo(), m_uiLayer,
            [gemShop = m_services.GemShop]() -> std::shared_ptr<UI::UIOperation> { return OnGemShopPressed(gemShop); });
        // ShowPreLevelPopup throws when this popup does not exist, so it is made before the map
        // can ask for it.
        core->CreatePreLevelPopup();
    }

    const bool connectedToFacebook =
        info && info->EntryAction == GameStates::ChapterScreenEntryAction::ConnectedToFacebook;
    // Written before CreateWorldMap, so whatever reads the player's position while the map is
    // built already finds the level this entry names.
    if (connectedToFacebook && m_services.Player) {
        if (auto progress = m_services.Player->GetProgress()) progress->SetLevelPlayerIsAt(info->LevelNumber);
    }

    // The controller must be owned by a shared_ptr here, or shared_from_this throws. The overlay
    // is connected only afterwards, because it needs the finished map.
    m_worldMapController->CreateWorldMap(m_uiLayer, info, m_services.MapEvents, shared_from_this(), *worldMapTemplate);
    if (auto* menu = m_guiMainMenu.Get()) menu->SetToWorldMap(*m_worldMapController);
    // A tap on the pod the avatar stands on opens what stands before its level.
    ChapterScreenLevelPoint::OpenPreLevelPopup = [weakSelf](const MovePlayerContext& context) {
        auto self = weakSelf.lock();
        // With the controller gone, the tap still gets an operation, one that has already
        // finished, so its caller has nothing to wait for.
        if (!self) return std::static_pointer_cast<UI::UIOperation>(std::make_shared<UI::FinishedOperation>());
        return self->OnChapterPointTriggered(context);
    };

    // 1024 is the limit without tweak data, and a device exactly at the limit counts as low-end:
    // 1024 qualifies, 1025 does not. On such a device the cached template is dropped once the map
    // is built, which means the next entry loads it again.
    const int32_t lowMemory = m_tweakData ? m_tweakData->LowEndDeviceMemoryThreshold : 1024;
    const bool lowEndDevice = Engine::SystemInfo::SystemMemorySize() <= lowMemory;
    if (lowEndDevice && m_configuration.ShouldOptimizeMemory) m_worldMapTemplate.reset();

    const bool splashIsVisible = m_isFirstTimeInitializingMenuState;
    if (splashIsVisible) {
        // Held as a handle, not a pointer, because the map and its splash may be destroyed during
        // the waits that follow.
        Engine::Ref<SplashSequence> splash(Map() != nullptr ? Map()->GetSplashSequence() : nullptr);
        if (auto* sequence = splash.Get()) sequence->TurnOnCamera();
        co_yield nullptr;
        co_yield nullptr;
        if (over()) co_return;
        // The switch is static and would stay off for later maps. The guard below turns it on
        // again when the splash has ended, when the entry is cut short, and when the routine is
        // destroyed while it waits.
        WorldMapChapterCuller::SetAllowCulling(false);
        struct AllowCulling {
            ~AllowCulling() { WorldMapChapterCuller::SetAllowCulling(true); }
        } allowCulling;
        co_yield std::make_shared<Engine::Routine>(PlaySplashSequence(splash, events));
        if (over()) co_return;
    } else if (events) {
        // No splash plays on this path, so the vignette is brought in here and listeners of the
        // splash event are told that it was skipped.
        events->Send(StartScreen::GUIAnimateMainMenuVignetteEventArgs{false, true});
        events->Send(GameStates::SplashToWorlMapAnimationEvent(GameStates::SplashToWorlMapAnimationEventType::Skipped));
    }
    // Cleared only after the splash has run. An entry that ended during it leaves the flag set,
    // and the next entry on this controller plays the splash again.
    m_isFirstTimeInitializingMenuState = false;

    if (core && core->IsLoadingScreenShowing()) {
        if (m_configuration.ShouldOptimizeMemory) {
            // Done while the loading screen still covers the map, before anything is animated.
            co_yield std::make_shared<Engine::Routine>(Engine::Resources::UnloadUnusedAssets());
            if (over()) co_return;
        }
        if (connectedToFacebook) {
            WorldMapPlayerAvatarController* avatar = Map() != nullptr ? Map()->PlayerAvatarController() : nullptr;
            ChapterScreenLevelPoint* point = avatar != nullptr ? avatar->OnReloadFromFacebookConnect() : nullptr;
            // A missing point and a level number below 1 are treated alike: there is no level to
            // open, so the avatar runs an entry action built from the values of this one. With a
            // valid point, the popup for that level is opened instead.
            if (point == nullptr || point->LevelNumber() < 1) {
                if (avatar != nullptr) {
                    RoutineHelperRun(avatar->PerformEntryAction(std::make_shared<GameStates::MenuStateInfo>(
                        GameStates::ChapterScreenEntryAction::MoveBossThenMovePlayerToNextPoint, info->CompletedLevel,
                        info->LevelNumber, info->SkipCloudSync, false)));
                }
            } else {
                // The pre-level popup finishes the entry's operation when it closes.
                finish.handedOver = true;
                RoutineHelperRun(
                    ShowPreLevelPopup(Engine::Ref<ChapterScreenLevelPoint>(point), 0.0f, startupOperation));
            }
        }
        co_yield std::make_shared<Engine::Routine>(HideLoadingScreen());
        if (over()) co_return;
        // The Facebook entry stops here. The free gacha, the normal entry action and the entry
        // popups are left out, and the buttons come in straight away.
        if (connectedToFacebook) {
            MoveInMainMenuButtons();
            finish.completed = true;
            co_return;
        }
        // Reached only if a loading screen was up when the map was ready, and only after it has
        // been hidden. An entry without one goes directly to the entry action.
        co_yield std::make_shared<Engine::Routine>(OpenPendingFreeGachaAtMapStartUp(m_services.FreeGacha));
        if (over()) co_return;
    }

    co_yield std::make_shared<Engine::Routine>(m_worldMapController->PerformEntryAction(info));
    if (over()) co_return;
    Analytics::PerformanceMonitor::EndMeasure("WorldMap");

    // Lives in this frame through both launches, so the routines it hands out have their handler
    // until they end.
    auto popupHandler = std::make_shared<MainMenuPopupHandler>();
    std::weak_ptr<SagaController> brandedSelf = weak_from_this();
    // Holds the controller weakly, since the popup routine keeps this callback for as long as it
    // likes. The flag it sets belongs to the controller and so lasts beyond this entry.
    std::function<void()> brandedSpellPopupShown = [brandedSelf] {
        if (auto self = brandedSelf.lock()) self->m_haveShownBrandedSpellPopup = true;
    };
    auto launchPopups = std::make_shared<Engine::Routine>(popupHandler->LaunchPopups(
        showAppTracking, m_offerPopupHandler, info, false, activatedOffer, std::move(brandedSpellPopupShown)));
    co_yield launchPopups;
    if (over()) co_return;
    co_yield std::make_shared<Engine::Routine>(popupHandler->LaunchInitializeEndPopups());
    if (over()) co_return;

    // The buttons wait for all entry popups. The operation is then finished by hand instead of at
    // the return, so what follows does not keep the map's layer busy.
    MoveInMainMenuButtons();
    if (auto* button = StartButton()) button->Show();
    startupOperation->MarkAsFinished();
    finish.completed = true;
    Analytics::KXBreadcrumbs::CleanupAndDisable();

    WorldMap* map = Map();
    // At most one of the three follow-ups runs: an open quest comes first, then the flock power
    // recommendation, then the startup actions. The quest check gets a throwaway operation,
    // because the entry's own is already finished. Without a map the point is null and the check
    // is simply false.
    if (TryShowSagaQuestPopup(map != nullptr ? map->GetCurrentLevelPoint() : nullptr,
                              std::make_shared<UI::AsyncOperation>())) {
        co_return;
    }
    if (m_sagaMapConfiguration &&
        SagaMapConfigurationExtensions::IsFlockPowerRecommendationActive(*m_sagaMapConfiguration)) {
        // Without a map, or without an unlocked level, the handle is empty and ShowPreLevelPopup
        // returns at once; the startup actions are skipped all the same.
        Engine::Ref<ChapterScreenLevelPoint> last(map != nullptr ? map->GetLastUnlockedLevelPoint() : nullptr);
        co_yield std::make_shared<Engine::Routine>(ShowPreLevelPopup(last, 0.0f, startupOperation));
        co_return;
    }
    if (auto startup = m_services.Startup)
        co_yield std::make_shared<Engine::Routine>(startup->ExecuteActionsAfterMenu());
}

// Does nothing without a cloud service, too soon after the last sync, or when local and cloud data
// already agree. With the fallback of 3 minutes, a sync at 12:00:00 blocks the next one at
// 12:02:59 but not at 12:03:00, as the comparison is strict.
Engine::Routine SagaController::CloudSync() {
    const int32_t minutes = m_tweakData ? m_tweakData->MinutesBetweenCloudSyncs : 3;
    const Runtime::DateTime now = m_services.UtcNow();
    if (!m_services.Cloud || now < m_timeOfLastCloudSync.AddMinutes(minutes) ||
        m_services.Cloud->IsLocalSynchronizedWithCloud()) {
        co_return;
    }
    // Stamped before the call, so a failed sync counts as well and the next attempt waits the full
    // interval.
    m_timeOfLastCloudSync = now;
    co_yield std::make_shared<Engine::Routine>(WaitFor(m_services.Cloud->SynchronizeWithCloudAsync()));
}

// Fades the download bar, starts the splash and waits for its Completed event. The handler is
// registered before the animation starts, so an event sent early is not missed.
Engine::Routine SagaController::PlaySplashSequence(Engine::Ref<SplashSequence> splash,
                                                   std::shared_ptr<GameStates::IEventManager> events) {
    co_yield std::make_shared<Engine::Routine>(FadeOutLoadingBar());
    // On the heap and shared with the handler, so the flag does not depend on this frame being
    // alive when the event arrives.
    auto completed = std::make_shared<bool>(false);
    std::optional<GameStates::EventHandlerKey> key;
    if (events) {
        key = events->RegisterHandler<GameStates::SplashToWorlMapAnimationEvent>(
            std::function<void(const GameStates::SplashToWorlMapAnimationEvent&)>(
                [completed](const GameStates::SplashToWorlMapAnimationEvent& e) {
                    if (e.Type == GameStates::SplashToWorlMapAnimationEventType::Completed) *completed = true;
                }));
    }
    struct RemoveHandler {
        std::shared_ptr<GameStates::IEventManager> events;
        std::optional<GameStates::EventHandlerKey>& key;
        // Runs on a normal end and also when the routine is destroyed in mid-wait. The key is held
        // by reference, which works because it is declared before this guard and is therefore
        // destroyed after it.
        ~RemoveHandler() {
            if (events && key) events->RemoveHandler<GameStates::SplashToWorlMapAnimationEvent>(*key);
        }
    } remove{events, key};
    if (events) events->Send(StartScreen::GUIAnimateMainMenuVignetteEventArgs{false, true});
    if (auto* sequence = splash.Get()) sequence->PlayAnimation();
    // A splash that goes away with its map ends the wait.
    while (!*completed && splash.Get() != nullptr) co_yield nullptr;
    // Still false if the wait ended because the splash disappeared; redemptions are checked only
    // after an animation that reached its end.
    if (*completed) {
        if (auto* game = StartScreen::SingletonComponent<GameStates::Game>::Instance()) game->CheckServerRedemptions();
    }
}

// Fades the download popup out and then destroys it; without such a popup the routine ends at
// once. The popup can vanish between frames, so the handle is asked again after the yield, before
// it is dereferenced.
Engine::Routine SagaController::FadeOutLoadingBar() {
    Engine::Ref<UI::GUIAssetDownloadPopup> popup(Engine::Object::FindObjectOfType<UI::GUIAssetDownloadPopup>());
    if (popup.Get() == nullptr) co_return;
    float t = 1.0f;
    while (true) {
        // Takes t from 1 to 0 in SplashFadeSeconds at any frame rate.
        t -= Engine::Time::DeltaTime() / SplashFadeSeconds;
        // A long last frame pushes t below zero, and the curve would rise again there: -0.1 would
        // give 0.032 instead of 0.
        const float c = std::clamp(t, 0.0f, 1.0f);
        // The smoothstep curve, which starts and ends gently: c of 1 gives 1, 0.75 gives about
        // 0.84, 0.5 gives 0.5, and 0 gives 0.
        if (auto* bar = popup.Get()) bar->SetOpacity(3.0f * c * c - 2.0f * c * c * c);
        co_yield nullptr;
        if (popup.Get() == nullptr) co_return;
        // Tested after the yield, so the popup has had a frame at zero opacity before it is
        // destroyed.
        if (t <= 0.0f) {
            Engine::Object::Destroy(popup->GameObject());
            co_return;
        }
    }
}

Engine::Routine SagaController::HideLoadingScreen() {
    for (int i = 0; i < 4; ++i) co_yield nullptr;
    auto core = Core();
    // Without a UI core nobody would call back, and the loop below would never end.
    if (!core) co_return;
    // Shared with the callback, so a call that comes after this routine was destroyed still writes
    // to live memory.
    auto hidden = std::make_shared<bool>(false);
    core->HideLoadingScreen([hidden] { *hidden = true; });
    while (!*hidden) co_yield nullptr;
}

// --- the level start ---

LevelData SagaController::CreateLevelData(const ChapterScreenLevelPoint& point) {
    // Copies what a start needs out of the point, so the flow no longer depends on the map's
    // objects while it waits. The point's LevelNumber becomes the number within the chapter, and a
    // point without a chapter definition gives chapter 0.
    LevelData data;
    data.LevelProxy = point.LevelProxy();
    data.TotalLevelNumber = point.TotalLevelNumber();
    data.LevelNumberInChapter = point.LevelNumber();
    const auto& chapter = point.GetChapterDefinition();
    data.ChapterNumber = chapter ? chapter->ChapterNumber : 0;
    return data;
}

bool SagaController::ShouldUseLobby(const ChapterScreenLevelPoint& point) const {
    if (!m_sagaMapConfiguration) return false;
    std::shared_ptr<Level::LevelProxy> proxy = point.LevelProxy();
    // The level type is asked for only after the definition has loaded. If the configuration, the
    // proxy or the definition is missing, the answer is false and the caller takes its path
    // without a lobby.
    if (!proxy || !proxy->LoadDefinition()) return false;
    return SagaMapConfigurationExtensions::ShouldUseFlockPowerRecommendedLobby(*m_sagaMapConfiguration,
                                                                               proxy->GetLevelType());
}

// Picks the first path that applies: an open quest shows its popup, a level type set for the lobby
// opens that, and everything else goes to OnStartLevelPressedAsync. That method also handles the
// case of no level point, where the avatar may stand on a pickup.
std::shared_ptr<UI::UIOperation> SagaController::OnStartLevelPressed(std::function<void()> onActionComplete) {
    auto op = std::make_shared<UI::AsyncOperation>();
    WorldMap* map = Map();
    ChapterScreenLevelPoint* point = map != nullptr ? map->GetCurrentLevelPoint() : nullptr;
    if (point == nullptr) {
        Utility::Async::AsyncHelper::Forget(OnStartLevelPressedAsync(op, onActionComplete));
        return op;
    }
    if (TryShowSagaQuestPopup(point, op)) return op;
    if (ShouldUseLobby(*point)) {
        // The press ends with the lobby, however its task ends.
        auto done = [op, onActionComplete] {
            if (onActionComplete) onActionComplete();
            op->MarkAsFinished();
        };
        // The lobby gets an empty callback for the start, because `done` already reports the end
        // of its task, on success or on error. Passing it in both places would report one press
        // twice.
        Utility::Async::AsyncHelper::Forget(
            ShowLevelLobbyAsync(Engine::Ref<ChapterScreenLevelPoint>(point), 0.0f, {}), done,
            [done](std::exception_ptr error) {
                Engine::Debug::LogError(std::string(LogTag) + "The level lobby failed: " + MessageOf(error));
                done();
            });
        return op;
    }
    Utility::Async::AsyncHelper::Forget(OnStartLevelPressedAsync(op, onActionComplete));
    return op;
}

// The level info is not used: the level started is the one the avatar stands on, just as for a
// press on the button.
std::shared_ptr<UI::UIOperation> SagaController::StartLevel(const LevelPointInfo& /*levelPointInfo*/,
                                                            std::function<void()> onActionComplete) {
    return OnStartLevelPressed(std::move(onActionComplete));
}

Runtime::Task<void> SagaController::OnStartLevelPressedAsync(std::shared_ptr<UI::AsyncOperation> op,
                                                             std::function<void()> onDone) {
    // Keeps the controller while the flow waits.
    const std::shared_ptr<SagaController> self = shared_from_this();
    // A failing step still ends the press: `onDone` runs and the operation is finished, once,
    // whether the start got as far as doing so itself or not.
    auto ended = std::make_shared<bool>(false);
    // Copies of this closure go to the guard below and to StartLevel. They share one flag on the
    // heap, so the first to run ends the press and the other does nothing.
    std::function<void()> done = [op, onDone, ended] {
        if (*ended) return;
        *ended = true;
        if (onDone) onDone();
        op->MarkAsFinished();
    };
    struct Finish {
        std::function<void()> done;
        // True means that the end of the press is settled elsewhere or already done; the
        // destructor then stays out of it.
        bool ok = false;
        ~Finish() {
            if (!ok) done();
        }
    } finish{done};
    WorldMap* map = Map();
    Engine::Ref<ChapterScreenLevelPoint> point(map != nullptr ? map->GetCurrentLevelPoint() : nullptr);
    ChapterScreenPickupPoint* pickup = map != nullptr ? map->GetCurrentPickupPoint() : nullptr;
    // A pickup is considered only when there is no level point, so a level takes precedence over a
    // feature.
    if (point.Get() == nullptr && pickup != nullptr && m_services.FeaturePods &&
        m_services.FeaturePods->IsConfigEnabled()) {
        if (std::optional<FeatureUnlock::FeatureUnlock> feature = pickup->GetFeaturePickupType()) {
            // Set before the routine starts, so the guard cannot finish an operation that now
            // belongs to the feature.
            finish.ok = true;
            // The feature's routine finishes the operation.
            RoutineHelperRun(m_services.FeaturePods->OpenFeatureRoutine(op, *feature));
            co_return;
        }
    }
    if (point.Get() == nullptr) {
        finish.ok = true;
        op->MarkAsFinished();
        co_return;
    }
    // All that the start needs is copied before the wait for the warning popup, so the map may
    // change while the popup is open.
    LevelData levelData = CreateLevelData(*point);
    std::shared_ptr<const ChapterDefinition> chapter = point->GetChapterDefinition();
    // A temporary popup record is built just for its retry count, so this path counts retries the
    // same way as the popup and the lobby.
    const int32_t retryCount = PreLevelPopupData{levelData, point->Score()}.RetryCount();
    GUIPreLevelPopupFlockPowerHelper flockPower(levelData, m_services.PreLevel.Resolved());
    // The warning appears only below the recommendation: with 100 recommended, 99 asks the player
    // and 100 starts directly.
    if (flockPower.IsRecommendedFlockPowerEnabled() &&
        flockPower.FlockPowerCurrent() < flockPower.FlockPowerRecommended()) {
        if (!m_services.LowFlockPowerPopups) {
            throw Runtime::InvalidOperationException("There is no low flock power popup to warn of the level.");
        }
        std::shared_ptr<BuildYourDeck::ILowFlockPowerPopupPresenter> popup = m_services.LowFlockPowerPopups->Create();
        popup->SetFlockPower(flockPower.FlockPowerCurrent(), flockPower.FlockPowerRecommended());
        Runtime::Task<BuildYourDeck::LowFlockPowerPopupAnswer> answer = popup->ShowAsync();
        const BuildYourDeck::LowFlockPowerPopupAnswer result = co_await answer;
        // Only an explicit No stops the start; any other answer carries on to the level.
        if (result == BuildYourDeck::LowFlockPowerPopupAnswer::No) {
            finish.ok = true;
            op->MarkAsFinished();
            co_return;
        }
    }
    if (auto* button = StartButton()) button->HideNotificationBadge();
    StartLevel(std::move(levelData), std::move(chapter), retryCount, done);
    // Set after the call, so an error thrown by StartLevel still ends the press through the guard.
    // After a normal return, StartLevelFlow runs `done`.
    finish.ok = true;
}

// The gate shared by the map's entry, the start button and a tap on a pod. True means that an open
// quest has taken over: its popup was asked for and the operation is finished without waiting for
// the popup to close. False leaves the operation untouched, so the caller still has to finish it.
bool SagaController::TryShowSagaQuestPopup(ChapterScreenLevelPoint* point,
                                           const std::shared_ptr<UI::AsyncOperation>& op) {
    if (point == nullptr || !m_services.Quests) return false;
    const auto& chapter = point->GetChapterDefinition();
    std::shared_ptr<Quests::ISagaQuest> quest =
        m_services.Quests->TryGetQuest(chapter ? chapter->ChapterNumber : 0, point->LevelNumber());
    if (!quest || quest->IsCompleted()) return false;
    m_services.ShowQuestPopup(quest);
    op->MarkAsFinished();
    return true;
}

std::shared_ptr<UI::UIOperation> SagaController::OnChapterPointTriggered(const MovePlayerContext& context) {
    // A pickup pod or an empty handle fails the cast; there is nothing to open then, and the
    // caller gets a finished operation.
    auto* point = dynamic_cast<ChapterScreenLevelPoint*>(context.PointToMoveTo.Get());
    if (point == nullptr) return std::make_shared<UI::FinishedOperation>();
    auto op = std::make_shared<UI::AsyncOperation>();
    if (!TryShowSagaQuestPopup(point, op)) {
        const float delay = point->Completed() ? CompletedPointPopupDelay : OpenPointPopupDelay;
        RoutineHelperRun(ShowPreLevelPopup(Engine::Ref<ChapterScreenLevelPoint>(point), delay, op));
    }
    return op;
}

// Opens the lobby or the pre-level popup for one point and finishes the operation when that
// closes. The start button is hidden meanwhile and shown again by the exit listener.
Engine::Routine SagaController::ShowPreLevelPopup(Engine::Ref<ChapterScreenLevelPoint> point, float delay,
                                                  std::shared_ptr<UI::AsyncOperation> op) {
    // Keeps the controller while the flow waits.
    const std::shared_ptr<SagaController> self = shared_from_this();
    // The operation ends on every path but the one that hands it to the popup's exit.
    struct Finish {
        std::shared_ptr<UI::AsyncOperation> op;
        bool handedOver = false;
        ~Finish() {
            if (!handedOver) op->MarkAsFinished();
        }
    } finish{op};
    // Remembered so that, after the delay, a map that was left or entered anew in the meantime is
    // noticed and no popup opens on it.
    const uint64_t entry = m_entry;
    if (point.Get() == nullptr) co_return;
    if (ShouldUseLobby(*point)) {
        // The two callbacks below cover success and failure, so one of them finishes the operation
        // in place of the guard.
        finish.handedOver = true;
        Utility::Async::AsyncHelper::Forget(
            ShowLevelLobbyAsync(point, delay, {}), [op] { op->MarkAsFinished(); },
            [op](std::exception_ptr error) {
                Engine::Debug::LogError(std::string(LogTag) + "The level lobby failed: " + MessageOf(error));
                op->MarkAsFinished();
            });
        co_return;
    }
    co_yield Engine::WaitForSeconds{delay};
    if (!EntryIsCurrent(entry) || point.Get() == nullptr) co_return;
    if (point->LevelNumber() == 2 && m_services.Funnel) {
        m_services.Funnel->TrackFunnelStepIfValid(Social::FtueFunnelStep::Level2Clicked);
    }
    if (auto* button = StartButton()) button->Hide();
    auto core = Core();
    auto* popup = core ? dynamic_cast<GUIPreLevelPopup*>(core->PreLevelPopup()) : nullptr;
    if (popup == nullptr) throw Runtime::InvalidOperationException("The saga map has no pre-level popup.");
    popup->Show();
    LevelData levelData = CreateLevelData(*point);
    PreLevelPopupData data{levelData, point->Score()};
    std::shared_ptr<const ChapterDefinition> chapter = point->GetChapterDefinition();
    const int32_t retryCount = data.RetryCount();
    std::weak_ptr<SagaController> weakSelf = weak_from_this();
    // Holds the level by value and the controller weakly, so a press does not depend on the point
    // and does nothing once the controller is gone.
    popup->StartLevelPressed = [weakSelf, levelData, chapter, retryCount] {
        if (auto self = weakSelf.lock()) self->StartLevel(levelData, chapter, retryCount, {});
    };
    // Zero means no listener is registered. One left over from an earlier showing is removed
    // first, so a single exit does not run two of them.
    if (m_exitedListener != 0) popup->Exited.Remove(m_exitedListener);
    finish.handedOver = true;
    m_exitedListener = popup->Exited.Add(
        [weakSelf, op] {
            if (auto self = weakSelf.lock()) {
                if (auto* button = self->StartButton()) button->Show();
                self->m_exitedListener = 0;
            }
            // Outside the lock test, so whoever waits on the operation is released even if the
            // controller no longer exists.
            op->MarkAsFinished();
        },
        true);
    // Moves the record away, so the retry count had to be read before this line.
    popup->UpdateLevelData(std::move(data), false);
}

// The lobby's counterpart of the pre-level popup. It hides the start button, waits out the delay,
// and stays suspended until the lobby closes; a start pressed inside the lobby runs through the
// callback while this task is still waiting.
Runtime::Task<void> SagaController::ShowLevelLobbyAsync(Engine::Ref<ChapterScreenLevelPoint> point, float delay,
                                                        std::function<void()> onDone) {
    // Keeps the controller while the flow waits.
    const std::shared_ptr<SagaController> self = shared_from_this();
    if (auto* button = StartButton()) button->Hide();
    Runtime::Task<void> wait = Utility::Async::AsyncHelper::ThrowIfCancelled(
        Commons::Async::AwaitableExtensions::GetAwaiter(Commons::Async::Awaitable::WaitForSecondsAsync(delay)), {});
    co_await wait;
    if (point.Get() == nullptr) co_return;
    if (point->LevelNumber() == 2 && m_services.Funnel) {
        m_services.Funnel->TrackFunnelStepIfValid(Social::FtueFunnelStep::Level2Clicked);
    }
    LevelData levelData = CreateLevelData(*point);
    PreLevelPopupData data{levelData, point->Score()};
    std::shared_ptr<const ChapterDefinition> chapter = point->GetChapterDefinition();
    const int32_t retryCount = data.RetryCount();
    std::weak_ptr<SagaController> weakSelf = weak_from_this();
    // The record is moved into the lobby, while the callback keeps its own copy of the level data.
    // `onDone` runs only as part of a start, not when the lobby is closed without one.
    Runtime::Task<void> lobby =
        m_services.ShowLobby(std::move(data), [weakSelf, levelData, chapter, retryCount, onDone] {
            if (auto self = weakSelf.lock()) self->StartLevel(levelData, chapter, retryCount, onDone);
        });
    co_await lobby;
    if (auto* button = StartButton()) button->Show();
}

Runtime::Task<void> SagaController::MovePlayerToLevel(int32_t levelNumber) {
    // Keeps the controller while the flow waits.
    const std::shared_ptr<SagaController> self = shared_from_this();
    std::shared_ptr<UI::UIOperation> moved = m_worldMapController->MovePlayerToLevel(levelNumber);
    // Polls once per frame. A null operation counts as no move to wait for, and the task then ends
    // at once.
    while (moved && !moved->HasFinished()) {
        Runtime::Task<void> frame =
            Commons::Async::AwaitableExtensions::GetAwaiter(Commons::Async::Awaitable::NextFrameAsync());
        co_await frame;
    }
}

// The point where the button, the popup and the lobby meet. It may swap the level for an event's,
// then runs the flow as a separate routine, so it returns before the level is up. The retry count
// is still that of the level the player chose, even after a swap.
void SagaController::StartLevel(LevelData levelData, std::shared_ptr<const ChapterDefinition> chapterDefinition,
                                int32_t retryCount, std::function<void()> onDone) {
    LevelData overridden;
    std::shared_ptr<const ChapterDefinition> overriddenChapter;
    if (TryGetLevelOverrides(levelData, chapterDefinition, overridden, overriddenChapter)) {
        levelData = std::move(overridden);
        chapterDefinition = std::move(overriddenChapter);
    }
    // Without a run configuration the loading screen is shown.
    const bool showLoading = !m_runConfiguration || m_runConfiguration->ShowLoadingToSagaRun;
    RoutineHelperRun(StartLevelFlow(std::move(levelData), std::move(chapterDefinition), retryCount, true, showLoading,
                                    std::move(onDone)));
}

bool SagaController::TryGetLevelOverrides(const LevelData& levelData,
                                          const std::shared_ptr<const ChapterDefinition>& chapter,
                                          LevelData& overriddenLevelData,
                                          std::shared_ptr<const ChapterDefinition>& overriddenChapterDefinition) {
    // Both outputs start as the inputs, so they hold a valid level even when the method returns
    // false.
    overriddenLevelData = levelData;
    overriddenChapterDefinition = chapter;
    WorldMap* map = Map();
    std::shared_ptr<::Brask::Tezra::Player::PlayerProgress> progress =
        m_services.Player ? m_services.Player->GetProgress() : nullptr;
    if (!m_services.TreasureTrove || map == nullptr || !progress) return false;
    const int32_t current = progress->LevelPlayerIsAt();
    std::vector<int32_t> levelNumbers;
    if (!m_services.TreasureTrove->TryGetOverridenLevelNumbers(current, levelNumbers)) return false;
    std::vector<ChapterScreenLevelPoint*> points;
    for (int32_t number : levelNumbers) {
        // Numbers without a point on this map drop out: if the event names 5 and 9 and only 9
        // exists, 9 is the sole candidate. With none left there is no override.
        if (ChapterScreenLevelPoint* point = map->GetLevelPoint(number)) points.push_back(point);
    }
    if (points.empty()) return false;
    const int32_t count = static_cast<int32_t>(points.size());
    // Keeps the index in range whatever the picker returns: among three points, 3 becomes 2 and -1
    // becomes 0.
    const int32_t pick = std::clamp(m_services.Random(count), 0, count - 1);
    ChapterScreenLevelPoint* point = points[static_cast<size_t>(pick)];
    overriddenChapterDefinition = point->GetChapterDefinition();
    // Takes level and chapter from the chosen point, after which only the total number is put
    // back. A player at 12 who is given the point of level 40 plays that level in its own chapter,
    // but the run is recorded under 12.
    overriddenLevelData = CreateLevelData(*point);
    // The run counts as the level the player is at.
    overriddenLevelData.TotalLevelNumber = current;
    return true;
}

Engine::Routine SagaController::StartLevelFlow(LevelData levelData,
                                               std::shared_ptr<const ChapterDefinition> chapterDefinition,
                                               int32_t retryCount, bool shouldGiveBrandedSpell, bool showLoading,
                                               std::function<void()> onDone) {
    // Holds the controller until the run has been handed over, since the wait for the loading
    // screen can outlast the map.
    const std::shared_ptr<SagaController> self = shared_from_this();
    auto events = m_services.Events;
    if (events) events->Send(StartLevelFromChapterEventArgs{});
    // The press is over here, before the loading screen, so its caller does not wait for the level
    // to load.
    if (onDone) onDone();
    if (showLoading) {
        Log("[Level Enter]: Show Loading...");
        if (auto core = Core()) {
            // Shared with the callback; the level is not started until the screen reports that it
            // covers the map. Without a UI core this wait is skipped.
            auto shown = std::make_shared<bool>(false);
            core->ShowLoadingScreen(
                chapterDefinition, [shown] { *shown = true; }, false, true);
            while (!*shown) co_yield nullptr;
        }
    }
    Log(Runtime::Format("[Level Enter]: Chapter:{0}, Level:{1}", levelData.ChapterNumber,
                        levelData.LevelNumberInChapter));
    if (!m_services.RunManager) {
        throw Runtime::InvalidOperationException("There is no level run manager to start the level.");
    }
    GameStates::SagaLevelData sagaLevel;
    sagaLevel.LevelProxy = levelData.LevelProxy;
    sagaLevel.TotalLevelNumber = levelData.TotalLevelNumber;
    sagaLevel.LevelNumberInChapter = levelData.LevelNumberInChapter;
    sagaLevel.ChapterNumber = levelData.ChapterNumber;
    // The run manager takes a pointer to a non-const chapter, hence the cast; it shares the same
    // definition object and makes no copy.
    m_services.RunManager->StartLevel(sagaLevel, std::const_pointer_cast<ChapterDefinition>(chapterDefinition),
                                      retryCount, shouldGiveBrandedSpell);
}

}  // namespace Brask::Tezra::Saga::Controllers

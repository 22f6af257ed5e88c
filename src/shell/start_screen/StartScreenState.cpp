// The game-server model headers go before any Brask::Tezra::Commons declaration.
#include "events/core/daily_challenge/BonusEventManager.h"
#include "shell/start_screen/StartScreenState.h"

#include "shell/start_screen/StartScreenWidgetHelpers.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "analytics/telemetry/PerformanceMonitor.h"
#include "bootstrap/commons/async/Awaitable.h"
#include "engine/Random.h"
#include "player/config/TweakDataConfiguration.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "runtime/text/Format.h"
#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/startscreen/StartupAction.h"
#include "bootstrap/ports/ui/UICoreServices.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "game/orchestration/scene/SceneRoot.h"
#include "game/orchestration/states/StateScreens.h"
#include "player/config/GameMasterData.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/WhenAll.h"
#include "shell/app/MenuGemShop.h"
#include "shell/app/OptionalScreens.h"
#include "shell/startup/StartupController.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/StartScreenConfiguration.h"
#include "backend/session/ConnectionRecovery.h"
#include "backend/vantor/ISessionManager.h"
#include "saga/map/WorldMapChapter.h"
#include "saga/ports/store/Offers.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/ports/shell/ShellEvents.h"

namespace Brask::Tezra::StartScreen {

using namespace WidgetHelpers;

namespace {

// An empty function counts as work already done, so callers can wait for optional steps without
// testing them first.
Runtime::Task<void> Run(const std::function<Runtime::Task<void>()>& work) {
    return work ? work() : Runtime::CompletedTask();
}

void Call(const std::function<void()>& work) {
    if (work) work();
}

// Completes when the task has, however it ended; its failure stays in the task.
Runtime::Task<void> Ended(Runtime::Task<void> task) {
    // Waiting on WhenAny yields the finished task itself instead of its result, which is why a
    // failure is not thrown here. The session refresh uses this: its error surfaces later, when
    // all tasks are awaited together.
    std::vector<Runtime::Task<>> tasks;
    tasks.push_back(std::move(task));
    Runtime::Task<Runtime::Task<>> first = Runtime::WhenAny(tasks);
    co_await first;
}

void LogVisitError(const std::string& what) { Engine::Debug::LogError("[StartScreenState]: " + what); }

// Rethrows the error to find its type. The pointer must not be null, which holds inside a catch
// block. Runtime::Exception is tried before std::exception so that its own Message is the text
// used.
std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const Runtime::Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an unknown error";
    }
}

// The start screen has finished its initialisation. At the first time in the application's
// life only a configured share of sessions keeps measuring after it.
void EndStartMeasureAndSample(const std::shared_ptr<Player::IGameDataProvider>& gameData) {
    Analytics::PerformanceMonitor::EndMeasure("Start");
    // Static, so the draw is made once per process, even if the state is created again; later
    // visits only end the measurement.
    static bool sampled = false;
    if (sampled) return;
    sampled = true;
    auto tweak = gameData && gameData->IsInitialized() ? gameData->TweakData() : nullptr;
    const float limiter =
        tweak ? tweak->PerformanceMeasureLimiter : Configuration::TweakDataConfiguration().PerformanceMeasureLimiter;
    // With a limiter of 0.2, a random value of 0.5 disables the monitor and one of 0.1 keeps it. A
    // limiter of 1 or more never disables it.
    if (limiter < 1.0f && Engine::Random::Value() > limiter) Analytics::PerformanceMonitor::Disable();
}

}  // namespace

StartScreenState::StartScreenState(std::shared_ptr<GameStates::IEventManager> eventManager,
                                   std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                                   std::shared_ptr<Player::IGameDataProvider> gameDataProvider,
                                   std::shared_ptr<Backend::Vantor::IVantorConnectionRecovery> vantorConnectionRecovery,
                                   std::shared_ptr<Backend::Vantor::IOfflineModeChecker> offlineModeChecker,
                                   std::shared_ptr<StartupController> startupController, StartScreenVisitWork work,
                                   StartScreenViewServices viewServices)
    : GameStateBase(Code::System::GameState::StartScreen, eventManager),
      m_serverTime(std::move(serverTime)),
      m_gameDataProvider(std::move(gameDataProvider)),
      m_vantorConnectionRecovery(std::move(vantorConnectionRecovery)),
      m_offlineModeChecker(std::move(offlineModeChecker)),
      m_startupController(std::move(startupController)),
      m_work(std::move(work)),
      m_viewServices(std::move(viewServices)),
      m_startScreenController(eventManager),
      m_uiLayer(std::make_shared<UI::UIInteractionLayer>(LAYER_NAME)) {
    // The view gets this state's event manager unless it was given one of its own. The parameter
    // is copied, not moved, in the initialisers above because it is still needed here.
    m_viewServices.Events = m_viewServices.Events ? m_viewServices.Events : eventManager;
}

// Coroutines and routines hold their own share of this flag, so they can still read it after the
// state is gone and stop before touching a member.
StartScreenState::~StartScreenState() { *m_alive = false; }

void StartScreenState::ResolveServices() {
    Fill(m_serverTime);
    Fill(m_gameDataProvider);
    Fill(m_vantorConnectionRecovery);
    Fill(m_offlineModeChecker);
    Fill(m_startupController);
    // The offers put their handler into the service locator after the container made this state.
    Fill(m_offerPopupHandler);
    // Follows the fills above, so the view shares the provider this state ended up with.
    if (!m_viewServices.GameData) m_viewServices.GameData = m_gameDataProvider;
}

void StartScreenState::Begin(const GameStateChangeEventArgs* eventArgs, GameStates::GameStateKey previousStateKey) {
    ResolveServices();
    // Each visit gets a new number. Work still waiting from an earlier visit carries the old one
    // and can tell that it no longer belongs here.
    ++m_visit;
    m_inVisit = true;
    m_listsStarted = false;
    m_menuShown = false;
    m_startupOperation.reset();
    m_timeOfLastCloudSync = Runtime::DateTime::UtcNow();
    // Taken from the same clock that SynchronizeErasure compares with: the server's if there is
    // one, else the device's. The cloud stamp above always uses the device's UTC time.
    m_timeOfLastErasureSync = m_serverTime ? m_serverTime->Now() : Runtime::DateTime::UtcNow();
    // The scene is registered and loaded only when no root exists yet. Its root object is inactive
    // while the component is added and given its game state, so it becomes active with the state
    // already set.
    if (CurrentSceneRoot() == nullptr) {
        Engine::SceneManager::RegisterScene(SCENE_NAME, [](Engine::Scene) {
            Engine::GameObject* root = Engine::GameObject::Create(SCENE_NAME);
            root->SetActive(false);
            root->AddComponent<GameStates::SceneRoot>()->SetGameState(Code::System::GameState::StartScreen);
            root->SetActive(true);
        });
        Engine::SceneManager::LoadScene(SCENE_NAME);
    }
    std::shared_ptr<const StartScreenStateInfo> info =
        eventArgs != nullptr ? std::dynamic_pointer_cast<const StartScreenStateInfo>(eventArgs->StateInfo()) : nullptr;
    // The state keeps its own copy, or a default one when the event carries no info of this type,
    // so the pointer is never null during a visit.
    m_startScreenStateInfo =
        info ? std::make_shared<StartScreenStateInfo>(*info) : std::make_shared<StartScreenStateInfo>();
    Call(m_work.UpdateAllCriteria);
    // Arriving from the season pass skips the home tracking, except when the entry action is
    // OpenRezidEdUrereru. Arriving from any other state tracks it whatever the entry action.
    const bool fromSeasonPassToOtherThanTower =
        previousStateKey == Code::System::GameState::SeasonPass &&
        m_startScreenStateInfo->EntryAction != StartScreenEntryAction::OpenRezidEdUrereru;
    if (!fromSeasonPassToOtherThanTower) Call(m_work.TrackHome);
    Call(m_work.SendLiveEventPlayerStatusAnalytics);
}

// Nobody waits for the initialisation, so it handles its own errors. The visit number is taken now
// and stays fixed for the whole run.
void StartScreenState::OnSceneRootIsLoaded() { Runtime::Forget(InitializeAsync(m_visit, m_alive)); }

// Starts the slow requests side by side, builds the screen once the session refresh has ended,
// then hides the loading screen, checks for a forced update and starts the start-up lists. The
// remaining requests are awaited last, so they do not hold back the menu. If a step throws before
// the lists have started, the block at the end still tries to bring up the menu.
Runtime::Task<void> StartScreenState::InitializeAsync(uint64_t visit, std::shared_ptr<bool> alive) {
    // Finishes the start-up operation on every way out, so the layer's buttons never stay dead.
    // The state may be gone when a wait ends (the application shutting down): `alive` says so.
    struct FinishOperation {
        StartScreenState* state;
        uint64_t visit;
        std::shared_ptr<bool> alive;
        ~FinishOperation() {
            // The flag is tested first because the state pointer may dangle. The visit test keeps
            // an old run from finishing the operation of a newer visit.
            if (*alive && state->m_visit == visit && state->m_startupOperation)
                state->m_startupOperation->MarkAsFinished();
        }
    } finish{this, visit, alive};
    // Read before the flag is cleared further down, since the start-up controller must be told how
    // the visit began.
    bool isFirst = m_isFirstTimeInitializingStartScreenState;
    try {
        co_await Commons::Async::Awaitable::NextFrameAsync();
        // This pair of tests is repeated after the waits below, because the visit can end or the
        // state be destroyed during any of them. The order matters: IsCurrent is a member and may
        // be called only while the state is alive.
        if (!*alive || !IsCurrent(visit)) co_return;

        // A logged-in player just waits for the connectivity check; otherwise a recovery is tried.
        // Neither result is read, so the visit goes on whether or not there is a connection.
        if (m_vantorConnectionRecovery && m_vantorConnectionRecovery->IsLoggedInToVantor()) {
            if (m_offlineModeChecker) co_await m_offlineModeChecker->IsOfflineModeOrInternetNotReachableAsync();
        } else if (m_vantorConnectionRecovery) {
            co_await m_vantorConnectionRecovery->TryRecover();
        }
        if (!*alive || !IsCurrent(visit)) co_return;

        Runtime::Task<void> session = Run(m_work.RefreshSession);
        Runtime::Task<Engine::GameObject*> background =
            m_work.DownloadBackground ? m_work.DownloadBackground() : Runtime::FromResult<Engine::GameObject*>(nullptr);
        // The braces evaluate from left to right, so the steps are called in the order listed. The
        // session and background tasks are also kept by name, because they are awaited earlier on
        // their own.
        std::vector<Runtime::Task<>> tasks{Runtime::Task<>(background),  session,
                                           Run(m_work.InitializeOffers), SynchronizeCloudAsync(),
                                           Runtime::CompletedTask(),     InitializePurchaseOffersAsync(),
                                           Run(m_work.FetchClanClimb)};
        // Decided once and reused below. When false, the configuration fetch starts now and is
        // awaited with the other tasks; when true, it starts only after the start-up lists have
        // been started.
        const bool fireAndForgetOverride = m_work.FireAndForgetConfigOverride && m_work.FireAndForgetConfigOverride();
        if (!fireAndForgetOverride) tasks.push_back(Run(m_work.FetchAndOverrideConfig));

        // Waits for the end of the refresh, not its success: the screen is also built after a
        // failed one.
        co_await Ended(session);
        if (!*alive || !IsCurrent(visit)) co_return;
        co_await CreateStartScreenAsync();
        if (!*alive || !IsCurrent(visit)) co_return;
        // Has to follow CreateStartScreenAsync, which leaves behind the set-up action that is run
        // here.
        m_startupOperation = InitializeStartScreen();

        // Awaited only after the screen is set up, so a slow download does not delay it. A null
        // template means there is no background to create.
        Engine::GameObject* backgroundTemplate = co_await background;
        if (!*alive || !IsCurrent(visit)) co_return;
        if (backgroundTemplate != nullptr) m_startScreenController.CreateBackground(backgroundTemplate);

        co_await InitializeSplashScreenAsync();
        if (!*alive || !IsCurrent(visit)) co_return;
        InitializeBonusEventManager();
        Call(m_work.Housekeeping);
        SynchronizeErasure();

        // Cleared only after InitializeSplashScreenAsync, which picks its branch by this flag.
        m_isFirstTimeInitializingStartScreenState = false;
        if (auto screens = GameStates::IStateScreens::Screens(); screens && screens->IsLoadingScreenShowing()) {
            for (int i = 0; i < 4; ++i) co_await Commons::Async::Awaitable::NextFrameAsync();
            // Turns the callback into something that can be awaited. The copy held by the callback
            // completes the same task, so the visit goes on only once the loading screen has
            // reported that it is hidden.
            Runtime::TaskCompletionSource<void> hidden;
            screens->HideLoadingScreen([hidden]() mutable { hidden.TrySetResult(); });
            Runtime::Task<void> hiddenTask = hidden.Task();
            co_await hiddenTask;
            if (!*alive || !IsCurrent(visit)) co_return;
        }
        // Nothing of start-up runs until this check has returned.
        co_await Run(m_work.ForceUpdateCheck);
        if (!*alive || !IsCurrent(visit)) co_return;
        Call(m_work.AfterForceUpdate);
        EndStartMeasureAndSample(m_gameDataProvider);

        const bool switched = InitializeStartupController(m_startupOperation, isFirst);
        // Another state has been asked for, so the remaining steps are dropped, including a
        // deferred configuration fetch and the wait for the tasks. FinishOperation still runs.
        if (switched) co_return;
        Call(m_work.UpdateLastPlayedDate);
        Call(m_work.InitializePlayerSupport);
        if (fireAndForgetOverride) co_await Run(m_work.FetchAndOverrideConfig);
        // Errors of the requests started above surface here, when the menu is already on its way,
        // and end up in the log.
        co_await Runtime::WhenAll(tasks);
    } catch (const Runtime::OperationCanceledException&) {
        if (*alive) LogVisitError("The start screen's initialisation was cancelled.");
    } catch (...) {
        if (*alive) LogVisitError("The start screen's initialisation failed: " + Describe(std::current_exception()));
    }
    // The second chance after a failure. It needs a view to show, and m_listsStarted keeps an
    // error raised after start-up from running the lists twice. The operation is tested because
    // InitializeStartScreen may already have run.
    if (*alive && IsCurrent(visit) && !m_listsStarted && m_view.Get() != nullptr) {
        if (!m_startupOperation) InitializeStartScreen();
        m_isFirstTimeInitializingStartScreenState = false;
        InitializeStartupController(m_startupOperation, isFirst);
    }
}

// Builds the old or the new home screen, and prepares two actions for later: the set-up run by
// InitializeStartScreen and the menu transition run by ExecuteActionsAndShowMenu. The new home
// screen gets an empty set-up, no transition and no m_view.
Runtime::Task<void> StartScreenState::CreateStartScreenAsync() {
    std::shared_ptr<Player::GameMasterData> master =
        m_gameDataProvider ? m_gameDataProvider->GameMasterData() : nullptr;
    const bool useNewHomeScreen =
        master && master->StartScreenConfiguration && master->StartScreenConfiguration->UseNewHomeScreen;
    if (useNewHomeScreen) {
        Engine::GameObject* home = nullptr;
        if (m_work.NavigateToHomeWindow) {
            Runtime::Task<Engine::GameObject*> navigation = m_work.NavigateToHomeWindow();
            home = co_await navigation;
        }
        m_startScreenSceneObject = home;
        m_startScreenInitAction = [] {};
        m_showMenuTranstionAction = nullptr;
        co_return;
    }
    std::shared_ptr<UI::IUICore> core =
        m_viewServices.UICore ? m_viewServices.UICore : ::ServiceLocator<UI::IUICore>::Service();
    // The cast of a null core gives null, so a missing core and one without a root end in the same
    // exception below. InitializeAsync logs it.
    auto* rootProvider = dynamic_cast<UI::IUIRootProvider*>(core.get());
    Engine::Transform* uiRoot = rootProvider != nullptr ? rootProvider->UIRoot() : nullptr;
    if (uiRoot == nullptr)
        throw Runtime::InvalidOperationException("There is no UI root to build the start screen under.");
    GUIStartScreen* view = CreateGUIStartScreen(uiRoot, m_viewServices);
    m_view = view;
    m_startScreenSceneObject = view->GameObject();
    // The actions look the view up when they run, since End may have destroyed it by then. They
    // capture locals and not this, so they do not depend on the state's lifetime.
    Engine::Ref<GUIStartScreen> ref = view;
    std::shared_ptr<Offers::OfferPopupHandler> offers = m_offerPopupHandler;
    std::shared_ptr<UI::UIInteractionLayer> layer = m_uiLayer;
    m_startScreenInitAction = [ref, offers, layer] {
        if (GUIStartScreen* screen = ref.Get()) {
            screen->Init(layer, offers, 0, true);
            screen->ResetMenuButtonsTrasition();
        }
    };
    m_showMenuTranstionAction = [ref] {
        if (GUIStartScreen* screen = ref.Get()) screen->MoveInMainMenuButtons();
    };
}

// Uses no member of the state, so the gem button's handler needs to hold nothing but the factory.
std::shared_ptr<UI::AsyncOperation> StartScreenState::OnGemShopPressed(std::shared_ptr<Shop::IGemShopFactory> factory) {
    return Shell::OpenMenuGemShop(std::move(factory));
}

std::shared_ptr<UI::AsyncOperation> StartScreenState::InitializeStartScreen() {
    auto op = std::make_shared<UI::AsyncOperation>();
    // Stored before the steps below, so that FinishOperation can finish it even if one of them
    // throws.
    m_startupOperation = op;
    std::shared_ptr<UI::IUICore> core =
        m_viewServices.UICore ? m_viewServices.UICore : ::ServiceLocator<UI::IUICore>::Service();
    if (core && core->Coordinator()) {
        // A popup that opened while the screen was on its way (an error of start-up's requests)
        // stays above it and keeps the input until the player closes it.
        UI::IFullScreenPopupStack* stack = core->GetFullScreenPopupStack();
        core->Coordinator()->PushLayerBeneath(
            m_uiLayer, stack ? stack->PopupLayers() : std::vector<const UI::UIInteractionLayer*>{});
        // The layer must be on the coordinator before an operation is tracked on it. Player info
        // comes next, because the gem button is bound to it.
        core->Coordinator()->TrackOperation(*m_uiLayer, op);
        Shell::CreateOptionalScreen("[StartScreenState]: The start screen", "player info bar",
                                    [&] { core->CreatePlayerInfo(Profile::GUIPlayerInfoState::Launch, m_uiLayer); });
        Shell::BindGemsBarGetMoreButton(core->PlayerInfo(), m_uiLayer,
                                        [gemShop = m_viewServices.GemShop]() -> std::shared_ptr<UI::UIOperation> {
                                            return OnGemShopPressed(gemShop);
                                        });
    }
    // Emptied before it is called, so the set-up runs at most once for each screen created.
    if (auto init = std::exchange(m_startScreenInitAction, nullptr)) init();
    return op;
}

Runtime::Task<void> StartScreenState::InitializeSplashScreenAsync() {
    // On a later visit there is no splash, and the map is told that its animation was skipped.
    if (!m_isFirstTimeInitializingStartScreenState) {
        if (const auto& events = Events()) {
            events->Send(GUIAnimateMainMenuVignetteEventArgs{false, true});
            events->Send(
                GameStates::SplashToWorlMapAnimationEvent(GameStates::SplashToWorlMapAnimationEventType::Skipped));
        }
        co_return;
    }
    // The splash of the first visit: the background's sequence is not there to play, so the
    // vignette is asked for and the map may cull its chapters from now on.
    if (const auto& events = Events()) events->Send(GUIAnimateMainMenuVignetteEventArgs{false, true});
    Saga::WorldMapChapterCuller::SetAllowCulling(true);
}

// The tuning values, or their defaults while there are none.
std::shared_ptr<const Configuration::TweakDataConfiguration> StartScreenState::TweakData() const {
    std::shared_ptr<Configuration::TweakDataConfiguration> tweak =
        m_gameDataProvider ? m_gameDataProvider->TweakData() : nullptr;
    // Never returns null, which lets callers read the values without a check.
    return tweak ? tweak : std::make_shared<Configuration::TweakDataConfiguration>();
}

Runtime::Task<void> StartScreenState::SynchronizeCloudAsync() {
    const bool skip = m_startScreenStateInfo && m_startScreenStateInfo->SkipCloudSync;
    if (skip || !m_work.SynchronizeWithCloud) co_return;
    std::shared_ptr<const Configuration::TweakDataConfiguration> tweak = TweakData();
    if (!tweak->EnableStartScreenCloudSync) co_return;
    const Runtime::DateTime now = Runtime::DateTime::UtcNow();
    // With a last sync at 12:00 and an interval of 5 minutes, 12:04 returns and 12:05 goes on.
    if (now < m_timeOfLastCloudSync.AddMinutes(tweak->MinutesBetweenCloudSyncs)) co_return;
    if (m_work.IsSynchronisedWithCloud && m_work.IsSynchronisedWithCloud()) co_return;
    // Stamped before the wait, so a failed attempt also counts towards the interval.
    m_timeOfLastCloudSync = now;
    co_await m_work.SynchronizeWithCloud();
}

Runtime::Task<void> StartScreenState::InitializePurchaseOffersAsync() {
    // A step that throws ends this task with its error; the visit meets it at its last wait.
    if (m_work.ActivateNewOffer && m_startScreenStateInfo) m_work.ActivateNewOffer(*m_startScreenStateInfo);
    Call(m_work.DeleteExpiredCachedPurchases);
    if (!m_work.ConsumeAnyUnconsumedVouchers || !m_work.PaymentsInitialized || !m_work.PaymentsInitialized()) co_return;
    Runtime::TaskCompletionSource<void> consumed;
    // Success and failure both complete the wait, and the error text is dropped, so a voucher that
    // cannot be consumed does not fail the visit.
    m_work.ConsumeAnyUnconsumedVouchers([consumed]() mutable { consumed.TrySetResult(); },
                                        [consumed](const std::string&) mutable { consumed.TrySetResult(); });
    Runtime::Task<void> ended = consumed.Task();
    co_await ended;
}

void StartScreenState::InitializeBonusEventManager() {
    if (std::shared_ptr<Events::BonusEventManager> manager = ::ServiceLocator<Events::BonusEventManager>::Service())
        manager->FlushExpiredRunningEvents();
}

void StartScreenState::SynchronizeErasure() {
    if (!m_work.RefreshErasure) return;
    const Runtime::DateTime now = m_serverTime ? m_serverTime->Now() : Runtime::DateTime::UtcNow();
    // With an interval of 60 minutes, a refresh is due from exactly 60 minutes after the stamp.
    if (now < m_timeOfLastErasureSync.AddMinutes(TweakData()->MinutesBetweenErasureSyncs)) return;
    m_timeOfLastErasureSync = now;
    m_work.RefreshErasure();
}

bool StartScreenState::InitializeStartupController(std::shared_ptr<UI::AsyncOperation> startupOperation, bool isFirst) {
    // Set before anything can throw, so the second chance in InitializeAsync does not start the
    // lists again.
    m_listsStarted = true;
    // Shared, because the subscribed handler may still fire after this method has returned.
    auto switched = std::make_shared<bool>(false);
    if (m_startupController) {
        auto params = std::make_shared<StartupParams>();
        params->StartScreenInteractionLayer = m_uiLayer;
        // The pointer made here owns nothing: its owner is empty and the view belongs to the
        // scene. The controller must not use it once End has destroyed the view.
        if (GUIStartScreen* view = m_view.Get())
            params->StartScreenButtonProvider =
                std::shared_ptr<IStartScreenButtonProvider>(std::shared_ptr<void>(), view);
        params->OfferPopupHandler = m_offerPopupHandler;
        params->StartScreenStateInfo = m_startScreenStateInfo;
        params->StartupOperation = std::move(startupOperation);
        params->IsFirstTimeInitializingStartScreenState = isFirst;
        // Subscribed before Initialize, so a switch raised during that call is noticed as well.
        m_switchConnection = params->OnSwitchState.Subscribe([switched] { *switched = true; });
        m_startupController->Initialize(params);
        m_startupController->AddListeners();
    }
    RoutineHelper::RunRoutine(ExecuteActionsAndShowMenu(m_startupController, m_visit, m_alive), true);
    // Reports only a switch requested up to this point; a later one still sets the flag, but
    // nobody reads it.
    return *switched;
}

// Runs the actions due before the menu, moves the menu in, then runs the later ones in order. The
// parameters are taken by value because the routine outlives the call that starts it.
Engine::Routine StartScreenState::ExecuteActionsAndShowMenu(std::shared_ptr<StartupController> startupController,
                                                            uint64_t visit, std::shared_ptr<bool> alive) {
    if (startupController) co_yield startupController->ExecuteActionsBeforeMenu();
    // The actions before the menu can take long or lead elsewhere, so the menu moves in only if
    // this visit still stands.
    if (!*alive || !IsCurrent(visit)) co_return;
    if (m_showMenuTranstionAction) m_showMenuTranstionAction();
    m_menuShown = true;
    if (startupController) {
        co_yield startupController->ExecuteActionsAfterMenu();
        co_yield startupController->ExecuteActionsLast();
    }
    if (*alive && IsCurrent(visit)) Call(m_work.ShowDailyQuestToast);
}

// May come while InitializeAsync is still waiting, so the screen, the operation and the layer may
// not all exist yet; what can be missing is tested before use.
void StartScreenState::End(State<GameStates::GameStateKey>*) {
    m_inVisit = false;
    if (auto screens = GameStates::IStateScreens::Screens()) {
        screens->DestroyPlayerInfo();
        screens->DestroyPreLevelPopup();
    }
    // Undoes AddListeners, but is also called when the visit ended before the listeners were
    // added.
    if (m_startupController) m_startupController->RemoveListeners();
    if (Engine::GameObject* object = m_startScreenSceneObject.Get()) Engine::Object::Destroy(object);
    m_startScreenSceneObject = nullptr;
    m_view = nullptr;
    // Finished before the layer is popped, so no operation is left open on it when a visit is cut
    // short.
    if (m_startupOperation) m_startupOperation->MarkAsFinished();
    std::shared_ptr<UI::IUICore> core =
        m_viewServices.UICore ? m_viewServices.UICore : ::ServiceLocator<UI::IUICore>::Service();
    if (core && core->Coordinator()) core->Coordinator()->PopLayer(m_uiLayer.get());
}

}  // namespace Brask::Tezra::StartScreen

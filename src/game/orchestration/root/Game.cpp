/*
 * Runs the root component: the per-frame step, the reactions to focus, pause and resume, the
 * session restore, quitting and the final teardown. Collaborators are not held as members but
 * looked up in the service locator when needed, so the methods have to deal with an empty slot.
 * State changes go through the bus: a sender posts a request, the handler registered by
 * RegisterEventManagerHooks moves the state machine, and this class's own map reload takes the
 * same path. Work that outlasts a call runs as a coroutine or a callback, and Shutdown takes the
 * handler off the bus again.
 */
#include "game/orchestration/root/Game.h"

#include <exception>
#include <string>
#include <typeinfo>

#include "analytics/core/AnalyticsLifecycle.h"
#include "backend/config/AppConfigProvider.h"
#include "backend/config/VersionInformation.h"
#include "backend/frames/IFrameAssetManager.h"
#include "backend/sdk/VantorSession.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/diagnostics/CrashHandler.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "bootstrap/ports/ui/ConnectingPopup.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/ui/Input.h"
#include "engine/routines/CustomYieldInstruction.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/states/FiniteStateMachine.h"
#include "game/orchestration/runs/IRunModificationApplier.h"
#include "game/ports/audio/AudioServices.h"
#include "game/ports/events/ShutdownServices.h"
#include "game/ports/platform/Notifications.h"
#include "platform/rate_app/IRateApplication.h"
#include "game/ports/shell/RootServices.h"
#include "game/orchestration/states/StateScreens.h"
#include "game/run/RunInfo.h"
#include "player/controller/RootPlayerServices.h"
#include "player/document/PlayerProgress.h"
#include "runtime/Enum.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/UICore.h"
#include "ui/ports/game/GameServices.h"

namespace Brask::Tezra::GameStates {

namespace {

using Code::System::GameState;

// Values are single bits because Update combines them in m_loggedMissing. A new entry needs the
// next free power of two.
enum MissingService : uint32_t {
    MissingFrameAssetManager = 1,
    MissingAutomationService = 2,
    MissingStateMachine = 4,
};

// The handler is not stored. Registration and removal each build one, and both go through this
// function so that they bind the same method and object and the bus can match them.
auto RootHandler(Game* game) { return MakeHandler<&Game::OnGameStateChangeRequest>(game); }

}  // namespace

void Game::Initialize() {
    m_isInitialized = true;
    SetGameRootObject(GameObject());
}

void Game::RegisterEventManagerHooks(EventManager& eventManager) { eventManager.RegisterHandler(RootHandler(this)); }

// A missing state machine throws here instead of being logged, since the request cannot be carried
// out and the sender has to know.
void Game::OnGameStateChangeRequest(const GameStateChangeEventArgs& eventArgs) {
    auto machine = ServiceLocator<GameStateMachine>::Service();
    if (!machine) throw Runtime::InvalidOperationException("There is no game-state machine to move.");
    // Passes the address of the sender's event, which need not outlive this call.
    machine->MoveTo(eventArgs.RequestedState(), &eventArgs);
    if (auto audio = ServiceLocator<Audio::IAudioAnalytics>::Service()) {
        // Announces the state the machine reports after the move, not the one requested. If MoveTo
        // throws, nothing is announced.
        audio->AnnounceGameContextChange(ToString(machine->CurrentState()));
    }
}

// Steps the frame assets, automation, state machine and audio in that order, then looks at the
// back key. An empty slot skips its own step and the rest still run.
void Game::Update() {
    if (IsApplicationQuitting() || !m_isInitialized) return;
    // Logs a missing service once and marks its bit. Without the automation service
    // m_loggedMissing goes from 0 to 2, and later frames return early; if the state machine is
    // missing too it becomes 6. Bits are not cleared, so a service that returns and disappears
    // again is not reported a second time.
    auto reportMissing = [this](MissingService bit, const char* name) {
        if ((m_loggedMissing & bit) != 0) return;
        m_loggedMissing |= bit;
        Engine::Debug::LogError(std::string("[Game] No ") + name +
                                " in the service locator; its per-frame step is skipped.");
    };
    const float deltaTime = Engine::Time::DeltaTime();
    if (auto frames = ServiceLocator<Backend::IFrameAssetManager>::Service()) {
        frames->Update();
    } else {
        reportMissing(MissingFrameAssetManager, "frame asset manager");
    }
    if (auto automation = ServiceLocator<StartScreen::IAutomationService>::Service()) {
        automation->Update(deltaTime);
    } else {
        reportMissing(MissingAutomationService, "automation service");
    }
    if (auto machine = ServiceLocator<GameStateMachine>::Service()) {
        machine->Update(deltaTime);
    } else {
        reportMissing(MissingStateMachine, "game-state machine");
    }
    // Audio may be absent without a log entry, unlike the three services above.
    if (auto audio = ServiceLocator<Audio::IAudioEventHandler>::Service()) audio->Update(deltaTime);
    // The device's back key (Escape on a keyboard) is the one key the root itself answers.
    if (Engine::Input::GetKeyUp(Engine::KeyCode::Escape)) HandleEscapeKeyUp();
}

void Game::OnApplicationFocus(bool focused) {
    if (!m_allSystemsReady) return;
    if (auto bus = ServiceLocator<IEventManager>::Service()) {
        bus->Send(Commons::Vantor::ApplicationFocusEventArgs{focused});
    }
}

// Analytics and notifications hear of both directions. Pausing then saves and stops there;
// resuming goes on to recheck the social connection, the user's identity and the last played date.
void Game::OnApplicationPause(bool paused) {
    if (!m_allSystemsReady) return;
    if (auto analytics = ServiceLocator<Analytics::IApplicationLifecycleAnalytics>::Service()) {
        analytics->HandleApplicationPause(paused);
    }
    if (auto notifications = ServiceLocator<Platform::ITEZRANotifications>::Service()) {
        notifications->HandleApplicationPause(paused);
    }
    if (paused) {
        // Saved now because a mobile system may end a suspended application without another
        // callback.
        if (auto data = ServiceLocator<Player::IPlayerDataController>::Service()) data->SaveToLocalStorage();
        return;
    }
    auto player = ServiceLocator<Player::IPlayerLoginController>::Service();
    if (player) {
        // Read before the check starts, because the check may change it and the callback needs the
        // earlier value to recognise a lost connection.
        const bool wasConnected = player->SocialManager().IsConnectedToFacebook();
        // The answer may arrive after the root has been destroyed. The reference then yields null
        // and the callback does nothing, where a captured this would dangle.
        Engine::Ref<Game> self(this);
        player->SocialManager().CheckConnectionStatus([self, wasConnected](bool isConnected) {
            if (Game* game = self.Get()) game->OnConnectionChecked(wasConnected, isConnected);
        });
    }
    if (auto identity = ServiceLocator<StartScreen::INetworkIdentity>::Service()) identity->CheckUserChanged();
    if (player) player->UpdateLastPlayedDate();
}

// Acts on one transition: connected before and not connected now. The map is reloaded only if it
// is the current state; in other states the loss is ignored here.
void Game::OnConnectionChecked(bool wasConnected, bool isConnected) {
    if (!wasConnected || isConnected) return;
    auto machine = ServiceLocator<GameStateMachine>::Service();
    // HasCurrentState is asked first, so CurrentState is not read from a machine that has not
    // entered a state yet.
    if (!machine || !machine->HasCurrentState() || machine->CurrentState() != GameState::Menu) return;
    auto loading = IStateScreens::Screens();
    if (!loading) {
        Engine::Debug::LogError(
            "[Game] No loading screen to reload the map with after the social connection was lost.");
        return;
    }
    // Requests Menu although Menu is the current state, which is what reloads the map. The
    // callback captures nothing and finds its services when it runs, so it does not depend on this
    // object still existing.
    loading->ShowLoadingScreen([] {
        if (auto monitor = ServiceLocator<Analytics::IPerformanceMonitor>::Service()) monitor->StartMeasure("FBRC");
        // Of the flags only skipCloudSync is true: no level was completed and the player is not
        // coming from the bird tutorial.
        auto info = std::make_shared<MenuStateInfo>(ChapterScreenEntryAction::None, false, 0, true, false);
        if (auto bus = ServiceLocator<IEventManager>::Service()) {
            bus->Send(GameStateChangeEventArgs(GameState::Menu, std::move(info)));
        }
    });
}

// True means that nothing went wrong, not that a login took place: it is also the result when
// there is no session to restore, no login service, or a player who is already logged in.
Runtime::Task<bool> Game::TrySessionRestore() {
    auto player = ServiceLocator<Player::IPlayerLoginController>::Service();
    Runtime::TaskCompletionSource<bool> completion;
    if (!::Vantor::Session::HasRestorableSession() || !player || player->IsLoggedInToVantor()) {
        completion.SetResult(true);
        return completion.Task();
    }
    try {
        // Both callbacks hold copies of the completion source that feed the task returned below.
        // TrySetResult lets the first outcome stand, so a second report, or an exception after a
        // callback, is ignored.
        player->Login([completion]() mutable { completion.TrySetResult(true); },
                      [completion](int32_t) mutable { completion.TrySetResult(false); }, false);
    } catch (const std::exception& error) {
        // An exception from Login turns into a false result, so a caller waiting on the task is
        // not left hanging.
        Engine::Debug::LogException(error);
        completion.TrySetResult(false);
    }
    return completion.Task();
}

Engine::Routine Game::TrySessionRestore(bool showConnectionPopup, std::function<void(bool)> onDone) {
    auto player = ServiceLocator<Player::IPlayerLoginController>::Service();
    // The same test as in the task version, repeated so that the popup does not flash up when
    // there is nothing to do. onDone is then called without waiting a frame.
    if (!::Vantor::Session::HasRestorableSession() || !player || player->IsLoggedInToVantor()) {
        if (onDone) onDone(true);
        co_return;
    }
    std::shared_ptr<UI::IConnectingPopup> popup;
    if (showConnectionPopup) {
        // Without a popup stack the restore goes ahead with no popup.
        if (auto stack = ServiceLocator<UI::IConnectingPopupStack>::Service()) {
            popup =
                stack->ShowConnectingPopup(UI::GUIConnectingPopupInitContext{UI::ConnectionType::InternetConnection});
        }
    }
    auto restore = TrySessionRestore();
    // Waiting on this continuation instead of on the restore itself ensures that onDone has
    // returned before the popup starts to close. Success is tested before Result is read, so a
    // failed task reports false.
    auto done = restore.ContinueWith([onDone](Runtime::Task<bool> finished) {
        if (onDone) onDone(finished.IsCompletedSuccessfully() && finished.Result());
    });
    auto waitForDone = std::make_shared<Engine::WaitUntil>([done] { return done.IsCompleted(); });
    co_yield waitForDone;
    if (popup) {
        // A null routine means there is nothing to wait for.
        auto closing = popup->BackAfterTween();
        if (closing) co_yield closing;
    }
}

Engine::Routine GameSessionRestore::TrySessionRestore() {
    if (!Game::HasExistingInstance()) co_return;
    // The empty callback drops the outcome: whoever runs this routine learns when the restore has
    // ended, not whether it worked.
    co_yield Game::Instance()->TrySessionRestore(false, {});
}

void Game::StartQuitSequence() { StartCoroutine(QuitApplicationAfterOneFrame()); }

Engine::Routine Game::QuitApplicationAfterOneFrame() {
    // Yielding null resumes on the next frame, so the work of the current one is finished before
    // the application quits.
    co_yield nullptr;
    Engine::Application::Quit();
}

void Game::CheckServerRedemptions() {
    auto version = ServiceLocator<Commons::Vantor::IVersionInformation>::Service();
    auto data = ServiceLocator<Player::IPlayerDataController>::Service();
    if (!version || !data) {
        Engine::Debug::LogError("[Game] Server redemptions need the version information and the player data.");
        return;
    }
    const auto& server = version->ServerVersionInformation();
    const int32_t redemptionId = server.RedemptionID;
    // An id of 0 means that there is no redemption, and an id equal to the recorded one was
    // already granted. With 7 recorded, a server id of 7 does nothing, while 8 adds the gems and
    // records 8.
    if (redemptionId == 0 || redemptionId == data->Progress().LastConsumedRedemptionID) return;
    data->AddPlayerGems(
        server.RedemptionAmount, Player::InventoryChangeType::Gift, std::string(),
        [redemptionId](Player::PlayerProgress& progress) { progress.LastConsumedRedemptionID = redemptionId; });
}

void Game::HandleEscapeKeyUp() {
    auto rate = ServiceLocator<Platform::IRateApplication>::Service();
    if (rate && rate->AndroidBackButttonTriggered()) return;
    if (auto bus = ServiceLocator<IEventManager>::Service()) bus->Send(AndroidBackButtonPressedEventArgs{});
}

void Game::HandleSpaceKeyUp() {
    if (auto bus = ServiceLocator<IEventManager>::Service()) bus->Send(KeyboardPauseEventArgs{});
}

void Game::OnDestroy() { Shutdown(); }

namespace {

// Disposes the service in T's slot when there is one (and `onlyOfType`, when
// given, names its exact type), then empties the slot.
template <class T>
void DisposeAndClear(const char* onlyOfType = nullptr) {
    if (auto service = ServiceLocator<T>::Service()) {
        // typeid on a reference to a polymorphic object gives its actual class, so a test double
        // or a derived class does not match onlyOfType. Such a service is not disposed, but its
        // slot is still emptied.
        const T& object = *service;
        if (onlyOfType == nullptr || Runtime::TypeRegistry::FullNameOf(typeid(object)) == onlyOfType) {
            service->Dispose();
        }
    }
    ServiceLocator<T>::SetService(nullptr);
}

}  // namespace

// These must equal the full names that the type registry reports. A class renamed without changing
// them would go undisposed at shutdown, with no error.
const char* const Game::kAnniversaryEventHelperType = "Brask.Tezra.Events.AnniversaryEventHelper";
const char* const Game::kRunModificationApplierType = "Brask.Tezra.GameStates.RunModificationApplier";

// Slots are emptied for the event services, the modification applier and the player controller.
// The services after them are told to stop but stay in their slots. A missing service skips its
// own step only.
void Game::Shutdown() {
    DisposeAndClear<Events::IBracketTournamentController>();
    DisposeAndClear<Events::IBirdFeverService>();
    DisposeAndClear<Events::IAnniversaryEventHelper>(kAnniversaryEventHelperType);
    DisposeAndClear<IRunModificationApplier>(kRunModificationApplierType);
    DisposeAndClear<Events::ILocalEventScheduler>();
    ServiceLocator<Player::IPlayerController>::SetService(nullptr);

    // The handler points to this object, so it has to leave the bus before the object is gone.
    if (auto bus = ServiceLocator<IEventManager>::Service()) bus->RemoveHandler(RootHandler(this));
    if (auto ui = ServiceLocator<UI::UICore>::Service()) ui->RemoveHandlers();
    if (auto runInfo = ServiceLocator<Run::RunInfo>::Service()) runInfo->Shutdown();
    if (auto analytics = ServiceLocator<Analytics::IApplicationLifecycleAnalytics>::Service()) {
        // The end of the session is reported before Shutdown, while analytics is still running.
        analytics->OnSessionEnded();
        analytics->Shutdown();
    }
    if (auto audio = ServiceLocator<Audio::IAudioEventHandler>::Service()) audio->ShutDown();
    // Comes last, so the crash handler is still in place during the steps above.
    if (auto crashes = ServiceLocator<Frameworks::Diagnostics::Crashes::CrashHandler>::Service()) crashes->Dispose();
}

}  // namespace Brask::Tezra::GameStates

/*
 * Runs one visit to the bootcamp lobby from scene load to teardown, and fetches public player
 * records through the backend cache. Begin fills the service slots and loads the scene; when its
 * root arrives, OnSceneRootIsLoaded starts the Initialize routine, which builds the layer and the
 * screen handler, waits out the loading screen and then lets the handler set up the lobby. Two
 * objects tie the routine to the state: an alive flag that End and the destructor clear, and a
 * setup operation that the layer tracks until it is marked finished. End can come while Initialize
 * is still waiting, so the routine checks the flag before it touches the state again.
 */
#include "competitive/bootcamp/DailyScoreChallengeLobbyState.h"
#include "analytics/core/AnalyticsLifecycle.h"

#include <exception>
#include <utility>

#include "backend/session/BackendCache.h"
#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/ui/UICoreServices.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/aquilor/AquilorEvents.h"
#include "competitive/bootcamp/DailyScoreChallengeFrame.h"
#include "competitive/bootcamp/DailyScoreChallengeStateInfo.h"
#include "competitive/bootcamp/ScoreTournamentController.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "game/orchestration/scene/SceneRoot.h"
#include "game/orchestration/states/StateScreens.h"
#include "game/ports/social/FeatureAccess.h"
#include "player/account/BackendPlayerController.h"
#include "runtime/tasks/Cancellation.h"
#include "ui/components/ResourceInventoryBarProvider.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/profile/PlayerInfo.h"

namespace Brask::Tezra::ScoreTournament {

namespace {

using PublicPlayer = GameServer::Common::Models::Players::PublicPlayer;

void LogSetupFault(const std::exception_ptr& fault) {
    Engine::Debug::LogError("[DailyScoreChallengeLobbyState] The lobby's setup failed:");
    Engine::Debug::LogException(fault);
}

// Waits for the setup and logs its fault: the lobby's layer must open however it ended.
Runtime::Task<void> LobbySetupLogged(Runtime::Task<void> setup) {
    // The fault is kept and logged instead of rethrown, so the task returned here completes
    // normally and Initialize, which waits on it, goes on to mark the setup finished.
    std::exception_ptr fault;
    try {
        co_await std::move(setup);
    } catch (...) {
        fault = std::current_exception();
    }
    if (fault) LogSetupFault(fault);
}

}  // namespace

// ---- helper ----

Runtime::Task<std::optional<PublicPlayer>> DailyScoreChallengeHelper::GetCachedPlayer(std::string playerId,
                                                                                      PlayerFetch fetch) {
    // The lambda holds its own shared pointer to the cache, which keeps it alive during the fetch.
    // With no cache registered fetch stays empty, and the call ends like a failed fetch.
    if (!fetch) {
        std::shared_ptr<Backend::Session::BackendCache> cache =
            ::ServiceLocator<Backend::Session::BackendCache>::Service();
        if (cache) fetch = [cache](std::string id) { return cache->TryGetPlayer(std::move(id)); };
    }
    // Tells a failed fetch from one that found nobody: both leave player empty, but a fetch that
    // completes without a player returns the empty optional, while a failed one ends in the
    // cancellation below.
    bool fetched = false;
    std::optional<PublicPlayer> player;
    if (fetch) {
        try {
            // The id is copied rather than moved because the failure message below still needs it.
            player = co_await fetch(playerId);
            fetched = true;
        } catch (...) {
            fetched = false;
        }
    }
    if (!fetched) {
        Engine::Debug::Log("Failed to fetch player with Id: " + playerId + " from the cache");
        throw Runtime::TaskCanceledException();
    }
    co_return player;
}

Runtime::Task<std::vector<PublicPlayer>> DailyScoreChallengeHelper::GetPlayers(std::vector<std::string> playerIds,
                                                                               PlayersFetch fetch) {
    if (!fetch) {
        std::shared_ptr<Backend::Session::BackendCache> cache =
            ::ServiceLocator<Backend::Session::BackendCache>::Service();
        if (cache) {
            fetch =
                [cache](
                    std::vector<std::string> ids) -> Runtime::Task<Online::HttpResponse<std::vector<PublicPlayer>>> {
                // The cache takes a pointer to the list, so this lambda is itself a coroutine: ids
                // lives in its frame until the awaited call has ended. Returning the cache's task
                // directly would leave that pointer dangling.
                co_return co_await cache->TryGetPlayers(&ids);
            };
        }
    }
    std::optional<Online::HttpResponse<std::vector<PublicPlayer>>> response;
    if (fetch) {
        try {
            response = co_await fetch(std::move(playerIds));
        } catch (...) {
            response.reset();
        }
    }
    // No cache, a fetch that threw and an unsuccessful answer all come out false here and share
    // one log line and one cancellation. A successful answer with an empty list is returned as an
    // empty list.
    const bool successful = response && response->IsSuccessful();
    if (!successful) {
        Engine::Debug::Log("Failed to fetch players from the cache");
        throw Runtime::TaskCanceledException();
    }
    co_return std::move(response->Response);
}

// ---- state ----

DailyScoreChallengeLobbyState::DailyScoreChallengeLobbyState(std::shared_ptr<GameStates::IEventManager> eventManager,
                                                             std::shared_ptr<IScoreTournamentController> controller)
    : GameStateBase(GameStates::GameStateKey::DailyScoreChallengeLobby, std::move(eventManager)),
      m_controller(std::move(controller)),
      m_uiLayer(std::make_shared<UI::UIInteractionLayer>(LayerName)) {}

// A routine still waiting at a yield holds the flag by shared pointer, so it can read it after the
// state is gone and leave the state's members alone.
DailyScoreChallengeLobbyState::~DailyScoreChallengeLobbyState() { *m_alive = false; }

DailyScoreChallengeLobbyState::Services DailyScoreChallengeLobbyState::Services::FromServiceLocator() {
    Services services;
    services.LoadScene = [](const std::string& name) {
        // The scene is only the state's root; the screens come from templates once it has loaded.
        Engine::SceneManager::RegisterScene(name, [name](Engine::Scene) {
            // The root stays inactive until SceneRoot knows its game state, so it never becomes
            // active without one. The scene is registered before LoadScene is called, so this
            // builder is in place when the load asks for it.
            Engine::GameObject* root = Engine::GameObject::Create(name);
            root->SetActive(false);
            root->AddComponent<GameStates::SceneRoot>()->SetGameState(
                ::Code::System::GameState::DailyScoreChallengeLobby);
            root->SetActive(true);
        });
        Engine::SceneManager::LoadScene(name);
    };
    services.EndMeasure = [](const std::string& name) {
        if (auto monitor = ::ServiceLocator<Analytics::IPerformanceMonitor>::Service()) monitor->EndMeasure(name);
    };
    services.TrackFeature = [] {
        if (auto tracker = ::ServiceLocator<Social::IFeatureAccessTracker>::Service())
            tracker->TrackFeature(Analytics::FeatureType::AquilorBootcamp);
    };
    services.CreatePlayerInfo = GameStates::PlayerInfoCreator(Profile::GUIPlayerInfoState::DailyScoreChallenge);
    services.DestroyPlayerInfo = GameStates::PlayerInfoDestroyer();
    // Looked up once, when the services are resolved, whereas the popup list below asks the
    // locator again at each call.
    if (auto core = ::ServiceLocator<UI::IUICore>::Service()) services.Coordinator = core->Coordinator();
    services.CreateScreenHandler = []() -> GUIDailyScoreChallengeScreenHandler* {
        auto roots = ::ServiceLocator<UI::IUIRootProvider>::Service();
        return Engine::Templates::InstantiateComponent<GUIDailyScoreChallengeScreenHandler>(
            ScreenHandlerTemplate, roots ? roots->UIRoot() : nullptr);
    };
    services.EagleCoinBar = []() -> std::shared_ptr<UI::Components::IAnimatedInventoryBarPresenter> {
        auto bars = ::ServiceLocator<UI::Components::IResourceInventoryBarProvider>::Service();
        return bars ? bars->Get(EagleCoinResource) : nullptr;
    };
    services.EagleCoins = []() -> std::shared_ptr<Player::BackendPlayers::IReadOnlyEagleCoinsRepository> {
        return ::ServiceLocator<Player::BackendPlayers::BackendPlayerController>::Service();
    };
    services.IsLoadingScreenShowing = [] {
        auto screens = GameStates::IStateScreens::Screens();
        return screens && screens->IsLoadingScreenShowing();
    };
    services.HideLoadingScreen = [](std::function<void()> onHidden) {
        if (auto screens = GameStates::IStateScreens::Screens()) {
            screens->HideLoadingScreen(std::move(onHidden));
        } else if (onHidden) {
            // With no screens to hide, the callback is still called; the HideLoadingScreen routine
            // polls for it and would otherwise wait forever.
            onHidden();
        }
    };
    services.UnloadUnusedAssets = [] { return Engine::Resources::UnloadUnusedAssets(); };
    services.Popups = []() -> std::vector<UI::GUIFullscreenPopup*> {
        auto core = ::ServiceLocator<UI::IUICore>::Service();
        // A missing core, a missing stack and a stack of another type all give null here, and so
        // an empty popup list.
        auto* stack = dynamic_cast<UI::FullScreenPopupStack*>(core ? core->GetFullScreenPopupStack() : nullptr);
        return stack ? stack->Popups() : std::vector<UI::GUIFullscreenPopup*>{};
    };
    return services;
}

void DailyScoreChallengeLobbyState::ResolveServices() {
    Services located = Services::FromServiceLocator();
    // Fills just the empty slots, so whatever SetServices supplied wins. Slots filled on one visit
    // are kept for the next, and those the locator could not fill are tried again at the next
    // Begin.
    auto fill = [](auto& mine, auto& theirs) {
        if (!mine) mine = std::move(theirs);
    };
    fill(m_services.LoadScene, located.LoadScene);
    fill(m_services.TrackFeature, located.TrackFeature);
    fill(m_services.CreatePlayerInfo, located.CreatePlayerInfo);
    fill(m_services.DestroyPlayerInfo, located.DestroyPlayerInfo);
    fill(m_services.Coordinator, located.Coordinator);
    fill(m_services.CreateScreenHandler, located.CreateScreenHandler);
    fill(m_services.EagleCoinBar, located.EagleCoinBar);
    fill(m_services.EagleCoins, located.EagleCoins);
    fill(m_services.IsLoadingScreenShowing, located.IsLoadingScreenShowing);
    fill(m_services.HideLoadingScreen, located.HideLoadingScreen);
    fill(m_services.UnloadUnusedAssets, located.UnloadUnusedAssets);
    fill(m_services.Popups, located.Popups);
    fill(m_services.EndMeasure, located.EndMeasure);
}

void DailyScoreChallengeLobbyState::Begin(const ::GameStateChangeEventArgs* eventArgs, GameStates::GameStateKey) {
    ResolveServices();
    // Cleared first so that a visit without event arguments doesn't keep older info. Info of
    // another type also ends as null, through the cast.
    m_stateInfo = nullptr;
    if (eventArgs) {
        m_stateInfo =
            std::dynamic_pointer_cast<const Competitive::DailyScoreChallengeStateInfo>(eventArgs->StateInfo());
    }
    if (m_services.LoadScene) m_services.LoadScene(SceneName);
    if (m_services.TrackFeature) m_services.TrackFeature();
}

void DailyScoreChallengeLobbyState::OnSceneRootIsLoaded() {
    // A new flag for this visit, not the old one set back to true: a routine left over from an
    // earlier visit keeps its own flag, which End set to false, and so can't act on the new
    // visit's screen.
    m_alive = std::make_shared<bool>(true);
    m_setup = std::make_shared<UI::AsyncOperation>();
    RoutineHelper::RunRoutine(Initialize(this, m_alive, m_setup));
}

Engine::Routine DailyScoreChallengeLobbyState::Initialize(DailyScoreChallengeLobbyState* self,
                                                          std::shared_ptr<bool> alive,
                                                          std::shared_ptr<UI::AsyncOperation> setup) {
    if (const std::shared_ptr<GameStates::IEventManager>& events = self->Events())
        events->Send(Competitive::AQBLobbyEnteredEventArgs{});
    // A copy, because the steps after the yields still need the services when the state may
    // already be gone.
    const Services services = self->m_services;
    if (services.CreatePlayerInfo) services.CreatePlayerInfo(self->m_uiLayer);
    if (services.Coordinator) {
        // A popup that opened on the way here stays above the lobby and keeps the input until the
        // player closes it.
        std::vector<const UI::UIInteractionLayer*> popupLayers;
        if (services.Popups)
            for (UI::GUIFullscreenPopup* popup : services.Popups())
                if (popup) popupLayers.push_back(popup->GetInteractionLayer().get());
        services.Coordinator->PushLayerBeneath(self->m_uiLayer, popupLayers);
        // Tracking starts before the screen handler is created, so its buttons are held back from
        // the start. From here on the routine must reach MarkAsFinished, which is why the faults
        // below are caught.
        services.Coordinator->TrackOperation(*self->m_uiLayer, setup);
    }
    GUIDailyScoreChallengeScreenHandler* handler =
        services.CreateScreenHandler ? services.CreateScreenHandler() : nullptr;
    self->m_screenHandler = handler;
    if (!handler)
        Engine::Debug::LogError("[DailyScoreChallengeLobbyState] No screen handler: the lobby shows nothing.");
    std::shared_ptr<UI::Components::IAnimatedInventoryBarPresenter> bar =
        services.EagleCoinBar ? services.EagleCoinBar() : nullptr;
    std::shared_ptr<Player::BackendPlayers::IReadOnlyEagleCoinsRepository> coins =
        services.EagleCoins ? services.EagleCoins() : nullptr;
    bool broken = false;
    if (handler) {
        try {
            handler->Init(self->m_uiLayer, self->m_controller, self->m_stateInfo, bar, coins);
        } catch (...) {
            LogSetupFault(std::current_exception());
            // A failed Init skips the handler's Begin and setup, but the loading screen is still
            // hidden and the operation still finishes.
            broken = true;
        }
    }

    const bool loadingScreen = services.IsLoadingScreenShowing && services.IsLoadingScreenShowing();
    if (loadingScreen) {
        // Unused assets are released while the loading screen still covers the lobby. When no
        // loading screen is showing, both waits are skipped and the setup follows without a yield.
        if (services.UnloadUnusedAssets) co_yield services.UnloadUnusedAssets();
        co_yield HideLoadingScreen(services.HideLoadingScreen);
    }
    // The order matters: alive is tested before self is read, since the state may have been ended
    // or destroyed during the yields. The handler is fetched again through its reference for the
    // same reason.
    const bool stillHere = !broken && *alive && self->m_screenHandler.Get() != nullptr;
    std::shared_ptr<UI::AsyncOperation> done;
    if (stillHere) {
        GUIDailyScoreChallengeScreenHandler* current = self->m_screenHandler.Get();
        try {
            current->Begin();
            // LobbySetupLogged handles faults inside the setup task; the catch below handles what
            // Begin, or the call that creates the task, throws directly. In that case done stays
            // null and there is nothing to wait for.
            done = UI::ToAsyncOperation(LobbySetupLogged(current->SetupLobbyAsync()));
        } catch (...) {
            LogSetupFault(std::current_exception());
        }
    }
    if (done) co_yield done;
    // Reached after success, a fault or an early leave alike. From the wait above onwards self is
    // not used, so the state may vanish during it.
    setup->MarkAsFinished();
    if (services.EndMeasure) {
        services.EndMeasure(MeasureName);
    }
}

Engine::Routine DailyScoreChallengeLobbyState::HideLoadingScreen(std::function<void(std::function<void()>)> hide) {
    // With LoadingScreenFrames at 4 this yields for frames 0 to 3, and hiding is requested after
    // that.
    for (int32_t frame = 0; frame < LoadingScreenFrames; ++frame) co_yield nullptr;
    auto hidden = std::make_shared<bool>(false);
    if (hide) {
        // The flag is shared with the callback, which may run frames later. The loop below ends
        // only once the callback has set it; without a hide function it is set at once.
        hide([hidden] { *hidden = true; });
    } else {
        *hidden = true;
    }
    while (!*hidden) co_yield nullptr;
}

void DailyScoreChallengeLobbyState::End(GameStates::State<GameStates::GameStateKey>*) {
    *m_alive = false;
    // The routine may still be waiting, so the operation is finished here and the layer is not
    // left blocked by a setup whose visit is over.
    if (m_setup) m_setup->MarkAsFinished();
    if (m_services.DestroyPlayerInfo) m_services.DestroyPlayerInfo();
    if (m_services.Coordinator) m_services.Coordinator->PopLayer(m_uiLayer.get());
    m_stateInfo = nullptr;
    if (GUIDailyScoreChallengeScreenHandler* handler = m_screenHandler.Get()) {
        // The handler ends while its object still exists; the object is destroyed right after.
        handler->End();
        Engine::Object::DestroyImmediate(handler->GameObject());
    }
    m_screenHandler = nullptr;

    std::vector<UI::GUIFullscreenPopup*> popups =
        m_services.Popups ? m_services.Popups() : std::vector<UI::GUIFullscreenPopup*>{};
    // Held as references rather than raw pointers, because one popup's Back may close or destroy
    // others in the list. The reversal turns a stack of A, B, C, bottom first, into C, B, A.
    std::vector<Engine::Ref<UI::GUIFullscreenPopup>> open;
    for (auto it = popups.rbegin(); it != popups.rend(); ++it) open.emplace_back(*it);
    for (const Engine::Ref<UI::GUIFullscreenPopup>& popup : open) {
        UI::GUIFullscreenPopup* still = popup.Get();
        // Checked just before use, so a popup that went away or closed during an earlier Back is
        // passed over.
        if (!still || !still->IsOpen()) continue;
        try {
            still->Back();
        } catch (...) {
            // Caught for each popup separately, so one that throws doesn't keep those beneath it
            // open.
            Engine::Debug::LogError("[DailyScoreChallengeLobbyState] A popup's Back failed while leaving the lobby:");
            Engine::Debug::LogException(std::current_exception());
        }
    }
}

}  // namespace Brask::Tezra::ScoreTournament

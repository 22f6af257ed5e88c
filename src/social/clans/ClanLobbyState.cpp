/*
 * Drives the clan lobby from entry to exit, and separately completes the leaving of a clan event
 * run. Begin fills in the services and loads a scene that holds nothing but a root;
 * OnSceneRootIsLoaded then starts a routine that places the input layer, creates the player info
 * bars and, after a yield, the screens. End takes these down again and closes the popups still
 * open. A shared alive flag tells the suspended routine that the state has ended or been
 * destroyed. The leave handler shows a loading screen and then writes the outcome of a streak or
 * battle run into its validation context.
 */
#include "social/clans/ClanLobbyState.h"
#include "analytics/core/AnalyticsLifecycle.h"

#include <exception>
#include <utility>

#include "analytics/consent/PlayerSupport.h"
#include "analytics/core/FeatureType.h"
#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/ports/ui/UICoreServices.h"
#include "bootstrap/ports/run/RunServices.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/Templates.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "game/orchestration/scene/SceneRoot.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/orchestration/states/StateScreens.h"
#include "game/orchestration/validation/RunValidatorLogicWrappers.h"
#include "game/orchestration/validation/SimpleRunValidationManager.h"
#include "game/ports/social/FeatureAccess.h"
#include "rewards/ports/store/GemShop.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "social/clans/ClanController.h"
#include "social/clans/ClanLauncher.h"
#include "social/clans/ui/ClanLobbyFrame.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/core/Button.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/profile/PlayerInfo.h"

namespace Brask::Tezra::Social {

// ---- lobby state ----

ClanLobbyState::ClanLobbyState(std::shared_ptr<GameStates::IEventManager> eventManager)
    : GameStateBase(GameStates::GameStateKey::ClanLobby, std::move(eventManager)),
      m_uiLayer(std::make_shared<UI::UIInteractionLayer>(LayerName)) {}

// A set-up routine suspended at its yield holds its own reference to the flag, so it can still
// read it after the state is gone and then leaves the state alone.
ClanLobbyState::~ClanLobbyState() { *m_alive = false; }

ClanLobbyState::Services ClanLobbyState::Services::FromServiceLocator() {
    Services services;
    services.LoadScene = [](const std::string& name) {
        // The scene is only the state's root; the screens come from templates once it has loaded.
        Engine::SceneManager::RegisterScene(name, [name](Engine::Scene) {
            Engine::GameObject* root = Engine::GameObject::Create(name);
            // The root stays inactive while it is put together, so the SceneRoot becomes active
            // only after its game state has been set.
            root->SetActive(false);
            root->AddComponent<GameStates::SceneRoot>()->SetGameState(::Code::System::GameState::ClanLobby);
            root->SetActive(true);
        });
        Engine::SceneManager::LoadScene(name);
    };
    services.EndMeasure = [](const std::string& name) {
        if (auto monitor = ::ServiceLocator<Analytics::IPerformanceMonitor>::Service()) monitor->EndMeasure(name);
    };
    services.TrackFeature = [] {
        if (auto tracker = ::ServiceLocator<IFeatureAccessTracker>::Service())
            tracker->TrackFeature(Analytics::FeatureType::Clans);
    };
    services.CreatePlayerInfo = GameStates::PlayerInfoCreator(Profile::GUIPlayerInfoState::Clans);
    services.DestroyPlayerInfo = GameStates::PlayerInfoDestroyer();
    // The coordinator is an object taken now, whereas functions such as EndMeasure and Popups look
    // up their service at each call and so also find one registered later.
    if (auto core = ::ServiceLocator<UI::IUICore>::Service()) services.Coordinator = core->Coordinator();
    services.Popups = []() -> std::vector<UI::GUIFullscreenPopup*> {
        auto core = ::ServiceLocator<UI::IUICore>::Service();
        // A missing UI core and a popup stack of another type both give null here, and the caller
        // then gets an empty list.
        auto* stack = dynamic_cast<UI::FullScreenPopupStack*>(core ? core->GetFullScreenPopupStack() : nullptr);
        return stack ? stack->Popups() : std::vector<UI::GUIFullscreenPopup*>{};
    };
    services.HideLoadingScreen = [](std::function<void()> onHidden) {
        if (auto screens = GameStates::IStateScreens::Screens()) {
            screens->HideLoadingScreen(std::move(onHidden));
        } else if (onHidden) {
            // With no state screens there is nothing to hide, but the callback must still run: the
            // HideLoadingScreen routine yields until it does.
            onHidden();
        }
    };
    services.SetGetMoreGemsActive = [](bool active) {
        auto core = ::ServiceLocator<UI::IUICore>::Service();
        Profile::IGUIPlayerInfo* info = core ? core->PlayerInfo() : nullptr;
        Profile::IGemsBarView* bar = info ? info->GemsBar() : nullptr;
        UI::GUI::Button* button = bar ? bar->GetMoreButton() : nullptr;
        if (button) button->SetEnabled(active);
    };
    services.OpenGemShop = []() -> Runtime::Task<void> {
        auto shops = ::ServiceLocator<Shop::IGemShopFactory>::Service();
        if (!shops) throw Runtime::InvalidOperationException("There is no gem shop.");
        co_await shops->CreateAndShowGemShopAsync(Shop::IAPScreenEntryPointType::ClanLobby);
    };
    services.CreateScreenHandler = []() -> GUIClanScreenHandler* {
        auto roots = ::ServiceLocator<UI::IUIRootProvider>::Service();
        return Engine::Templates::InstantiateComponent<GUIClanScreenHandler>(GUIClanScreenHandler::TemplatePath,
                                                                             roots ? roots->UIRoot() : nullptr);
    };
    // Without a controller HasClan stays empty and StartScreens treats the player as having no
    // clan. With one, the clan is read at each call, so a membership that changed since Begin is
    // seen.
    if (auto clans = ::ServiceLocator<ClanController>::Service())
        services.HasClan = [clans] { return clans->Clan().has_value(); };
    return services;
}

void ClanLobbyState::ResolveServices() {
    Services located = Services::FromServiceLocator();
    // Only empty members are filled, so services set beforehand take precedence, and those located
    // by an earlier Begin are kept on the next one.
    auto fill = [](auto& mine, auto& theirs) {
        if (!mine) mine = std::move(theirs);
    };
    fill(m_services.LoadScene, located.LoadScene);
    fill(m_services.TrackFeature, located.TrackFeature);
    fill(m_services.CreatePlayerInfo, located.CreatePlayerInfo);
    fill(m_services.DestroyPlayerInfo, located.DestroyPlayerInfo);
    fill(m_services.Coordinator, located.Coordinator);
    fill(m_services.Popups, located.Popups);
    fill(m_services.EndMeasure, located.EndMeasure);
    fill(m_services.HideLoadingScreen, located.HideLoadingScreen);
    fill(m_services.SetGetMoreGemsActive, located.SetGetMoreGemsActive);
    fill(m_services.OpenGemShop, located.OpenGemShop);
    fill(m_services.CreateScreenHandler, located.CreateScreenHandler);
    fill(m_services.HasClan, located.HasClan);
}

void ClanLobbyState::Begin(const ::GameStateChangeEventArgs* eventArgs, GameStates::GameStateKey) {
    ResolveServices();
    m_stateInfo = nullptr;
    // The cast gives null for a state info of another type, so the lobby then opens without an
    // entry request, just as it does without event arguments.
    if (eventArgs) m_stateInfo = std::dynamic_pointer_cast<const ClansStateInfo>(eventArgs->StateInfo());
    if (m_services.LoadScene) m_services.LoadScene(SceneName);
    if (m_services.TrackFeature) m_services.TrackFeature();
}

void ClanLobbyState::OnSceneRootIsLoaded() {
    // Each entry gets a new flag. A routine left over from an earlier entry keeps the old one,
    // which End has set to false, so this entry cannot bring it back to life.
    m_alive = std::make_shared<bool>(true);
    m_setup = std::make_shared<UI::AsyncOperation>();
    RoutineHelper::RunRoutine(Initialize(this, m_alive, m_setup));
}

Engine::Routine ClanLobbyState::Initialize(ClanLobbyState* self, std::shared_ptr<bool> alive,
                                           std::shared_ptr<UI::AsyncOperation> setup) {
    // The copy lives in the routine itself, so using the services after the yield does not reach
    // into `self`, which may be gone by then.
    const Services services = self->m_services;
    if (services.Coordinator) {
        // A popup that opened on the way here stays above the lobby and keeps the input until the
        // player closes it.
        std::vector<const UI::UIInteractionLayer*> popupLayers;
        if (services.Popups)
            for (UI::GUIFullscreenPopup* popup : services.Popups())
                if (popup) popupLayers.push_back(popup->GetInteractionLayer().get());
        services.Coordinator->PushLayerBeneath(self->m_uiLayer, popupLayers);
        // The layer has to be pushed before an operation is tracked on it. From here on the
        // operation must be finished on every path.
        services.Coordinator->TrackOperation(*self->m_uiLayer, setup);
    }
    if (services.CreatePlayerInfo) {
        // A failure of the bars is only logged; the routine goes on and the lobby still gets its
        // screens.
        try {
            services.CreatePlayerInfo(self->m_uiLayer);
        } catch (...) {
            Engine::Debug::LogError("[ClanLobbyState] The player info bars could not be created:");
            Engine::Debug::LogException(std::current_exception());
        }
    }
    // End or the destructor can run during this yield, so `self` may be used below only after
    // `alive` has been checked.
    co_yield nullptr;
    if (*alive) self->StartScreens(services);
    // Finished whether or not the state is still alive, because the coordinator tracks it. If End
    // ran during the yield it has already marked the operation, and this is a second call.
    setup->MarkAsFinished();
    if (*alive && services.EndMeasure) services.EndMeasure(MeasureName);
}

void ClanLobbyState::StartScreens(const Services& services) {
    GUIClanScreenHandler* handler = nullptr;
    // Exceptions must not leave this method: Initialize finishes the set-up operation only after
    // it returns.
    try {
        handler = services.CreateScreenHandler ? services.CreateScreenHandler() : nullptr;
        // Stored before Init, so that End finds and destroys the handler even when one of the
        // steps below throws.
        m_screenHandler = handler;
        if (!handler) {
            Engine::Debug::LogWarning("[ClanLobbyState] No screen handler: the lobby shows no screen.");
            return;
        }
        handler->Init(m_uiLayer, services.HasClan && services.HasClan(), m_stateInfo);
        if (GUIClanOverlayHandler* overlay = handler->Overlay(); overlay && m_playerSupport) {
            // The overlay's callbacks hold only a weak reference and do not keep the support
            // handler alive. Once it is gone, support reads as disabled and starting a session
            // gives no operation.
            const std::weak_ptr<Analytics::IPlayerSupportHandler> support = m_playerSupport;
            overlay->SetPlayerSupport(
                [support] {
                    auto handler = support.lock();
                    return handler && handler->IsEnabled();
                },
                [support]() -> std::shared_ptr<UI::UIOperation> {
                    auto handler = support.lock();
                    return handler ? handler->StartSession() : nullptr;
                });
        }
        // Begin and SetupLobby come after Init and the support callbacks, so the screens start
        // with their layer, clan flag, entry request and player support in place.
        handler->Begin(false);
        handler->SetupLobby();
    } catch (...) {
        Engine::Debug::LogError("[ClanLobbyState] The lobby's screens could not be started:");
        Engine::Debug::LogException(std::current_exception());
    }
}

Engine::Routine ClanLobbyState::HideLoadingScreen() {
    for (int32_t frame = 0; frame < LoadingScreenFrames; ++frame) co_yield nullptr;
    // Shared with the callback because it may run after this routine has been dropped; a plain
    // local would no longer exist then.
    auto hidden = std::make_shared<bool>(false);
    if (m_services.HideLoadingScreen) {
        m_services.HideLoadingScreen([hidden] { *hidden = true; });
    } else {
        *hidden = true;
    }
    while (!*hidden) co_yield nullptr;
}

std::shared_ptr<UI::AsyncOperation> ClanLobbyState::OnGemShopPressed() {
    auto op = std::make_shared<UI::AsyncOperation>();
    // The task gets its own copy of the services and shares the operation, so it can finish after
    // the state has ended. The caller receives the operation at once, normally still running.
    Runtime::Forget(RunGemShop(m_services, op));
    return op;
}

Runtime::Task<void> ClanLobbyState::RunGemShop(Services services, std::shared_ptr<UI::AsyncOperation> op) {
    if (services.SetGetMoreGemsActive) services.SetGetMoreGemsActive(false);
    // The failure is kept and logged after the try block, so that success and failure share one
    // way out: the button is enabled again and the operation finished in both cases.
    std::exception_ptr failure;
    try {
        if (!services.OpenGemShop) throw Runtime::InvalidOperationException("There is no gem shop.");
        co_await services.OpenGemShop();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        Engine::Debug::LogError("[ClanLobbyState] The gem shop failed:");
        Engine::Debug::LogException(failure);
    }
    if (services.SetGetMoreGemsActive) services.SetGetMoreGemsActive(true);
    op->MarkAsFinished();
}

void ClanLobbyState::End(GameStates::State<GameStates::GameStateKey>*) {
    *m_alive = false;
    // The operation is finished here as well, before its layer is popped, since the routine may
    // still be waiting at its yield. It is null when the state ends before its scene root has
    // loaded.
    if (m_setup) m_setup->MarkAsFinished();
    if (m_services.DestroyPlayerInfo) m_services.DestroyPlayerInfo();
    if (m_services.Coordinator) m_services.Coordinator->PopLayer(m_uiLayer.get());
    m_stateInfo = nullptr;
    // The reference gives null when no handler was created or the engine has already destroyed it.
    // Otherwise the handler ends its screens before its object is destroyed.
    if (GUIClanScreenHandler* handler = m_screenHandler.Get()) {
        handler->End();
        Engine::Object::DestroyImmediate(handler->GameObject());
    }
    m_screenHandler = nullptr;

    std::vector<UI::GUIFullscreenPopup*> popups =
        m_services.Popups ? m_services.Popups() : std::vector<UI::GUIFullscreenPopup*>{};
    std::vector<Engine::Ref<UI::GUIFullscreenPopup>> open;
    // Closed from the back of the list to the front: popups A, B, C get Back in the order C, B, A.
    // References are collected instead of raw pointers because one popup's Back may destroy
    // another, which is then skipped.
    for (auto it = popups.rbegin(); it != popups.rend(); ++it) open.emplace_back(*it);
    for (const Engine::Ref<UI::GUIFullscreenPopup>& popup : open) {
        UI::GUIFullscreenPopup* still = popup.Get();
        if (!still) continue;
        // Caught per popup, so one failing Back does not keep the remaining popups open.
        try {
            still->Back();
        } catch (...) {
            Engine::Debug::LogError("[ClanLobbyState] A popup's Back failed while leaving the lobby:");
            Engine::Debug::LogException(std::current_exception());
        }
    }
}

// ---- leave handler ----

ClanEventLeaveRunHandler::ClanEventLeaveRunHandler(std::shared_ptr<ClanController> clans, Runtime::Guid clanId,
                                                   Runtime::Guid ticket, std::shared_ptr<const ClanEvent> clanEvent,
                                                   ClanEventType type, ShowLoadingScreen showLoadingScreen)
    : m_clans(std::move(clans)),
      m_clanId(clanId),
      m_ticket(ticket),
      m_clanEvent(std::move(clanEvent)),
      m_type(type),
      m_showLoadingScreen(std::move(showLoadingScreen)) {
    // Leave uses the controller without a further check, so null is refused at construction.
    if (!m_clans) throw Runtime::ArgumentNullException("clans");
    if (!m_showLoadingScreen) {
        m_showLoadingScreen = [](std::shared_ptr<const Saga::ChapterDefinition> chapter) -> Runtime::Task<void> {
            // The UI core is looked up when the run is left, not when the handler is made, so it
            // need not exist before then.
            auto core = ::ServiceLocator<UI::IUICore>::Service();
            if (!core) throw Runtime::InvalidOperationException("There is no UI core to show the loading screen.");
            co_await core->ShowLoadingScreenAsync(std::move(chapter), false);
        };
    }
}

std::optional<Runtime::Task<void>> ClanEventLeaveRunHandler::OnLeaveAsync(std::shared_ptr<Run::StartRunInfo> info) {
    // The result always holds a task, even when the player has no clan; Leave then ends without a
    // loading screen and without touching the run.
    return Leave(std::move(info));
}

Runtime::Task<void> ClanEventLeaveRunHandler::Leave(std::shared_ptr<Run::StartRunInfo> info) {
    if (!m_clans->Clan()) co_return;
    std::shared_ptr<const Saga::ChapterDefinition> chapter = info ? info->ChapterSettings : nullptr;
    // Awaited before the run is examined, so the exceptions thrown below come only after the
    // loading screen call has completed.
    co_await m_showLoadingScreen(std::move(chapter));

    // Other event types need only the loading screen; their run info is not checked.
    if (m_type != ClanEventType::Streak && m_type != ClanEventType::Battle) co_return;
    // A null `info` or one of another type gives null here, which for streak and battle events is
    // an error and not a silent skip.
    auto eventRun = std::dynamic_pointer_cast<GameStates::StartEventRunInfo>(info);
    if (!eventRun || !eventRun->RunValidator)
        throw Runtime::InvalidOperationException("The clan event run has no run validator.");
    const std::shared_ptr<GameStates::IRunValidationManager>& validator = eventRun->RunValidator;
    std::shared_ptr<RunValidation::Common::RunValidationClientContext> context = validator->GetContext();
    if (m_type == ClanEventType::Battle) {
        // A battle run counts as claimed whatever its outcome, and the score log is left alone.
        if (context) context->RunOutcomeSuccessfulClaimed = true;
        co_return;
    }
    auto outcome = std::dynamic_pointer_cast<IClanEventRunOutcome>(eventRun->RunOutcome);
    // Thrown before the context is written, so a streak run without a clan outcome leaves the
    // claimed flag as it was.
    if (!outcome) throw Runtime::InvalidOperationException("The clan event run has no clan run outcome.");
    // Only a streak run gets this far, and its result decides: a lost run sets the flag to false,
    // a won one to true. The score log is ended in both cases, and also when there is no context.
    if (context) context->RunOutcomeSuccessfulClaimed = outcome->IsVictory();
    if (auto scoreLog = validator->GetLogic<RunValidation::Common::RunScoreLogicWrapper>()) scoreLog->EndRun();
}

}  // namespace Brask::Tezra::Social

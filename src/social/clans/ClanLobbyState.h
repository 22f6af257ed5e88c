#pragma once
// The clan lobby's game state (ClanLobby, 8): it loads the lobby scene, pushes the lobby's
// interaction layer (no lobby button reacts until the setup is done), creates the player info
// bars and the screen handler, which shows the lobby's first screen; End takes them down again and sends every
// full-screen popup still open back, the topmost first. Also the leave handler of clan event runs.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/ports/level/LevelFwd.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "game/orchestration/runs/RunStrategies.h"
#include "game/orchestration/states/GameStateBase.h"
#include "runtime/Guid.h"
#include "runtime/tasks/Task.h"
#include "server/model/clans/events/ClanEvent.h"

namespace Brask::Tezra::UI {
class AsyncOperation;
class GUIFullscreenPopup;
class UICoordinator;
class UIInteractionLayer;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Analytics {
class IPlayerSupportHandler;
}

namespace Brask::Tezra::Social {

class ClansStateInfo;
class ClanController;
class GUIClanScreenHandler;

class ClanLobbyState final : public GameStates::GameStateBase {
public:
    static constexpr const char* LayerName = "ClansLobby";
    static constexpr const char* SceneName = "ClanLobby";
    static constexpr const char* MeasureName = "ClanLobby";
    // Frames shown with the loading screen before it is hidden.
    static constexpr int32_t LoadingScreenFrames = 4;

    // What the state reaches outside the clans; the service locator's fills what a test leaves empty.
    struct Services {
        std::function<void(const std::string& sceneName)> LoadScene;
        // Reports the clans' feature visit.
        std::function<void()> TrackFeature;
        std::function<void(std::shared_ptr<UI::UIInteractionLayer>)> CreatePlayerInfo;
        std::function<void()> DestroyPlayerInfo;
        std::shared_ptr<UI::UICoordinator> Coordinator;
        // The full-screen popups in the stack's order, bottom first.
        std::function<std::vector<UI::GUIFullscreenPopup*>()> Popups;
        // Ends a performance measure; the monitor has no end yet, so nothing is wired by default.
        std::function<void(const std::string& name)> EndMeasure;
        // Hides the loading screen and calls back once its exit animation is done.
        std::function<void(std::function<void()> onHidden)> HideLoadingScreen;
        // Shows or hides the gem bar's get-more button.
        std::function<void(bool active)> SetGetMoreGemsActive;
        // Opens the gem shop for the clan lobby's entry point; ends when the player leaves it.
        std::function<Runtime::Task<void>()> OpenGemShop;
        // The lobby's screen handler under the UI root, from its template; null when it cannot be built.
        std::function<GUIClanScreenHandler*()> CreateScreenHandler;
        // Whether the player is in a clan.
        std::function<bool()> HasClan;
        static Services FromServiceLocator();
    };

    using Dependencies = std::tuple<std::shared_ptr<GameStates::IEventManager>>;

    explicit ClanLobbyState(std::shared_ptr<GameStates::IEventManager> eventManager);
    ~ClanLobbyState() override;
    // Services missing when the state begins are the service locator's.
    void SetServices(Services services) { m_services = std::move(services); }
    // The player support the overlay's report button opens; without it the report opens nothing.
    void SetPlayerSupport(std::shared_ptr<Analytics::IPlayerSupportHandler> support) {
        m_playerSupport = std::move(support);
    }
    const std::shared_ptr<Analytics::IPlayerSupportHandler>& PlayerSupport() const noexcept { return m_playerSupport; }

    const char* StateTypeName() const override { return "ClanLobbyState"; }
    void Begin(const ::GameStateChangeEventArgs* eventArgs, GameStates::GameStateKey previousStateKey) override;
    void Update(float) override {}
    void End(GameStates::State<GameStates::GameStateKey>* nextState) override;

    // The gem shop from the lobby's gem bar: the get-more button is off until the shop is done.
    std::shared_ptr<UI::AsyncOperation> OnGemShopPressed();
    // Waits four frames, hides the loading screen and waits until its exit animation is done.
    Engine::Routine HideLoadingScreen();

    const std::shared_ptr<UI::UIInteractionLayer>& Layer() const noexcept { return m_uiLayer; }
    // Absent when the request carried another kind of state info.
    const std::shared_ptr<const ClansStateInfo>& StateInfo() const noexcept { return m_stateInfo; }
    GUIClanScreenHandler* ScreenHandler() const { return m_screenHandler.Get(); }

protected:
    void OnSceneRootIsLoaded() override;

private:
    static Engine::Routine Initialize(ClanLobbyState* self, std::shared_ptr<bool> alive,
                                      std::shared_ptr<UI::AsyncOperation> setup);
    static Runtime::Task<void> RunGemShop(Services services, std::shared_ptr<UI::AsyncOperation> op);
    void ResolveServices();
    // Builds the screen handler and shows the first screen; failures are logged.
    void StartScreens(const Services& services);

    Services m_services;
    std::shared_ptr<UI::UIInteractionLayer> m_uiLayer;
    std::shared_ptr<const ClansStateInfo> m_stateInfo;
    Engine::Ref<GUIClanScreenHandler> m_screenHandler;
    std::shared_ptr<Analytics::IPlayerSupportHandler> m_playerSupport;
    std::shared_ptr<UI::AsyncOperation> m_setup;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The outcome of a clan event run: whether the run was won.
class IClanEventRunOutcome : public virtual GameStates::IRunOutcome {
public:
    virtual bool IsVictory() const = 0;
};

// Closes a clan event run when the player leaves it.
class ClanEventLeaveRunHandler final : public GameStates::IRunLeaveHandler {
public:
    using ClanEventType = GameServer::Common::Models::Clans::ClanEventType;
    using ClanEvent = GameServer::Common::Models::Clans::ClanEvent;
    // Shows the loading screen for the chapter (not the arena's); the UI core's by default.
    using ShowLoadingScreen = std::function<Runtime::Task<void>(std::shared_ptr<const Saga::ChapterDefinition>)>;

    ClanEventLeaveRunHandler(std::shared_ptr<ClanController> clans, Runtime::Guid clanId, Runtime::Guid ticket,
                             std::shared_ptr<const ClanEvent> clanEvent, ClanEventType type,
                             ShowLoadingScreen showLoadingScreen = {});

    // Without a clan it finishes at once; otherwise after the loading screen a streak run's
    // validation context gets the victory flag (and its score log is ended), a battle run's true.
    // Faults inside fault the returned task.
    std::optional<Runtime::Task<void>> OnLeaveAsync(std::shared_ptr<Run::StartRunInfo> info) override;
    // Sends nothing: the run's completion is reported elsewhere.
    void CompleteRun(Runtime::Guid /*clanId*/, Runtime::Guid /*eventId*/, Runtime::Guid /*ticketId*/, bool /*success*/,
                     const std::string& /*runData*/, ClanEventType /*eventType*/, int32_t /*score*/) {}

    Runtime::Guid ClanId() const { return m_clanId; }
    Runtime::Guid Ticket() const { return m_ticket; }
    const std::shared_ptr<const ClanEvent>& Event() const { return m_clanEvent; }
    ClanEventType Type() const { return m_type; }

private:
    Runtime::Task<void> Leave(std::shared_ptr<Run::StartRunInfo> info);

    std::shared_ptr<ClanController> m_clans;
    Runtime::Guid m_clanId;
    Runtime::Guid m_ticket;
    std::shared_ptr<const ClanEvent> m_clanEvent;
    ClanEventType m_type;
    ShowLoadingScreen m_showLoadingScreen;
};

}  // namespace Brask::Tezra::Social

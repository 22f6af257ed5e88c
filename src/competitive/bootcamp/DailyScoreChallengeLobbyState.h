#pragma once
// The bootcamp's lobby game state (DailyScoreChallengeLobby, 15): it loads the lobby scene, pushes
// the lobby's interaction layer, creates the player info bar and the screen handler, hides the
// loading screen and lets the screen handler open the first screen. Until that setup is done (or
// has failed: it is logged and the layer opens all the same) no lobby button reacts. End tears it
// all down again and closes every full-screen popup still open, the topmost first.
//
// Also DailyScoreChallengeHelper: the public records of leaderboard players through the backend
// cache. Its tasks never fault: a failed fetch is logged once and ends the task cancelled.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "game/orchestration/states/GameStateBase.h"
#include "runtime/tasks/Task.h"
#include "server/client/http/HttpErrors.h"
#include "server/model/players/PublicPlayer.h"

namespace Brask::Tezra::UI {
class AsyncOperation;
class GUIFullscreenPopup;
class UICoordinator;
class UIInteractionLayer;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::UI::Components {
class IAnimatedInventoryBarPresenter;
}
namespace Brask::Tezra::Player::BackendPlayers {
class IReadOnlyEagleCoinsRepository;
}
namespace Brask::Tezra::Competitive {
class DailyScoreChallengeStateInfo;
}

namespace Brask::Tezra::ScoreTournament {

class GUIDailyScoreChallengeScreenHandler;
class IScoreTournamentController;

class DailyScoreChallengeHelper {
public:
    using PublicPlayer = GameServer::Common::Models::Players::PublicPlayer;
    using PlayerFetch = std::function<Runtime::Task<std::optional<PublicPlayer>>(std::string playerId)>;
    using PlayersFetch =
        std::function<Runtime::Task<Online::HttpResponse<std::vector<PublicPlayer>>>(std::vector<std::string> ids)>;

    // The cached (or fetched) player, none when the cache found none; a fetch that faults or is
    // cancelled logs "Failed to fetch player with Id: <id> from the cache" and ends cancelled.
    // Without `fetch`, the backend cache of the service locator.
    static Runtime::Task<std::optional<PublicPlayer>> GetCachedPlayer(std::string playerId, PlayerFetch fetch = {});
    // The players; an unsuccessful answer (or a fetch that faults) logs "Failed to fetch players from
    // the cache" and ends cancelled.
    static Runtime::Task<std::vector<PublicPlayer>> GetPlayers(std::vector<std::string> playerIds,
                                                               PlayersFetch fetch = {});
};

class DailyScoreChallengeLobbyState final : public GameStates::GameStateBase {
public:
    static constexpr const char* LayerName = "DailyScoreChallengeLobby";
    static constexpr const char* SceneName = "DailyScoreChallengeLobby";
    static constexpr const char* MeasureName = "DailyScoreChallengeLobby";
    static constexpr const char* ScreenHandlerTemplate = "UI/DailyScoreChallenge/GUIDailyScoreChallengeScreenHandler";
    static constexpr const char* EagleCoinResource = "EagleCoin";
    // Frames shown with the loading screen before it is hidden.
    static constexpr int32_t LoadingScreenFrames = 4;

    // What the state reaches outside the competitive modes; the service locator's fills what a
    // test leaves empty.
    struct Services {
        std::function<void(const std::string& sceneName)> LoadScene;
        // Reports the bootcamp's feature access.
        std::function<void()> TrackFeature;
        std::function<void(std::shared_ptr<UI::UIInteractionLayer>)> CreatePlayerInfo;
        std::function<void()> DestroyPlayerInfo;
        std::shared_ptr<UI::UICoordinator> Coordinator;
        // The screen handler made from its template under the UI root, or null.
        std::function<GUIDailyScoreChallengeScreenHandler*()> CreateScreenHandler;
        std::function<std::shared_ptr<UI::Components::IAnimatedInventoryBarPresenter>()> EagleCoinBar;
        std::function<std::shared_ptr<Player::BackendPlayers::IReadOnlyEagleCoinsRepository>()> EagleCoins;
        std::function<bool()> IsLoadingScreenShowing;
        std::function<void(std::function<void()> onHidden)> HideLoadingScreen;
        // Releases the assets nothing refers to any more.
        std::function<Engine::Routine()> UnloadUnusedAssets;
        // The full-screen popups in the stack's order, bottom first.
        std::function<std::vector<UI::GUIFullscreenPopup*>()> Popups;
        // Ends a performance measure; the monitor has no end yet, so nothing is wired by default.
        std::function<void(const std::string& name)> EndMeasure;
        static Services FromServiceLocator();
    };
    using Dependencies =
        std::tuple<std::shared_ptr<GameStates::IEventManager>, std::shared_ptr<IScoreTournamentController>>;

    DailyScoreChallengeLobbyState(std::shared_ptr<GameStates::IEventManager> eventManager,
                                  std::shared_ptr<IScoreTournamentController> controller);
    ~DailyScoreChallengeLobbyState() override;
    // Services missing when the scene root arrives are the service locator's.
    void SetServices(Services services) { m_services = std::move(services); }

    const char* StateTypeName() const override { return "DailyScoreChallengeLobbyState"; }
    void Begin(const ::GameStateChangeEventArgs* eventArgs, GameStates::GameStateKey previousStateKey) override;
    void Update(float) override {}
    void End(GameStates::State<GameStates::GameStateKey>* nextState) override;

    const std::shared_ptr<UI::UIInteractionLayer>& Layer() const noexcept { return m_uiLayer; }
    const std::shared_ptr<const Competitive::DailyScoreChallengeStateInfo>& StateInfo() const noexcept {
        return m_stateInfo;
    }
    GUIDailyScoreChallengeScreenHandler* ScreenHandler() const { return m_screenHandler.Get(); }
    // The setup operation of the current visit (null before the scene root arrived).
    const std::shared_ptr<UI::AsyncOperation>& SetupOperation() const noexcept { return m_setup; }

protected:
    void OnSceneRootIsLoaded() override;

private:
    static Engine::Routine Initialize(DailyScoreChallengeLobbyState* self, std::shared_ptr<bool> alive,
                                      std::shared_ptr<UI::AsyncOperation> setup);
    static Engine::Routine HideLoadingScreen(std::function<void(std::function<void()>)> hide);
    void ResolveServices();

    Services m_services;
    std::shared_ptr<IScoreTournamentController> m_controller;
    std::shared_ptr<UI::UIInteractionLayer> m_uiLayer;
    std::shared_ptr<const Competitive::DailyScoreChallengeStateInfo> m_stateInfo;
    Engine::Ref<GUIDailyScoreChallengeScreenHandler> m_screenHandler;
    std::shared_ptr<UI::AsyncOperation> m_setup;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace Brask::Tezra::ScoreTournament

#pragma once
// The scene states that need no run: the machine's empty first state, the
// restart of the first tutorial level, the saga map and the arena lobby.
//
// Main thread only; the routines run on the shared routine runner.

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "game/ports/shell/StateServices.h"
#include "player/controller/PlayerDataController.h"
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "bootstrap/ports/run/RunServices.h"
#include "game/orchestration/states/GameStateBase.h"

namespace Brask::Tezra::UI {
class UIInteractionLayer;
}
namespace Engine {
class Routine;
}

namespace Brask::Tezra::GameStates {

class MenuStateInfo;

class NullState final : public GameStateBase {
public:
    using Dependencies = std::tuple<std::shared_ptr<IEventManager>>;
    explicit NullState(std::shared_ptr<IEventManager> eventManager);
    const char* StateTypeName() const override { return "NullState"; }
};

// The services that build and start the level-zero run.
struct LevelZeroRunServices {
    std::shared_ptr<Player::ILevelResourcesProvider> levels;
    std::shared_ptr<Player::IPlayerController> player;
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime;
    std::shared_ptr<Run::IRunConfigFromPlayerProgressFactory> runConfigFactory;

    // The level-zero start of chapter 0 with the given seeds: total level 0,
    // run index 0, no unique towers, every bird, regular mode, no branded
    // spell, starting now; `seeds` picks the seeds for the level. Invalid-
    // OperationException without a chapter or level zero.
    std::shared_ptr<Run::StartRunInfo> BuildLevelZeroRun(
        const std::function<std::vector<Run::RunSeed>(const Saga::LevelDefinition&)>& seeds) const;
};

// One second of game time after it begins: unmutes, forgets every completed
// tutorial action and plays the first tutorial level again.
class RestartState final : public GameStateBase {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<IEventManager>, std::shared_ptr<Player::ILevelResourcesProvider>,
                   std::shared_ptr<Player::IPlayerController>, std::shared_ptr<Player::IPlayerDocumentProvider>,
                   std::shared_ptr<Commons::ServerTime::IServerTime>, std::shared_ptr<Run::IRunSeedContainer>,
                   std::shared_ptr<Run::IRunConfigFromPlayerProgressFactory>, std::shared_ptr<Run::IRunEntryPoint>>;

    RestartState(std::shared_ptr<IEventManager> eventManager, std::shared_ptr<Player::ILevelResourcesProvider> levels,
                 std::shared_ptr<Player::IPlayerController> player,
                 std::shared_ptr<Player::IPlayerDocumentProvider> document,
                 std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                 std::shared_ptr<Run::IRunSeedContainer> seeds,
                 std::shared_ptr<Run::IRunConfigFromPlayerProgressFactory> runConfigFactory,
                 std::shared_ptr<Run::IRunEntryPoint> runEntryPoint);

    const char* StateTypeName() const override { return "RestartState"; }
    void Begin(const GameStateChangeEventArgs* eventArgs, GameStateKey previousStateKey) override;

private:
    Engine::Routine RestartFirstLevel();

    LevelZeroRunServices m_run;
    std::shared_ptr<Player::IPlayerDocumentProvider> m_document;
    std::shared_ptr<Run::IRunSeedContainer> m_seeds;
    std::shared_ptr<Run::IRunEntryPoint> m_runEntryPoint;
};

// The saga map: loads the "Menu" scene when it has none and lets the saga
// controller build the map once the scene root is there.
class MenuState final : public GameStateBase {
public:
    using Dependencies = std::tuple<std::shared_ptr<IEventManager>, std::shared_ptr<StartScreen::ISagaController>>;

    MenuState(std::shared_ptr<IEventManager> eventManager,
              std::shared_ptr<StartScreen::ISagaController> sagaController);

    // The request's MenuStateInfo, or the default one (no entry action).
    static std::shared_ptr<const MenuStateInfo> GetMenuStateInfo(const GameStateChangeEventArgs* eventArgs);
    const char* StateTypeName() const override { return "MenuState"; }

    void Begin(const GameStateChangeEventArgs* eventArgs, GameStateKey previousStateKey) override;
    void End(State<GameStateKey>* nextState) override;

protected:
    void OnSceneRootIsLoaded() override;

private:
    std::shared_ptr<StartScreen::ISagaController> m_sagaController;
    std::shared_ptr<const MenuStateInfo> m_menuStateInfo;
};

// Loads the "ArenaLobby" scene; takes its interaction layer off the UI
// coordinator when it ends.
class ArenaLobbyState final : public GameStateBase {
public:
    using Dependencies = std::tuple<std::shared_ptr<IEventManager>>;
    explicit ArenaLobbyState(std::shared_ptr<IEventManager> eventManager);
    const char* StateTypeName() const override { return "ArenaLobbyState"; }

    void Begin(const GameStateChangeEventArgs* eventArgs, GameStateKey previousStateKey) override;
    void End(State<GameStateKey>* nextState) override;
    const std::shared_ptr<UI::UIInteractionLayer>& Layer() const noexcept { return m_uiLayer; }

protected:
    void OnSceneRootIsLoaded() override;

private:
    std::shared_ptr<UI::UIInteractionLayer> m_uiLayer;
};

}  // namespace Brask::Tezra::GameStates

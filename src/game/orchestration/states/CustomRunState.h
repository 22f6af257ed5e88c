#pragma once
// The state that hosts a self-contained minigame living in its own scene. It
// loads the scene the request names (behind the loading screen, once the
// audio components are in place), waits for the minigame's root to store
// itself in CustomRun, and hands control to it; the minigame shows itself
// with StartCustomRun and leaves with EndCustomRun. It sends only the began
// event, keeps no scene root, and clears CustomRun when it ends. A scene
// without a minigame root returns to the previous state.
//
// Main thread only; the routines run on the shared routine runner.

#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "bootstrap/commons/system/StateInfo.h"
#include "game/orchestration/states/GameStateBase.h"

namespace Engine {
class IEnumerator;
class Routine;
}  // namespace Engine

namespace Brask::Tezra::GameStates {

class CustomRunStateInfo : public ::StateInfo {
public:
    // The engine scene to load.
    std::string Scene;
    // The custom run's key.
    std::string StateKey;
};

class ICustomRunState {
public:
    virtual ~ICustomRunState() = default;
    virtual std::shared_ptr<const CustomRunStateInfo> StateInfo() const = 0;
    virtual void StartCustomRun() = 0;
    virtual void EndCustomRun(GameStateKey state, std::shared_ptr<const ::StateInfo> stateInfo) = 0;
};

// The minigame's root component.
class ICustomRun {
public:
    virtual ~ICustomRun() = default;
    // A frame routine that sets the minigame up.
    virtual std::shared_ptr<Engine::IEnumerator> Initialize(ICustomRunState& customRunState) = 0;
};

class CustomRunState final : public State<GameStateKey>, public ICustomRunState {
public:
    using Dependencies = std::tuple<std::shared_ptr<IEventManager>>;

    explicit CustomRunState(std::shared_ptr<IEventManager> eventManager);
    const char* StateTypeName() const override { return "CustomRunState"; }

    // The minigame root of the loaded scene; it stores itself here.
    static ICustomRun* CustomRun;

    const std::string& CustomRunStateKey() const noexcept { return m_customRunStateKey; }

    void _Begin(const GameStateChangeEventArgs* eventArgs, GameStateKey previousStateKey) override;
    // ArgumentException without a CustomRunStateInfo or with an empty key.
    void Begin(const GameStateChangeEventArgs* eventArgs, GameStateKey previousStateKey) override;
    void End(State<GameStateKey>* nextState) override;

    std::shared_ptr<const CustomRunStateInfo> StateInfo() const override { return m_stateInfo; }
    void StartCustomRun() override;
    void EndCustomRun(GameStateKey state, std::shared_ptr<const ::StateInfo> stateInfo) override;

private:
    Engine::Routine Load();
    Engine::Routine ShowLoadingScreen(std::function<void()> onDone);
    Engine::Routine HideLoadingScreen();

    std::shared_ptr<IEventManager> m_eventManager;
    std::shared_ptr<const CustomRunStateInfo> m_stateInfo;
    std::string m_customRunStateKey;
    GameStateKey m_previousGameState = GameStateKey::Launch;
};

}  // namespace Brask::Tezra::GameStates

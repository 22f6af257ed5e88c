#pragma once
// The base of the game states that own a scene. Beginning a state notes a
// breadcrumb (when a breadcrumb logger is in the service locator), listens
// for scene roots, sends GameStateBeganEventArgs and runs Begin. Ending it
// notes a breadcrumb, destroys the state's scene root at once (so End never
// sees it), runs End, stops listening and sends GameStateEndedEventArgs.
// A scene root announcing itself with this state's key becomes the state's
// and OnSceneRootIsLoaded runs; one of another state is ignored.
//
// Also the event records of the state layer.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "engine/scene/Ref.h"
#include "game/orchestration/scene/SceneRoot.h"
#include "game/orchestration/states/FiniteStateMachine.h"

namespace Brask::Tezra::GameStates {

using GameStateKey = ::Code::System::GameState;

struct GameStateBeganEventArgs {
    GameStateKey GameState = GameStateKey::Launch;
};

struct BeforeAssetDownloadPromptEventArgs {};
struct AcceptAssetDownloadPromptEventArgs {};
struct RejectAssetDownloadPromptEventArgs {};

// Asks the world map to move the player marker to a level.
struct MoveToLevelRequestEventArgs {
    int32_t level = 0;
    std::function<void()> onDone;
};

// Asks the world map for another chapter; `Chapter` counts from 1.
struct ChangeChapterDebugRequestEventArgs {
    explicit ChangeChapterDebugRequestEventArgs(int32_t chapter) : Chapter(chapter) {}
    int32_t Chapter;
};

enum class SplashToWorlMapAnimationEventType : int32_t { Started = 0, Completed = 1, Skipped = 2 };

struct SplashToWorlMapAnimationEvent {
    explicit SplashToWorlMapAnimationEvent(SplashToWorlMapAnimationEventType type) : Type(type) {}
    SplashToWorlMapAnimationEventType Type;
};

class GameStateBase : public State<GameStateKey> {
public:
    GameStateBase(GameStateKey stateKey, std::shared_ptr<IEventManager> eventManager);
    ~GameStateBase() override;

    void _Begin(const GameStateChangeEventArgs* eventArgs, GameStateKey previousStateKey) final;
    void _Update(float deltaTime) final;
    void _End(State<GameStateKey>* nextState) final;

    // The scene root adopted during this visit, or null.
    SceneRoot* CurrentSceneRoot() const noexcept { return m_sceneRoot.Get(); }

protected:
    virtual void OnSceneRootIsLoaded() {}
    const std::shared_ptr<IEventManager>& Events() const noexcept { return m_eventManager; }

private:
    void OnSceneRootLoaded(const SceneRootLoadedEventArgs& eventArgs);

    std::shared_ptr<IEventManager> m_eventManager;
    Engine::Ref<SceneRoot> m_sceneRoot;
    std::optional<EventHandlerKey> m_sceneRootHandler;
};

}  // namespace Brask::Tezra::GameStates

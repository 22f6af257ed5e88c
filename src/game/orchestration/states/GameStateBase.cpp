/*
 * Wraps each visit to a scene-owning state in fixed bookkeeping, leaving Begin, End and
 * OnSceneRootIsLoaded to the derived class. The scene-root handler lives from _Begin to _End, and
 * the root it adopts is held in m_sceneRoot until _End destroys it.
 */
#include "game/orchestration/states/GameStateBase.h"

#include <utility>

#include "bootstrap/diagnostics/Breadcrumbs.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace Brask::Tezra::GameStates {

namespace {

std::shared_ptr<Frameworks::Diagnostics::Crashes::Breadcrumbs::IGameStateBreadcrumbLogger> BreadcrumbLogger() {
    return ::ServiceLocator<Frameworks::Diagnostics::Crashes::Breadcrumbs::IGameStateBreadcrumbLogger>::Service();
}

}  // namespace

GameStateBase::GameStateBase(GameStateKey stateKey, std::shared_ptr<IEventManager> eventManager)
    : State(stateKey), m_eventManager(std::move(eventManager)) {}

// Matters when the state is destroyed in mid-visit: the handler captures a raw this and must not
// outlive it.
GameStateBase::~GameStateBase() {
    if (m_sceneRootHandler) m_eventManager->RemoveHandler<SceneRootLoadedEventArgs>(*m_sceneRootHandler);
}

void GameStateBase::_Begin(const GameStateChangeEventArgs* eventArgs, GameStateKey previousStateKey) {
    if (auto logger = BreadcrumbLogger()) logger->OnGameStateBegin(ToString(StateKey()), ToString(previousStateKey));
    // Registered before the event and Begin, so a root announced during either is not missed. The
    // check keeps it to one handler.
    if (!m_sceneRootHandler) {
        m_sceneRootHandler = m_eventManager->RegisterHandler<SceneRootLoadedEventArgs>(
            [this](const SceneRootLoadedEventArgs& args) { OnSceneRootLoaded(args); });
    }
    m_eventManager->Send(GameStateBeganEventArgs{StateKey()});
    Begin(eventArgs, previousStateKey);
}

void GameStateBase::_Update(float deltaTime) { Update(deltaTime); }

void GameStateBase::_End(State<GameStateKey>* nextState) {
    if (auto logger = BreadcrumbLogger()) {
        logger->OnGameStateEnd(ToString(StateKey()), nextState != nullptr ? nextState->StateTypeName() : "");
    }
    if (SceneRoot* root = m_sceneRoot.Get()) {
        // Cleared before the destruction, so code that runs during it already gets null from
        // CurrentSceneRoot.
        m_sceneRoot = Engine::Ref<SceneRoot>();
        Engine::Object::DestroyImmediate(root->GameObject());
    }
    End(nextState);
    if (m_sceneRootHandler) {
        m_eventManager->RemoveHandler<SceneRootLoadedEventArgs>(*m_sceneRootHandler);
        m_sceneRootHandler.reset();
    }
    // Sent last, when the root is gone and the handler removed.
    m_eventManager->Send(GameStateEndedEventArgs{StateKey()});
}

void GameStateBase::OnSceneRootLoaded(const SceneRootLoadedEventArgs& eventArgs) {
    if (eventArgs.SceneRoot == nullptr || eventArgs.SceneRoot->GameState() != StateKey()) return;
    // Stored before the hook runs, so OnSceneRootIsLoaded can use CurrentSceneRoot.
    m_sceneRoot = Engine::Ref<SceneRoot>(eventArgs.SceneRoot);
    OnSceneRootIsLoaded();
}

}  // namespace Brask::Tezra::GameStates

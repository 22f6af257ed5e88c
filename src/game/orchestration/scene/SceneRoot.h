#pragma once
// The top component of every game state's scene: it tells the game states
// that its scene is there (the state whose key equals GameState() adopts it).
// While the device preference "ZIV_LEVEL1_START" is 0 it also arms the
// first-level hint: on the start of the run of "Level001" a pointer shows how
// to use the slingshot, and one second of game time after the slingshot
// first activates the hint closes and 1 is stored. Handlers stay registered
// until the component is destroyed.
//
// Main thread only.

#include <memory>
#include <string>

#include "bootstrap/commons/system/GameState.h"
#include "engine/scene/Behaviour.h"

namespace Brask::Tezra::StartScreen {
class GUITutorialScreen;
}
namespace Brask::Tezra::Run {
struct RunStartedEventArgs;
struct ActivateSlingshotEventArgs;
}  // namespace Brask::Tezra::Run

namespace Brask::Tezra::GameStates {

class IEventManager;

class SceneRoot final : public Engine::Behaviour {
public:
    static constexpr const char* kHintShownKey = "ZIV_LEVEL1_START";

    SceneRoot();

    ::Code::System::GameState GameState() const noexcept { return m_gameState; }
    // Set by the scene before the component wakes.
    void SetGameState(::Code::System::GameState gameState) noexcept { m_gameState = gameState; }

    // Stores 1 and closes the hint through its close button.
    void CloseGUITutorialScreen();

protected:
    void Awake() override;
    void OnDestroy() override;

public:
    // Bus handlers.
    void OnRunStarted(const Run::RunStartedEventArgs& eventArgs);
    void OnActivateSlingshot(const Run::ActivateSlingshotEventArgs& eventArgs);

private:
    void ShowHint();
    void StopListeningToRunStarts();
    void StopListeningToSlingshot();

    ::Code::System::GameState m_gameState = ::Code::System::GameState::Launch;
    std::shared_ptr<StartScreen::GUITutorialScreen> m_guiTutorialScreen;
    std::shared_ptr<IEventManager> m_eventManager;
    bool m_listensToRunStarts = false;
    bool m_listensToSlingshot = false;
};

// Sent by a scene root when it is created.
struct SceneRootLoadedEventArgs {
    GameStates::SceneRoot* SceneRoot = nullptr;
};

// A popup the player cannot get past without a connection was shown.
struct UnrecoverableOfflinePopupShown {
    std::string Reason;
    std::string Details;
};

}  // namespace Brask::Tezra::GameStates

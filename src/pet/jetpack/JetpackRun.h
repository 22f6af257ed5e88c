#pragma once
// One jetpack run: its state of play, the course's scroll, the generator that lays the course out
// and the input. Each frame it scrolls the course by the state (flying speeds up along the
// acceleration curve; after a crash or an end it coasts at 10 units a second), then updates the
// input, theme, level items, bird and camera in that order. It decides nothing about when a run
// starts or ends: the controller, HUDs and end screens call its operations and listen to
// GameStateChanged and PausedChanged (raised only on change).
//
// Pausing goes through the time manager with a request of its own, held while the run is paused
// or slowing down; ending, aborting or destroying the run gives the request back, so a run that
// is left never leaves the game paused.
//
// Main thread only; the routines run on the run's object and stop with it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/routines/Coroutine.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "pet/jetpack/JetpackRunConfiguration.h"
#include "pet/jetpack/JetpackRunContract.h"
#include "pet/jetpack/JetpackRunInput.h"
#include "pet/jetpack/JetpackRunPlayerState.h"
#include "runtime/Event.h"

namespace Brask::Tezra::Pet::Jetpack {

class IJetpackRunPlayer;
class JetpackRunCamera;
class JetpackRunLauncher;
class JetpackRunLevelGenerator;
class JetpackRunLevelItem;
class JetpackRunLevelItemDespawner;
class JetpackRunLevelItemSpawner;
class JetpackRunPlayer;
class JetpackRunTheme;
struct PickupData;

// The run's hold on the engine's time scale: a time-manager request at the pause state, given back
// when it ends or is destroyed.
// False when the run scene was opened on its own, without the application's screens.
bool JetpackRunApplicationPresent();

class JetpackRunTimeScaleHold {
public:
    JetpackRunTimeScaleHold() = default;
    JetpackRunTimeScaleHold(const JetpackRunTimeScaleHold&) = delete;
    JetpackRunTimeScaleHold& operator=(const JetpackRunTimeScaleHold&) = delete;
    ~JetpackRunTimeScaleHold() { Release(); }

    // Requests (again) the given scale; a request at the state in force replaces its scale.
    void Hold(float timeScale);
    void Release();
    bool Held() const noexcept { return m_held; }

private:
    bool m_held = false;
};

class JetpackRun final : public Engine::Behaviour, public IJetpackRun {
public:
    static constexpr const char* OBSTACLE_LAYER_NAME = "CustomRunObstacle";
    static constexpr const char* PLAYER_LAYER_NAME = "CustomRunPlayer";
    static constexpr float PLAYER_SPAWN_X = -80.0f;
    static constexpr float PLAYER_SPAWN_Y = 0.0f;
    static constexpr float PLAYER_SPAWN_Z = 290.0f;
    static constexpr float COAST_SPEED = 10.0f;
    static constexpr float COAST_ACCELERATION = 50.0f;
    static constexpr float STANDALONE_RELEASE_DELAY = 4.0f;

    JetpackRun();
    ~JetpackRun() override;

    // Throws Runtime::ArgumentNullException naming the first missing argument ("runConfiguration",
    // "playerConfiguration", "playerState"); the returned routine sets the run up and starts the
    // first attempt. A theme that cannot be found fails the routine with InvalidOperationException.
    Engine::Routine Initialize(std::shared_ptr<const JetpackRunConfiguration> runConfiguration,
                               std::shared_ptr<const JetpackRunPlayerConfiguration> playerConfiguration,
                               std::shared_ptr<JetpackRunPlayerState> playerState);

    // Each starts its routine on the run's object.
    void RestartRun();
    void ReleaseSlingshot();
    void RespawnPlayer(int32_t offset);
    void ClearObstaclePath(float distanceInFrontOfPlayer, float duration);
    void ReleaseRespawnedPlayer(float immortalityDuration);

    Engine::Routine RestartRunSequence();
    Engine::Routine ReleaseSlingshotSequence();
    Engine::Routine RespawnPlayerSequence(int32_t offset);
    Engine::Routine ClearObstaclePathSequence(float distanceInFrontOfPlayer, float duration);
    Engine::Routine ReleaseRespawnedPlayerSequence(float immortalityDuration);

    void PauseRun();
    void UnpauseRun();
    // A duration of 0 or less acts at once and calls onDone (which may be empty) in the same call.
    Engine::Routine PauseRunSequence(float slowdownDuration, std::function<void()> onDone);
    Engine::Routine UnpauseRunSequence(float speedupDuration, std::function<void()> onDone);

    void EndRun();
    void AbortRun();

    // playerYPos is not read: the bird goes to the path centre.
    void SetRunDistance(float runDistance, std::optional<int32_t> playerYPos = std::nullopt);
    void ResetPlayer(std::optional<int32_t> playerYPos = std::nullopt);
    float GetPathCenterPosition() const;

    IJetpackRunPlayer* Player() const;
    const std::shared_ptr<const JetpackRunConfiguration>& RunConfiguration() const { return m_runConfiguration; }
    // The main camera's visible rectangle; empty without a camera.
    Engine::Rect ViewRect() const;
    const std::vector<JetpackRunLevelItem*>& ActiveLevelItems() const { return m_activeLevelItems; }
    JetpackRunLauncher* Launcher() const;

    JetpackRunGameState GameState() const override { return m_gameState; }
    const Jetpack::RunState& RunState() const override { return m_runState; }
    JetpackRunPlayerState& PlayerState() const override { return *m_playerState; }
    bool IsPaused() const override { return m_isPaused; }
    JetpackRunInput& Input() const override { return *m_input; }
    Runtime::EventSource<JetpackRunGameState>& GameStateChanged() override { return m_gameStateChanged; }
    Runtime::EventSource<bool>& PausedChanged() { return m_pausedChanged; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_camera", s.m_camera);
        v("m_player", s.m_player);
        v("m_levelItemSpawner", s.m_levelItemSpawner);
        v("m_levelItemDespawner", s.m_levelItemDespawner);
    }

    Engine::Ref<JetpackRunCamera> m_camera;
    Engine::Ref<JetpackRunPlayer> m_player;
    Engine::Ref<JetpackRunLevelItemSpawner> m_levelItemSpawner;
    Engine::Ref<JetpackRunLevelItemDespawner> m_levelItemDespawner;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Routine InitializeSequence();
    void SetGameState(JetpackRunGameState state);
    void SetPaused(bool paused);
    void UpdateRunState();
    void UpdateLevel();
    void OnCollision(Engine::Vector2 impactPosition);
    void OnPickupConsumed(const PickupData& pickup);
    void StopRelease();
    float SpawnerX() const;

    std::shared_ptr<const JetpackRunConfiguration> m_runConfiguration;
    std::shared_ptr<const JetpackRunPlayerConfiguration> m_playerConfiguration;
    std::shared_ptr<JetpackRunPlayerState> m_playerState;
    JetpackRunGameState m_gameState = JetpackRunGameState::Initialize;
    bool m_isPaused = false;
    Jetpack::RunState m_runState;
    std::unique_ptr<JetpackRunInput> m_input = std::make_unique<JetpackRunInput>();
    Engine::Ref<JetpackRunTheme> m_theme;
    std::unique_ptr<JetpackRunLevelGenerator> m_levelGenerator;
    Engine::Ref<JetpackRunLauncher> m_launcher;
    Engine::Coroutine m_releaseRoutine;
    std::vector<JetpackRunLevelItem*> m_activeLevelItems;
    JetpackRunTimeScaleHold m_timeScale;
    Runtime::Event<JetpackRunGameState> m_gameStateChanged;
    Runtime::Event<bool> m_pausedChanged;
    std::vector<Runtime::Connection> m_subscriptions;
};

}  // namespace Brask::Tezra::Pet::Jetpack

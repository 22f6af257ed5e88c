/*
 * Runs a jetpack course from setup to teardown as a state machine: Aim, Release and Run, then Dead
 * and Respawn back to Run, with End and Abort as ways out. Initialize has to have run first, since
 * Update does nothing without a level generator. Each frame Update advances m_runState according
 * to the state and then hands it to the theme, the level items and the generator, so all of them
 * work from the same distance. Coroutines carry the changes that take time, and each checks the
 * state before it acts. Pausing is kept apart from these states and works through the time scale.
 */
#include "pet/jetpack/JetpackRun.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/content/Templates.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "game/objects/ports/BusSubscriptions.h"
#include "game/objects/time/TimeManager.h"
#include "game/orchestration/states/StateScreens.h"
#include "pet/jetpack/JetpackRunAudio.h"
#include "pet/jetpack/JetpackRunCamera.h"
#include "pet/jetpack/JetpackRunEffects.h"
#include "pet/jetpack/JetpackRunLauncher.h"
#include "pet/jetpack/JetpackRunLevelGenerator.h"
#include "pet/jetpack/JetpackRunLevelItemSpawner.h"
#include "pet/jetpack/JetpackRunObstacles.h"
#include "pet/jetpack/JetpackRunPlayer.h"
#include "pet/jetpack/JetpackRunTheme.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Pet::Jetpack {

namespace {

constexpr const char* kBambooStretchSound = "CustomRun/JetPackRun/BambooStretch";

}  // namespace

// The run scene opened on its own has none of the application's screens around it.
bool JetpackRunApplicationPresent() { return GameStates::IStateScreens::Screens() != nullptr; }

// May be called again each frame with a new scale; a single Release ends the hold however many
// calls came before.
void JetpackRunTimeScaleHold::Hold(float timeScale) {
    Game::TimeManager::RequestActivateTimeScaleChange(timeScale, Game::TimeScaleState::Paused);
    m_held = true;
}

// Does nothing when nothing is held, so ending, aborting and destroying a run can call it without
// knowing whether the run was paused.
void JetpackRunTimeScaleHold::Release() {
    if (!m_held) return;
    m_held = false;
    Game::TimeManager::RequestDeactivateTimeScaleChange(Game::TimeScaleState::Paused);
}

JetpackRun::JetpackRun() = default;

// Defined here because deleting what the unique_ptr members own needs the complete types.
JetpackRun::~JetpackRun() = default;

// An ordinary function, not a coroutine: a null argument throws at the call and not when the
// routine is first stepped. The caller must run the returned routine, which does the actual setup.
Engine::Routine JetpackRun::Initialize(std::shared_ptr<const JetpackRunConfiguration> runConfiguration,
                                       std::shared_ptr<const JetpackRunPlayerConfiguration> playerConfiguration,
                                       std::shared_ptr<JetpackRunPlayerState> playerState) {
    if (!runConfiguration) throw Runtime::ArgumentNullException("runConfiguration");
    if (!playerConfiguration) throw Runtime::ArgumentNullException("playerConfiguration");
    if (!playerState) throw Runtime::ArgumentNullException("playerState");
    m_runConfiguration = std::move(runConfiguration);
    m_playerConfiguration = std::move(playerConfiguration);
    m_playerState = std::move(playerState);
    return InitializeSequence();
}

Engine::Routine JetpackRun::InitializeSequence() {
    // Waits for the unloading before the theme is loaded, so unused assets and the new theme need
    // not share memory.
    co_yield Engine::Resources::UnloadUnusedAssets();
    m_input = std::make_unique<JetpackRunInput>();

    const std::string themePath = m_runConfiguration->ThemeAssetPath();
    auto assets = ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::Service();
    auto themeText = assets ? assets->Load<::Brask::Frameworks::Assets::TextAsset>(themePath) : nullptr;
    if (!themeText)
        throw Runtime::InvalidOperationException("The jetpack run theme \"" + themePath + "\" was not found.");
    Engine::GameObject* themeObject = Engine::Templates::InstantiateText(themeText->Text(), themePath);
    JetpackRunTheme* theme = themeObject != nullptr ? themeObject->GetComponent<JetpackRunTheme>() : nullptr;
    if (theme == nullptr)
        throw Runtime::InvalidOperationException("The jetpack run theme \"" + themePath +
                                                 "\" has no JetpackRunTheme component.");
    theme->Transform()->SetParent(Transform(), true);
    m_theme = theme;
    theme->Initialize(*this);

    // Obstacle behaviours have no stored form yet: a course that names one keeps its obstacles still.
    if (!m_runConfiguration->ObstacleBehaviourAssetPath().empty())
        Engine::Debug::LogWarning("The jetpack run obstacle behaviour \"" + m_runConfiguration->ObstacleBehaviour +
                                  "\" cannot be loaded; obstacles stay still.");

    // Checked before anything is subscribed, because the code below uses the spawner, despawner
    // and player without further tests. The camera is optional.
    JetpackRunLevelItemSpawner* spawner = m_levelItemSpawner.Get();
    if (spawner == nullptr || m_levelItemDespawner.Get() == nullptr || m_player.Get() == nullptr)
        throw Runtime::InvalidOperationException("The jetpack run scene lacks its spawner, despawner or player.");
    spawner->Initialize(*this, *theme, nullptr);
    // Drops the handlers of an earlier setup; otherwise a spawned item would enter the list twice.
    m_subscriptions.clear();
    // m_activeLevelItems is kept up to date by these two events alone during play. It holds plain
    // pointers, so a despawned item has to leave it at once.
    m_subscriptions.push_back(spawner->LevelItemSpawned().Subscribe(
        [this](JetpackRunLevelItem* item) { m_activeLevelItems.push_back(item); }));
    m_subscriptions.push_back(m_levelItemDespawner->LevelItemDespawned().Subscribe([this](JetpackRunLevelItem* item) {
        m_activeLevelItems.erase(std::remove(m_activeLevelItems.begin(), m_activeLevelItems.end(), item),
                                 m_activeLevelItems.end());
    }));

    // The generator needs the distance between the player's start and the spawner, which is
    // negative when the spawner stands to the right of the player.
    m_levelGenerator =
        std::make_unique<JetpackRunLevelGenerator>(m_runConfiguration, m_playerState, PLAYER_SPAWN_X - SpawnerX(),
                                                   static_cast<int32_t>(theme->ObstaclePrefabs().size()));
    m_runState = Jetpack::RunState::Reset(m_runConfiguration->StartOffset);

    if (JetpackRunCamera* camera = m_camera.Get()) camera->Initialize(*this, *m_playerConfiguration);
    JetpackRunPlayer* player = m_player.Get();
    player->GameObject()->SetActive(true);
    player->Initialize(*this, *m_playerConfiguration);
    // Held in the same list as the level subscriptions, so OnDestroy drops them all in one go.
    m_subscriptions.push_back(player->Collision().Subscribe([this](Engine::Vector2 at) { OnCollision(at); }));
    m_subscriptions.push_back(player->PickupConsumed().Subscribe(
        [this](const PickupData& pickup, Engine::Vector2) { OnPickupConsumed(pickup); }));

    // Comes last, because the restart sequence returns at once when there is no generator.
    RestartRun();
}

void JetpackRun::RestartRun() { StartCoroutine(RestartRunSequence()); }

// The handle is kept so that a restart can stop a release that is still under way.
void JetpackRun::ReleaseSlingshot() { m_releaseRoutine = StartCoroutine(ReleaseSlingshotSequence()); }

void JetpackRun::RespawnPlayer(int32_t offset) { StartCoroutine(RespawnPlayerSequence(offset)); }

void JetpackRun::ClearObstaclePath(float distanceInFrontOfPlayer, float duration) {
    PostJetpackSound(kBambooStretchSound, GameObject());
    StartCoroutine(ClearObstaclePathSequence(distanceInFrontOfPlayer, duration));
}

void JetpackRun::ReleaseRespawnedPlayer(float immortalityDuration) {
    StartCoroutine(ReleaseRespawnedPlayerSequence(immortalityDuration));
}

void JetpackRun::StopRelease() {
    // The release steps the launcher it started with; a restart removes that launcher.
    if (m_releaseRoutine) StopCoroutine(m_releaseRoutine);
    // An empty handle makes a second stop do nothing.
    m_releaseRoutine = Engine::Coroutine();
}

// Restarting while already aiming is ignored, so repeated requests do not spawn a second launcher.
Engine::Routine JetpackRun::RestartRunSequence() {
    if (m_gameState == JetpackRunGameState::Aim || !m_playerState || !m_levelGenerator) co_return;
    // Must come before m_launcher is replaced, as a running release would go on stepping the old
    // one.
    StopRelease();
    m_playerState->Restart();
    SetGameState(JetpackRunGameState::Aim);
    // Empties the course and puts the player back before a launcher is spawned and given the
    // player to aim.
    SetRunDistance(m_runConfiguration->StartOffset);
    m_launcher = m_levelItemSpawner.Get() != nullptr ? m_levelItemSpawner->SpawnLauncher() : nullptr;
    if (JetpackRunLauncher* launcher = m_launcher.Get()) co_yield launcher->AimSlingshot(m_player.Get());
    // Inside the application the release is left to a separate call. A scene opened on its own has
    // no screen to make it, so it launches itself after a delay.
    if (JetpackRunApplicationPresent()) co_return;
    co_yield Engine::WaitForSeconds(STANDALONE_RELEASE_DELAY);
    ReleaseSlingshot();
}

Engine::Routine JetpackRun::ReleaseSlingshotSequence() {
    JetpackRunLauncher* launcher = m_launcher.Get();
    if (m_gameState != JetpackRunGameState::Aim || launcher == nullptr) co_return;
    SetGameState(JetpackRunGameState::Release);
    // Waits until the launch is over. It uses EasyScrollSpeed, the speed a run has while its
    // acceleration curve still reads 0.
    co_yield launcher->ReleaseSlingshot(m_runConfiguration->EasyScrollSpeed);
    m_launcher = nullptr;
    // Cleared before the state change: a listener that restarts the run from that event would
    // otherwise make StopRelease stop the very routine that is executing.
    m_releaseRoutine = Engine::Coroutine();
    SetGameState(JetpackRunGameState::Run);
}

// Works only from Dead and has no waits, so everything here happens in one step.
Engine::Routine JetpackRun::RespawnPlayerSequence(int32_t offset) {
    if (m_gameState != JetpackRunGameState::Dead) co_return;
    SetGameState(JetpackRunGameState::Respawn);
    // ReleaseRespawnedPlayer calls this again with the duration it was given.
    if (JetpackRunPlayer* player = m_player.Get()) player->TriggerPlayerImmortality(-1.0f);
    // Added in 64 bits, so a large offset cannot overflow, then held in the int32_t range from 0
    // up. With 120 flown and an offset of -200 the sum is -80 and the player respawns at 0.
    const int64_t flown = int64_t{m_playerState->CurrentDistance()} + offset;
    const auto distance = static_cast<int32_t>(std::clamp<int64_t>(flown, 0, INT32_MAX));
    m_playerState->Respawn(distance);
    // The player state counts from the start of the flight, the run distance includes the start
    // offset, so it is added here.
    SetRunDistance(m_runConfiguration->StartOffset + static_cast<float>(distance));
    if (JetpackRunLevelItemSpawner* spawner = m_levelItemSpawner.Get())
        spawner->SpawnTeleportEffect({PLAYER_SPAWN_X, GetPathCenterPosition()});
}

// Pushes the obstacles ahead of a respawned player towards the top or bottom over `duration`, the
// nearer ones further, so that a way opens up.
Engine::Routine JetpackRun::ClearObstaclePathSequence(float distanceInFrontOfPlayer, float duration) {
    if (m_gameState != JetpackRunGameState::Respawn) co_return;
    // The respawn has emptied the item list. Waiting a frame gives Update the chance to fill the
    // course again before the obstacles are collected.
    co_yield nullptr;
    duration = std::max(0.0f, duration);
    const JetpackRunConfiguration& configuration = *m_runConfiguration;
    // Half of the largest opening the easy course asks for. With 40, 10 and 30 it is 40, so bottom
    // obstacles head for -40 and top ones for 40.
    const float h = (configuration.EasyPathFluctuationDistance + configuration.EasyPositiveGapSizeVariance +
                     configuration.EasyGapSize) /
                    2.0f;
    const float p = static_cast<float>(m_playerState->CurrentDistance());

    struct Pushed {
        // The obstacle can be gone, or carry other data, by a later frame. Keeping both the
        // reference and the data lets the loop notice either.
        Engine::Ref<JetpackRunObstacle> obstacle;
        std::shared_ptr<ObstacleData> data;
        float startY;
        float push;
    };
    std::vector<Pushed> pushed;
    for (JetpackRunLevelItem* item : m_activeLevelItems) {
        auto* obstacle = dynamic_cast<JetpackRunObstacle*>(item);
        auto data = obstacle != nullptr ? std::dynamic_pointer_cast<ObstacleData>(obstacle->ItemData) : nullptr;
        if (!data) continue;
        // The offset is part of where the obstacle stands now, so it belongs to the starting
        // height.
        const float startY = data->SpawnPosition.y + data->SpawnPositionYOffset;
        const float itemDistance = obstacle->Transform()->Position().x + p + 80.0f;
        // p is on both sides and cancels out, so the test is x + 80 < distanceInFrontOfPlayer. The
        // negated form also skips a NaN.
        if (!(itemDistance < distanceInFrontOfPlayer + p)) continue;
        const float target = data->Orientation == ObstacleOrientation::Bottom ? -h : h;
        // The push fades with distance: full at x + 80 = 0, nothing at the far end. With a reach
        // of 100, an obstacle at x = -30 gives 50 and moves half of the way to its target.
        const float push = (target - startY) * (1.0f - (itemDistance - p) / distanceInFrontOfPlayer);
        pushed.push_back(Pushed{obstacle, data, startY, push});
    }

    // Scaled time, so the movement stands still while the run is paused.
    const float start = Engine::Time::ScaledTime();
    const Engine::AnimationCurve easing = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // With `<=`, a duration of 0 still gets one pass.
    while (Engine::Time::ScaledTime() <= start + duration) {
        // That single pass goes straight to the end position and avoids dividing 0 by 0.
        const float t = duration == 0.0f ? 1.0f : easing.Evaluate((Engine::Time::ScaledTime() - start) / duration);
        for (Pushed& entry : pushed) {
            JetpackRunObstacle* obstacle = entry.obstacle.Get();
            // Skips an obstacle that was destroyed or given new data since the start; moving it
            // would shift the wrong item.
            if (obstacle == nullptr || obstacle->ItemData != entry.data) continue;
            entry.data->SpawnPosition.y = entry.startY + t * entry.push;
            // startY already contains the offset, which would otherwise count twice.
            entry.data->SpawnPositionYOffset = 0.0f;
            obstacle->UpdateItem(m_runState);
        }
        co_yield nullptr;
    }
}

Engine::Routine JetpackRun::ReleaseRespawnedPlayerSequence(float immortalityDuration) {
    if (m_gameState != JetpackRunGameState::Respawn) co_return;
    JetpackRunPlayer* player = m_player.Get();
    if (player != nullptr) {
        player->TriggerPlayerImmortality(immortalityDuration);
        // Starts the player weightless and lets gravity come back bit by bit, so a respawn does
        // not begin with a drop.
        player->SetGravityScale(0.0f);
    }
    // From here on the course scrolls again, while gravity is still growing.
    SetGameState(JetpackRunGameState::Run);
    const float gravity = m_playerConfiguration->GravityScale;
    float g = 0.0f;
    while (g < gravity) {
        // Grows by twice the full gravity per second, so it is back after half a second of scaled
        // time.
        g = Engine::Mathf::MoveTowards(g, gravity, Engine::Time::DeltaTime() * gravity * 2.0f);
        // Looked up again at each step, because the player may be destroyed between frames.
        if (JetpackRunPlayer* held = m_player.Get()) held->SetGravityScale(g);
        co_yield nullptr;
    }
}

void JetpackRun::PauseRun() {
    m_timeScale.Hold(0.0f);
    SetPaused(true);
    Run::BusSubscriptions::Send(JetPackPostAudioEventArgs{"Pause", GameObject()});
}

void JetpackRun::UnpauseRun() {
    m_timeScale.Release();
    SetPaused(false);
    Run::BusSubscriptions::Send(JetPackPostAudioEventArgs{"Unpause", GameObject()});
}

// Slows the game to a stop over `slowdownDuration`. A duration of 0 or less pauses at once, and
// onDone then runs in the same step.
Engine::Routine JetpackRun::PauseRunSequence(float slowdownDuration, std::function<void()> onDone) {
    if (slowdownDuration <= 0.0f) {
        PauseRun();
        if (onDone) onDone();
        co_return;
    }
    Run::BusSubscriptions::Send(JetPackPostAudioEventArgs{"Pause", GameObject()});
    // Listeners learn of the pause when the slowdown begins, not when time stands still.
    SetPaused(true);
    while (true) {
        // Reads the scale actually in force instead of counting by itself, so it starts from
        // wherever an unfinished speed-up left it.
        const float scale = Engine::Time::TimeScale();
        if (!(scale > 0.0f)) {
            if (onDone) onDone();
            co_return;
        }
        // Uses unscaled time, since scaled time shrinks along with the scale and the stop would
        // never be reached. With a duration of 0.5 and frames of 0.1 the scale drops by 0.2 a
        // frame, so about five frames lead from 1 to 0.
        m_timeScale.Hold(std::max(0.0f, scale - Engine::Time::UnscaledDeltaTime() / slowdownDuration));
        co_yield nullptr;
    }
}

// The counterpart of PauseRunSequence: the paused flag falls first, then the scale climbs back to
// 1.
Engine::Routine JetpackRun::UnpauseRunSequence(float speedupDuration, std::function<void()> onDone) {
    if (speedupDuration <= 0.0f) {
        UnpauseRun();
        if (onDone) onDone();
        co_return;
    }
    Run::BusSubscriptions::Send(JetPackPostAudioEventArgs{"Unpause", GameObject()});
    SetPaused(false);
    while (true) {
        const float scale = Engine::Time::TimeScale();
        if (scale >= 1.0f) {
            m_timeScale.Release();
            if (onDone) onDone();
            co_return;
        }
        const float next = std::min(1.0f, scale + Engine::Time::UnscaledDeltaTime() / speedupDuration);
        // Full speed is reached by letting go, not by holding 1, so no request of this run stays
        // behind. The next step finds the scale at 1, where a second Release does nothing, and
        // calls onDone.
        if (next >= 1.0f) m_timeScale.Release();
        else m_timeScale.Hold(next);
        co_yield nullptr;
    }
}

// Scrolling coasts on after the end, but the player's physics stop. The time scale is released in
// case the run ends while paused.
void JetpackRun::EndRun() {
    SetGameState(JetpackRunGameState::End);
    if (JetpackRunPlayer* player = m_player.Get()) player->SetPhysicsSimulationEnabled(false);
    m_timeScale.Release();
}

// Unlike End, the Abort state brings scrolling to an immediate halt in UpdateRunState.
void JetpackRun::AbortRun() {
    SetGameState(JetpackRunGameState::Abort);
    if (JetpackRunPlayer* player = m_player.Get()) player->SetPhysicsSimulationEnabled(false);
    m_timeScale.Release();
}

float JetpackRun::SpawnerX() const {
    JetpackRunLevelItemSpawner* spawner = m_levelItemSpawner.Get();
    return spawner != nullptr ? spawner->Transform()->Position().x : 0.0f;
}

// Rebuilds the course as if the run had just arrived at `runDistance`; used for restarts and
// respawns alike.
void JetpackRun::SetRunDistance(float runDistance, std::optional<int32_t>) {
    if (!m_levelGenerator) return;
    const float startOffset = m_runConfiguration->StartOffset;
    // A run can never stand before its start offset.
    const float d = std::max(runDistance, startOffset);
    if (JetpackRunLevelItemDespawner* despawner = m_levelItemDespawner.Get()) {
        // A copy, because each despawn event erases from m_activeLevelItems while the despawner is
        // still walking the list.
        const std::vector<JetpackRunLevelItem*> items = m_activeLevelItems;
        despawner->DespawnLevelItems(items);
    }
    // Also empties the list when there is no despawner to do it.
    m_activeLevelItems.clear();
    m_runState = Jetpack::RunState::Reset(startOffset);
    m_levelGenerator->Reset();
    // The run distance at which an item now at the left edge of the view left the spawner. With
    // the spawner at 100, the view starting at -100 and d = 1000, this is 800.
    const float left = d - (SpawnerX() - ViewRect().x);
    if (left > m_levelGenerator->NextSlotDistance()) {
        // Makes the generator pass over everything up to that point and drops the result, since it
        // would lie left of the view. The next Update then gets only what belongs between there
        // and d.
        m_runState = m_runState.SetDistance(left);
        (void)m_levelGenerator->GetLevelItems(m_runState);
    }
    // Only now to the full distance; doing it earlier would drop the items that should be in view.
    if (d > m_levelGenerator->NextSlotDistance()) m_runState = m_runState.SetDistance(d);
    ResetPlayer();
}

void JetpackRun::ResetPlayer(std::optional<int32_t> playerYPos) {
    JetpackRunPlayer* player = m_player.Get();
    if (player == nullptr) return;
    player->ResetPlayer(playerYPos ? static_cast<float>(*playerYPos) : GetPathCenterPosition());
}

// The middle of the gap at the player's place in the course, or 0 while the course has not come
// that far. With the spawner at 100 the reach is 180: a distance of 1000 asks for the gap at 820,
// and one up to 180 gives 0.
float JetpackRun::GetPathCenterPosition() const {
    const float reach = SpawnerX() + 80.0f;
    if (!m_levelGenerator || !(m_runState.Distance > reach)) return 0.0f;
    return m_levelGenerator->GetObstacleGap(m_runState.Distance - reach).Center;
}

IJetpackRunPlayer* JetpackRun::Player() const { return m_player.Get(); }

JetpackRunLauncher* JetpackRun::Launcher() const { return m_launcher.Get(); }

// The orthographic size is half the height of the view. Size 100 and aspect 1.5 at the origin give
// a rectangle from (-150, -100) that is 300 wide and 200 high. Without a main camera it is empty.
Engine::Rect JetpackRun::ViewRect() const {
    Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) return Engine::Rect();
    const float s = camera->OrthographicSize();
    const float a = camera->Aspect();
    const Engine::Vector3 at = camera->Transform()->Position();
    return Engine::Rect(at.x - s * a, at.y - s, 2.0f * s * a, 2.0f * s);
}

// The field is set before the event, so listeners that ask for the state get the new one, and a
// repeated state raises nothing.
void JetpackRun::SetGameState(JetpackRunGameState state) {
    if (m_gameState == state) return;
    m_gameState = state;
    m_gameStateChanged.Raise(state);
}

// Same rule as for the state: pausing twice tells listeners once.
void JetpackRun::SetPaused(bool paused) {
    if (m_isPaused == paused) return;
    m_isPaused = paused;
    m_pausedChanged.Raise(paused);
}

void JetpackRun::UpdateRunState() {
    const float dt = Engine::Time::DeltaTime();
    const JetpackRunConfiguration& configuration = *m_runConfiguration;
    switch (m_gameState) {
        case JetpackRunGameState::Run: {
            // A ramp-up distance of 0 reads as a course at full difficulty.
            const float t = configuration.DifficulityRampUpDistance > 0.0f
                                ? m_runState.Distance / configuration.DifficulityRampUpDistance
                                : 1.0f;
            // Held to 0..1, so a curve that overshoots cannot push the speed outside the easy and
            // difficult values. With speeds of 100 and 200, c = 0.25 gives 125.
            const float c = std::clamp(configuration.AccelerationCurve.Evaluate(t), 0.0f, 1.0f);
            m_runState.Speed = configuration.EasyScrollSpeed +
                               c * (configuration.DifficultScrollSpeed - configuration.EasyScrollSpeed);
            m_runState.DeltaDistance = dt * m_runState.Speed;
            m_runState.Distance += m_runState.DeltaDistance;
            break;
        }
        // After a crash or the end the course does not stop dead but eases towards COAST_SPEED.
        case JetpackRunGameState::Dead:
        case JetpackRunGameState::End:
            m_runState.Speed = Engine::Mathf::MoveTowards(m_runState.Speed, COAST_SPEED, COAST_ACCELERATION * dt);
            m_runState.DeltaDistance = dt * m_runState.Speed;
            m_runState.Distance += m_runState.DeltaDistance;
            break;
        // In all other states the course stands still and the distance keeps its value.
        default:
            m_runState.Speed = 0.0f;
            m_runState.DeltaDistance = 0.0f;
            break;
    }
}

// Removes what has gone past, moves the rest, and spawns last, so new items are placed with the
// current run state and not moved a second time in the same frame.
void JetpackRun::UpdateLevel() {
    if (JetpackRunLevelItemDespawner* despawner = m_levelItemDespawner.Get()) {
        // Collected first and despawned afterwards, since despawning erases from the list being
        // read.
        std::vector<JetpackRunLevelItem*> past;
        for (JetpackRunLevelItem* item : m_activeLevelItems)
            if (despawner->ShouldDespawnLevelItem(*item)) past.push_back(item);
        if (!past.empty()) despawner->DespawnLevelItems(past);
    }
    // A copy again, because an item's update may lead to a spawn or despawn that changes the list.
    const std::vector<JetpackRunLevelItem*> items = m_activeLevelItems;
    for (JetpackRunLevelItem* item : items) item->UpdateItem(m_runState);
    if (auto spawned = m_levelGenerator->GetLevelItems(m_runState)) {
        if (JetpackRunLevelItemSpawner* spawner = m_levelItemSpawner.Get())
            spawner->SpawnLevelItems(*spawned, m_runState);
    }
}

// The order matters: the run state advances first and everything after it reads the result; the
// camera comes last, once the player has moved.
void JetpackRun::Update() {
    if (m_gameState == JetpackRunGameState::Initialize || !m_levelGenerator) return;
    UpdateRunState();
    switch (m_gameState) {
        case JetpackRunGameState::Aim:
        case JetpackRunGameState::Release:
        case JetpackRunGameState::Respawn:
        case JetpackRunGameState::Run:
        case JetpackRunGameState::EditorPause: {
            // Halves go to the even neighbour.
            const double flown = std::nearbyint(static_cast<double>(m_runState.Distance) -
                                                static_cast<double>(m_runConfiguration->StartOffset));
            // Clamped while still a double, because converting a value outside the int32_t range
            // is undefined.
            m_playerState->SetCurrentDistance(
                static_cast<int32_t>(std::clamp(flown, double{INT32_MIN}, double{INT32_MAX})));
            break;
        }
        // Dead and End still coast, but that stretch is not credited: the player keeps the
        // distance from the moment of the crash or the end.
        default:
            break;
    }
    JetpackRunPlayer* player = m_player.Get();
    if (player != nullptr) m_input->Update(*this, *player->Transform());
    if (JetpackRunTheme* theme = m_theme.Get()) {
        const Engine::Vector3 cameraPosition = m_camera.Get() != nullptr ? m_camera->Position() : Engine::Vector3();
        theme->UpdateTheme(m_runState, cameraPosition);
    }
    UpdateLevel();
    if (player != nullptr) {
        // Puts the player back at height 0 each frame, so it hangs there until it is released.
        if (m_gameState == JetpackRunGameState::Respawn) ResetPlayer(0);
        player->UpdatePlayer({});
    }
    if (JetpackRunCamera* camera = m_camera.Get()) camera->UpdateCamera();
}

// Only a running game can be lost, so a hit after the end or an abort leaves the state alone. The
// impact effect is shown in any case.
void JetpackRun::OnCollision(Engine::Vector2 impactPosition) {
    if (m_gameState == JetpackRunGameState::Run) SetGameState(JetpackRunGameState::Dead);
    if (JetpackRunLevelItemSpawner* spawner = m_levelItemSpawner.Get()) spawner->SpawnCollisionImpact(impactPosition);
}

void JetpackRun::OnPickupConsumed(const PickupData& pickup) {
    if (m_playerState) m_playerState->ConsumePickup(pickup.PickupIndex);
}

void JetpackRun::OnDestroy() {
    // The time scale is shared by the whole game; a run destroyed while paused would otherwise
    // leave everything standing still.
    m_timeScale.Release();
    // Dropped before the parts are taken down, so none of their last events reaches this object.
    m_subscriptions.clear();
    if (JetpackRunLevelItemSpawner* spawner = m_levelItemSpawner.Get()) spawner->Deinitialize();
    if (JetpackRunTheme* theme = m_theme.Get()) theme->Deinitialize();
    if (JetpackRunPlayer* player = m_player.Get()) player->Deinitialize();
    // Only once the run was set up; unloading starts when the routine first runs.
    if (m_levelGenerator) Engine::Resources::UnloadUnusedAssets().MoveNext();
}

}  // namespace Brask::Tezra::Pet::Jetpack

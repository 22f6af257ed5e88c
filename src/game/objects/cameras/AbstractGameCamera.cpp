/*
 * Moves the game camera from room to room and keeps the current room's reference cameras. GoToRoom
 * stores the two callbacks, then either places the camera at once or creates a transition that the
 * frame update advances. Both paths end in the same order: the sync callback, the refresh of the
 * reference cameras from the run's current room, and the completion callback. Bus events set the
 * pause, lock and cutscene flags; the first two hold back the frame update, while the third only
 * affects input.
 */
#include "game/objects/cameras/AbstractGameCamera.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/widgets/EventSystem.h"
#include "game/level/SlingshotEvents.h"
#include "game/objects/cameras/CameraEvents.h"
#include "game/orchestration/events/PauseEventArgs.h"
#include "game/run/IRoom.h"
#include "game/run/RunInfo.h"

namespace Brask::Tezra::Run {

namespace {

Engine::Vector3 PositionOf(Engine::Transform* transform, Engine::Vector3 fallback) {
    return transform != nullptr ? transform->Position() : fallback;
}

}  // namespace

// --- CameraRoomTransition ---

CameraRoomTransition::CameraRoomTransition(Engine::Transform* cameraTransform, IRoom* oldRoom, IRoom* nextRoom,
                                           OnEndOfRoomPositionReached endOfRoomPositionReached,
                                           OnCameraTransitionCompleted onTransitionComplete, float duration)
    : m_cameraTransform(cameraTransform),
      m_duration(duration),
      m_transitionCurve(Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f)),
      m_onTransitionComplete(std::move(onTransitionComplete)),
      m_endOfRoomPositionReached(std::move(endOfRoomPositionReached)) {
    (void)oldRoom;
    // The camera transform and the next room are used unchecked, so both must be non-null here.
    m_startPosition = cameraTransform->Position();
    Engine::Transform* final =
        nextRoom->UseOverviewCameraForRoomPresentation() ? nextRoom->OverviewCamera() : nextRoom->CastleCamera();
    // If the chosen reference camera is missing, the end equals the start: the camera stands still
    // for the duration, yet the callbacks still run on time.
    m_finalPosition = PositionOf(final, m_startPosition);
    // This is sent while the object is still being constructed, before StartRoomTransition has
    // stored it in m_roomTransition.
    BusSubscriptions::Send(CameraRoomTransitionEventArgs{this, CameraRoomTransitionEventType::Started});
}

void CameraRoomTransition::Update(float deltaTime) {
    // Once finished, later updates do nothing, so the callbacks run only once through this path.
    if (m_isEndOfRoomPositionReached) return;
    m_timer += deltaTime;
    // A duration of zero or less skips the division and jumps to the end. Otherwise the clamp
    // prevents overshoot: with a duration of 4 and a timer of 4.1, the curve is read at 1.025, but
    // the factor stays within 0 to 1.
    const float a = m_duration > 0.0f ? std::clamp(m_transitionCurve.Evaluate(m_timer / m_duration), 0.0f, 1.0f) : 1.0f;
    // If the camera transform is gone, only the movement is skipped; time still runs and the
    // transition still completes.
    if (Engine::Transform* camera = m_cameraTransform.Get()) {
        camera->SetPosition(m_startPosition + (m_finalPosition - m_startPosition) * a);
    }
    if (m_timer >= m_duration) {
        EndOfRoomPositionReached();
        TransitionComplete();
    }
}

void CameraRoomTransition::EndOfRoomPositionReached() {
    if (m_endOfRoomPositionReached) m_endOfRoomPositionReached();
}

void CameraRoomTransition::TransitionComplete() {
    // The flag is set before the callback, so a nested Update from there returns at once.
    m_isEndOfRoomPositionReached = true;
    if (!m_onTransitionComplete) return;
    // In AbstractGameCamera this callback drops m_roomTransition. The object survives to send the
    // next event because UpdateRoomTransition holds its own reference during the update.
    m_onTransitionComplete(false);
    BusSubscriptions::Send(CameraRoomTransitionEventArgs{this, CameraRoomTransitionEventType::Completed});
}

// --- AbstractGameCamera ---

void AbstractGameCamera::Awake() {
    // The handlers capture this object, so OnDestroy has to clear the subscriptions before it goes
    // away.
    m_subscriptions.Add<FireSlingshotEventArgs>([this](const FireSlingshotEventArgs& e) { OnSlingshotFired(e); });
    m_subscriptions.Add<CutsceneStartedEventArgs>(
        [this](const CutsceneStartedEventArgs&) { m_isCutsceneActive = true; });
    m_subscriptions.Add<CutsceneStoppedEventArgs>(
        [this](const CutsceneStoppedEventArgs&) { m_isCutsceneActive = false; });
    m_subscriptions.Add<GameStates::PauseEventArgs>(
        [this](const GameStates::PauseEventArgs& e) { m_isPaused = e.IsPaused; });
    m_subscriptions.Add<LockCameraEventArgs>([this](const LockCameraEventArgs& e) { m_isLocked = e.IsLocked; });
    if (Engine::Camera* main = Engine::Camera::Main()) {
        main->SetTransparencySortMode(Engine::TransparencySortMode::Orthographic);
    }
}

void AbstractGameCamera::OnDestroy() { m_subscriptions.Clear(); }

// Pausing or locking freezes the transition's timer too, and the glide later resumes from where it
// stopped.
void AbstractGameCamera::Update() {
    if (!PreventUpdate()) UpdateRoomTransition();
}

bool AbstractGameCamera::IsInputAllowed() const {
    return !m_isCutsceneActive && Engine::Widgets::EventSystem::HoveredObject() == nullptr;
}

float AbstractGameCamera::GetXPositionFraction() const {
    Engine::Transform* slingshot = m_slingshotCamera.Get();
    Engine::Transform* castle = m_castleCamera.Get();
    if (slingshot == nullptr || castle == nullptr) return 0.0f;
    const float from = slingshot->Position().x;
    const float to = castle->Position().x;
    if (from == to) return 0.0f;
    // Only x counts, and the castle may lie on either side: from 10 to 2, a camera at 4 gives (4 -
    // 10) / (2 - 10) = 0.75. Positions outside the span are clamped to 0 or 1.
    return std::clamp((Transform()->Position().x - from) / (to - from), 0.0f, 1.0f);
}

void AbstractGameCamera::GoToRoom(IRoom* currentRoom, IRoom* nextRoom, float duration,
                                  Callback syncPointReachedCallback, Callback transitionCompleteCallback) {
    // Both callbacks are replaced before the branch because either path calls them. On the
    // immediate path they run before GoToRoom returns.
    m_syncPositionReachedCallback = std::move(syncPointReachedCallback);
    m_transitionCompleteCallback = std::move(transitionCompleteCallback);
    if (currentRoom == nullptr || currentRoom->CameraEndTransform() == nullptr) {
        ForceTransitionCompleteOnFirstRoom(nextRoom);
    } else {
        // The gliding path needs a non-null next room, whereas the immediate path tolerates null.
        StartRoomTransition(currentRoom, nextRoom, duration);
    }
}

void AbstractGameCamera::ForceTransitionCompleteOnFirstRoom(IRoom* nextRoom) {
    if (nextRoom != nullptr) {
        Transform()->SetPosition(PositionOf(nextRoom->SlingshotCamera(), Transform()->Position()));
    }
    // The sync callback goes first so that it can change the run's current room;
    // SetupNewRoomCameras then reads whichever room is current.
    if (m_syncPositionReachedCallback) m_syncPositionReachedCallback();
    SetupNewRoomCameras();
    RoomTransitionCompleted(true);
}

void AbstractGameCamera::StartRoomTransition(IRoom* currentRoom, IRoom* nextRoom, float duration) {
    m_roomTransition = std::make_shared<CameraRoomTransition>(
        Transform(), currentRoom, nextRoom, [this] { EndOfRoomPositionReached(); },
        [this](bool isFirstRoom) { RoomTransitionCompleted(isFirstRoom); }, duration);
}

void AbstractGameCamera::EndOfRoomPositionReached() {
    if (m_syncPositionReachedCallback) m_syncPositionReachedCallback();
    SetupNewRoomCameras();
}

void AbstractGameCamera::RoomTransitionCompleted(bool) {
    // Dropped before the callback, so IsInTransition is already false when the callback asks.
    m_roomTransition.reset();
    if (m_transitionCompleteCallback) m_transitionCompleteCallback();
}

void AbstractGameCamera::SetupNewRoomCameras() {
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    IRoom* room = runInfo ? runInfo->CurrentRoom() : nullptr;
    // Without a current room the previous reference cameras are kept rather than cleared.
    if (room == nullptr) return;
    m_slingshotCamera = room->SlingshotCamera();
    m_castleCamera = room->CastleCamera();
    m_overviewCamera = room->OverviewCamera();
}

void AbstractGameCamera::UpdateRoomTransition() {
    // The local shared pointer keeps the transition alive while its Update runs, even though
    // completion resets the member.
    if (std::shared_ptr<CameraRoomTransition> transition = m_roomTransition) {
        transition->Update(Engine::Time::DeltaTime());
    }
}

void AbstractGameCamera::OnSlingshotFired(const FireSlingshotEventArgs&) {}

void AbstractGameCamera::SetScaler(Engine::GameObject*) {}

void AbstractGameCamera::StartRoomIntro(bool) {}

}  // namespace Brask::Tezra::Run

#pragma once
// The game camera frames a room of a run. It sits on the camera rig of the run's scene (the
// engine's main camera is a child of the rig), and the run finds it as the scene's one
// AbstractGameCamera. Each room carries three reference transforms: the slingshot camera (close
// view of the slingshot), the castle camera (close view of the towers) and the overview camera
// (the whole room). The base holds what every game camera shares: the room's reference cameras,
// the room transition, pause, lock and cutscenes. StaticGameCamera is the base used as is: its
// frame update advances a room transition unless paused or locked; ClassicGameCamera is the
// interactive camera.
//
// Main thread only.

#include <functional>
#include <memory>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "game/objects/ports/BusSubscriptions.h"

namespace Brask::Tezra::Run {

class IRoom;
struct FireSlingshotEventArgs;

// Glides the camera from where it stands to the next room's castle camera (its overview camera
// when the room presents itself through it) along an ease-in-out curve.
class CameraRoomTransition {
public:
    using OnCameraTransitionCompleted = std::function<void(bool isFirstRoom)>;
    using OnEndOfRoomPositionReached = std::function<void()>;

    // Sends CameraRoomTransitionEventArgs (Started).
    CameraRoomTransition(Engine::Transform* cameraTransform, IRoom* oldRoom, IRoom* nextRoom,
                         OnEndOfRoomPositionReached endOfRoomPositionReached,
                         OnCameraTransitionCompleted onTransitionComplete, float duration = 4.0f);

    Engine::Transform* CameraTransform() const { return m_cameraTransform.Get(); }
    bool IsEndOfRoomPositionReached() const noexcept { return m_isEndOfRoomPositionReached; }

    void Update(float deltaTime);
    void EndOfRoomPositionReached();
    // Marks the end reached; with a completion callback, calls it (not the first room) and sends
    // CameraRoomTransitionEventArgs (Completed).
    void TransitionComplete();

private:
    Engine::Ref<Engine::Transform> m_cameraTransform;
    Engine::Vector3 m_startPosition;
    Engine::Vector3 m_finalPosition;
    bool m_isEndOfRoomPositionReached = false;
    float m_duration = 4.0f;
    float m_timer = 0.0f;
    Engine::AnimationCurve m_transitionCurve;
    OnCameraTransitionCompleted m_onTransitionComplete;
    OnEndOfRoomPositionReached m_endOfRoomPositionReached;
};

class AbstractGameCamera : public KXBehaviour {
public:
    using Callback = std::function<void()>;

    // Either callback may be empty. Without a current room, or one without a camera end point,
    // the camera lands in the next room at once; otherwise it glides there for `duration`.
    void GoToRoom(IRoom* currentRoom, IRoom* nextRoom, float duration, Callback syncPointReachedCallback,
                  Callback transitionCompleteCallback);

    bool IsInTransition() const noexcept { return m_roomTransition != nullptr; }
    bool PreventUpdate() const noexcept { return m_isPaused || m_isLocked; }
    bool IsCutsceneActive() const noexcept { return m_isCutsceneActive; }
    // False during a cutscene or while the pointer is on the widget toolkit's UI.
    virtual bool IsInputAllowed() const;
    // Where the camera stands between the slingshot camera (0) and the castle camera (1); 0 when
    // both stand at the same x.
    float GetXPositionFraction() const;

    virtual void UpdateRoomTransition();
    virtual void ForceTransitionCompleteOnFirstRoom(IRoom* nextRoom);
    virtual void StartRoomTransition(IRoom* currentRoom, IRoom* nextRoom, float duration);
    virtual void EndOfRoomPositionReached();
    virtual void RoomTransitionCompleted(bool isFirstRoom);
    virtual void OnSlingshotFired(const FireSlingshotEventArgs& args);
    virtual void SetScaler(Engine::GameObject* scaler);
    virtual void StartRoomIntro(bool isFirstRoom);
    // The slingshot, castle and overview cameras of the run's current room.
    void SetupNewRoomCameras();

    Engine::Transform* SlingshotCamera() const { return m_slingshotCamera.Get(); }
    Engine::Transform* CastleCamera() const { return m_castleCamera.Get(); }
    Engine::Transform* OverviewCamera() const { return m_overviewCamera.Get(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    Engine::Ref<Engine::Transform> m_slingshotCamera;
    Engine::Ref<Engine::Transform> m_castleCamera;
    Engine::Ref<Engine::Transform> m_overviewCamera;
    // Shared so that a transition finishing inside its own Update outlives being dropped.
    std::shared_ptr<CameraRoomTransition> m_roomTransition;
    bool m_isCutsceneActive = false;
    bool m_isPaused = false;
    bool m_isLocked = false;
    Callback m_syncPositionReachedCallback;
    Callback m_transitionCompleteCallback;
    BusSubscriptions m_subscriptions;
};

// A game camera without interaction: it lands in and glides between rooms.
class StaticGameCamera : public AbstractGameCamera {};

}  // namespace Brask::Tezra::Run

#pragma once
// The interactive game camera. It lands in the first room at the slingshot camera and shows the
// overview, plays an intro into the slingshot view when a room starts and an outro to the
// overview when the last room is completed; the player pans along the line from the slingshot
// camera to the castle camera and zooms between the overview (0) and the close views (1, up to
// 1 + m_extraZoomAllowed beyond them); a shot or a swipe throws the camera towards an anchor;
// a flying bird above the view zooms the camera out. Every zoom change is announced
// (Cameras::ZoomLevelChangedEventArgs). Pause and lock freeze its whole frame update.
//
// CameraRotation, beside it on the rig, tilts the rig up while a bird flies above the view.
//
// Main thread only.

#include "engine/animation/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "game/objects/cameras/AbstractGameCamera.h"
#include "game/objects/cameras/CameraEvents.h"
#include "ui/ports/shell/OutInput.h"

namespace Brask::Tezra::Run {

class CameraRotation : public KXBehaviour {
public:
    // Adds `amount` degrees to the target angle, kept within [m_xAngleLimit, 0].
    void AdjustAngle(float amount);
    // Tilts up by `amount` degrees and restarts the go-back countdown.
    void LookUp(float amount);
    // One step back towards looking straight.
    void GoBack();
    bool IsLookingStraight() const noexcept { return m_targetXAngle == 0.0f; }
    float TargetXAngle() const noexcept { return m_targetXAngle; }

    float m_smoothingSpeed = 5.0f;
    // Degrees per second.
    float m_goBackSpeed = 5.0f;
    float m_timeUntilGoBack = 1.0f;
    float m_xAngleLimit = -3.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_smoothingSpeed", s.m_smoothingSpeed);
        v("m_goBackSpeed", s.m_goBackSpeed);
        v("m_timeUntilGoBack", s.m_timeUntilGoBack);
        v("m_xAngleLimit", s.m_xAngleLimit);
    }

protected:
    void Update() override;

private:
    // Degrees: 0 looks straight, negative looks up.
    float m_targetXAngle = 0.0f;
    Engine::Quaternion m_targetAngle = Engine::Quaternion::Identity();
    float m_timerUntilGoBack = 0.0f;
};

class ClassicGameCamera : public AbstractGameCamera, public StartScreen::IOutInput {
public:
    ClassicCameraState State() const noexcept { return m_state; }
    float ZoomLevel() const noexcept { return m_zoomLevel; }
    float PreferedZoomLevel() const noexcept { return m_preferedZoomLevel; }
    Engine::Vector3 TargetPosition() const noexcept { return m_targetPosition; }
    Engine::Transform* TargetAnchorPoint() const { return m_targetAnchorPoint.Get(); }
    float PanToTargetAnchorTargetSpeed() const noexcept { return m_panToTargetAnchorTargetSpeed; }
    bool MayAutoZoomOut() const noexcept { return m_mayAutoZoomOut; }

    // Sets the level and announces it with the current state.
    void SetZoomLevel(float zoomLevel);
    // Also sets the preferred zoom.
    void ForceZoomLevel(float zoomLevel);
    // Zooms by `zoomDelta` within [0, 1 + m_extraZoomAllowed], moving the reference cameras and
    // keeping the target on the line between them; answers the new level.
    float Zoom(float zoomDelta);
    void AbortRoomIntro();
    void CancelAnchorPanning();
    void SnapToTargetPosition();
    void ThrowLeft(float speed);
    void ThrowRight(float speed);
    // Moves the target by the world distance of (x, y) screen pixels, along the line only.
    void PanCamera(float x, float y);
    bool IsCameraMovementAllowed() const;
    bool IsCameraZoomAllowed() const { return !m_isCutsceneActive; }
    // Inside the main camera's viewport shrunk by `padding` on every side.
    bool IsPointInCameraFrustrum(Engine::Vector3 point, float padding) const;
    // Also tells, for a point outside, whether it lies above the padded view.
    bool IsPointInCameraFrustrum(Engine::Vector3 point, float padding, bool& isAbove) const;
    Engine::Vector3 GetPositionAlongLineGivenX(float x, Engine::Vector3 p1, Engine::Vector3 p2) const;
    void StartRunOutro();
    void OnInputEvent(const StartScreen::OnOutInputEvent& input) override;

    void ForceTransitionCompleteOnFirstRoom(IRoom* nextRoom) override;
    void StartRoomTransition(IRoom* currentRoom, IRoom* nextRoom, float duration) override;
    void RoomTransitionCompleted(bool isFirstRoom) override;
    void OnSlingshotFired(const FireSlingshotEventArgs& args) override;
    void SetScaler(Engine::GameObject* scaler) override;
    void StartRoomIntro(bool isFirstRoom) override;

    float m_touchSmoothingSpeed = 0.0f;
    float m_mouseSmoothingSpeed = 0.0f;
    float m_mouseZoomSpeed = 0.0f;
    // Pixels per second.
    float m_limitForAnchorSnapping_Mouse = 0.0f;
    float m_keepSlingshotShootableInViewPadding = 0.0f;
    float m_keepFlyingShootableInViewPadding = 0.0f;
    float m_keepSlingshotShootableInViewZoomSpeed = 0.0f;
    float m_keepFlyingShootableInViewZoomSpeed = 0.0f;
    float m_roomIntroLength = 1.0f;
    Engine::AnimationCurve m_roomIntroTransitionCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    float m_roomIntroZoomLevelTarget = 0.2f;
    // The outro lasts until the time of its last key.
    Engine::AnimationCurve m_runOutroZoomCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 2.0f, 1.0f);
    float m_foregroundZoomPower = 0.0f;
    float m_foregroundZoomPowerExponent = 2.0f;
    float m_targetPanSpeedAccelerationOnShootableFired = 1.0f;
    float m_targetPanSpeedAccelerationOnSwipeThrow = 5.0f;
    float m_goBackToPreferedZoomSpeed = 0.7f;
    float m_cancelAnchorPanningTime = 0.15f;
    float m_extraZoomAllowed = 0.5f;
    float m_extraZoomBounceBackSpeed = 2.3f;
    float zoomSpeed = 0.5f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_touchSmoothingSpeed", s.m_touchSmoothingSpeed);
        v("m_mouseSmoothingSpeed", s.m_mouseSmoothingSpeed);
        v("m_mouseZoomSpeed", s.m_mouseZoomSpeed);
        v("m_limitForAnchorSnapping_Mouse", s.m_limitForAnchorSnapping_Mouse);
        v("m_keepSlingshotShootableInViewPadding", s.m_keepSlingshotShootableInViewPadding);
        v("m_keepFlyingShootableInViewPadding", s.m_keepFlyingShootableInViewPadding);
        v("m_keepSlingshotShootableInViewZoomSpeed", s.m_keepSlingshotShootableInViewZoomSpeed);
        v("m_keepFlyingShootableInViewZoomSpeed", s.m_keepFlyingShootableInViewZoomSpeed);
        v("m_roomIntroLength", s.m_roomIntroLength);
        v("m_roomIntroTransitionCurve", s.m_roomIntroTransitionCurve);
        v("m_roomIntroZoomLevelTarget", s.m_roomIntroZoomLevelTarget);
        v("m_runOutroZoomCurve", s.m_runOutroZoomCurve);
        v("m_foregroundZoomPower", s.m_foregroundZoomPower);
        v("m_foregroundZoomPowerExponent", s.m_foregroundZoomPowerExponent);
        v("m_targetPanSpeedAccelerationOnShootableFired", s.m_targetPanSpeedAccelerationOnShootableFired);
        v("m_targetPanSpeedAccelerationOnSwipeThrow", s.m_targetPanSpeedAccelerationOnSwipeThrow);
        v("m_goBackToPreferedZoomSpeed", s.m_goBackToPreferedZoomSpeed);
        v("m_cancelAnchorPanningTime", s.m_cancelAnchorPanningTime);
        v("m_extraZoomAllowed", s.m_extraZoomAllowed);
        v("m_extraZoomBounceBackSpeed", s.m_extraZoomBounceBackSpeed);
        v("zoomSpeed", s.zoomSpeed);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    IRoom* CurrentRoom() const;
    Engine::Vector3 SlingshotCameraPositionOrOwn() const;
    void PlaceReferenceCameras();
    void UpdateForegroundScaler();
    void PlayerControlStep();
    void PointerInput();
    void KeepSlingshotShootableInView();
    // Whether it acted this frame.
    bool KeepFlyingShootableInView();
    void GoBackToPreferedZoom();
    void DriftStep();
    void PanToAnchor();
    void RoomIntroStep();
    void EndRoomIntro();
    void RunOutroStep();
    void SmoothMove();
    void Throw(float speed, Engine::Transform* anchor);

    ClassicCameraState m_state = ClassicCameraState::Locked;
    float m_zoomLevel = 0.0f;
    float m_preferedZoomLevel = 0.0f;
    bool m_mayAutoZoomOut = false;
    Engine::Vector3 m_targetPosition;
    Engine::Vector3 m_slingshotCameraMaxZoom;
    Engine::Vector3 m_castleCameraMaxZoom;
    Engine::Ref<Engine::Transform> m_targetAnchorPoint;
    float m_panToTargetAnchorTargetSpeed = 0.0f;
    float m_panToTargetAnchorCurrentSpeed = 0.0f;
    float m_targetPanSpeedAcceleration = 0.0f;
    Engine::Vector3 m_lastMousePosition;
    float m_touchTimer = 0.0f;
    float m_timeUntilExtraZoomBounceBack = 0.0f;
    float m_roomIntroStartTime = 0.0f;
    Engine::Ref<Engine::Transform> m_roomIntroCameraSource;
    float m_runOutroTime = 0.0f;
    float m_runOutroTimer = 0.0f;
    Engine::Vector3 m_runOutroCameraStartPoint;
    float m_runOutroCameraStartZoomLevel = 0.0f;
    Engine::Ref<Engine::GameObject> m_foregroundScaler;
    Engine::Ref<CameraRotation> m_cameraRotation;
    bool isZoom = false;
    bool isPreview = false;
    Engine::Vector3 KeyDelta;
    float zoomDelta = 0.0f;
};

}  // namespace Brask::Tezra::Run

/*
 * Steers the game camera along a line between a slingshot view and a castle view, both of which
 * slide towards an overview point as the zoom level falls. Input, throws and bird tracking change
 * m_targetPosition and the zoom level, and SmoothMove eases the rig to that target. Update picks
 * the work by m_state, which events, throws and room calls switch. The steps for room intro, run
 * outro and room transition also set the target to the rig's position, since a stale target would
 * pull the rig away once smoothing resumes. A companion behaviour tilts the view up for high
 * birds.
 */
#include "game/objects/cameras/ClassicGameCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "game/birds/Shootable.h"
#include "game/deck/dealers/RedrawCardsEventArgs.h"
#include "game/level/Slingshot.h"
#include "game/level/SlingshotEvents.h"
#include "game/run/RoomEvents.h"
#include "game/run/IRoom.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"

namespace Brask::Tezra::Run {

namespace {

// Null both without a RunInfo service and without a current run, so callers have one test to make.
IRun* ClassicGameCameraCurrentRun() {
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    return runInfo ? runInfo->CurrentRun() : nullptr;
}

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

}  // namespace

// --- CameraRotation ---

void CameraRotation::Update() {
    const float dt = Engine::Time::DeltaTime();
    // The hold time set by LookUp has to run out before the angle starts to sink back; a new
    // LookUp during that time begins the hold again.
    if (m_timerUntilGoBack > 0.0f) {
        m_timerUntilGoBack -= dt;
    } else {
        GoBack();
    }
    Engine::Transform* rig = Transform();
    rig->SetRotation(Engine::Quaternion::Lerp(rig->Rotation(), m_targetAngle, m_smoothingSpeed * dt));
}

void CameraRotation::AdjustAngle(float amount) {
    // Negative angles look up, and the result stays between m_xAngleLimit and 0 for a negative
    // limit. With a limit of -20, a target of -18 and an amount of -5 the sum of -23 is held at
    // -20; going back stops at 0 and cannot tilt the view down.
    m_targetXAngle = std::max(std::min(m_targetXAngle + amount, 0.0f), m_xAngleLimit);
    m_targetAngle = Engine::Quaternion::AngleAxis(m_targetXAngle, Engine::Vector3::Right());
}

void CameraRotation::LookUp(float amount) {
    AdjustAngle(-amount);
    m_timerUntilGoBack = m_timeUntilGoBack;
}

void CameraRotation::GoBack() { AdjustAngle(m_goBackSpeed * Engine::Time::DeltaTime()); }

// --- ClassicGameCamera: set-up and events ---

void ClassicGameCamera::Awake() {
    AbstractGameCamera::Awake();
    const auto& keys = m_runOutroZoomCurve.Keys();
    // The last key's time is the length of the outro. An empty curve gives 0, and RunOutroStep
    // then returns before it moves anything.
    m_runOutroTime = keys.empty() ? 0.0f : keys.back().time;
    // Starting the target at the rig's own position and the mouse at its present one avoids a jump
    // on the first smoothing step and the first pan.
    m_targetPosition = Transform()->Position();
    m_lastMousePosition = Engine::Input::MousePosition();
    // Remembers the zoom from before aiming, because KeepSlingshotShootableInView may zoom out
    // while the bird is pulled back; GoBackToPreferedZoom later works towards this value.
    m_subscriptions.Add<ActivateSlingshotEventArgs>(
        [this](const ActivateSlingshotEventArgs&) { m_preferedZoomLevel = m_zoomLevel; });
    m_subscriptions.Add<Cardgame::RedrawCardsEventArgs>([this](const Cardgame::RedrawCardsEventArgs& e) {
        if (e.PushCameraBackToSlingshot) ThrowLeft(30.0f);
    });
    m_subscriptions.Add<Tezra::Run::RoomEventSequenceEventArgs>(
        [this](const Tezra::Run::RoomEventSequenceEventArgs& e) {
            if (e.Sequence != Tezra::Run::RoomEventSequence::RoomCompletedSequence ||
                e.Phase != Tezra::Run::RoomEventSequencePhase::SequenceBegan) {
                return;
            }
            // The outro belongs to the last room of a run; completing an earlier room leaves the
            // camera state alone here.
            if (IRun* run = ClassicGameCameraCurrentRun(); run != nullptr && run->IsAtLastRoom()) StartRunOutro();
        });
    m_subscriptions.Add<StartScreen::OnOutInputEvent>(
        [this](const StartScreen::OnOutInputEvent& e) { OnInputEvent(e); });
}

IRoom* ClassicGameCamera::CurrentRoom() const {
    IRun* run = ClassicGameCameraCurrentRun();
    return run != nullptr ? run->CurrentRoom() : nullptr;
}

Engine::Vector3 ClassicGameCamera::SlingshotCameraPositionOrOwn() const {
    Engine::Transform* slingshot = m_slingshotCamera.Get();
    return slingshot != nullptr ? slingshot->Position() : Transform()->Position();
}

// Translates key events into held state (isZoom, isPreview, KeyDelta, zoomDelta) that PointerInput
// applies on later frames. Up and down keys count just while the zoom key is held.
void ClassicGameCamera::OnInputEvent(const StartScreen::OnOutInputEvent& input) {
    using StartScreen::OutInputType;
    if (StartScreen::OutInput::GetHasOpenedPanel()) return;
    const float dt = Engine::Time::DeltaTime();
    switch (input.inputType) {
        case OutInputType::InputHoldPressX:
            isZoom = true;
            break;
        case OutInputType::InputPressXUp:
            // Cleared here as well, because releasing up or down is ignored once isZoom is false;
            // otherwise letting go of the zoom key first would leave the zoom running.
            zoomDelta = 0.0f;
            isZoom = false;
            break;
        case OutInputType::InputHoldPressY:
            isPreview = true;
            break;
        case OutInputType::InputPressYUp:
            isPreview = false;
            break;
        case OutInputType::InputShortPressLeft:
        case OutInputType::InputHoldPressLeft:
            // A screen offset in pixels, not world units: PanCamera converts it for the present
            // camera depth.
            KeyDelta = Engine::Vector3(-2.0f, 0.0f, 0.0f);
            break;
        case OutInputType::InputShortPressRight:
        case OutInputType::InputHoldPressRight:
            KeyDelta = Engine::Vector3(2.0f, 0.0f, 0.0f);
            break;
        case OutInputType::InputPressLeftUp:
        case OutInputType::InputPressRightUp:
            KeyDelta = Engine::Vector3();
            break;
        case OutInputType::InputShortPressUp:
        case OutInputType::InputHoldPressUp:
            if (isZoom) zoomDelta = zoomSpeed * dt;
            break;
        case OutInputType::InputShortPressDown:
        case OutInputType::InputHoldPressDown:
            if (isZoom) zoomDelta = -zoomSpeed * dt;
            break;
        case OutInputType::InputPressUpUp:
        case OutInputType::InputPressDownUp:
            if (isZoom) zoomDelta = 0.0f;
            break;
        default:
            break;
    }
}

// --- Zoom model ---

void ClassicGameCamera::SetZoomLevel(float zoomLevel) {
    m_zoomLevel = zoomLevel;
    // Sent after the new level is stored and with the state of this moment, so a caller that
    // changes state as well has to do that first for listeners to see the new one.
    BusSubscriptions::Send(Cameras::ZoomLevelChangedEventArgs{m_zoomLevel, m_state});
}

void ClassicGameCamera::ForceZoomLevel(float zoomLevel) {
    SetZoomLevel(zoomLevel);
    // Moving the preferred level too keeps GoBackToPreferedZoom from undoing the forced value. The
    // level is not clamped here, and the reference cameras stay put until PlaceReferenceCameras or
    // Zoom runs.
    m_preferedZoomLevel = zoomLevel;
}

// Zoom 0 puts both reference cameras on the overview point and zoom 1 on their stored closest
// positions; higher levels go beyond those. With the overview at z -30 and the closest position at
// z -10, level 0.5 gives -20 and level 1.1 gives -8.
void ClassicGameCamera::PlaceReferenceCameras() {
    Engine::Transform* overview = m_overviewCamera.Get();
    if (overview == nullptr) return;
    const Engine::Vector3 origin = overview->Position();
    if (Engine::Transform* slingshot = m_slingshotCamera.Get()) {
        slingshot->SetPosition(origin + (m_slingshotCameraMaxZoom - origin) * m_zoomLevel);
    }
    if (Engine::Transform* castle = m_castleCamera.Get()) {
        castle->SetPosition(origin + (m_castleCameraMaxZoom - origin) * m_zoomLevel);
    }
}

float ClassicGameCamera::Zoom(float zoomDelta) {
    // The upper end lies above 1 by m_extraZoomAllowed, which PointerInput later takes back in its
    // bounce. The clamped level is returned, so callers can store it as the preferred one.
    SetZoomLevel(std::clamp(m_zoomLevel + zoomDelta, 0.0f, 1.0f + m_extraZoomAllowed));
    Engine::Transform* slingshot = m_slingshotCamera.Get();
    Engine::Transform* castle = m_castleCamera.Get();
    if (slingshot == nullptr || castle == nullptr) return m_zoomLevel;
    const float span = castle->Position().x - slingshot->Position().x;
    // Measured before the reference cameras move, as it describes the place between their old
    // positions. If the span is zero or negative, the middle is used.
    const float fraction = span > 0.0f ? (m_targetPosition.x - slingshot->Position().x) / span : 0.5f;
    PlaceReferenceCameras();
    const Engine::Vector3 from = slingshot->Position();
    const Engine::Vector3 to = castle->Position();
    // Zooming in holds the target's x; zooming out holds its relative place. With cameras at 0 and
    // 20 and a target at 15 the fraction is 0.75, so after they close in to 4 and 16 the target
    // goes to 4 + 0.75 * 12 = 13.
    const float x = zoomDelta > 0.0f ? m_targetPosition.x : from.x + fraction * (to.x - from.x);
    m_targetPosition = GetPositionAlongLineGivenX(x, from, to);
    return m_zoomLevel;
}

// Finds the point on the line from p1 to p2 that has the given x, so height and depth follow
// sideways movement. From (0, 0, -10) to (20, 0, -20), x = 5 gives (5, 0, -12.5).
Engine::Vector3 ClassicGameCamera::GetPositionAlongLineGivenX(float x, Engine::Vector3 p1, Engine::Vector3 p2) const {
    Engine::Transform* slingshot = m_slingshotCamera.Get();
    Engine::Transform* castle = m_castleCamera.Get();
    if (slingshot != nullptr && castle != nullptr) {
        const float a = slingshot->Position().x;
        const float b = castle->Position().x;
        // Limits x to the stretch between the reference cameras, whichever of them lies further
        // left, so panning cannot leave it.
        x = std::clamp(x, std::min(a, b), std::max(a, b));
    }
    // A line that does not run to the right has no usable slope for the division below, so its
    // start is returned.
    if (p1.x >= p2.x) return p1;
    const Engine::Vector3 span = p2 - p1;
    const float length = span.Magnitude();
    const Engine::Vector3 direction = length > 1e-5f ? span / length : Engine::Vector3();
    if (direction.x == 0.0f) return p1;
    return p1 + direction * ((x - p1.x) / direction.x);
}

void ClassicGameCamera::UpdateForegroundScaler() {
    Engine::GameObject* scaler = m_foregroundScaler.Get();
    if (scaler == nullptr) return;
    // With power 0.5 and exponent 2, zoom 0.5 gives a scale of 1 + 0.5 * 0.25 = 1.125. Only x and
    // y follow the zoom; z keeps its present scale.
    const float scale = 1.0f + m_foregroundZoomPower * std::pow(m_zoomLevel, m_foregroundZoomPowerExponent);
    Engine::Transform* transform = scaler->Transform();
    const Engine::Vector3 local = transform->LocalScale();
    transform->SetLocalScale(Engine::Vector3(scale, scale, local.z));
}

void ClassicGameCamera::SetScaler(Engine::GameObject* scaler) { m_foregroundScaler = scaler; }

// --- Frame update ---

void ClassicGameCamera::Update() {
    if (PreventUpdate()) return;
    if (!m_cameraRotation) m_cameraRotation = GetComponent<CameraRotation>();
    UpdateForegroundScaler();
    switch (m_state) {
        case ClassicCameraState::PlayerControl:
            PlayerControlStep();
            // With no drag, preview or zoom key held, the target returns to the slingshot view, so
            // a released camera glides home.
            if (!isPreview && !isZoom && !Engine::Input::GetMouseButton(0))
                m_targetPosition = SlingshotCameraPositionOrOwn();
            SmoothMove();
            break;
        case ClassicCameraState::DriftingTowardsAnchor:
            // Drifting goes first, so input in the same frame has the last word: a long drag or a
            // zoom can cancel the drift before the rig moves.
            DriftStep();
            PlayerControlStep();
            SmoothMove();
            break;
        case ClassicCameraState::RoomTransition:
            UpdateRoomTransition();
            // The target follows the moving rig, so smoothing has no old distance to catch up when
            // another state takes over.
            m_targetPosition = Transform()->Position();
            break;
        case ClassicCameraState::RoomIntro:
            RoomIntroStep();
            break;
        case ClassicCameraState::RunOutro:
            RunOutroStep();
            break;
        case ClassicCameraState::ToShootPosition:
            m_targetPosition = SlingshotCameraPositionOrOwn();
            SmoothMove();
            break;
        case ClassicCameraState::CastlePresentation:
        case ClassicCameraState::Locked:
            break;
    }
}

void ClassicGameCamera::SmoothMove() {
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    const float speed = runInfo && runInfo->UsingTouch() ? m_touchSmoothingSpeed : m_mouseSmoothingSpeed;
    // Covers a fraction of the remaining distance: speed 5 at 0.02 s moves 10 percent of it. The
    // clamp makes a very long frame land on the target instead of overshooting.
    const float t = Clamp01(Engine::Time::DeltaTime() * speed);
    Engine::Transform* own = Transform();
    own->SetPosition(own->Position() + (m_targetPosition - own->Position()) * t);
}

void ClassicGameCamera::SnapToTargetPosition() { Transform()->SetPosition(m_targetPosition); }

bool ClassicGameCamera::IsCameraMovementAllowed() const {
    if (m_isCutsceneActive) return false;
    IRoom* room = CurrentRoom();
    return room != nullptr && !room->IsSlingshotActivated();
}

void ClassicGameCamera::PlayerControlStep() {
    IRun* run = ClassicGameCameraCurrentRun();
    // A paused or stopped frame is left out entirely; the mouse position is then not recorded
    // either.
    if (run == nullptr || run->RunState() != RunState::Running || Engine::Time::DeltaTime() <= 0.0f) return;
    PointerInput();
    if (!IsCameraMovementAllowed()) KeepSlingshotShootableInView();
    // The flag is set by a shot. While the bird needs more room, the zoom out has priority over
    // the return to the preferred level.
    if (m_mayAutoZoomOut && !KeepFlyingShootableInView()) GoBackToPreferedZoom();
}

void ClassicGameCamera::PointerInput() {
    const float dt = Engine::Time::DeltaTime();
    const Engine::Vector3 mouse = Engine::Input::MousePosition();
    // Old minus new, so dragging right moves the view left and the scene follows the pointer.
    const Engine::Vector3 panDelta = m_lastMousePosition - mouse;
    // Recorded with the button up as well, so a new press starts from the present pointer position
    // instead of jumping.
    m_lastMousePosition = mouse;

    if (!Engine::Input::GetMouseButton(0) && !isPreview) {
        m_touchTimer = 0.0f;
    } else if (IsCameraMovementAllowed()) {
        PanCamera(panDelta.x, panDelta.y);
        PanCamera(KeyDelta.x, KeyDelta.y);
        m_touchTimer += dt;
        // A brief touch leaves a running drift alone; past the time limit the player has taken
        // over, which ends both the drift and the automatic zoom.
        if (m_touchTimer > m_cancelAnchorPanningTime) {
            m_mayAutoZoomOut = false;
            CancelAnchorPanning();
        }
        m_timeUntilExtraZoomBounceBack = 1.0f;
    }

    const float zoomInput = Engine::Input::GetAxis("Mouse ScrollWheel") * m_mouseZoomSpeed;
    if (zoomInput == 0.0f && zoomDelta == 0.0f) {
        m_timeUntilExtraZoomBounceBack -= dt;
        // Zoom beyond 1 is taken back once a second has passed without zooming or panning. The
        // test comes before the step, so the last step may end slightly under 1.
        if (m_timeUntilExtraZoomBounceBack <= 0.0f) {
            m_timeUntilExtraZoomBounceBack = 0.0f;
            if (m_preferedZoomLevel > 1.0f) m_preferedZoomLevel = Zoom(-m_extraZoomBounceBackSpeed * dt);
        }
    } else if (!m_isCutsceneActive) {
        // A drift still running would keep pulling the target towards its anchor against the
        // player's zoom.
        CancelAnchorPanning();
        if (zoomInput != 0.0f) m_preferedZoomLevel = Zoom(zoomInput);
        if (zoomDelta != 0.0f) m_preferedZoomLevel = Zoom(zoomDelta);
        m_timeUntilExtraZoomBounceBack = 1.0f;
    }

    if (Engine::Input::GetMouseButtonUp(0)) {
        // Turns a limit per second into one for this frame: 600 at a sixtieth of a second asks for
        // more than 10 pixels. A faster release to the right throws the view left, towards the
        // slingshot, in keeping with the drag direction.
        const float limit = m_limitForAnchorSnapping_Mouse * dt;
        if (panDelta.x < -limit) {
            ThrowLeft(std::fabs(panDelta.x));
        } else if (panDelta.x > limit) {
            ThrowRight(std::fabs(panDelta.x));
        }
    }
}

void ClassicGameCamera::PanCamera(float x, float y) {
    Engine::Transform* slingshot = m_slingshotCamera.Get();
    Engine::Transform* castle = m_castleCamera.Get();
    Engine::Camera* camera = Engine::Camera::Main();
    if (slingshot == nullptr || castle == nullptr || camera == nullptr) return;
    // Two screen points projected at the camera's distance from z = 0 give the world width of the
    // pixel offset. Just the x difference is used; the line between the reference cameras then
    // sets y and z.
    const float depth = std::fabs(camera->Transform()->Position().z);
    const Engine::Vector3 centre(static_cast<float>(Engine::Screen::Width()) * 0.5f,
                                 static_cast<float>(Engine::Screen::Height()) * 0.5f, depth);
    const Engine::Vector3 a = camera->ScreenToWorldPoint(centre);
    const Engine::Vector3 b = camera->ScreenToWorldPoint(centre + Engine::Vector3(x, y, 0.0f));
    m_targetPosition.x += b.x - a.x;
    m_targetPosition = GetPositionAlongLineGivenX(m_targetPosition.x, slingshot->Position(), castle->Position());
}

bool ClassicGameCamera::IsPointInCameraFrustrum(Engine::Vector3 point, float padding) const {
    bool isAbove = false;
    return IsPointInCameraFrustrum(point, padding, isAbove);
}

bool ClassicGameCamera::IsPointInCameraFrustrum(Engine::Vector3 point, float padding, bool& isAbove) const {
    isAbove = false;
    Engine::Camera* camera = Engine::Camera::Main();
    // Without a main camera the point counts as visible, so callers do not zoom out for it.
    if (camera == nullptr) return true;
    const Engine::Vector3 viewport = camera->WorldToViewportPoint(point);
    const bool inside =
        padding < viewport.x && viewport.x < 1.0f - padding && padding < viewport.y && viewport.y < 1.0f - padding;
    // Set just for points outside the padded view. With padding 0.1, a point at height 0.95 is
    // outside and above, while one at height 0.05 is outside but not above.
    if (!inside) isAbove = viewport.y >= 1.0f - padding;
    return inside;
}

void ClassicGameCamera::KeepSlingshotShootableInView() {
    IRoom* room = CurrentRoom();
    if (room == nullptr || !room->IsSlingshotActivated()) return;
    Slingshot* slingshot = room->Slingshot();
    Shootable* bird = slingshot != nullptr ? slingshot->AttachedShootable() : nullptr;
    if (bird == nullptr) return;
    if (!IsPointInCameraFrustrum(bird->Transform()->Position(), m_keepSlingshotShootableInViewPadding)) {
        // Leaves the preferred level untouched, so the zoom from before aiming can be restored
        // after the shot.
        Zoom(-Engine::Time::DeltaTime() * m_keepSlingshotShootableInViewZoomSpeed);
    }
}

// Returns true just while it is zooming out for a bird above the view; false lets the caller go
// back to the preferred zoom. A missing bird, a collision or a used ability ends the tracking
// until the next shot.
bool ClassicGameCamera::KeepFlyingShootableInView() {
    IRoom* room = CurrentRoom();
    Slingshot* slingshot = room != nullptr ? room->Slingshot() : nullptr;
    Shootable* bird = slingshot != nullptr ? slingshot->LastFiredShootable() : nullptr;
    if (bird == nullptr || bird->HasCollided || bird->HasActivatedAbility()) {
        m_mayAutoZoomOut = false;
        return false;
    }
    Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) return false;
    const float padding = m_keepFlyingShootableInViewPadding;
    const Engine::Vector3 viewport = camera->WorldToViewportPoint(bird->Transform()->Position());
    bool isAbove = false;
    const bool inside = IsPointInCameraFrustrum(bird->Transform()->Position(), padding, isAbove);
    // How far the bird lies beyond the padded edge, in viewport units, taken from the worst side.
    // With padding 0.1 and a height of 1.1 it is 0.2. It scales the zoom speed, so a bird further
    // out is chased faster.
    const float distance = std::max({padding - viewport.x, viewport.x - (1.0f - padding), viewport.y - (1.0f - padding),
                                     padding - viewport.y, 0.0f});
    if (inside || !isAbove) return false;
    const float dt = Engine::Time::DeltaTime();
    Zoom(-dt * m_keepFlyingShootableInViewZoomSpeed * distance);
    // Beyond half a view the bird is given up, after this frame's zoom has been applied.
    if (distance > 0.5f) {
        m_mayAutoZoomOut = false;
        return false;
    }
    // At the overview there is no zoom left to take out, so the rig tilts up instead.
    if (m_zoomLevel <= 0.0f) {
        if (CameraRotation* rotation = m_cameraRotation.Get()) rotation->LookUp(distance * 30.0f * dt);
    }
    return true;
}

void ClassicGameCamera::GoBackToPreferedZoom() {
    CameraRotation* rotation = m_cameraRotation.Get();
    // Waits until the tilt is gone before zooming in again. This just zooms in; a level above the
    // preferred one is left as it is.
    if (m_zoomLevel < m_preferedZoomLevel && (rotation == nullptr || rotation->IsLookingStraight())) {
        Zoom(Engine::Time::DeltaTime() * m_goBackToPreferedZoomSpeed);
    }
}

// --- Throws and anchors ---

void ClassicGameCamera::Throw(float speed, Engine::Transform* anchor) {
    m_panToTargetAnchorTargetSpeed = speed;
    m_targetPanSpeedAcceleration = m_targetPanSpeedAccelerationOnSwipeThrow;
    // Speed and acceleration are already stored at this point, but without an anchor the state
    // stays as it was and no drift begins.
    if (anchor == nullptr) return;
    m_targetAnchorPoint = anchor;
    m_state = ClassicCameraState::DriftingTowardsAnchor;
}

void ClassicGameCamera::ThrowLeft(float speed) { Throw(speed, m_slingshotCamera.Get()); }

void ClassicGameCamera::ThrowRight(float speed) { Throw(speed, m_castleCamera.Get()); }

void ClassicGameCamera::OnSlingshotFired(const FireSlingshotEventArgs& args) {
    m_targetPanSpeedAcceleration = m_targetPanSpeedAccelerationOnShootableFired;
    m_panToTargetAnchorTargetSpeed = args.Velocity().x;
    Engine::Transform* castle = m_castleCamera.Get();
    if (castle == nullptr) return;
    m_targetAnchorPoint = castle;
    m_state = ClassicCameraState::DriftingTowardsAnchor;
    m_mayAutoZoomOut = true;
    // Keeps the closer of the two levels, so zooming out while aiming does not lower the level to
    // return to.
    m_preferedZoomLevel = std::max(m_preferedZoomLevel, m_zoomLevel);
}

void ClassicGameCamera::CancelAnchorPanning() {
    m_panToTargetAnchorTargetSpeed = 0.0f;
    m_panToTargetAnchorCurrentSpeed = 0.0f;
    // Forces player control whatever the state was. The calls here come from the player control
    // and drifting states; from an intro or outro it would cut that short.
    m_state = ClassicCameraState::PlayerControl;
    m_targetAnchorPoint = nullptr;
}

void ClassicGameCamera::DriftStep() {
    if (!IsCameraMovementAllowed()) {
        m_state = ClassicCameraState::PlayerControl;
        return;
    }
    if (!m_targetAnchorPoint) return;
    IRoom* room = CurrentRoom();
    Slingshot* slingshot = room != nullptr ? room->Slingshot() : nullptr;
    if (Shootable* bird = slingshot != nullptr ? slingshot->LastFiredShootable() : nullptr) {
        auto* body = bird->GetComponent<Engine::Rigidbody2D>();
        const float velocity = body != nullptr ? body->Velocity().x : 0.0f;
        // A fired bird sets the pace in place of the throw's speed. If it is still, flying left or
        // has no body, 10 keeps the drift moving towards its anchor.
        m_panToTargetAnchorTargetSpeed = velocity > 0.0f ? velocity : 10.0f;
    }
    PanToAnchor();
    if (m_mayAutoZoomOut && !KeepFlyingShootableInView()) GoBackToPreferedZoom();
}

void ClassicGameCamera::PanToAnchor() {
    Engine::Transform* anchor = m_targetAnchorPoint.Get();
    if (anchor == nullptr) return;
    const float dt = Engine::Time::DeltaTime();
    if (std::fabs(m_panToTargetAnchorCurrentSpeed - m_panToTargetAnchorTargetSpeed) > 0.1f) {
        // Eases the speed instead of jumping to it; the clamp keeps a long frame from passing the
        // wanted speed.
        m_panToTargetAnchorCurrentSpeed += (m_panToTargetAnchorTargetSpeed - m_panToTargetAnchorCurrentSpeed) *
                                           Clamp01(dt * m_targetPanSpeedAcceleration);
    }
    const Engine::Vector3 toAnchor = anchor->Position() - m_targetPosition;
    const float toAnchorLength = toAnchor.Magnitude();
    const Engine::Vector3 direction = toAnchorLength > 1e-5f ? toAnchor / toAnchorLength : Engine::Vector3();
    // Taken from the rig and not from the target, which runs ahead of it, so the drift ends when
    // the view itself has arrived.
    const float distance = (anchor->Position() - Transform()->Position()).Magnitude();
    float step = m_panToTargetAnchorCurrentSpeed * dt;
    // Slows the last 5 units without a jump: the factor is 1 at distance 5 and 0.4 at distance 2.
    if (distance <= 5.0f) step *= distance * 0.2f;
    m_targetPosition = m_targetPosition + direction * step;
    if (distance <= 0.1f) CancelAnchorPanning();
}

// --- Room intro and run outro ---

void ClassicGameCamera::StartRoomIntro(bool isFirstRoom) {
    m_state = ClassicCameraState::RoomIntro;
    m_roomIntroStartTime = Engine::Time::ScaledTime();
    IRoom* room = CurrentRoom();
    const bool overview = isFirstRoom || (room != nullptr && room->UseOverviewCameraForRoomPresentation());
    m_roomIntroCameraSource = overview ? m_overviewCamera : m_castleCamera;
    if (Engine::Transform* source = m_roomIntroCameraSource.Get()) Transform()->SetPosition(source->Position());
    ForceZoomLevel(m_roomIntroZoomLevelTarget);
    // Has to follow the zoom change, because the reference cameras are placed from the level just
    // set.
    PlaceReferenceCameras();
}

void ClassicGameCamera::RoomIntroStep() {
    Engine::Transform* slingshot = m_slingshotCamera.Get();
    if (!m_overviewCamera || slingshot == nullptr) return;
    const float now = Engine::Time::ScaledTime();
    if (now > m_roomIntroStartTime + m_roomIntroLength) {
        EndRoomIntro();
        return;
    }
    Engine::Transform* sourceTransform = m_roomIntroCameraSource.Get();
    const Engine::Vector3 source = sourceTransform != nullptr ? sourceTransform->Position() : Transform()->Position();
    // A length of zero counts as finished, which avoids dividing by it. The curve's result is
    // clamped, so the camera stays between its source and the slingshot view.
    const float t = m_roomIntroLength > 0.0f ? (now - m_roomIntroStartTime) / m_roomIntroLength : 1.0f;
    const float a = Clamp01(m_roomIntroTransitionCurve.Evaluate(t));
    m_targetPosition = source + (slingshot->Position() - source) * a;
    Transform()->SetPosition(m_targetPosition);
    // A press skips the rest: it overrides the position just set and puts rig and target on the
    // slingshot view together.
    if (Engine::Input::GetMouseButtonDown(0)) {
        m_targetPosition = slingshot->Position();
        Transform()->SetPosition(m_targetPosition);
        EndRoomIntro();
    }
}

void ClassicGameCamera::EndRoomIntro() {
    // Set before the zoom, so the zoom event already reports player control.
    m_state = ClassicCameraState::PlayerControl;
    ForceZoomLevel(m_roomIntroZoomLevelTarget);
}

void ClassicGameCamera::AbortRoomIntro() { EndRoomIntro(); }

void ClassicGameCamera::StartRunOutro() {
    m_runOutroCameraStartPoint = Transform()->Position();
    m_runOutroCameraStartZoomLevel = m_zoomLevel;
    m_runOutroTimer = 0.0f;
    m_state = ClassicCameraState::RunOutro;
}

void ClassicGameCamera::RunOutroStep() {
    Engine::Transform* overview = m_overviewCamera.Get();
    // Once the time is used up the state stays RunOutro and the camera rests where the last step
    // left it.
    if (overview == nullptr || m_runOutroTimer >= m_runOutroTime) return;
    m_runOutroTimer += Engine::Time::DeltaTime();
    const float a = Clamp01(m_runOutroZoomCurve.Evaluate(m_runOutroTimer));
    m_targetPosition = m_runOutroCameraStartPoint + (overview->Position() - m_runOutroCameraStartPoint) * a;
    Transform()->SetPosition(m_targetPosition);
    // The zoom fades along with the move to the overview: from a starting level of 0.8, a curve
    // value of 0.25 gives 0.6, and 1 gives 0.
    ForceZoomLevel(m_runOutroCameraStartZoomLevel * (1.0f - a));
}

// --- Room transitions ---

void ClassicGameCamera::StartRoomTransition(IRoom* currentRoom, IRoom* nextRoom, float duration) {
    m_state = ClassicCameraState::RoomTransition;
    AbstractGameCamera::StartRoomTransition(currentRoom, nextRoom, duration);
}

void ClassicGameCamera::ForceTransitionCompleteOnFirstRoom(IRoom* nextRoom) {
    if (nextRoom != nullptr && nextRoom->SlingshotCamera() != nullptr) {
        // Rig and target go to the same point, so there is no leftover distance to smooth away in
        // the first room.
        m_targetPosition = nextRoom->SlingshotCamera()->Position();
        Transform()->SetPosition(m_targetPosition);
    }
    AbstractGameCamera::ForceTransitionCompleteOnFirstRoom(nextRoom);
}

void ClassicGameCamera::RoomTransitionCompleted(bool isFirstRoom) {
    AbstractGameCamera::RoomTransitionCompleted(isFirstRoom);
    // These positions become the zoom 1 ends for PlaceReferenceCameras, so they have to be read
    // before any zoom moves the two cameras in the new room.
    if (Engine::Transform* slingshot = m_slingshotCamera.Get()) m_slingshotCameraMaxZoom = slingshot->Position();
    if (Engine::Transform* castle = m_castleCamera.Get()) m_castleCameraMaxZoom = castle->Position();
    Engine::Transform* own = Transform();
    if (isFirstRoom) {
        if (Engine::Transform* overview = m_overviewCamera.Get()) own->SetPosition(overview->Position());
    } else {
        // Set before the zoom is forced, so its event carries this state. The level matches the
        // place chosen below: 0 at the overview, 1 at the castle camera.
        m_state = ClassicCameraState::CastlePresentation;
        IRoom* room = CurrentRoom();
        if (room != nullptr && room->UseOverviewCameraForRoomPresentation()) {
            ForceZoomLevel(0.0f);
            if (Engine::Transform* overview = m_overviewCamera.Get()) own->SetPosition(overview->Position());
        } else {
            ForceZoomLevel(1.0f);
            if (Engine::Transform* castle = m_castleCamera.Get()) own->SetPosition(castle->Position());
        }
    }
    m_targetPosition = own->Position();
}

}  // namespace Brask::Tezra::Run

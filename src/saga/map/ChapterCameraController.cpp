/*
 * Moves the world map camera by drag, glide, wheel, pinch and timed moves, and answers visibility
 * questions about it. Update reads the input once per frame and m_mode picks what drives the
 * camera: nothing or a drag, the glide after a release, or a move to a point. These paths end in
 * SetCameraPosition, which applies the bounds, reports the zoom level and refreshes the frustum
 * planes; only held directional input writes the transform directly. Setup must have captured the
 * starting position first, because the zoom limits are measured from it. The handle at the end
 * forwards calls to a controller that may be gone.
 */
#include "saga/map/ChapterCameraController.h"

#include <algorithm>
#include <cmath>

#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Input.h"
#include "engine/ui/widgets/EventSystem.h"
#include "engine/ui/widgets/WidgetMath.h"
#include "game/objects/cameras/CameraEvents.h"
#include "game/orchestration/states/GameStateBase.h"
#include "saga/map/WorldMapPod.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/widgets/AnimationHelpers.h"

namespace Brask::Tezra::Saga {

namespace {

// Squared pointer travel in pixels below which the pointer counts as still.
constexpr float kStillPointerSqrDistance = 0.0000000001f;
// The share of the new drag impulse in the pan velocity, and the impulse per unit of drag.
constexpr float kVelocityLerp = 0.67f;
constexpr float kDragImpulse = 0.35f;
// How far a short directional press moves the camera, per unit of input.
constexpr float kDirectionalStepX = 30.0f;
constexpr float kDirectionalStepY = 10.0f;
// How the bounds widen at the nearest depth: the depth span over these.
constexpr float kHorizontalMarginDivisor = 3.24f;
constexpr float kVerticalMarginDivisor = 5.625f;

}  // namespace

// Fills only the services left unset, in a copy, so injected ones win. The default callbacks look
// their service up on each call and so follow one that is registered or replaced later.
ChapterCameraServices ChapterCameraServices::Resolved() const {
    ChapterCameraServices s = *this;
    if (!s.Events) s.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!s.IsFullScreenPopupOpen) {
        s.IsFullScreenPopupOpen = [] {
            auto core = ::ServiceLocator<UI::IUICore>::Service();
            UI::IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
            // Without a UI core or a popup stack no popup counts as open, so the camera stays
            // usable.
            return stack != nullptr && !stack->IsEmpty();
        };
    }
    if (!s.IsGUIInteractionOn) {
        s.IsGUIInteractionOn = [] {
            auto interaction = ::ServiceLocator<UI::IUIInteractionProvider>::Service();
            // A missing provider counts as interaction being on.
            return interaction == nullptr || interaction->IsGUIInteractionOn();
        };
    }
    return s;
}

ChapterCameraController::ChapterCameraController() = default;

ChapterCameraController::~ChapterCameraController() = default;

void ChapterCameraController::SetServices(ChapterCameraServices services) {
    // The key belongs to the old event manager, so the handler has to come off before m_services
    // is replaced.
    RemoveHandler();
    m_services = services.Resolved();
    RegisterHandler();
}

void ChapterCameraController::Awake() {
    // Services set before Awake are kept; RegisterHandler then does nothing, because the key is
    // already held.
    if (!m_services.Events) m_services = m_services.Resolved();
    RegisterHandler();
}

void ChapterCameraController::Start() { Setup(); }

// The registered handler captures this, so it must be removed before the controller goes away.
void ChapterCameraController::OnDestroy() { RemoveHandler(); }

void ChapterCameraController::RegisterHandler() {
    if (!m_services.Events || m_splashKey) return;
    m_splashKey = m_services.Events->RegisterHandler<GameStates::SplashToWorlMapAnimationEvent>(
        std::function<void(const GameStates::SplashToWorlMapAnimationEvent&)>(
            [this](const GameStates::SplashToWorlMapAnimationEvent& e) {
                // Skipping the splash counts the same as finishing it. Until one of the two
                // arrives, Update ignores drags and pinches, while the wheel can already zoom.
                if (e.Type == GameStates::SplashToWorlMapAnimationEventType::Completed ||
                    e.Type == GameStates::SplashToWorlMapAnimationEventType::Skipped) {
                    m_isSplashSequenceCompletedOrSkipped = true;
                }
            }));
}

void ChapterCameraController::RemoveHandler() {
    if (m_services.Events && m_splashKey) {
        m_services.Events->RemoveHandler<GameStates::SplashToWorlMapAnimationEvent>(*m_splashKey);
    }
    m_splashKey.reset();
}

// Runs its body once. Without a main camera it returns with m_setUp still false, so the next
// caller tries again; Update, SetCameraPosition and NewCameraMovePoint each call it first.
void ChapterCameraController::Setup() {
    if (m_setUp) return;
    Engine::Camera* camera = m_mainCamera.Get();
    if (camera == nullptr) return;
    m_setUp = true;
    camera->SetTransparencySortMode(Engine::TransparencySortMode::Orthographic);
    Engine::Transform* transform = camera->Transform();
    // The pan plane faces back towards the camera and passes through the focus point, or the world
    // origin without one. Points p on it satisfy Dot(normal, p) + distance = 0: looking along +z
    // with the focus at z 5, the normal is (0, 0, -1) and the distance 5.
    Engine::Vector3 forward = transform->Forward() * -1.0f;
    const float length = forward.Magnitude();
    forward = length > 0.00001f ? forward / length : Engine::Vector3::Zero();
    const Engine::Vector3 focus = m_focusPoint ? m_focusPoint->Position() : Engine::Vector3::Zero();
    m_plane.normal = forward;
    m_plane.distance = -Engine::Vector3::Dot(forward, focus);
    m_cameraTransform = transform;
    m_originalPosition = transform->Position();
    // The larger z is the zoomed-in end. An original z of -20 with offsets 6 (max) and 4 (min)
    // gives limits of -14 and -24. The two offsets must not add up to less than zero, because
    // std::clamp in the zoom methods needs m_minZoom <= m_maxZoom.
    m_maxZoom = m_originalPosition.z + m_maxZoomOffset;
    m_minZoom = m_originalPosition.z - m_minZoomOffset;
    camera->CalculateFrustumPlanes(m_frustumPlanes);
    // Without a threshold a press starts panning at once; EndPan then leaves this flag set.
    if (m_panThreshold <= 0.0f) m_thresholdComplete = true;
}

Engine::Vector3 ChapterCameraController::CameraPosition() const {
    Engine::Transform* transform = CameraTransform();
    return transform != nullptr ? transform->Position() : Engine::Vector3::Zero();
}

Engine::Transform* ChapterCameraController::CameraTransform() const {
    // Falls back to the main camera's own transform, so position queries also work before Setup
    // has cached it.
    if (Engine::Transform* transform = m_cameraTransform.Get()) return transform;
    Engine::Camera* camera = m_mainCamera.Get();
    return camera != nullptr ? camera->Transform() : nullptr;
}

// Cameras that are not there are left out, so an index in the result does not identify a
// particular camera.
std::vector<Engine::Camera*> ChapterCameraController::GetCameras() const {
    std::vector<Engine::Camera*> cameras;
    for (const auto* camera : {&m_mainCamera, &m_worldMapBackgroundCamera, &m_worldMapOverlayCamera}) {
        if (Engine::Camera* c = camera->Get()) cameras.push_back(c);
    }
    return cameras;
}

// Tests against Camera::Main() at the depth of the position, not against the cached frustum
// planes. The view is widened by half the object's width on both sides, so a partly visible object
// counts: with view edges at -10 and 10 and an x extent of 2, an x of 11.5 is visible and 12 is
// not.
bool ChapterCameraController::IsVisibleInXAxis(Engine::Vector3 position, Engine::Bounds bounds) const {
    Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) return false;
    const float depth = position.z - camera->Transform()->Position().z;
    const float left = camera->ViewportToWorldPoint({0.0f, 0.5f, depth}).x - bounds.Extents().x;
    const float right = camera->ViewportToWorldPoint({1.0f, 0.5f, depth}).x + bounds.Extents().x;
    return position.x > left && position.x < right;
}

bool ChapterCameraController::IsVisible(const Engine::Bounds& bounds) const {
    // The planes date from Setup or the last SetCameraPosition call; moving the transform by other
    // means leaves them as they were.
    return Engine::TestPlanesAABB(m_frustumPlanes, bounds);
}

void ChapterCameraController::MoveToPoint(Engine::Vector3 point, float duration) {
    NewCameraMovePoint(point, duration);
}

void ChapterCameraController::NewCameraMovePoint(Engine::Vector3 point, float duration) {
    Setup();
    m_moveToPointSource = CameraPosition();
    m_moveToPointTarget = point;
    m_moveDuration = duration;
    m_moveTimer = 0.0f;
    m_mode = Mode::MoveToPoint;
    // Drops a drag in progress. Were it still marked as pressed, Update would call EndPan, which
    // switches the mode to VelocityPan and so cancels the move.
    m_pressed = false;
}

// The flag has no effect. The float literal selects the timed overload; passing a bool here would
// call this method again without end.
void ChapterCameraController::NewCameraMovePoint(Engine::Vector3 position, bool) { NewCameraMovePoint(position, 1.0f); }

void ChapterCameraController::NewCameraMove(float horizontal, float vertical, bool hold) {
    Engine::Transform* transform = CameraTransform();
    if (transform == nullptr) return;
    const Engine::Vector3 position = transform->Position();
    if (hold) {
        // Held input shifts the transform by MoveSpeed per call without applying the bounds; they
        // take hold with the next SetCameraPosition, which ApplyWheelZoom makes in each Update
        // that reaches it.
        transform->SetPosition(position + Engine::Vector3(MoveSpeed * horizontal, MoveSpeed * vertical, 0.0f));
        return;
    }
    Engine::Vector3 target = position;
    // A short press becomes a one-second move, so an input of 0.5 to the right aims 15 units to
    // the side. The first step is taken at once rather than in the next Update.
    if (horizontal != 0.0f) target.x += kDirectionalStepX * horizontal;
    if (vertical != 0.0f) target.y += kDirectionalStepY * vertical;
    NewCameraMovePoint(target, 1.0f);
    StepMoveToPoint(Engine::Time::DeltaTime());
}

void ChapterCameraController::SetXPosOnLowerRightBounds(float x) {
    Engine::Transform* bounds = m_lowerRightBounds.Get();
    if (bounds == nullptr) return;
    Engine::Vector3 position = bounds->Position();
    position.x = x;
    bounds->SetPosition(position);
}

// Clamps x and y to the two corner markers but takes z as given; the zoom methods clamp it
// beforehand.
void ChapterCameraController::SetCameraPosition(Engine::Vector3 position) {
    Setup();
    Engine::Transform* transform = CameraTransform();
    if (transform == nullptr) return;
    if (m_useDefaultLimits) {
        const float span = m_minZoom - m_maxZoom;
        // The allowed area grows as the camera zooms in: t is 0 at m_minZoom and 1 at m_maxZoom.
        // With a span of 8.1, halfway in gives margins of 1.25 sideways and 0.72 up and down, and
        // fully in 2.5 and 1.44. Equal limits give t 0 instead of a division by zero.
        const float t = span != 0.0f ? std::min(std::abs((m_minZoom - position.z) / span), 1.0f) : 0.0f;
        const float horizontalMargin = std::abs(span) / kHorizontalMarginDivisor * t;
        const float verticalMargin = std::abs(span) / kVerticalMarginDivisor * t;
        if (Engine::Transform* lowerRight = m_lowerRightBounds.Get()) {
            const Engine::Vector3 corner = lowerRight->Position();
            position.x = std::min(position.x, corner.x + horizontalMargin);
            position.y = std::max(position.y, corner.y - verticalMargin);
        }
        // Applied second, so where the markers leave less than no room, the upper left one
        // decides.
        if (Engine::Transform* upperLeft = m_upperLeftBounds.Get()) {
            const Engine::Vector3 corner = upperLeft->Position();
            position.x = std::max(position.x, corner.x - horizontalMargin);
            position.y = std::min(position.y, corner.y + verticalMargin);
        }
    }
    transform->SetPosition(position);
    UpdateZoomLevel(position.z);
    // Must follow SetPosition, since the planes are computed from where the camera now stands.
    if (Engine::Camera* camera = m_mainCamera.Get()) camera->CalculateFrustumPlanes(m_frustumPlanes);
}

void ChapterCameraController::UpdateZoomLevel(float depth) {
    const float span = m_maxZoom - m_minZoom;
    // Runs from 0 at m_minZoom to 1 at m_maxZoom: with limits of -24 and -14, a depth of -21.5
    // gives 0.25. The event goes out only when the value changes, so plain panning sends none.
    const float zoomLevel = span != 0.0f ? (depth - m_minZoom) / span : 0.0f;
    if (zoomLevel == m_zoomLevel) return;
    m_zoomLevel = zoomLevel;
    if (m_services.Events) {
        m_services.Events->Send(Cameras::ZoomLevelChangedEventArgs{zoomLevel, Run::ClassicCameraState::Locked});
    }
}

bool ChapterCameraController::OkToInteract() const {
    if (m_services.IsFullScreenPopupOpen && m_services.IsFullScreenPopupOpen()) return false;
    if (Engine::GameObject* hovered = Engine::Widgets::EventSystem::HoveredObject()) {
        // A hovered object with a collider blocks the map unless its parent carries a WorldMapPod,
        // so drags may begin on a pod. Hovered objects without a collider do not block.
        if (hovered->GetComponent<Engine::Collider>() != nullptr) {
            Engine::Transform* parent = hovered->Transform()->Parent();
            if (parent == nullptr || parent->GetComponent<WorldMapPod>() == nullptr) return false;
        }
    }
    const bool guiOn = !m_services.IsGUIInteractionOn || m_services.IsGUIInteractionOn();
    return m_isInteractionEnabled && !m_isCharacterMovingToPoint && guiOn;
}

Engine::Vector3 ChapterCameraController::PointOnPanPlane(Engine::Vector3 screenPoint) const {
    Engine::Camera* camera = m_mainCamera.Get();
    if (camera == nullptr) return Engine::Vector3::Zero();
    const Engine::Ray ray = camera->ScreenPointToRay(screenPoint);
    const float along = Engine::Vector3::Dot(ray.direction, m_plane.normal);
    // A ray parallel to the plane never meets it; returning the origin avoids dividing by zero.
    if (Engine::Mathf::Approximately(along, 0.0f)) return ray.origin;
    // Solves Dot(normal, origin + enter * direction) + distance = 0. From z -10 looking along +z
    // at a plane through the origin with normal (0, 0, -1), along is -1 and enter is 10.
    const float enter = -(Engine::Vector3::Dot(ray.origin, m_plane.normal) + m_plane.distance) / along;
    return ray.GetPoint(enter);
}

void ChapterCameraController::StartPan(Engine::Vector3 screenPoint) {
    m_pressed = true;
    m_mode = Mode::None;
    m_startPos = PointOnPanPlane(screenPoint);
}

// m_startPos stays fixed during the drag: moving the camera by minus delta brings the grabbed
// point back under the pointer, so the next delta holds only the new travel.
void ChapterCameraController::Pan(Engine::Vector3 screenPoint) {
    const Engine::Vector3 delta = PointOnPanPlane(screenPoint) - m_startPos;
    if (delta.SqrMagnitude() > MovedSqrDistance) m_hasMovedSinceLastPanStart = true;
    // Works out as velocity minus 0.2345 times delta, so a drag of 2 units adds about 0.47 in the
    // opposite direction, the way the camera itself moves. This builds up the glide used after
    // release.
    m_velocity = Engine::Vector3::LerpUnclamped(m_velocity, m_velocity - delta * kDragImpulse, kVelocityLerp);
    const Engine::Vector3 position = CameraPosition();
    SetCameraPosition({position.x - delta.x, position.y - delta.y, position.z});
    // Called for its damping of m_velocity; the returned travel is not needed, because the drag
    // has already moved the camera.
    DampenVelocity(Engine::Time::DeltaTime());
}

void ChapterCameraController::EndPan() {
    m_pressed = false;
    m_mode = Mode::VelocityPan;
    // The next drag has to cross the threshold again.
    if (m_panThreshold > 0.0f) m_thresholdComplete = false;
    // The moved flag outlives the release by the rest of this frame, so code handling the same
    // release can still tell a drag from a tap. Update clears it from the next frame on.
    m_clearMovedFrame = Engine::Time::FrameCount() + 1;
}

Engine::Vector3 ChapterCameraController::DampenVelocity(float deltaTime) {
    return Engine::Widgets::WidgetMath::SpringDampen(m_velocity, m_dampingStrength, deltaTime);
}

void ChapterCameraController::ApplyWheelZoom(float deltaTime) {
    m_mouseWheelVelocity += Engine::Input::GetAxis("Mouse ScrollWheel") * m_mouseWheelZoomAcceleration * deltaTime;
    const Engine::Vector3 position = CameraPosition();
    const float unclamped = position.z + m_mouseWheelVelocity * deltaTime;
    const float depth = std::clamp(unclamped, m_minZoom, m_maxZoom);
    // Hitting a limit stops the wheel's momentum, so scrolling back responds at once.
    if (depth != unclamped) m_mouseWheelVelocity = 0.0f;
    m_mouseWheelVelocity *= m_mouseWheelFriction;
    // Runs even when the wheel is still, which also reapplies the bounds to the current position.
    SetCameraPosition({position.x, position.y, depth});
}

void ChapterCameraController::ApplyPinchZoom() {
    const Engine::Touch first = Engine::Input::GetTouch(0);
    const Engine::Touch second = Engine::Input::GetTouch(1);
    const Engine::Vector2 firstBefore = first.position - first.deltaPosition;
    const Engine::Vector2 secondBefore = second.position - second.deltaPosition;
    const float before = (firstBefore - secondBefore).Magnitude();
    const float now = (first.position - second.position).Magnitude();
    const Engine::Vector3 position = CameraPosition();
    // Half the change in finger distance, in pixels, is added to z: spreading from 100 to 140
    // moves the camera 20 units in, before the clamp.
    const float depth = std::clamp(position.z - 0.5f * (before - now), m_minZoom, m_maxZoom);
    SetCameraPosition({position.x, position.y, depth});
}

void ChapterCameraController::StepMoveToPoint(float deltaTime) {
    // Discards leftover glide, so an earlier flick does not resume after the move.
    m_velocity = Engine::Vector3::Zero();
    m_moveTimer += deltaTime;
    // A duration of zero counts as complete, so the move ends in this step.
    const float t = m_moveDuration != 0.0f ? m_moveTimer / m_moveDuration : 1.0f;
    const float eased = std::clamp(UI::Easing::EaseQuadratic(t, UI::EasingMode::EaseInOut), 0.0f, 1.0f);
    const Engine::Vector3 current = CameraPosition();
    const Engine::Vector3& from = m_moveToPointSource;
    const Engine::Vector3& to = m_moveToPointTarget;
    // Only x and y head for the target, whose z is not used. Without zooming in the meantime the
    // depth stays where it was.
    SetCameraPosition(
        {from.x + eased * (to.x - from.x), from.y + eased * (to.y - from.y), from.z + eased * (current.z - from.z)});
    if (t >= 1.0f) m_mode = Mode::None;
}

void ChapterCameraController::Update() {
    Setup();
    if (!m_setUp) return;
    if (m_clearMovedFrame && Engine::Time::FrameCount() >= *m_clearMovedFrame) {
        m_hasMovedSinceLastPanStart = false;
        m_clearMovedFrame.reset();
    }
    const bool splashDone = m_isSplashSequenceCompletedOrSkipped;
    if (splashDone && Engine::Input::GetMouseButton(0)) {
        // A press refused by OkToInteract stays refused until the button is released, even if the
        // obstacle disappears meanwhile. While it is held, zoom, glide and timed moves pause too.
        if (m_interactionLocked) return;
    } else {
        m_interactionLocked = false;
    }
    if (m_services.IsFullScreenPopupOpen && m_services.IsFullScreenPopupOpen()) return;

    const float deltaTime = Engine::Time::DeltaTime();
    // Evaluated once, so zooming and the press below act on the same answer.
    const bool ok = OkToInteract();
    if (ok) {
        ApplyWheelZoom(deltaTime);
        if (splashDone && Engine::Input::TouchCount() == 2) ApplyPinchZoom();
    }

    const Engine::Vector3 pointer = Engine::Input::MousePosition();
    if (m_mode != Mode::MoveToPoint && splashDone) {
        const bool singleTouch = Engine::Input::TouchCount() <= 1;
        if (Engine::Input::GetMouseButtonDown(0) && singleTouch) {
            if (!ok) {
                m_interactionLocked = true;
            } else if (m_panThreshold > 0.0f && !m_thresholdComplete) {
                // Only remembers where the press began. The mode is untouched, so an earlier glide
                // carries on until the threshold is crossed.
                m_thresholdStartPos = PointOnPanPlane(pointer);
            } else {
                StartPan(pointer);
            }
        } else if (Engine::Input::GetMouseButtonUp(0)) {
            EndPan();
        } else if (Engine::Input::GetMouseButton(0) && singleTouch) {
            if (!m_thresholdComplete) {
                if (Engine::Vector3::Distance(PointOnPanPlane(pointer), m_thresholdStartPos) > m_panThreshold) {
                    m_thresholdComplete = true;
                    // Starts from the current pointer instead of the press point, so the camera
                    // does not jump by the threshold distance.
                    StartPan(pointer);
                }
            } else if (m_pressed) {
                if ((pointer - m_previousMousePosition).SqrMagnitude() < kStillPointerSqrDistance) {
                    // Holding the pointer still bleeds off the velocity, so a pause before release
                    // leaves little or no glide.
                    DampenVelocity(deltaTime);
                } else {
                    Pan(pointer);
                }
            }
        } else if (m_pressed) {
            // Reached when a second finger lands or the button is no longer held without a release
            // being seen; the drag ends as on a release.
            EndPan();
        }
    } else if (m_pressed) {
        EndPan();
    }

    if (m_mode == Mode::VelocityPan && m_velocity != Engine::Vector3::Zero()) {
        const Engine::Vector3 travel = DampenVelocity(deltaTime);
        const Engine::Vector3 position = CameraPosition();
        SetCameraPosition({position.x + travel.x, position.y + travel.y, position.z});
    }
    if (m_mode == Mode::MoveToPoint) StepMoveToPoint(deltaTime);
    // Stored last, because the stillness test above compares against the previous frame's pointer.
    m_previousMousePosition = pointer;
}

ChapterCameraControllerHandle::ChapterCameraControllerHandle(ChapterCameraController* controller)
    : m_controller(controller) {}

// The controller is looked up afresh on each call. Once it is gone, queries answer zero, null, an
// empty list or false, and the setters and moves do nothing, so callers need no check of their
// own.
Engine::Vector3 ChapterCameraControllerHandle::CameraPosition() const {
    ChapterCameraController* c = m_controller.Get();
    return c != nullptr ? c->CameraPosition() : Engine::Vector3::Zero();
}

Engine::Transform* ChapterCameraControllerHandle::CameraTransform() const {
    ChapterCameraController* c = m_controller.Get();
    return c != nullptr ? c->CameraTransform() : nullptr;
}

std::vector<Engine::Camera*> ChapterCameraControllerHandle::GetCameras() const {
    ChapterCameraController* c = m_controller.Get();
    return c != nullptr ? c->GetCameras() : std::vector<Engine::Camera*>{};
}

bool ChapterCameraControllerHandle::HasMovedSinceLastPanStart() const {
    ChapterCameraController* c = m_controller.Get();
    return c != nullptr && c->HasMovedSinceLastPanStart();
}

bool ChapterCameraControllerHandle::IsCharacterMovingToPoint() const {
    ChapterCameraController* c = m_controller.Get();
    return c != nullptr && c->IsCharacterMovingToPoint();
}

void ChapterCameraControllerHandle::SetIsCharacterMovingToPoint(bool moving) {
    if (ChapterCameraController* c = m_controller.Get()) c->SetIsCharacterMovingToPoint(moving);
}

bool ChapterCameraControllerHandle::IsInteractionEnabled() const {
    ChapterCameraController* c = m_controller.Get();
    return c != nullptr && c->IsInteractionEnabled();
}

void ChapterCameraControllerHandle::SetIsInteractionEnabled(bool enabled) {
    if (ChapterCameraController* c = m_controller.Get()) c->SetIsInteractionEnabled(enabled);
}

bool ChapterCameraControllerHandle::IsVisibleInXAxis(Engine::Vector3 position, Engine::Bounds bounds) const {
    ChapterCameraController* c = m_controller.Get();
    return c != nullptr && c->IsVisibleInXAxis(position, bounds);
}

void ChapterCameraControllerHandle::MoveToPoint(Engine::Vector3 point, float duration) {
    if (ChapterCameraController* c = m_controller.Get()) c->MoveToPoint(point, duration);
}

void ChapterCameraControllerHandle::SetXPosOnLowerRightBounds(float x) {
    if (ChapterCameraController* c = m_controller.Get()) c->SetXPosOnLowerRightBounds(x);
}

}  // namespace Brask::Tezra::Saga

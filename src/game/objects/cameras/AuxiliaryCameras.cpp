/*
 * Holds independent camera components for a level. The inset camera keeps a view target and an
 * offset, swaps between bird and pig when its timer runs out, and repositions itself on the target
 * every frame. The texture component does its wiring once on Awake, linking a source camera, a
 * texture and a quad fitted to a viewing camera. The touch controller turns one or two fingers
 * into panning or zooming, then clamps the camera to its bounds in the same frame.
 */
#include "game/objects/cameras/AuxiliaryCameras.h"

#include <algorithm>
#include <cmath>

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider2D.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "game/birds/Shootable.h"
#include "game/objects/props/CharacterProps.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/run/IRoom.h"
#include "game/run/RunInfo.h"

namespace Brask::Tezra::Run {

namespace {

// Degrees brought into -180..180.
float AuxiliaryCamerasSignedAngle(float degrees) {
    // The remainder lies strictly between -360 and 360, so one correction is enough: 350 becomes
    // -10, and -190 becomes 170.
    float angle = std::fmod(degrees, 360.0f);
    if (angle > 180.0f) angle -= 360.0f;
    if (angle < -180.0f) angle += 360.0f;
    return angle;
}

float CircleRadius(const KXBehaviour& owner, bool& found) {
    auto* circle = owner.GetComponent<Engine::CircleCollider2D>();
    // The flag separates a missing collider from one whose radius is 0.
    found = circle != nullptr;
    return found ? circle->Radius() : 0.0f;
}

}  // namespace

// --- PictureInPictureCamera ---

void PictureInPictureCamera::Awake() {
    m_camera = GetComponentInChildren<Engine::Camera>();
    m_defaultPositionOffset = Engine::Vector3(0.0f, 1.0f, -30.0f);
    m_positionOffset = m_defaultPositionOffset;
    m_pigs.clear();
    m_subscriptions.Add<GameStates::GameRoomEventArgs>([this](const GameStates::GameRoomEventArgs& e) {
        if (e.EventType == GameStates::GameRoomEventType::RoomActivated) UpdatePigList();
    });
    // Fills the list right away, since a room may already be current; later activations refresh it
    // through the event.
    UpdatePigList();
}

void PictureInPictureCamera::OnDestroy() { m_subscriptions.Clear(); }

void PictureInPictureCamera::UpdatePigList() {
    m_pigs.clear();
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    IRoom* room = runInfo ? runInfo->CurrentRoom() : nullptr;
    if (room == nullptr) return;
    for (Pig* pig : room->Pigs()) {
        // The signed angle treats both tilts alike: 310 degrees reads as -50 and is kept, while
        // 300 reads as -60 and is left out.
        if (pig != nullptr && std::fabs(AuxiliaryCamerasSignedAngle(pig->Transform()->EulerAngles().z)) > 50.0f)
            continue;
        m_pigs.emplace_back(pig);
    }
}

void PictureInPictureCamera::CleanupPigList() {
    std::erase_if(m_pigs, [](const Engine::Ref<Pig>& pig) { return pig.Get() == nullptr; });
}

Pig* PictureInPictureCamera::GetRandomPig() {
    CleanupPigList();
    // Checked after the cleanup, which can itself empty the list and leave nothing to index.
    if (m_pigs.empty()) return nullptr;
    return m_pigs[static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(m_pigs.size())))].Get();
}

void PictureInPictureCamera::SetShootable(Shootable* shootable) {
    m_shootable = shootable;
    LookAtShootable();
}

void PictureInPictureCamera::LookAtShootable() {
    Shootable* shootable = m_shootable.Get();
    // Returning here leaves the timer expired, so Update tries again on the next frame.
    if (shootable == nullptr) return;
    bool hasCircle = false;
    const float r = CircleRadius(*shootable, hasCircle);
    if (Engine::Transform* point = shootable->m_pipCameraPoint.Get()) {
        m_positionOffset = point->LocalPosition();
    } else if (hasCircle) {
        // The distance grows with the bird's size. With the default fields, a radius of 0.5 gives
        // an offset of (0.2, 0.2, -10.5).
        m_positionOffset = Engine::Vector3(r * m_shootableYOffsetMultiplier, r * m_shootableYOffsetMultiplier,
                                           -m_shootableCameraDistance - r * m_shootableDistanceRadiusMultiplier);
    } else {
        m_positionOffset = m_defaultPositionOffset;
    }
    m_switchViewTargetTimer = m_switchViewTargetDelay;
    m_isLookingAtShootable = true;
    m_viewTarget = shootable->Transform();
    if (Engine::Camera* camera = m_camera.Get()) camera->SetCullingMask(m_shootableCameraMask);
}

void PictureInPictureCamera::LookAtPig() {
    Pig* pig = GetRandomPig();
    // With no pig left the view stays on its present target, and since the timer is not restarted,
    // the search repeats each frame.
    if (pig == nullptr) return;
    bool hasCircle = false;
    const float r = CircleRadius(*pig, hasCircle);
    auto* target = dynamic_cast<IPictureInPictureTarget*>(pig);
    Engine::Transform* point = target != nullptr ? target->PictureInPictureCameraPoint() : nullptr;
    if (point != nullptr) {
        m_positionOffset = point->Position() - pig->Transform()->Position();
    } else if (hasCircle) {
        // With the default fields, a radius of 0.5 gives (-0.5, 1.25, -40).
        m_positionOffset = Engine::Vector3(-r, r * m_pigYOffsetMultiplier, -m_pigCameraDistance);
    } else {
        m_positionOffset = m_defaultPositionOffset;
    }
    m_switchViewTargetTimer = m_switchViewTargetDelay;
    m_isLookingAtShootable = false;
    m_viewTarget = pig->Transform();
    if (Engine::Camera* camera = m_camera.Get()) camera->SetCullingMask(m_pigCameraMask);
}

void PictureInPictureCamera::Update() {
    m_switchViewTargetTimer -= Engine::Time::DeltaTime();
    // The timer starts at 0 with the shootable flag false, so the first update turns to the bird
    // if one is set. A delay of 0 makes the view try to switch every frame.
    if (m_switchViewTargetTimer <= 0.0f) {
        if (m_isLookingAtShootable) {
            LookAtPig();
        } else {
            LookAtShootable();
        }
    }
    Engine::Transform* target = m_viewTarget.Get();
    // When the target has been destroyed, the camera stays where it was until the next switch.
    if (target == nullptr) return;
    Engine::Camera* camera = m_camera.Get();
    Engine::Transform* moved = camera != nullptr ? camera->Transform() : Transform();
    // The offset is applied in the target's local space, so the camera follows its movement and
    // rotation. Only the position is set here; the camera's own rotation is untouched.
    moved->SetPosition(target->TransformPoint(m_positionOffset));
}

// --- RenderToTexture ---

void RenderToTexture::Awake() {
    Engine::Renderer* quad = m_quadRenderer.Get();
    Engine::Camera* viewer = m_renderTextureCamera.Get();
    Engine::Camera* source = m_renderToTextureCamera.Get();
    // All three references are needed; lacking one, no texture is created and Texture() stays
    // null.
    if (quad == nullptr || viewer == nullptr || source == nullptr) return;
    m_renderTexture = std::make_shared<Engine::RenderTexture>(m_textureWidth, m_textureHeight, m_depth);
    // This is the shared material, so anything else drawn with the same material shows the texture
    // as well.
    std::shared_ptr<Engine::Material> material = quad->SharedMaterial();
    if (!material) {
        material = std::make_shared<Engine::Material>(nullptr);
        quad->SetSharedMaterial(material);
    }
    material->SetMainRenderTexture(m_renderTexture);
    source->SetTargetTexture(m_renderTexture);
    quad->SetEnabled(true);

    // Slightly beyond the near plane, because a quad on or before it could be clipped away.
    const float distance = viewer->NearClipPlane() + 0.01f;
    Engine::Transform* view = viewer->Transform();
    Engine::Transform* quadTransform = quad->Transform();
    quadTransform->SetPosition(view->Position() + view->Forward() * distance);
    quadTransform->SetRotation(view->Rotation());
    // Height of the view at that distance, taking the field of view as vertical. A near plane of
    // 0.3 and 60 degrees give 2 * 0.31 * tan(30°), about 0.358; an aspect of 4:3 then makes the
    // width about 0.477. A quad one unit in size therefore fills the view.
    const float height = 2.0f * distance * std::tan(viewer->FieldOfView() * 0.5f * Engine::Mathf::Deg2Rad);
    quadTransform->SetLocalScale(Engine::Vector3(height * viewer->Aspect(), height, 0.0f));

    if (Engine::Camera* main = Engine::Camera::Main()) {
        // Removes from the main camera every layer the source camera draws, so those objects
        // appear only through the texture: masks 0111 and 0100 leave 0011.
        main->SetCullingMask(main->CullingMask() & ~source->CullingMask());
    }
}

// --- SetTransparencySortingMode ---

void SetTransparencySortingMode::Awake() {
    if (auto* camera = GetComponent<Engine::Camera>()) camera->SetTransparencySortMode(m_sortingMode);
}

// --- OrthographicCameraController ---

Engine::Vector3 OrthographicCameraController::WorldPointUnder(Engine::Vector2 screenPoint) const {
    auto* camera = GetComponent<Engine::Camera>();
    if (camera == nullptr) return Engine::Vector3();
    // The depth passed is the distance to the plane z = 0 for a camera looking along +z: a camera
    // at z = -10 passes 10.
    return camera->ScreenToWorldPoint(
        Engine::Vector3(screenPoint.x, screenPoint.y, -camera->Transform()->Position().z));
}

void OrthographicCameraController::Update() {
    const std::vector<Engine::Touch> touches = Engine::Input::Touches();
    if (touches.size() == 1) {
        TouchPan(touches[0]);
    } else if (touches.size() == 2) {
        TouchZoom(touches[0], touches[1]);
    }
    // Runs even without touches, and after zooming, since a larger view needs a wider margin from
    // the bounds.
    ConstraintCamera();
}

void OrthographicCameraController::TouchPan(const Engine::Touch& touch) {
    if (touch.phase == Engine::TouchPhase::Began) {
        // The starting point is the anchor for the first move; without it, the pan would measure
        // from an earlier gesture.
        m_previousWorldPos = WorldPointUnder(touch.position);
    } else if (touch.phase == Engine::TouchPhase::Moved) {
        Pan(touch.position);
    }
}

void OrthographicCameraController::Pan(Engine::Vector2 screenPoint) {
    const Engine::Vector3 now = WorldPointUnder(screenPoint);
    const Engine::Vector3 difference = now - m_previousWorldPos;
    Engine::Transform* own = Transform();
    own->SetPosition(own->Position() - Engine::Vector3(difference.x, difference.y, 0.0f));
    // Read again because the camera has just moved. With the anchor at x = 2 and the finger now
    // over 3, the camera shifts by -1 and the finger is over 2 again; keeping 3 would make the
    // next step wrong.
    m_previousWorldPos = WorldPointUnder(screenPoint);
}

void OrthographicCameraController::TouchZoom(const Engine::Touch& first, const Engine::Touch& second) {
    auto* camera = GetComponent<Engine::Camera>();
    if (camera == nullptr) return;
    // Subtracting each touch's delta restores last frame's positions, so no finger distance has to
    // be stored between frames.
    const float previous =
        ((first.position - first.deltaPosition) - (second.position - second.deltaPosition)).Magnitude();
    const float current = (first.position - second.position).Magnitude();
    // Spreading the fingers from 200 to 250 changes the size by -0.5, which zooms in. The clamp
    // requires MinZoom not to exceed MaxZoom.
    const float size = camera->OrthographicSize() + (previous - current) * 0.01f;
    camera->SetOrthographicSize(std::clamp(size, MinZoom, MaxZoom));
}

void OrthographicCameraController::ConstraintCamera() {
    auto* camera = GetComponent<Engine::Camera>();
    Engine::Transform* topLeft = TopLeftBounds.Get();
    Engine::Transform* bottomRight = BottomRightBounds.Get();
    if (camera == nullptr || topLeft == nullptr || bottomRight == nullptr) return;
    const float halfHeight = camera->OrthographicSize();
    // The orthographic size is half the view's height, and the screen ratio turns it into half the
    // width. A height of 0 is raised to 1 to avoid dividing by zero.
    const float halfWidth = halfHeight * static_cast<float>(Engine::Screen::Width()) /
                            static_cast<float>(std::max(1, Engine::Screen::Height()));
    const float left = topLeft->Position().x;
    const float top = topLeft->Position().y;
    const float right = bottomRight->Position().x;
    const float bottom = bottomRight->Position().y;
    Engine::Vector3 position = Transform()->Position();
    // Keeps the view's edges, not just its centre, inside the markers: with bounds -10 and 10 and
    // a half width of 4, x stays within -6 and 6.
    if (position.x <= left + halfWidth) {
        position.x = left + halfWidth;
    } else if (position.x >= right - halfWidth) {
        position.x = right - halfWidth;
    }
    // The same rule vertically; the top marker must have the larger y.
    if (position.y <= bottom + halfHeight) {
        position.y = bottom + halfHeight;
    } else if (position.y >= top - halfHeight) {
        position.y = top - halfHeight;
    }
    Transform()->SetPosition(position);
}

}  // namespace Brask::Tezra::Run

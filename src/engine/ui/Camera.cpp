/*
 * Turns the camera's settings and its transform into matrices, and converts points between world,
 * viewport and screen space. Viewport space is the middle step: the world-to-screen and
 * screen-to-world conversions are each made of two viewport conversions, and picking rays and view
 * corners are built on ViewportToWorldPoint. The matrices are worked out anew at each call, so a
 * changed setting or moved transform counts at once. Enabling and disabling keep a list in the UI
 * loop state, and the static lookups search it in order.
 */
#include "engine/ui/Camera.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/LayerMask.h"
#include "engine/ui/Screen.h"
#include "engine/ui/detail/UiLoopState.h"

namespace Engine {

Camera::Camera() = default;

Camera::~Camera() = default;

// The place in this list decides which camera wins in Main and FindForLayer. Without a loop state
// the camera is not listed.
void Camera::OnEnable() {
    if (Detail::UiLoopState* state = Detail::UiLoopState::Current()) Detail::AddUnique(state->cameras, this);
}

void Camera::OnDisable() {
    if (Detail::UiLoopState* state = Detail::UiLoopState::Existing()) Detail::Remove(state->cameras, this);
}

bool Camera::RendersLayer(int32_t layer) const noexcept { return LayerMask::Contains(m_cullingMask, layer); }

// A rectangle of x 0.5, y 0, width 0.5, height 1 on a 1920 by 1080 screen gives x 960, y 0, width
// 960, height 1080.
Rect Camera::PixelRect() const noexcept {
    float width = static_cast<float>(Screen::Width());
    float height = static_cast<float>(Screen::Height());
    return {m_rect.x * width, m_rect.y * height, m_rect.width * width, m_rect.height * height};
}

// Rounds to the nearest pixel, halves away from zero: half of a 1365 pixel screen is 682.5 and
// gives 683.
int32_t Camera::PixelWidth() const noexcept { return static_cast<int32_t>(std::lround(PixelRect().width)); }

int32_t Camera::PixelHeight() const noexcept { return static_cast<int32_t>(std::lround(PixelRect().height)); }

float Camera::Aspect() const noexcept {
    Engine::Rect pixels = PixelRect();
    // A viewport without height answers 1, which avoids dividing by zero.
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

Matrix4x4 Camera::CameraToWorldMatrix() const {
    Engine::Transform* transform = Transform();
    // The scale is left at one, so a scaled object does not stretch what its camera sees.
    Matrix4x4 pose = Matrix4x4::TRS(transform->Position(), transform->Rotation(), Vector3::One());
    // The mirrored z joins the two conventions: the view point (0, 0, -5) becomes (0, 0, 5) in the
    // transform's space, five units along its forward axis.
    return pose * Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f));
}

Matrix4x4 Camera::WorldToCameraMatrix() const { return CameraToWorldMatrix().Inverse(); }

// Both branches take view z = -near to -1 and z = -far to 1 after the division by w. The clip
// planes must differ, and the size or field of view and the aspect must not be zero, since all are
// divided by.
Matrix4x4 Camera::ProjectionMatrix() const {
    Matrix4x4 projection;
    float aspect = Aspect();
    float nearPlane = m_nearClipPlane;
    float farPlane = m_farClipPlane;
    float depth = farPlane - nearPlane;
    if (m_orthographic) {
        float halfHeight = m_orthographicSize;
        float halfWidth = halfHeight * aspect;
        projection.m00 = 1.0f / halfWidth;
        projection.m11 = 1.0f / halfHeight;
        projection.m22 = -2.0f / depth;
        projection.m23 = -(farPlane + nearPlane) / depth;
        projection.m33 = 1.0f;
    } else {
        // Half the angle, because the view spreads equally above and below the axis: 60 degrees
        // gives tan 30 = 0.577, so m11 is about 1.732.
        float halfTangent = std::tan(m_fieldOfView * Mathf::Deg2Rad * 0.5f);
        projection.m00 = 1.0f / (halfTangent * aspect);
        projection.m11 = 1.0f / halfTangent;
        projection.m22 = -(farPlane + nearPlane) / depth;
        projection.m23 = -2.0f * farPlane * nearPlane / depth;
        // Makes clip w equal to the distance in front of the camera, so dividing by it shrinks
        // what is farther away.
        projection.m32 = -1.0f;
    }
    return projection;
}

Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
    Vector3 view = WorldToCameraMatrix().MultiplyPoint3x4(position);
    Vector4 clip = ProjectionMatrix() * Vector4(view.x, view.y, view.z, 1.0f);
    // In perspective w is zero for a point in the camera's own plane; dividing by 1 instead keeps
    // the result finite.
    float w = clip.w != 0.0f ? clip.w : 1.0f;
    // The returned z is the distance in front, not the projected depth, so ViewportToWorldPoint
    // can take the point back. It is negative behind the camera.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 position) const {
    float ndcX = position.x * 2.0f - 1.0f;
    float ndcY = position.y * 2.0f - 1.0f;
    float distance = position.z;
    Vector3 view;
    if (m_orthographic) {
        view = {ndcX * m_orthographicSize * Aspect(), ndcY * m_orthographicSize, -distance};
    } else {
        float halfTangent = std::tan(m_fieldOfView * Mathf::Deg2Rad * 0.5f);
        // The view widens with distance: at 60 degrees and distance 10 the top edge (ndcY 1) lies
        // 5.77 units above the axis. The orthographic branch has no such factor.
        view = {ndcX * distance * halfTangent * Aspect(), ndcY * distance * halfTangent, -distance};
    }
    return CameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 position) const {
    Engine::Rect pixels = PixelRect();
    // An empty viewport divides by 1 here, leaving the offset in pixels.
    float width = pixels.width > 0.0f ? pixels.width : 1.0f;
    float height = pixels.height > 0.0f ? pixels.height : 1.0f;
    return {(position.x - pixels.x) / width, (position.y - pixels.y) / height, position.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 position) const {
    Engine::Rect pixels = PixelRect();
    return {pixels.x + position.x * pixels.width, pixels.y + position.y * pixels.height, position.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Ray Camera::ScreenPointToRay(Vector3 position) const {
    Vector3 viewport = ScreenToViewportPoint(position);
    // Unprojecting at both clip planes serves both projections: orthographic rays come out
    // parallel to the forward axis, perspective ones fan out.
    Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, m_nearClipPlane});
    Vector3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, m_farClipPlane});
    Vector3 direction = farPoint - nearPoint;
    // When the two points practically coincide, less than a millionth of a unit apart, they give
    // no usable direction, so the forward axis stands in.
    if (direction.SqrMagnitude() < 1e-12f) direction = Transform()->Forward();
    return Ray(nearPoint, direction);
}

std::vector<Vector3> Camera::WorldCorners(float distance) const {
    return {ViewportToWorldPoint({0.0f, 0.0f, distance}), ViewportToWorldPoint({0.0f, 1.0f, distance}),
            ViewportToWorldPoint({1.0f, 1.0f, distance}), ViewportToWorldPoint({1.0f, 0.0f, distance})};
}

Camera* Camera::Main() {
    Detail::UiLoopState* state = Detail::UiLoopState::Existing();
    if (state == nullptr) return nullptr;
    for (const Ref<Camera>& entry : state->cameras) {
        Camera* camera = entry.Get();
        if (camera != nullptr && camera->GameObject()->CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> cameras;
    if (Detail::UiLoopState* state = Detail::UiLoopState::Existing()) {
        for (const Ref<Camera>& entry : state->cameras) {
            // Entries whose camera is gone are skipped. The result is a separate list, so cameras
            // may be enabled or disabled while a caller walks it.
            if (Camera* camera = entry.Get()) cameras.push_back(camera);
        }
    }
    return cameras;
}

Camera* Camera::FindForLayer(int32_t layer) {
    Camera* main = Main();
    // The main camera is asked first, even when another camera drawing this layer was enabled
    // before it.
    if (main != nullptr && main->RendersLayer(layer)) return main;
    for (Camera* camera : AllCameras()) {
        if (camera->RendersLayer(layer)) return camera;
    }
    return nullptr;
}

void Camera::CalculateFrustumPlanes(std::array<Plane, 6>& planes) const {
    // World-to-camera is applied first, so the planes come out in world space.
    Engine::CalculateFrustumPlanes(ProjectionMatrix() * WorldToCameraMatrix(), planes);
}

}  // namespace Engine

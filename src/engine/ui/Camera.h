#pragma once
// Camera: the engine camera as state the game reads. It looks along its
// transform's forward axis (+z); its view covers the part of the screen its
// normalised viewport rectangle gives. Projection and view matrices follow
// the usual graphics conventions: camera space is right-handed with the view
// along -z, and the projection maps the view volume to -1..1 on every axis.
//
// Points: screen points are in pixels (origin bottom-left), viewport points
// in 0..1 of the camera's rectangle; the z of both is the distance in front
// of the camera along its forward axis, in world units.
//
// Cameras in use (enabled, on an active object) are known to the loop in the
// order they were enabled; Main() and FindForLayer() pick among them.
//
// Threads: main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Ray.h"
#include "runtime/Enum.h"

namespace Engine {

class RenderTexture;

// How the renderer orders transparent objects.
enum class TransparencySortMode : int32_t {
    Default = 0,
    Perspective = 1,
    Orthographic = 2,
    CustomAxis = 3,
};
TEZRA_ENUM(TransparencySortMode, Default, Perspective, Orthographic, CustomAxis)

class Camera : public Behaviour {
public:
    Camera();
    ~Camera() override;

    bool Orthographic() const noexcept { return m_orthographic; }
    void SetOrthographic(bool orthographic) noexcept { m_orthographic = orthographic; }
    // Half the view's height in world units, for orthographic cameras.
    float OrthographicSize() const noexcept { return m_orthographicSize; }
    void SetOrthographicSize(float size) noexcept { m_orthographicSize = size; }
    // The vertical field of view in degrees, for perspective cameras.
    float FieldOfView() const noexcept { return m_fieldOfView; }
    void SetFieldOfView(float degrees) noexcept { m_fieldOfView = degrees; }
    float NearClipPlane() const noexcept { return m_nearClipPlane; }
    void SetNearClipPlane(float distance) noexcept { m_nearClipPlane = distance; }
    float FarClipPlane() const noexcept { return m_farClipPlane; }
    void SetFarClipPlane(float distance) noexcept { m_farClipPlane = distance; }
    // Drawing order among cameras: higher draws later (on top).
    float Depth() const noexcept { return m_depth; }
    void SetDepth(float depth) noexcept { m_depth = depth; }
    // The layers it draws (see LayerMask).
    int32_t CullingMask() const noexcept { return m_cullingMask; }
    void SetCullingMask(int32_t mask) noexcept { m_cullingMask = mask; }
    Engine::TransparencySortMode TransparencySortMode() const noexcept { return m_transparencySortMode; }
    void SetTransparencySortMode(Engine::TransparencySortMode mode) noexcept { m_transparencySortMode = mode; }
    // The texture it draws into instead of the screen, or null.
    const std::shared_ptr<RenderTexture>& TargetTexture() const noexcept { return m_targetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { m_targetTexture = std::move(texture); }
    // Whether the camera draws objects of that layer.
    bool RendersLayer(int32_t layer) const noexcept;

    // The normalised viewport rectangle (0..1 of the screen).
    Engine::Rect Rect() const noexcept { return m_rect; }
    void SetRect(Engine::Rect rect) noexcept { m_rect = rect; }
    // The viewport in screen pixels.
    Engine::Rect PixelRect() const noexcept;
    int32_t PixelWidth() const noexcept;
    int32_t PixelHeight() const noexcept;
    // Width over height of the viewport.
    float Aspect() const noexcept;

    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 CameraToWorldMatrix() const;
    Matrix4x4 ProjectionMatrix() const;

    Vector3 WorldToViewportPoint(Vector3 position) const;
    Vector3 WorldToScreenPoint(Vector3 position) const;
    Vector3 ViewportToWorldPoint(Vector3 position) const;
    Vector3 ScreenToWorldPoint(Vector3 position) const;
    Vector3 ScreenToViewportPoint(Vector3 position) const;
    Vector3 ViewportToScreenPoint(Vector3 position) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(Vector3 position) const;
    // The four corners of the view at `distance` in front of the camera, in
    // world space: bottom-left, top-left, top-right, bottom-right.
    std::vector<Vector3> WorldCorners(float distance) const;
    // The six planes of the view volume (projection × world-to-camera; see
    // CalculateFrustumPlanes), written into `planes` without allocating.
    void CalculateFrustumPlanes(std::array<Plane, 6>& planes) const;

    // The first camera in use whose object is tagged "MainCamera", or null.
    static Camera* Main();
    // Every camera in use, in the order they were enabled.
    static std::vector<Camera*> AllCameras();
    // The camera that draws `layer`: the main camera when it does, else the
    // first camera in use that does; null when none does.
    static Camera* FindForLayer(int32_t layer);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_orthographic", s.m_orthographic);
        v("m_orthographicSize", s.m_orthographicSize);
        v("m_fieldOfView", s.m_fieldOfView);
        v("m_nearClipPlane", s.m_nearClipPlane);
        v("m_farClipPlane", s.m_farClipPlane);
        v("m_depth", s.m_depth);
        v("m_cullingMask", s.m_cullingMask);
        v("m_rect", s.m_rect);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_orthographic = false;
    float m_orthographicSize = 5.0f;
    float m_fieldOfView = 60.0f;
    float m_nearClipPlane = 0.3f;
    float m_farClipPlane = 1000.0f;
    float m_depth = 0.0f;
    int32_t m_cullingMask = -1;
    Engine::Rect m_rect{0.0f, 0.0f, 1.0f, 1.0f};
    Engine::TransparencySortMode m_transparencySortMode = Engine::TransparencySortMode::Default;
    std::shared_ptr<RenderTexture> m_targetTexture;
};

}  // namespace Engine

#pragma once
// Camera helpers of a level besides the game camera:
// - PictureInPictureCamera films, in turns, the bird in the slingshot and a random upright pig of
//   the current room, for the HUD's inset view;
// - RenderToTexture lets a second camera draw into a texture shown on a quad in front of another
//   camera;
// - SetTransparencySortingMode sets its camera's transparency sort mode;
// - OrthographicCameraController pans with one finger and pinch-zooms with two over a flat scene
//   bounded by two corner markers.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Camera.h"
#include "game/objects/ports/BusSubscriptions.h"

namespace Engine {
class Renderer;
class RenderTexture;
struct Touch;
}  // namespace Engine

namespace Brask::Tezra::Run {

class Pig;
class Shootable;

// A pig that offers a point for the inset camera to film it from (the pig of the pigs subsystem
// implements it).
class IPictureInPictureTarget {
public:
    virtual ~IPictureInPictureTarget() = default;
    // Null when the pig has none.
    virtual Engine::Transform* PictureInPictureCameraPoint() const = 0;
};

class PictureInPictureCamera : public KXBehaviour {
public:
    // Remembers the bird and films it at once.
    void SetShootable(Shootable* shootable);
    void LookAtShootable();
    void LookAtPig();
    // A random pig of the list that still exists, or null.
    Pig* GetRandomPig();
    // The current room's pigs, without those lying on their side (more than 50 degrees from upright).
    void UpdatePigList();
    void CleanupPigList();

    bool IsLookingAtShootable() const noexcept { return m_isLookingAtShootable; }
    Engine::Transform* ViewTarget() const { return m_viewTarget.Get(); }
    size_t PigCount() const noexcept { return m_pigs.size(); }

    float m_switchViewTargetDelay = 0.0f;
    int32_t m_shootableCameraMask = 0;
    int32_t m_pigCameraMask = 0;
    float m_shootableCameraDistance = 5.5f;
    float m_pigCameraDistance = 40.0f;
    float m_shootableYOffsetMultiplier = 0.4f;
    float m_pigYOffsetMultiplier = 2.5f;
    float m_shootableDistanceRadiusMultiplier = 10.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_switchViewTargetDelay", s.m_switchViewTargetDelay);
        v("m_shootableCameraMask", s.m_shootableCameraMask);
        v("m_pigCameraMask", s.m_pigCameraMask);
        v("m_shootableCameraDistance", s.m_shootableCameraDistance);
        v("m_pigCameraDistance", s.m_pigCameraDistance);
        v("m_shootableYOffsetMultiplier", s.m_shootableYOffsetMultiplier);
        v("m_pigYOffsetMultiplier", s.m_pigYOffsetMultiplier);
        v("m_shootableDistanceRadiusMultiplier", s.m_shootableDistanceRadiusMultiplier);
    }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Camera> m_camera;
    Engine::Ref<Shootable> m_shootable;
    std::vector<Engine::Ref<Pig>> m_pigs;
    Engine::Ref<Engine::Transform> m_viewTarget;
    float m_switchViewTargetTimer = 0.0f;
    bool m_isLookingAtShootable = false;
    Engine::Vector3 m_positionOffset;
    Engine::Vector3 m_defaultPositionOffset;
    BusSubscriptions m_subscriptions;
};

class RenderToTexture : public KXBehaviour {
public:
    const std::shared_ptr<Engine::RenderTexture>& Texture() const noexcept { return m_renderTexture; }

    Engine::Ref<Engine::Renderer> m_quadRenderer;
    Engine::Ref<Engine::Camera> m_renderTextureCamera;
    Engine::Ref<Engine::Camera> m_renderToTextureCamera;
    int32_t m_textureWidth = 1024;
    int32_t m_textureHeight = 768;
    int32_t m_depth = 16;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_quadRenderer", s.m_quadRenderer);
        v("m_renderTextureCamera", s.m_renderTextureCamera);
        v("m_renderToTextureCamera", s.m_renderToTextureCamera);
        v("m_textureWidth", s.m_textureWidth);
        v("m_textureHeight", s.m_textureHeight);
        v("m_depth", s.m_depth);
    }

protected:
    void Awake() override;

private:
    std::shared_ptr<Engine::RenderTexture> m_renderTexture;
};

class SetTransparencySortingMode : public KXBehaviour {
public:
    Engine::TransparencySortMode m_sortingMode = Engine::TransparencySortMode::Default;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_sortingMode", s.m_sortingMode);
    }

protected:
    void Awake() override;
};

class OrthographicCameraController : public KXBehaviour {
public:
    // Moves the camera so that the world point under `screenPoint` is where the last one was.
    void Pan(Engine::Vector2 screenPoint);
    void ConstraintCamera();
    void TouchPan(const Engine::Touch& touch);
    void TouchZoom(const Engine::Touch& first, const Engine::Touch& second);

    float MaxZoom = 3.5f;
    float MinZoom = 1.5f;
    float DragThreshold = 30.0f;
    Engine::Ref<Engine::Transform> TopLeftBounds;
    Engine::Ref<Engine::Transform> BottomRightBounds;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("MaxZoom", s.MaxZoom);
        v("MinZoom", s.MinZoom);
        v("DragThreshold", s.DragThreshold);
        v("TopLeftBounds", s.TopLeftBounds);
        v("BottomRightBounds", s.BottomRightBounds);
    }

protected:
    void Update() override;

private:
    Engine::Vector3 WorldPointUnder(Engine::Vector2 screenPoint) const;

    Engine::Vector3 m_previousWorldPos;
};

}  // namespace Brask::Tezra::Run

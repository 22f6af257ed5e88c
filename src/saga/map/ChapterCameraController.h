#pragma once
// The map's own camera: a perspective camera looking along +z at the map's plane. One finger or
// the mouse pans it (after a press has travelled the pan threshold on the pan plane), the pan keeps
// sliding after release and slows down, two fingers or the wheel zoom it between two depths, and
// every position it takes is kept inside the bounds markers, which widen as the camera comes
// closer. A point move eases the camera's x and y to a point. Touch and mouse input are taken only
// once the splash has given way to the map (completed or skipped).
//
// Depths: the camera starts at depth z0; it may go back to z0 - m_minZoomOffset (the farthest,
// zoom level 0) and forward to z0 + m_maxZoomOffset (the nearest, zoom level 1).
//
// Main thread only; the component steps once per frame.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "saga/map/ISagaMapCameraController.h"
#include "saga/ports/shell/MapMenuNavigation.h"

namespace Engine {
class Camera;
}

namespace Brask::Tezra::Saga {

// What the camera reads of the UI; members left empty are taken from the service locator.
struct ChapterCameraServices {
    std::shared_ptr<GameStates::IEventManager> Events;
    // A full-screen popup is open: the camera takes no input at all.
    std::function<bool()> IsFullScreenPopupOpen;
    std::function<bool()> IsGUIInteractionOn;

    ChapterCameraServices Resolved() const;
};

// The main menu's gamepad and keyboard moves reach it as its ChapterCameraMovement.
class ChapterCameraController : public ChapterCameraMovement {
public:
    enum class Mode : int32_t { None = 0, VelocityPan = 1, MoveToPoint = 2, Pinching = 3 };

    // Squared travel of the press point on the pan plane past which a pan counts as moved.
    static constexpr float MovedSqrDistance = 0.1f;

    ChapterCameraController();
    ~ChapterCameraController() override;

    void SetServices(ChapterCameraServices services);

    Engine::Vector3 CameraPosition() const;
    Engine::Transform* CameraTransform() const;
    Engine::Camera* MainCamera() const { return m_mainCamera.Get(); }
    // The main camera, then the background and the overlay camera (those that are set).
    std::vector<Engine::Camera*> GetCameras() const;
    bool HasMovedSinceLastPanStart() const noexcept { return m_hasMovedSinceLastPanStart; }
    bool IsCharacterMovingToPoint() const noexcept { return m_isCharacterMovingToPoint; }
    void SetIsCharacterMovingToPoint(bool moving) noexcept { m_isCharacterMovingToPoint = moving; }
    bool IsInteractionEnabled() const noexcept { return m_isInteractionEnabled; }
    void SetIsInteractionEnabled(bool enabled) noexcept { m_isInteractionEnabled = enabled; }
    // Bounds clamping of every applied position.
    bool UseDefaultLimits() const noexcept { return m_useDefaultLimits; }
    void SetUseDefaultLimits(bool use) noexcept { m_useDefaultLimits = use; }
    // The position's x lies strictly inside the main camera's view at the position's depth, each
    // edge widened by the bounds' x extent; false without a main camera.
    bool IsVisibleInXAxis(Engine::Vector3 position, Engine::Bounds bounds) const;
    // The bounds meet the view volume as it was when the position was last applied.
    bool IsVisible(const Engine::Bounds& bounds) const;
    void MoveToPoint(Engine::Vector3 point, float duration);
    void NewCameraMovePoint(Engine::Vector3 point, float duration);
    // The menu's move to a level point: a point move of 1 s.
    void NewCameraMovePoint(Engine::Vector3 position, bool hold) override;
    // A gamepad or keyboard move: -1, 0 or 1 per axis. Held: a step of MoveSpeed at once, not
    // clamped; else a point move of 1 s by 30 in x and 10 in y per unit, its first frame at once.
    void NewCameraMove(float horizontal, float vertical, bool hold) override;
    void SetXPosOnLowerRightBounds(float x);
    // Clamps (while UseDefaultLimits is on) and applies; updates the zoom level and the view volume.
    void SetCameraPosition(Engine::Vector3 position);

    Mode CurrentMode() const noexcept { return m_mode; }
    float ZoomLevel() const noexcept { return m_zoomLevel; }
    Engine::Vector3 Velocity() const noexcept { return m_velocity; }
    float MinZoom() const noexcept { return m_minZoom; }
    float MaxZoom() const noexcept { return m_maxZoom; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_focusPoint", s.m_focusPoint);
        v("m_upperLeftBounds", s.m_upperLeftBounds);
        v("m_lowerRightBounds", s.m_lowerRightBounds);
        v("m_minZoomOffset", s.m_minZoomOffset);
        v("m_maxZoomOffset", s.m_maxZoomOffset);
        v("m_panThreshold", s.m_panThreshold);
        v("m_mouseWheelZoomAcceleration", s.m_mouseWheelZoomAcceleration);
        v("m_mouseWheelFriction", s.m_mouseWheelFriction);
        v("m_dampingStrength", s.m_dampingStrength);
        v("m_mainCamera", s.m_mainCamera);
        v("m_worldMapBackgroundCamera", s.m_worldMapBackgroundCamera);
        v("m_worldMapOverlayCamera", s.m_worldMapOverlayCamera);
        v("MoveSpeed", s.MoveSpeed);
    }

    Engine::Ref<Engine::Transform> m_focusPoint;
    Engine::Ref<Engine::Transform> m_upperLeftBounds;
    Engine::Ref<Engine::Transform> m_lowerRightBounds;
    float m_minZoomOffset = 10.0f;
    float m_maxZoomOffset = 35.0f;
    float m_panThreshold = 0.5f;
    float m_mouseWheelZoomAcceleration = 22000.0f;
    float m_mouseWheelFriction = 0.82f;
    float m_dampingStrength = 9.0f;
    Engine::Ref<Engine::Camera> m_mainCamera;
    Engine::Ref<Engine::Camera> m_worldMapBackgroundCamera;
    Engine::Ref<Engine::Camera> m_worldMapOverlayCamera;
    float MoveSpeed = 0.8f;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Setup();
    void RegisterHandler();
    void RemoveHandler();
    bool OkToInteract() const;
    Engine::Vector3 PointOnPanPlane(Engine::Vector3 screenPoint) const;
    void StartPan(Engine::Vector3 screenPoint);
    void Pan(Engine::Vector3 screenPoint);
    void EndPan();
    Engine::Vector3 DampenVelocity(float deltaTime);
    void ApplyWheelZoom(float deltaTime);
    void ApplyPinchZoom();
    void StepMoveToPoint(float deltaTime);
    void UpdateZoomLevel(float depth);

    ChapterCameraServices m_services;
    std::optional<GameStates::EventHandlerKey> m_splashKey;
    bool m_setUp = false;
    Engine::Ref<Engine::Transform> m_cameraTransform;
    Engine::Vector3 m_originalPosition;
    float m_maxZoom = 0.0f;
    float m_minZoom = 0.0f;
    float m_zoomLevel = 0.0f;
    float m_mouseWheelVelocity = 0.0f;
    Engine::Vector3 m_previousMousePosition;
    Engine::Vector3 m_startPos;
    Engine::Vector3 m_thresholdStartPos;
    Engine::Vector3 m_moveToPointSource;
    Engine::Vector3 m_moveToPointTarget;
    float m_moveDuration = 1.0f;
    float m_moveTimer = 0.0f;
    Engine::Plane m_plane;
    bool m_pressed = false;
    std::array<Engine::Plane, 6> m_frustumPlanes{};
    Engine::Vector3 m_velocity;
    Mode m_mode = Mode::None;
    bool m_thresholdComplete = false;
    bool m_hasMovedSinceLastPanStart = false;
    // The frame from which HasMovedSinceLastPanStart reads false again after a pan ended.
    std::optional<int32_t> m_clearMovedFrame;
    bool m_isSplashSequenceCompletedOrSkipped = false;
    bool m_isInteractionEnabled = true;
    bool m_isCharacterMovingToPoint = false;
    bool m_useDefaultLimits = true;
    bool m_interactionLocked = true;
};

// The map's camera controller in use when no daily limit applies: the scene's chapter camera
// reached through its handle, so a holder outliving the scene reads an empty camera (the origin,
// no cameras, nothing visible) instead of a destroyed one.
class ChapterCameraControllerHandle final : public ISagaMapCameraController {
public:
    explicit ChapterCameraControllerHandle(ChapterCameraController* controller);

    ChapterCameraController* Controller() const { return m_controller.Get(); }

    Engine::Vector3 CameraPosition() const override;
    Engine::Transform* CameraTransform() const override;
    std::vector<Engine::Camera*> GetCameras() const override;
    // The free camera ignores boss moves.
    void StartBossMove() override {}
    void EndBossMove() override {}
    bool HasMovedSinceLastPanStart() const override;
    bool IsCharacterMovingToPoint() const override;
    void SetIsCharacterMovingToPoint(bool moving) override;
    bool IsInteractionEnabled() const override;
    void SetIsInteractionEnabled(bool enabled) override;
    bool IsVisibleInXAxis(Engine::Vector3 position, Engine::Bounds bounds) const override;
    void MoveToPoint(Engine::Vector3 point, float duration) override;
    void SetXPosOnLowerRightBounds(float x) override;

private:
    Engine::Ref<ChapterCameraController> m_controller;
};

}  // namespace Brask::Tezra::Saga

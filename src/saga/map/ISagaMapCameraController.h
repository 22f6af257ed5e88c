#pragma once
// The map camera as the world map, its pods, the avatar and boss controllers and the return
// buttons reach it; the pan-and-zoom controller and the daily-limit controller implement it.
// FixedSagaMapCameraController stands in until the map's camera motion is built: it never pans
// or zooms, and a move places the camera over the point at once.
//
// Main thread only. Positions are world positions.

#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine

namespace Brask::Tezra::Saga {

class ISagaMapCameraController {
public:
    virtual ~ISagaMapCameraController() = default;
    virtual Engine::Vector3 CameraPosition() const = 0;
    virtual Engine::Transform* CameraTransform() const = 0;
    // The main camera first, then the background and overlay cameras (those that exist).
    virtual std::vector<Engine::Camera*> GetCameras() const = 0;
    virtual void StartBossMove() = 0;
    virtual void EndBossMove() = 0;
    // A drag of the map moved the camera since the current pan started: a tap ending it is no tap.
    virtual bool HasMovedSinceLastPanStart() const = 0;
    virtual bool IsCharacterMovingToPoint() const = 0;
    virtual void SetIsCharacterMovingToPoint(bool moving) = 0;
    virtual bool IsInteractionEnabled() const = 0;
    virtual void SetIsInteractionEnabled(bool enabled) = 0;
    virtual bool IsVisibleInXAxis(Engine::Vector3 position, Engine::Bounds bounds) const = 0;
    // Eases the camera over `point` in `duration` seconds.
    virtual void MoveToPoint(Engine::Vector3 point, float duration) = 0;
    virtual void SetXPosOnLowerRightBounds(float x) = 0;
};

class FixedSagaMapCameraController final : public ISagaMapCameraController {
public:
    // `camera` may be null: the controller then answers the origin and no cameras.
    explicit FixedSagaMapCameraController(Engine::Camera* camera);

    Engine::Vector3 CameraPosition() const override;
    Engine::Transform* CameraTransform() const override;
    std::vector<Engine::Camera*> GetCameras() const override;
    void StartBossMove() override { m_bossMoveActive = true; }
    void EndBossMove() override { m_bossMoveActive = false; }
    bool IsBossMoveActive() const noexcept { return m_bossMoveActive; }
    bool HasMovedSinceLastPanStart() const override { return false; }
    bool IsCharacterMovingToPoint() const override { return m_characterMoving; }
    void SetIsCharacterMovingToPoint(bool moving) override { m_characterMoving = moving; }
    bool IsInteractionEnabled() const override { return m_interactionEnabled; }
    void SetIsInteractionEnabled(bool enabled) override { m_interactionEnabled = enabled; }
    // Everything counts as in view: the fixed camera has no view bounds of its own.
    bool IsVisibleInXAxis(Engine::Vector3 position, Engine::Bounds bounds) const override;
    // Places the camera at the point's x and y at once, keeping its depth.
    void MoveToPoint(Engine::Vector3 point, float duration) override;
    void SetXPosOnLowerRightBounds(float x) override { m_lowerRightX = x; }
    float LowerRightBoundsX() const noexcept { return m_lowerRightX; }

private:
    Engine::Ref<Engine::Camera> m_camera;
    bool m_bossMoveActive = false;
    bool m_characterMoving = false;
    bool m_interactionEnabled = true;
    float m_lowerRightX = 0.0f;
};

}  // namespace Brask::Tezra::Saga

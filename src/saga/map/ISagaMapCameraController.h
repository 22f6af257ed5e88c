#pragma once
// The map camera as the world map, its pods, the avatar and boss controllers and the return
// buttons reach it; the map's own camera (ChapterCameraControllerHandle over the scene's
// ChapterCameraController) and the daily-limit camera (StaticSagaMapCameraController) implement it.
//
// Main thread only. Positions are world positions.

#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector.h"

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

}  // namespace Brask::Tezra::Saga

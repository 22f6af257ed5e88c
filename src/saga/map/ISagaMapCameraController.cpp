/*
 * A map camera without scrolling limits or animation: it wraps one engine camera and answers with
 * a zero position, a null transform or an empty list once that camera is gone.
 */
#include "saga/map/ISagaMapCameraController.h"

#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"

namespace Brask::Tezra::Saga {

FixedSagaMapCameraController::FixedSagaMapCameraController(Engine::Camera* camera) : m_camera(camera) {}

Engine::Vector3 FixedSagaMapCameraController::CameraPosition() const {
    Engine::Transform* transform = CameraTransform();
    return transform != nullptr ? transform->Position() : Engine::Vector3::Zero();
}

Engine::Transform* FixedSagaMapCameraController::CameraTransform() const {
    Engine::Camera* camera = m_camera.Get();
    return camera != nullptr ? camera->Transform() : nullptr;
}

std::vector<Engine::Camera*> FixedSagaMapCameraController::GetCameras() const {
    if (Engine::Camera* camera = m_camera.Get()) return {camera};
    return {};
}

// Everything counts as visible, so with this controller the return-to-player buttons stay hidden.
bool FixedSagaMapCameraController::IsVisibleInXAxis(Engine::Vector3, Engine::Bounds) const { return true; }

void FixedSagaMapCameraController::MoveToPoint(Engine::Vector3 point, float) {
    Engine::Transform* transform = CameraTransform();
    if (transform == nullptr) return;
    const Engine::Vector3 current = transform->Position();
    // The move is immediate and keeps the camera's depth: from z -10, a point (3, 2, 0) leads to
    // (3, 2, -10).
    transform->SetPosition(Engine::Vector3(point.x, point.y, current.z));
}

}  // namespace Brask::Tezra::Saga

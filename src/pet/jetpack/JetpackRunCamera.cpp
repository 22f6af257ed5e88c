/*
 * Sizes the view for the screen's aspect, then moves it one step per UpdateCamera call toward a
 * target taken from the run's state. Initialize comes first, since it stores the run and a copy of
 * the settings that the other calls read. Without a run, the target is the camera's own position
 * and UpdateCamera does nothing. The run is held by a plain pointer, so Deinitialize has to come
 * before the run is destroyed.
 */
#include "pet/jetpack/JetpackRunCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "pet/jetpack/JetpackRunContract.h"

namespace Brask::Tezra::Pet::Jetpack {

float JetpackRunCamera::OrthographicSizeForAspect(float aspect) {
    if (aspect >= CAMERA_ASPECT_THRESHOLD) return CAMERA_DEFAULT_ORTHOGRAPHIC_SIZE;
    // Linear between the two aspects: 1.5 gives (1.5 - 4/3) / (16/9 - 4/3) = 0.375, so the size is
    // 72 + 18 * 0.625 = 83.25. At 4/3 or narrower it stays at 90.
    const float narrow = (std::max(aspect, CAMERA_MIN_ASPECT_CLAMP) - CAMERA_MIN_ASPECT_CLAMP) /
                         (CAMERA_ASPECT_THRESHOLD - CAMERA_MIN_ASPECT_CLAMP);
    return CAMERA_DEFAULT_ORTHOGRAPHIC_SIZE +
           (CAMERA_MAX_ORTHOGRAPHIC_SIZE - CAMERA_DEFAULT_ORTHOGRAPHIC_SIZE) * (1.0f - narrow);
}

void JetpackRunCamera::Initialize(IJetpackRun& run, const JetpackRunPlayerConfiguration& configuration) {
    m_jetpackRun = &run;
    m_configuration = configuration;
    if (Engine::Camera* camera = m_camera.Get())
        camera->SetOrthographicSize(OrthographicSizeForAspect(camera->Aspect()));
}

void JetpackRunCamera::Deinitialize() {
    m_jetpackRun = nullptr;
    m_configuration = JetpackRunPlayerConfiguration{};
}

Engine::Vector3 JetpackRunCamera::Position() const { return Transform()->Position(); }

Engine::Vector3 JetpackRunCamera::TargetPosition() const {
    const Engine::Vector3 own = Position();
    if (m_jetpackRun == nullptr) return own;
    Engine::Vector3 target = own;
    switch (m_jetpackRun->GameState()) {
        case JetpackRunGameState::Aim:
        case JetpackRunGameState::Release:
        case JetpackRunGameState::Run: {
            const float y = m_player.Get() != nullptr ? m_player->Position().y : own.y;
            const float limit = m_configuration.MaxCameraYOffset;
            target.y = Engine::Mathf::Clamp(y, -limit, limit);
            break;
        }
        case JetpackRunGameState::Initialize:
        case JetpackRunGameState::Respawn:
            target.y = 0.0f;
            break;
        default:
            break;
    }
    if (m_jetpackRun->GameState() == JetpackRunGameState::Run) target.x = 0.0f;
    return target;
}

void JetpackRunCamera::UpdateCamera() {
    if (m_jetpackRun == nullptr) return;
    Engine::Transform* transform = Transform();
    if (m_jetpackRun->GameState() == JetpackRunGameState::Aim) {
        Engine::Vector3 position = transform->Position();
        position.x = CAMERA_LAUNCH_OFFSET_X;
        transform->SetPosition(position);
    }
    const Engine::Vector3 position = transform->Position();
    const Engine::Vector3 target = TargetPosition();
    // The step shrinks with the height still to cover, which gives the easing: a gap of 20 at
    // speed 2 over 0.02 seconds moves 0.8, a gap of 10 only 0.4.
    const float step = Engine::Time::DeltaTime() * std::fabs(position.y - target.y) * m_configuration.CameraSpeed;
    transform->SetPosition(Engine::Vector3::MoveTowards(position, target, step));
}

}  // namespace Brask::Tezra::Pet::Jetpack

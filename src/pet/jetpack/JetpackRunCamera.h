#pragma once
// Frames the jetpack run: an orthographic size chosen once from the screen's shape (wider
// screens see less height), and a follow that eases toward the bird's height while it flies,
// holds after a crash and returns to the middle on a respawn. While aiming the view sits 30 to
// the left and slides back after the launch.
//
// Main thread only.

#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "pet/jetpack/JetpackRunConfiguration.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"

namespace Brask::Tezra::Pet::Jetpack {

class IJetpackRun;

class JetpackRunCamera final : public Engine::Behaviour {
public:
    static constexpr float CAMERA_LAUNCH_OFFSET_X = -30.0f;
    static constexpr float CAMERA_DEFAULT_ORTHOGRAPHIC_SIZE = 72.0f;
    static constexpr float CAMERA_MAX_ORTHOGRAPHIC_SIZE = 90.0f;
    static constexpr float CAMERA_ASPECT_THRESHOLD = 16.0f / 9.0f;
    static constexpr float CAMERA_MIN_ASPECT_CLAMP = 4.0f / 3.0f;

    static float OrthographicSizeForAspect(float aspect);

    void Initialize(IJetpackRun& run, const JetpackRunPlayerConfiguration& configuration);
    void UpdateCamera();
    void Deinitialize();

    Engine::Camera* Camera() const { return m_camera.Get(); }
    Engine::Vector3 Position() const;
    Engine::Vector3 TargetPosition() const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_camera", s.m_camera);
        v("m_player", s.m_player);
    }

    Engine::Ref<Engine::Camera> m_camera;
    // The bird.
    Engine::Ref<Engine::Transform> m_player;

private:
    IJetpackRun* m_jetpackRun = nullptr;
    JetpackRunPlayerConfiguration m_configuration;
};

}  // namespace Brask::Tezra::Pet::Jetpack

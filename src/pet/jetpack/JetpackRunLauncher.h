#pragma once
// The slingshot every jetpack run starts from. At creation it builds its visual under a
// "Slingshot Parent" (turned to face the course, flattened in depth); aiming holds the bird on the
// band drawn 23 units down and left of its rest point, and the release lets the band go at the
// launch speed, frame by frame, then shoots the bird straight up at that speed. The bird never
// passes its rest point; the band's last step may.
//
// Main thread only; both routines are run by the run.

#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "pet/jetpack/JetpackRunObstacles.h"

namespace Engine {
class Animator;
class GameObject;
}  // namespace Engine

namespace Brask::Tezra::Run {
class SlingshotStringAnimator;
}

namespace Brask::Tezra::Pet::Jetpack {

class JetpackRunPlayer;

class JetpackRunLauncher : public JetpackRunLevelItem {
public:
    static constexpr float SLINGSHOT_SCALE = 3.0f;
    static constexpr float SLINGSHOT_X_OFFSET = -5.0f;
    static constexpr float SLINGSHOT_Y_OFFSET = 0.0f;
    static constexpr float SLINGSHOT_Z_OFFSET = -5.0f;
    static constexpr float SLINGSHOT_MAX_TENSION = 23.0f;
    // Where the run places the launcher below the bird.
    static constexpr float LAUNCHER_VERTICAL_OFFSET = 29.0f;

    Engine::Routine AimSlingshot(JetpackRunPlayer* player);
    Engine::Routine ReleaseSlingshot(float launchSpeed);

    float SlingshotTension() const noexcept { return m_slingshotTension; }
    Engine::GameObject* SlingshotVisual() const { return m_slingshotVisual.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        JetpackRunLevelItem::SceneFields(v, s);
        v("m_slingshotVisualPrefab", s.m_slingshotVisualPrefab);
    }

    Engine::Ref<Engine::GameObject> m_slingshotVisualPrefab;

protected:
    // Throws NullReferenceException when the visual template is missing or lacks its animators.
    void Awake() override;

private:
    void PlaceBandAndPlayer();

    Engine::Ref<Engine::GameObject> m_slingshotVisual;
    Engine::Ref<Engine::Animator> m_slingshotAnimator;
    Engine::Ref<Run::SlingshotStringAnimator> m_slingshotStringAnimator;
    Engine::Ref<JetpackRunPlayer> m_player;
    float m_slingshotTension = 0.0f;
    Engine::Vector3 m_slingshotLaunchTarget;
    Engine::Vector3 m_playerLaunchTarget;
};

}  // namespace Brask::Tezra::Pet::Jetpack

/*
 * Holds the bird on a drawn slingshot and lets it go, with one number, the tension, placing both
 * band and bird. Awake builds the slingshot and finds its two animators. AimSlingshot stores the
 * player, works out the rest points and sets the full tension; ReleaseSlingshot runs that tension
 * down to zero and hands the bird to physics. Aiming must therefore finish before the release
 * starts.
 */
#include "pet/jetpack/JetpackRunLauncher.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/level/SlingshotStringAnimator.h"
#include "pet/jetpack/JetpackRunPlayer.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Pet::Jetpack {

void JetpackRunLauncher::Awake() {
    Engine::GameObject* parent = Engine::GameObject::Create("Slingshot Parent");
    parent->Transform()->SetParent(Transform(), false);
    parent->Transform()->SetLocalRotation(Engine::Quaternion::Euler({0.0f, 179.0f, 0.0f}));
    parent->Transform()->SetLocalScale({SLINGSHOT_SCALE, SLINGSHOT_SCALE, 0.0f});
    parent->Transform()->SetLocalPosition({SLINGSHOT_X_OFFSET, SLINGSHOT_Y_OFFSET, SLINGSHOT_Z_OFFSET});

    // A missing template gives null here, so it ends in the same exception as a failed
    // instantiation.
    Engine::GameObject* visual = m_slingshotVisualPrefab.Get() != nullptr
                                     ? Engine::Object::Instantiate(m_slingshotVisualPrefab.Get(), parent->Transform())
                                     : nullptr;
    if (visual == nullptr)
        throw Runtime::NullReferenceException(
            "Failed to instantiate m_slingshotVisualPrefab. (m_slingshotVisual = null)");
    m_slingshotVisual = visual;
    m_slingshotAnimator = visual->GetComponentInChildren<Engine::Animator>(true);
    if (m_slingshotAnimator.Get() == nullptr)
        throw Runtime::NullReferenceException(
            "Failed to locate Animator within instantiated m_slingshotVisualPrefab. (m_slingshotAnimator = null)");
    m_slingshotStringAnimator = visual->GetComponentInChildren<Run::SlingshotStringAnimator>(true);
    if (m_slingshotStringAnimator.Get() == nullptr)
        throw Runtime::NullReferenceException(
            "Failed to locate SlingshotStringAnimator within instantiated m_slingshotVisualPrefab. "
            "(m_slingshotStringAnimator = null)");
    m_slingshotStringAnimator->SetLeftStringPointZOffset(0.5f);
    m_slingshotStringAnimator->SetRightStringPointZOffset(10.0f);
}

// Moves band and bird back from their rest points by the tension, along both x and y. At 23 the
// bird is 23 left of and 23 below its rest point. At -1 the band is 1 past its own, up and to the
// right, while the bird stays at rest because its share is held at 0 or more.
void JetpackRunLauncher::PlaceBandAndPlayer() {
    const float t = m_slingshotTension;
    if (Run::SlingshotStringAnimator* band = m_slingshotStringAnimator.Get())
        band->ShootableRubberbandPosition =
            Engine::Vector3(m_slingshotLaunchTarget.x - t, m_slingshotLaunchTarget.y - t, m_slingshotLaunchTarget.z);
    const float held = std::max(t, 0.0f);
    if (JetpackRunPlayer* player = m_player.Get())
        player->Transform()->SetPosition(
            Engine::Vector3(m_playerLaunchTarget.x - held, m_playerLaunchTarget.y - held, m_playerLaunchTarget.z));
}

Engine::Routine JetpackRunLauncher::AimSlingshot(JetpackRunPlayer* player) {
    // The positions below are read after this yield, so a launcher moved in the meantime is aimed
    // from its new place.
    co_yield nullptr;
    m_player = player;
    // Physics is off while the bird is held, so that the simulation does not work against the
    // positions set by hand. ReleaseSlingshot turns it on again.
    if (player != nullptr) player->SetPhysicsSimulationEnabled(false);
    const Engine::Vector3 visual =
        m_slingshotVisual.Get() != nullptr ? m_slingshotVisual->Transform()->Position() : Transform()->Position();
    // The rest point lies the full tension above the visual, which makes the starting tension 23
    // and puts the drawn band level with the visual.
    m_slingshotLaunchTarget = Engine::Vector3(visual.x, visual.y + SLINGSHOT_MAX_TENSION, 290.0f);
    m_playerLaunchTarget = Engine::Vector3(JetpackRunPlayer::PLAYER_X, 0.0f, JetpackRunPlayer::PLAYER_Z);
    m_slingshotTension = m_slingshotLaunchTarget.y - visual.y;
    if (Engine::Animator* animator = m_slingshotAnimator.Get()) animator->SetFloat("x", -1.0f);
    if (Run::SlingshotStringAnimator* band = m_slingshotStringAnimator.Get()) band->Aim();
    PlaceBandAndPlayer();
    if (player != nullptr) player->AimPlayer();
    co_yield nullptr;
}

Engine::Routine JetpackRunLauncher::ReleaseSlingshot(float launchSpeed) {
    if (Engine::Animator* animator = m_slingshotAnimator.Get()) animator->SetTrigger("Release");
    if (JetpackRunPlayer* player = m_player.Get()) player->ReleasePlayer();
    // The speed must be above 0, or the tension never runs out. At speed 100 and 0.02 s a frame it
    // falls by 2 each time: 23 becomes -1 after twelve steps, and the launch follows on the next
    // resume.
    while (m_slingshotTension > 0.0f) {
        m_slingshotTension -= launchSpeed * Engine::Time::DeltaTime();
        PlaceBandAndPlayer();
        co_yield nullptr;
    }
    if (Engine::Animator* animator = m_slingshotAnimator.Get()) animator->SetFloat("x", 0.0f);
    if (Run::SlingshotStringAnimator* band = m_slingshotStringAnimator.Get()) band->Fire();
    if (JetpackRunPlayer* player = m_player.Get()) {
        // The velocity is set after the simulation is back on and the bird stands at its rest
        // point, so the flight starts from the same place whatever the frame rate.
        player->SetPhysicsSimulationEnabled(true);
        player->SetYAxisVelocity(launchSpeed);
    }
}

}  // namespace Brask::Tezra::Pet::Jetpack

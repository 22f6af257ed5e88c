#pragma once
// Slingshot: the one per room. The hand attaches the selected bird or spell; the attached
// Shootable reads the input and calls Activate when the player grabs it, asks
// GetAdjustedShootablePosition while aiming, Deactivate when a pull is aborted, and fires through
// its TryToFire, which asks CanFire(true) and then calls Fire. Fire turns the pull into a velocity
// change of the shootable's body and announces the shot.
//
// Events of one shot, in order: PullingSlingshotEventArgs (inside Activate),
// ActivateSlingshotEventArgs, PullingSlingshotEventArgs every frame while held, then either
// DeactivateSlingshotEventArgs or FireSlingshotEventArgs. SlingshotOnScreenEventArgs goes out
// only when the on-screen state changes.
//
// Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Animator;
class Renderer;
}  // namespace Engine

namespace Brask::Tezra::Run {

class Shootable;
class TrajectoryLine;
class AbstractGameCamera;
class SlingshotStringAnimator;

class Slingshot : public KXBehaviour {
public:
    static constexpr float AUTO_STRETCH_LENGTH = 10.0f;
    // A shootable nearer its aim point than this does not fire.
    static constexpr float kMinimumFiringDistance = 2.0f;
    static constexpr const char* kTraceRoutineName = "TraceShootable";

    Slingshot();
    ~Slingshot() override;

    void AttachShootable(Shootable* shootable);
    void DetachShootable();
    void Activate();
    void Deactivate(bool playerManuallyDeactivated);
    virtual void Fire();
    // Places the attached shootable AUTO_STRETCH_LENGTH behind the aim point and asks it to fire.
    void StretchAndFire();

    bool CanFire(bool includePerfectAim) const;
    bool AllowTrajectoryUpdate() const { return CanFire(false); }
    // Distance of the shootable from the aim point over the pull-back distance, in [0, 1].
    float GetPullFactor() const;
    Engine::Vector3 GetForceVector() const;
    // Keeps the shootable above the fork's stick: the request, or its local y raised to the
    // obstruction curve at its local x.
    Engine::Vector3 GetAdjustedShootablePosition(Engine::Vector3 requested) const;

    bool PerfectAim() const;
    bool PerfectAimEnabled() const;
    void SetPerfectAimEnabled(bool enabled);

    float PullBackDistance() const noexcept { return m_pullBackDistance; }
    float SlingshotPower() const noexcept { return m_slingshotPower; }
    Engine::Transform* AimPoint() const { return m_aimPoint.Get(); }
    Engine::Transform* AttachPoint() const { return m_attachPoint.Get(); }
    Shootable* AttachedShootable() const { return m_attachedShootable.Get(); }
    Shootable* LastFiredShootable() const { return m_currentFiredShootable.Get(); }
    Tezra::Run::TrajectoryLine* TrajectoryLine() const { return m_trajectoryLine.Get(); }
    SlingshotStringAnimator* StringAnimator() const { return m_stringAnimator.Get(); }
    const std::vector<Engine::Ref<Shootable>>& FiredShootables() const noexcept { return m_firedShootables; }
    size_t TraceDotCount() const;

    bool IsActivated = false;
    bool ReadyForSlingshotInteraction = true;
    bool AttachedShootableIsASpell = false;
    Engine::Ref<AbstractGameCamera> GameCamera;

    // Scene settings.
    Engine::Ref<Engine::GameObject> m_birdOnFireExplosion;
    float m_pullBackDistance = 0.0f;
    float m_slingshotPower = 0.0f;
    Engine::AnimationCurve m_stickObstructionCurve;
    Engine::Ref<Engine::GameObject> m_shootableTracerDotPrefab;
    float m_intervalInSecondsBetweenDots = 0.1f;
    Engine::Vector3 m_traceDotsScale{0.2f, 0.2f, 0.2f};
    Engine::Ref<Engine::GameObject> m_shootableAbilityIndicatorPrefab;
    float m_shootableAbilityIndicatorScale = 10.0f;
    Engine::Ref<Engine::Transform> m_aimPoint;
    std::string m_aimPointParentName;
    Engine::Ref<Engine::Transform> m_attachPoint;
    bool m_exemptFromShootablesFired = false;
    bool m_forceFire = false;
    float m_resetTime = 1.0f;

    // The scene settings an object template may give. The obstruction curve is set in code (a
    // template cannot name a curve) and a copied slingshot keeps it.
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_birdOnFireExplosion", s.m_birdOnFireExplosion);
        v("m_pullBackDistance", s.m_pullBackDistance);
        v("m_slingshotPower", s.m_slingshotPower);
        v("m_stickObstructionCurve", s.m_stickObstructionCurve);
        v("m_shootableTracerDotPrefab", s.m_shootableTracerDotPrefab);
        v("m_intervalInSecondsBetweenDots", s.m_intervalInSecondsBetweenDots);
        v("m_traceDotsScale", s.m_traceDotsScale);
        v("m_shootableAbilityIndicatorPrefab", s.m_shootableAbilityIndicatorPrefab);
        v("m_shootableAbilityIndicatorScale", s.m_shootableAbilityIndicatorScale);
        v("m_aimPoint", s.m_aimPoint);
        v("m_aimPointParentName", s.m_aimPointParentName);
        v("m_attachPoint", s.m_attachPoint);
        v("m_exemptFromShootablesFired", s.m_exemptFromShootablesFired);
        v("m_forceFire", s.m_forceFire);
    }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    Engine::Ref<Engine::Animator> m_animator;

private:
    void Animate();
    void TestOnScreen();
    void CheckForceFire();
    void RemoveTraceDots();
    void StartTrace(Shootable* shootable, bool named);
    Engine::Routine TraceShootable(Engine::Ref<Shootable> shootable);
    void SetPose(float x, float y);

    float m_pullFactor = 0.0f;
    std::array<Engine::Plane, 6> m_frustumPlanes{};
    Engine::Ref<Shootable> m_attachedShootable;
    Engine::Ref<Shootable> m_currentFiredShootable;
    std::vector<Engine::Ref<Shootable>> m_firedShootables;
    std::vector<Engine::Ref<Engine::GameObject>> m_currentTraceDots;
    bool m_isVisibleOnScreen = false;
    bool m_isInCurrentRoom = false;
    float m_resetTimer = 0.0f;
    Engine::Ref<Engine::Renderer> m_renderer;
    Engine::Ref<SlingshotStringAnimator> m_stringAnimator;
    Engine::Ref<Tezra::Run::TrajectoryLine> m_trajectoryLine;
    // The trace routines started by Fire and the ability indicator (not the replicas').
    std::vector<Engine::Coroutine> m_namedTraces;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::vector<std::function<void()>> m_removers;
};

}  // namespace Brask::Tezra::Run

#pragma once
// ContinuousBeamShooter: a pig that catches the first tracked bird in clear sight in a beam and pulls
// it in for at most m_totalTime, with damping, an inward pull and a boost shaped by curves over the
// beam's time; part of the force pulls the pig towards the bird (m_brumblePullFactor for the bird
// "BrumbleBird", m_otherBirdsPullFactor for every other). The beam breaks after m_timeBeforeRelease
// without sight, or when the bodies are further than m_maxDistance or closer than m_minDistance
// apart; the next one waits until m_cooldown has passed (the first starts at once).
//
// Main thread only.

#include "engine/animation/AnimationCurve.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "game/objects/pigs/BeamerGunView.h"
#include "game/objects/pigs/FunctionalPig.h"

namespace Brask::Tezra::Run {

class IPigAIState;
class Shootable;
class ShootableTracker;

struct BeamShooterTriggerAudioEventArgs {
    Engine::GameObject* sceneObject = nullptr;
    bool IsStarting = false;
};

struct BeamShooterLoopAudioEventArgs {
    float BirdVelocity = 0.0f;
    float BeamForce = 0.0f;
    Engine::GameObject* sceneObject = nullptr;
};

class ContinuousBeamShooter : public FunctionalPig {
public:
    static constexpr const char* kBrumbleBirdId = "BrumbleBird";

    void StartShooting();
    void StopShooting();
    // Nothing of m_layerMask lies between the spawn point and the bird.
    bool IsLineOfSightToShootableClear(const Shootable& shootable) const;

    bool IsShooting() const noexcept { return m_isShooting; }
    Shootable* TargetShootable() const noexcept { return m_targetShootable.Get(); }

    float m_cooldown = 0.0f;
    Engine::Ref<Engine::Transform> m_spawnPoint;
    int32_t m_layerMask = 0;
    float m_maxDistance = 5.2f;
    float m_springForce = 5.2f;
    float m_constantForce = 5.2f;
    float m_dampingForce = 5.2f;
    float m_pushForce = 5.2f;
    float m_targetInwardsVelocity = 5.2f;
    float m_targetVelocity = 5.2f;
    float m_timeBeforeRelease = 1.5f;
    float m_innerRadius = 1.5f;
    float m_minDistance = 5.5f;
    float m_totalTime = 2.5f;
    float m_brumblePullFactor = 0.5f;
    float m_otherBirdsPullFactor = 0.0f;
    Engine::AnimationCurve m_dampingCurve;
    Engine::AnimationCurve m_springCurve;
    Engine::AnimationCurve m_boostCurve;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_cooldown", s.m_cooldown);
        v("m_spawnPoint", s.m_spawnPoint);
        v("m_layerMask", s.m_layerMask);
        v("m_maxDistance", s.m_maxDistance);
        v("m_springForce", s.m_springForce);
        v("m_constantForce", s.m_constantForce);
        v("m_dampingForce", s.m_dampingForce);
        v("m_pushForce", s.m_pushForce);
        v("m_targetInwardsVelocity", s.m_targetInwardsVelocity);
        v("m_targetVelocity", s.m_targetVelocity);
        v("m_timeBeforeRelease", s.m_timeBeforeRelease);
        v("m_innerRadius", s.m_innerRadius);
        v("m_minDistance", s.m_minDistance);
        v("m_totalTime", s.m_totalTime);
        v("m_brumblePullFactor", s.m_brumblePullFactor);
        v("m_otherBirdsPullFactor", s.m_otherBirdsPullFactor);
        v("m_dampingCurve", s.m_dampingCurve);
        v("m_springCurve", s.m_springCurve);
        v("m_boostCurve", s.m_boostCurve);
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    Engine::Ref<ShootableTracker> m_shootableTracker;
    IPigAIState* m_aiControllerPig = nullptr;
    IBeamerGunVisual* m_gunVisual = nullptr;
    bool m_isShooting = false;
    Engine::Ref<Shootable> m_targetShootable;
    float m_releaseTimer = 0.0f;
    float m_shootTimer = 0.0f;
    float m_cooldownTimer = 1000.0f;
};

}  // namespace Brask::Tezra::Run

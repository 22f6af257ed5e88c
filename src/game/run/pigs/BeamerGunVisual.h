#pragma once
// The visuals of a beam gun: its turning part aims at the target (a marker sits on it), keeps
// aiming a while after a stop request and then turns back to rest; the beam, tracker and idle
// (ready to fire) particles are switched as the shooter asks.
//
// Main thread only.

#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "game/objects/pigs/BeamerGunView.h"

namespace Brask::Tezra::Run {

class BeamerGunVisual : public KXBehaviour, public IBeamerGunVisual {
public:
    Engine::Transform* Target() const { return m_target.Get(); }
    bool CooldownState() const noexcept { return m_cooldownState; }

    void Start() override;
    void Update() override;

    // Aims at `target`, cancelling a pending stop.
    void StartTracking(Engine::Transform* target);
    // Stops aiming after m_stopTrackingDelay.
    void StopTracking();
    // The tracker and beam particles.
    void SetParticlesActive(bool active) override;
    // Switches the idle particles when the readiness changes.
    void ToogleCooldown(bool isReadyToFire);

    // The beam shooter's view: a target starts tracking it, none stops after the delay.
    void TrackTarget(Engine::Transform* target) override;
    void SetReady(bool ready) override { ToogleCooldown(ready); }
    void DebugEnableRay() {}
    void DebugDisableRay() {}

    Engine::Ref<Engine::GameObject> m_rootObject;
    Engine::Ref<Engine::GameObject> m_targetTracker;
    Engine::Ref<Engine::GameObject> m_beamActiveFxRoot;
    Engine::Ref<Engine::GameObject> m_idleFxRoot;
    bool m_toggleObjects = false;
    float m_goBackToIdleSpeed = 1.0f;
    float m_stopTrackingDelay = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_rootObject", s.m_rootObject);
        v("m_targetTracker", s.m_targetTracker);
        v("m_beamActiveFxRoot", s.m_beamActiveFxRoot);
        v("m_idleFxRoot", s.m_idleFxRoot);
        v("m_toggleObjects", s.m_toggleObjects);
        v("m_goBackToIdleSpeed", s.m_goBackToIdleSpeed);
        v("m_stopTrackingDelay", s.m_stopTrackingDelay);
    }

private:
    using Systems = std::vector<Engine::Ref<Engine::ParticleSystem>>;
    void Switch(const Systems& systems, bool active) const;
    static Systems Collect(const Engine::GameObject* root);

    Engine::Ref<Engine::Transform> m_target;
    Engine::Quaternion m_idleRotation;
    Systems m_targetTrackerParticleSystems;
    Systems m_activeBeamParticleSystems;
    Systems m_idleGunParticleSystems;
    float m_stopTrackingTimer = 0.0f;
    bool m_stopTracking = false;
    bool m_cooldownState = true;
};

}  // namespace Brask::Tezra::Run

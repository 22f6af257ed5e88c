#pragma once
// Keeps a body at an ideal angle about the view axis with a proportional-derivative torque,
// applied in every physics step (swimming and diving pigs, gravity zones).
//
// Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "game/objects/pigs/GravityZoneOrientable.h"
#include "game/objects/pigs/PigBalancer.h"

namespace Brask::Tezra::Run {

// `angle` wrapped into (-180, 180].
float WrapSignedDegrees(float angle);

class AutoBalancer : public KXBehaviour, public IPigBalancer, public IGravityZoneOrientable {
public:
    float MaxOffsetBeforeIgnoring() const noexcept { return m_maxOffsetBeforeIgnoring; }
    float BalancingForce_P() const noexcept { return m_balancingForce_P; }
    float PreviousDiff() const noexcept { return m_previousDiff; }

    void SetIdealAngle(float angle) noexcept { m_idealAngle = angle; }
    // Back to the ideal angle at creation.
    void ResetIdealAngle() noexcept { m_idealAngle = m_originalIdealAngle; }
    // All five settings back to their values at creation.
    void Reset() noexcept override;

    void SetMaxOffsetBeforeIgnoring(float degrees) override { m_maxOffsetBeforeIgnoring = degrees; }
    void SetBalanceForceP(float force) override { m_balancingForce_P = force; }
    void SetBalancerEnabled(bool enabled) override { SetEnabled(enabled); }

    // A gravity zone's rotation becomes the ideal angle until the body is in no zone any more.
    void EnterGravityZone(float zoneAngleDegrees, Engine::Vector2) override { SetIdealAngle(zoneAngleDegrees); }
    void LeaveGravityZones() override { ResetIdealAngle(); }

    void Awake() override;
    void FixedUpdate() override;

    float m_idealAngle = 0.0f;
    float m_maxOffsetBeforeIgnoring = 180.0f;
    float m_deadZone = 0.0f;
    float m_balancingForce_P = 0.0f;
    float m_balancingForce_D = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_idealAngle", s.m_idealAngle);
        v("m_maxOffsetBeforeIgnoring", s.m_maxOffsetBeforeIgnoring);
        v("m_deadZone", s.m_deadZone);
        v("m_balancingForce_P", s.m_balancingForce_P);
        v("m_balancingForce_D", s.m_balancingForce_D);
    }

private:
    float m_previousDiff = 0.0f;
    float m_originalIdealAngle = 0.0f;
    float m_originalMaxOffsetBeforeIgnoring = 0.0f;
    float m_originalDeadZone = 0.0f;
    float m_originalBalancingForce_P = 0.0f;
    float m_originalBalancingForce_D = 0.0f;
};

}  // namespace Brask::Tezra::Run

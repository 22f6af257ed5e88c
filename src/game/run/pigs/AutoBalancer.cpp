/*
 * Each physics step turns the body towards m_idealAngle by the shorter way, with a torque built
 * from the offset and its change since the last applied step.
 */
#include "game/run/pigs/AutoBalancer.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody2D.h"

namespace Brask::Tezra::Run {

// Repeat first brings the angle into 0 to 360, then the upper half moves down: 270 becomes -90,
// and -190 becomes 170.
float WrapSignedDegrees(float angle) {
    float wrapped = Engine::Mathf::Repeat(angle, 360.0f);
    if (wrapped > 180.0f) wrapped -= 360.0f;
    return wrapped;
}

void AutoBalancer::Awake() {
    m_originalIdealAngle = m_idealAngle;
    m_originalMaxOffsetBeforeIgnoring = m_maxOffsetBeforeIgnoring;
    m_originalDeadZone = m_deadZone;
    m_originalBalancingForce_P = m_balancingForce_P;
    m_originalBalancingForce_D = m_balancingForce_D;
}

void AutoBalancer::Reset() noexcept {
    m_idealAngle = m_originalIdealAngle;
    m_maxOffsetBeforeIgnoring = m_originalMaxOffsetBeforeIgnoring;
    m_deadZone = m_originalDeadZone;
    m_balancingForce_P = m_originalBalancingForce_P;
    m_balancingForce_D = m_originalBalancingForce_D;
}

void AutoBalancer::FixedUpdate() {
    auto* body = GetComponent<Engine::Rigidbody2D>();
    if (body == nullptr) return;
    const float rotation = Engine::Mathf::Repeat(body->Rotation(), 360.0f);
    // Wrapping picks the shorter turn: ideal 10 and rotation 350 differ by -340, which becomes 20.
    const float offset = WrapSignedDegrees(m_idealAngle - rotation);
    if (std::abs(offset) > m_maxOffsetBeforeIgnoring || std::abs(offset) < m_deadZone) return;
    body->AddTorque(offset * m_balancingForce_P + (offset - m_previousDiff) * m_balancingForce_D);
    m_previousDiff = offset;
}

}  // namespace Brask::Tezra::Run

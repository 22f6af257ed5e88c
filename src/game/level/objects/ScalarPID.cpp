/*
 * Computes one control output per Step, carrying the bounded integral and the previous error over
 * to the next call.
 */
#include "game/level/objects/ScalarPID.h"

#include <algorithm>

namespace Brask::Tezra::Run {

float ScalarPID::Step(float error, float targetDelta, float timeStep) {
    m_valueP = m_p * error;
    const float keep = std::clamp(1.0f - m_dampingI, 0.0f, 1.0f);
    float integral = m_reset + (m_i * error * timeStep) * keep;
    // Clamping before the value is stored keeps a lasting error from winding the integral up.
    integral = std::clamp(integral, -m_clampingI, m_clampingI);
    m_valueI = integral;
    m_valueD = m_d * (error - m_previousError + targetDelta);
    m_previousError = error;
    m_reset = integral;
    return m_valueP + m_valueI + m_valueD;
}

}  // namespace Brask::Tezra::Run

#pragma once
// A proportional-integral-derivative controller on one float, stepped once per physics step by its
// owner. The integral is bounded by ClampingI and each new increment loses the share DampingI; the
// derivative is the plain change of the error plus the target's change (not divided by the step).

namespace Brask::Tezra::Run {

class ScalarPID {
public:
    // Returns the control output for `error`; `targetDelta` is the target's change since the last
    // step, `timeStep` the step length in seconds.
    float Step(float error, float targetDelta, float timeStep);

    float P() const noexcept { return m_p; }
    void SetP(float value) noexcept { m_p = value; }
    float I() const noexcept { return m_i; }
    void SetI(float value) noexcept { m_i = value; }
    float D() const noexcept { return m_d; }
    void SetD(float value) noexcept { m_d = value; }
    float ValueP() const noexcept { return m_valueP; }
    void SetValueP(float value) noexcept { m_valueP = value; }
    float ValueI() const noexcept { return m_valueI; }
    void SetValueI(float value) noexcept { m_valueI = value; }
    float ValueD() const noexcept { return m_valueD; }
    void SetValueD(float value) noexcept { m_valueD = value; }
    float ClampingI() const noexcept { return m_clampingI; }
    void SetClampingI(float value) noexcept { m_clampingI = value; }
    float DampingI() const noexcept { return m_dampingI; }
    void SetDampingI(float value) noexcept { m_dampingI = value; }

private:
    float m_p = 0.0f;
    float m_i = 0.0f;
    float m_d = 0.0f;
    float m_valueP = 0.0f;
    float m_valueI = 0.0f;
    float m_valueD = 0.0f;
    float m_clampingI = 100.0f;
    float m_dampingI = 0.0f;
    float m_previousError = 0.0f;
    float m_reset = 0.0f;
};

}  // namespace Brask::Tezra::Run

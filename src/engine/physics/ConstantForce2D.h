#pragma once
// ConstantForce2D: pushes the Rigidbody2D of its object on every physics
// step while it is enabled: a force in world axes, one in the body's own
// axes and a torque (units as Rigidbody2D's).
//
// Threads: main thread only.

#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

namespace Detail {
class Simulation;
}

class ConstantForce2D : public Behaviour {
public:
    ~ConstantForce2D() override;

    Vector2 Force() const noexcept { return m_force; }
    void SetForce(Vector2 force);
    Vector2 RelativeForce() const noexcept { return m_relativeForce; }
    void SetRelativeForce(Vector2 force);
    float Torque() const noexcept { return m_torque; }
    void SetTorque(float torque);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_force", s.m_force);
        v("m_relativeForce", s.m_relativeForce);
        v("m_torque", s.m_torque);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Detail::Simulation;
    Vector2 m_force;
    Vector2 m_relativeForce;
    float m_torque = 0.0f;
};

}  // namespace Engine

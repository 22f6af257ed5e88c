#pragma once
// PhysicsMaterial2D: the surface of a collider, shared by name. Colliders and
// bodies hold a shared material (std::shared_ptr); changes to a material's
// values reach the colliders that use it when it is assigned again. A
// collider without one uses its body's, and without that the defaults
// (friction 0.4, bounciness 0). Friction mixes as the square root of the
// product, bounciness as the larger of the two.

#include <string>
#include <utility>

namespace Engine {

class PhysicsMaterial2D {
public:
    explicit PhysicsMaterial2D(std::string name = {}, float friction = 0.4f, float bounciness = 0.0f)
        : m_name(std::move(name)), m_friction(friction), m_bounciness(bounciness) {}

    // The game tells surfaces apart by this name.
    const std::string& Name() const noexcept { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    float Friction() const noexcept { return m_friction; }
    // Negative values are kept as 0.
    void SetFriction(float friction) noexcept { m_friction = friction > 0.0f ? friction : 0.0f; }
    float Bounciness() const noexcept { return m_bounciness; }
    void SetBounciness(float bounciness) noexcept { m_bounciness = bounciness > 0.0f ? bounciness : 0.0f; }

private:
    std::string m_name;
    float m_friction;
    float m_bounciness;
};

}  // namespace Engine

/*
 * Registers a constant push with the simulation while the component is enabled and takes it out on
 * disable or destruction. The setters only store finite values and notify nobody, because the
 * simulation is given the component itself and can read its fields.
 */
#include "engine/physics/ConstantForce2D.h"

#include <cmath>

#include "engine/Debug.h"
#include "engine/physics/detail/Simulation.h"

namespace Engine {

namespace {

bool Finite(const ConstantForce2D& component, Vector2 v) {
    if (std::isfinite(v.x) && std::isfinite(v.y)) return true;
    Debug::LogError("ConstantForce2D on '" + component.Name() + "': the force is not a finite number; it was ignored.");
    return false;
}

}  // namespace

// The simulation was handed a reference to this object, so it must be dropped before the memory
// goes.
ConstantForce2D::~ConstantForce2D() {
    if (Detail::Simulation* simulation = Detail::Simulation::Find()) simulation->RemoveConstantForce(*this);
}

void ConstantForce2D::OnEnable() { Detail::Simulation::Require().AddConstantForce(*this); }

void ConstantForce2D::OnDisable() {
    if (Detail::Simulation* simulation = Detail::Simulation::Find()) simulation->RemoveConstantForce(*this);
}

void ConstantForce2D::SetForce(Vector2 force) {
    if (Finite(*this, force)) m_force = force;
}

void ConstantForce2D::SetRelativeForce(Vector2 force) {
    if (Finite(*this, force)) m_relativeForce = force;
}

void ConstantForce2D::SetTorque(float torque) {
    // The torque travels as the x of a vector whose y always passes, so one check serves all three
    // setters.
    if (Finite(*this, Vector2(torque, 0.0f))) m_torque = torque;
}

}  // namespace Engine

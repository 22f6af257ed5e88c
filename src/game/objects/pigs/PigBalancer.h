#pragma once
// What the swimming and flying pigs ask of the pig's auto balancer, which holds the body at an ideal
// angle with a PD torque: how far off it may be before it gives up, its proportional force, and a
// return to the values it started with. The pigs' auto balancer implements it.
//
// Main thread only.

namespace Brask::Tezra::Run {

class IPigBalancer {
public:
    virtual ~IPigBalancer() = default;
    // Degrees beyond which it stops balancing.
    virtual void SetMaxOffsetBeforeIgnoring(float degrees) = 0;
    virtual void SetBalanceForceP(float force) = 0;
    virtual void SetBalancerEnabled(bool enabled) = 0;
    // Restores the values it had when it started.
    virtual void Reset() = 0;
};

}  // namespace Brask::Tezra::Run

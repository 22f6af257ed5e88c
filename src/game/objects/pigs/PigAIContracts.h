#pragma once
// What the pig powers ask of the pig's AI controller: whether it sleeps (a power acts on its own
// only while it does not), the behaviour a power shows, and a nap. The pig behaviour's controller
// implements it; a pig without one never sleeps.
//
// Main thread only.

#include <cstdint>

namespace Brask::Tezra::Run {

// The behaviour a pig's power asks its controller to show.
enum class PigFunctionalBehaviour : int32_t { None = 0, Throw = 1, Balloon = 2 };

class IPigAIState {
public:
    virtual ~IPigAIState() = default;
    virtual bool IsSleeping() const = 0;
    virtual void SetFunctionalBehaviour(PigFunctionalBehaviour behaviour) = 0;
    virtual void FallAsleep() = 0;
    // Back to the controller's own behaviour.
    virtual void ResetBehaviour() = 0;
    virtual void SetAfraidOfFlying(bool afraid) = 0;
};

}  // namespace Brask::Tezra::Run

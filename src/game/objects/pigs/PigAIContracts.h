#pragma once
// What the pig powers ask of the pig's AI controller: whether it sleeps (a power acts on its own
// only while it does not). The pig behaviour's controller implements it; a pig without one never
// sleeps.
//
// Main thread only.

namespace Brask::Tezra::Run {

class IPigAIState {
public:
    virtual ~IPigAIState() = default;
    virtual bool IsSleeping() const = 0;
};

}  // namespace Brask::Tezra::Run

#pragma once
// What the out-of-birds popup asks the pigs' treasure trove event: whether the run being played is
// one of its event runs (which costs no saga energy to lose). Declared here in the owner's
// namespace; the saga implements it.
//
// Main thread only.

namespace Brask::Tezra::Saga {

class IPigsTreasureTroveEventRun {
public:
    virtual ~IPigsTreasureTroveEventRun() = default;
    virtual bool IsEventRun() const = 0;
};

}  // namespace Brask::Tezra::Saga

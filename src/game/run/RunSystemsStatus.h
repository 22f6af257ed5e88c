#pragma once
// Whether the run systems are ready: set by the launch once start-up is
// complete; the run states wait for it before they load a run.
//
// Main thread only.

namespace Brask::Tezra::Run {

struct RunSystemsStatus {
    static inline bool Ready = false;
};

}  // namespace Brask::Tezra::Run

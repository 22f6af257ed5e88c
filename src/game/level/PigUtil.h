#pragma once
// Helpers over the pigs of the current room (RunInfo::CurrentRoom, service locator).
//
// Main thread only.

namespace Brask::Tezra::Run {

class PigUtil {
public:
    PigUtil() = delete;
    // When no boss pig of the current room is alive, kills (KillPig(0, false)) every pig of kind
    // Grubling there, quantum pigs included; golden and boss pigs are left alone.
    static void KillAllGrublings();
};

}  // namespace Brask::Tezra::Run

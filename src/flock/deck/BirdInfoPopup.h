#pragma once
// The bird info popup: one bird at a time, with its card, art, texts and the four parts of its
// power, stepping through a fixed list of birds that wraps at both ends.
//
// Main thread only.

#include <string>

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Flock {

class IBirdInfoPopupLauncher {
public:
    virtual ~IBirdInfoPopupLauncher() = default;
    // Ends when the popup is shown.
    virtual Runtime::Task<void> Launch(std::string initialBirdId) = 0;
};

}  // namespace Brask::Tezra::Flock

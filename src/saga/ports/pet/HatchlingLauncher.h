#pragma once
// What a hatchling pod on the saga map asks of the hatchling (which builds on the saga map): open
// the hatchling's screen. Declared here in the owner's namespace; the owner implements it and the
// composition root binds it.

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Hatchling {

class IHatchlingLauncher {
public:
    virtual ~IHatchlingLauncher() = default;
    // Ends when the screen has opened.
    virtual Runtime::Task<void> OpenHatchlingAsync() = 0;
};

}  // namespace Brask::Tezra::Hatchling

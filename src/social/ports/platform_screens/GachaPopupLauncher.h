#pragma once
// What the home screen's gacha button uses of the platform screens: opening the gacha popup. The
// platform screens implement it; the composition root binds it.
//
// Main thread only.

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Social::PlatformScreens {

class IGachaPopupLauncher {
public:
    virtual ~IGachaPopupLauncher() = default;
    // Completes once the popup has closed (or could not be shown).
    virtual Runtime::Task<void> ShowPopupAsync(bool triggerExitEvent) = 0;
};

}  // namespace Brask::Tezra::Social::PlatformScreens

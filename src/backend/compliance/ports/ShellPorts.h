#pragma once
// What the consent and age-gate flows use of the start screen and app shell (which implements
// these): the retry popup and the reload of the start screen. Declared here because the shell
// module uses this one.
//
// Main thread only.

#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::StartScreen {

class IRetryPopupFactory {
public:
    virtual ~IRetryPopupFactory() = default;
    // Shows the offline popup without a back button, with a retry button; completes when the
    // player presses retry.
    virtual Runtime::Task<bool> Create() = 0;
};

class IStartScreenLoader {
public:
    virtual ~IStartScreenLoader() = default;
    // Shows the loading screen, then reloads the start screen.
    virtual void Load() = 0;
};

}  // namespace Brask::Tezra::StartScreen

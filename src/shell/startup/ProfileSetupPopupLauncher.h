#pragma once
// What the start-up action that asks a new player for a profile opens: the profile setup popup,
// which sits above the shell. The composition root binds it in the service locator; the task
// completes when the popup has closed.
//
// Main thread only.

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::StartScreen {

class IProfileSetupPopupLauncher {
public:
    virtual ~IProfileSetupPopupLauncher() = default;
    virtual Runtime::Task<void> ShowProfileSetupPopupAsync() = 0;
};

}  // namespace Brask::Tezra::StartScreen

#pragma once
// The connection check that offers the player a retry prompt while the internet cannot be
// reached: true once it can, false when the player gives up. Declared here for the features that
// retry a server call through it; the platform services implement it.
//
// Main thread only.

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Platform {

class IInternetRetryPrompt {
public:
    virtual ~IInternetRetryPrompt() = default;
    virtual Runtime::Task<bool> IsInternetReachableWithRetryPrompt(bool showConnectingPopup, bool skipSessionRestore,
                                                                   bool canCloseRetryPromptInOfflineMode) = 0;
};

}  // namespace Brask::Tezra::Platform

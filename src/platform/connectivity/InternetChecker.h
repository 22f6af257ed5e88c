#pragma once
// The connectivity check that screens run before they start online-only play: true when the
// backend session can be restored and the server time synced within the timeout (user input is
// off meanwhile), false otherwise. Declared here for the screens that ask it; the platform
// services implement it.
//
// Main thread only.

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Platform {

class IInternetChecker {
public:
    virtual ~IInternetChecker() = default;
    virtual Runtime::Task<bool> IsConnectedAsync(float timeoutSeconds) = 0;
};

}  // namespace Brask::Tezra::Platform

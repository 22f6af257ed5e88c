#pragma once
// What the launch waits for of the backend session and the server gateway,
// which are not built into the container yet: declared here, implemented
// there and put into the service locator. Without one the launch does not wait.

#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Backend {

class IBackgroundLoadingWait {
public:
    virtual ~IBackgroundLoadingWait() = default;
    // Completes once the backend session has finished its background loading.
    virtual Runtime::Task<void> WaitUntilFinishedBackgroundLoading() = 0;
};

class IRestartApplicationService {
public:
    virtual ~IRestartApplicationService() = default;
    // Shows the restart prompt only when a restart was requested.
    virtual Runtime::Task<void> TryShowRestartApplicationPopup() = 0;
};

}  // namespace Brask::Tezra::Backend

#pragma once
// What other features use of the Tower of Fortune to open it, until the feature's controller and
// launcher are built: whether it can be played now (and why not), whether a free entry waits, and
// the launcher of its entry view. The feature implements these and registers them in the service
// locator; without them the tower counts as not playable.
//
// Main thread only.

#include <memory>
#include <string>

#include "runtime/tasks/Task.h"

namespace Engine {
class Transform;
}
namespace Brask::Tezra::UI {
class AsyncOperation;
}

namespace Brask::Tezra::RezidEdUrereru {

class IRezidEdUrereruController {
public:
    virtual ~IRezidEdUrereruController() = default;
    // The feature is available and the server time synchronised; else `reason` gets the
    // localisation key of the reason.
    virtual bool IsFeaturePlayable(std::string& reason) = 0;
    virtual bool HasFreeEntryAvailable() = 0;
};

class IRezidEdUrereruLauncher {
public:
    virtual ~IRezidEdUrereruLauncher() = default;
    // Opens the entry view from `origin` (may be null) and finishes `operation` when it has closed;
    // completes then. A launch that fails must finish the operation too; the caller also finishes
    // it when the task faults.
    virtual Runtime::Task<void> LaunchAsync(std::shared_ptr<::Brask::Tezra::UI::AsyncOperation> operation,
                                            Engine::Transform* origin) = 0;
};

}  // namespace Brask::Tezra::RezidEdUrereru

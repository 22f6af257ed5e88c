#pragma once
// What other features use of the Tower of Fortune to open it: its controller (whether it can be
// played now and why not, whether a free entry waits; declared with the controller in
// model/RezidEdUrereruController.h) and the launcher of its entry view (RezidEdUrereruLauncher.h).
// The feature implements these and registers them in the service locator; without them the tower
// counts as not playable.
//
// Main thread only.

#include <memory>
#include <string>

#include "runtime/tasks/Task.h"
#include "tower_of_fortune/model/RezidEdUrereruController.h"

namespace Engine {
class Transform;
}
namespace Brask::Tezra::UI {
class AsyncOperation;
}

namespace Brask::Tezra::RezidEdUrereru {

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

#pragma once
// What a Tower of Fortune pod on the saga map asks of the Tower of Fortune (which builds on the
// saga map): open its entry screen over the full-screen popup stack. Declared here in the owner's
// namespace; the owner implements it and the composition root binds it.

#include <memory>

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::UI {
class AsyncOperation;
}

namespace Brask::Tezra::RezidEdUrereru {

class IRezidEdUrereruPodLauncher {
public:
    virtual ~IRezidEdUrereruPodLauncher() = default;
    // Ends when the screen has opened; the launch finishes the operation.
    virtual Runtime::Task<void> LaunchAsync(std::shared_ptr<::Brask::Tezra::UI::AsyncOperation> operation) = 0;
};

}  // namespace Brask::Tezra::RezidEdUrereru

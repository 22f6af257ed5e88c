#pragma once
// A standard task that completes when an engine asynchronous operation does
// (at once when it already has). Main thread only.

#include <memory>

#include "engine/scene/AsyncOperation.h"
#include "runtime/tasks/Task.h"

namespace Brask::Frameworks::Assets {

Runtime::Task<> CompletionOf(const std::shared_ptr<Engine::AsyncOperation>& operation);

}  // namespace Brask::Frameworks::Assets

#pragma once
// Standard tasks that end when a frame wait, an engine asynchronous operation
// or any enumerator has ended, so that task code can co_await them. The waits
// run on the shared routine helper, not bound to a scene: see RoutineHelper.h
// for how the tasks end (an enumerator that fails faults the task; one that is
// stopped, or cannot start, cancels it).
//
// Main thread only.

#include <memory>

#include "bootstrap/commons/async/Awaitable.h"
#include "engine/routines/IEnumerator.h"
#include "engine/scene/AsyncOperation.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Commons::Async {

class AwaitableExtensions {
public:
    static Runtime::Task<> GetAwaiter(Awaitable awaitable);
    // Completes when the operation reports completion (at once when it has).
    static Runtime::Task<> GetAwaiter(std::shared_ptr<Engine::AsyncOperation> asyncOperation);
};

class EnumeratorExtensions {
public:
    static Runtime::Task<> GetAwaiter(std::shared_ptr<Engine::IEnumerator> enumerator);
};

}  // namespace Brask::Tezra::Commons::Async

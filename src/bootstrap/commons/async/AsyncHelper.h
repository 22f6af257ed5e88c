#pragma once
// Fire-and-forget runners for task-returning work, and waits that turn a
// cancelled token into a cancellation error.
//
// ExecuteAsync starts the work at once and returns when it first has to
// wait. Handlers are optional. An error (of the work or of the completion
// handler) goes to the exception handler; without one it escapes the
// fire-and-forget work and reaches the unhandled-task logger
// (runtime/tasks/FireAndForget.h). Forget never lets an error escape: without
// an exception handler it writes the error to the engine's log.
//
// Main thread only.

#include <exception>
#include <functional>

#include "bootstrap/commons/async/Awaitable.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"

namespace Utility::Async {

using AsyncDelegate = std::function<Runtime::Task<>()>;
using CancellableAsyncDelegate = std::function<Runtime::Task<>(Runtime::CancellationToken)>;
using AsyncDelegateCompletionHandler = std::function<void()>;
using AsyncDelegateExceptionHandler = std::function<void(std::exception_ptr)>;
using AsyncDelegateCancellationHandler = std::function<void(const Runtime::OperationCanceledException&)>;

class AsyncHelper {
public:
    static void ExecuteAsync(AsyncDelegate asyncDelegate, AsyncDelegateCompletionHandler completionHandler = {},
                             AsyncDelegateExceptionHandler exceptionHandler = {});
    // As above, with the token passed to the work. A cancellation error that
    // carries this token goes to the cancellation handler (and is dropped
    // without one), never to the exception handler; one with another token is
    // an error like any other.
    static void ExecuteAsync(CancellableAsyncDelegate asyncDelegate, Runtime::CancellationToken cancellationToken,
                             AsyncDelegateCompletionHandler completionHandler = {},
                             AsyncDelegateExceptionHandler exceptionHandler = {},
                             AsyncDelegateCancellationHandler cancellationHandler = {});

    // Observes a running task without waiting for it.
    static void Forget(Runtime::Task<> task, AsyncDelegateCompletionHandler completionHandler = {},
                       AsyncDelegateExceptionHandler exceptionHandler = {});

    // Finishes the argument (its error passes through), then throws
    // OperationCanceledException when the token has been cancelled meanwhile.
    static Runtime::Task<> ThrowIfCancelled(Runtime::Task<> task, Runtime::CancellationToken cancellationToken);
    static Runtime::Task<> ThrowIfCancelled(Brask::Tezra::Commons::Async::Awaitable awaitable,
                                            Runtime::CancellationToken cancellationToken);
};

}  // namespace Utility::Async

/*
 * Runs task-returning work for callers that do not wait, and routes its outcome to their handlers.
 * Each fire-and-forget entry point moves its arguments into a private coroutine, which awaits the
 * work inside a try block, and gives the resulting task to Runtime::Forget. The ThrowIfCancelled
 * overloads are ordinary awaitable tasks and use no handlers.
 */
#include "bootstrap/commons/async/AsyncHelper.h"

#include "bootstrap/commons/async/AwaitableExtensions.h"
#include "engine/Debug.h"
#include "runtime/tasks/FireAndForget.h"

namespace Utility::Async {

namespace {

// The parameters are taken by value so that they live in the coroutine frame; references would
// dangle once ExecuteAsync has returned at the first suspension.
Runtime::Task<> Execute(AsyncDelegate asyncDelegate, AsyncDelegateCompletionHandler completionHandler,
                        AsyncDelegateExceptionHandler exceptionHandler) {
    try {
        // Called inside the try, so a delegate that throws before it returns a task is handled
        // like a task that fails.
        Runtime::Task<> work = asyncDelegate();
        co_await work;
        // Also inside the try: if this handler throws, the exception handler runs as well,
        // although the work itself succeeded.
        if (completionHandler) completionHandler();
    } catch (...) {
        if (!exceptionHandler) throw;
        exceptionHandler(std::current_exception());
    }
}

Runtime::Task<> ExecuteCancellable(CancellableAsyncDelegate asyncDelegate, Runtime::CancellationToken cancellationToken,
                                   AsyncDelegateCompletionHandler completionHandler,
                                   AsyncDelegateExceptionHandler exceptionHandler,
                                   AsyncDelegateCancellationHandler cancellationHandler) {
    try {
        // The token is passed as a copy because the catch below still compares against it.
        Runtime::Task<> work = asyncDelegate(cancellationToken);
        co_await work;
        if (completionHandler) completionHandler();
    } catch (const Runtime::OperationCanceledException& canceled) {
        // Work cancelled through another token, say a timeout it created itself, does not match
        // and is treated as an error.
        if (canceled.CancellationToken() == cancellationToken) {
            if (cancellationHandler) cancellationHandler(canceled);
        } else if (exceptionHandler) {
            exceptionHandler(std::current_exception());
        } else {
            // This leaves the coroutine directly: a sibling catch clause never catches what
            // another one throws.
            throw;
        }
    } catch (...) {
        if (!exceptionHandler) throw;
        exceptionHandler(std::current_exception());
    }
}

// Takes a task that already exists, so an exception thrown while creating it reaches the caller,
// not these handlers.
Runtime::Task<> Observe(Runtime::Task<> task, AsyncDelegateCompletionHandler completionHandler,
                        AsyncDelegateExceptionHandler exceptionHandler) {
    try {
        co_await task;
        if (completionHandler) completionHandler();
    } catch (...) {
        if (exceptionHandler) {
            exceptionHandler(std::current_exception());
        } else {
            Engine::Debug::LogException(std::current_exception());
        }
    }
}

}  // namespace

void AsyncHelper::ExecuteAsync(AsyncDelegate asyncDelegate, AsyncDelegateCompletionHandler completionHandler,
                               AsyncDelegateExceptionHandler exceptionHandler) {
    Runtime::Forget(Execute(std::move(asyncDelegate), std::move(completionHandler), std::move(exceptionHandler)));
}

void AsyncHelper::ExecuteAsync(CancellableAsyncDelegate asyncDelegate, Runtime::CancellationToken cancellationToken,
                               AsyncDelegateCompletionHandler completionHandler,
                               AsyncDelegateExceptionHandler exceptionHandler,
                               AsyncDelegateCancellationHandler cancellationHandler) {
    Runtime::Forget(ExecuteCancellable(std::move(asyncDelegate), std::move(cancellationToken),
                                       std::move(completionHandler), std::move(exceptionHandler),
                                       std::move(cancellationHandler)));
}

void AsyncHelper::Forget(Runtime::Task<> task, AsyncDelegateCompletionHandler completionHandler,
                         AsyncDelegateExceptionHandler exceptionHandler) {
    Runtime::Forget(Observe(std::move(task), std::move(completionHandler), std::move(exceptionHandler)));
}

Runtime::Task<> AsyncHelper::ThrowIfCancelled(Runtime::Task<> task, Runtime::CancellationToken cancellationToken) {
    co_await task;
    // Reached only when the task succeeded. Cancelling does not cut the wait short; it is noticed
    // once the task has ended.
    cancellationToken.ThrowIfCancellationRequested();
}

Runtime::Task<> AsyncHelper::ThrowIfCancelled(Brask::Tezra::Commons::Async::Awaitable awaitable,
                                              Runtime::CancellationToken cancellationToken) {
    Runtime::Task<> wait = Brask::Tezra::Commons::Async::AwaitableExtensions::GetAwaiter(std::move(awaitable));
    co_await wait;
    // A timed Awaitable ends normally when its token is cancelled, so this check is what turns the
    // early end into an error.
    cancellationToken.ThrowIfCancellationRequested();
}

}  // namespace Utility::Async

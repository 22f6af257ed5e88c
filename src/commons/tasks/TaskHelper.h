#pragma once
// Blocking forms of asynchronous work, for synchronous contracts that sit over
// an asynchronous implementation, and a default for a cancelled task.
//
// Threads: Sync blocks the calling thread until the work is done; on the main
// thread that stalls the frame. The work runs on the worker pool, so its own
// continuations never need the blocked thread, but the work must not wait for
// the blocked thread itself (for example by posting to the main thread and
// awaiting that), or the two wait on each other forever. Called from a pool
// thread, Sync holds that worker for the whole wait.

#include <type_traits>
#include <utility>

#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/ThreadPool.h"

namespace Brask::Commons::System::Threading::Tasks {

namespace TaskHelperDetail {
// Waits for `task`; a failure reported as an aggregate of exactly one error
// raises that error itself, any other aggregate is raised as it is. A
// cancelled task thus raises TaskCanceledException.
void WaitUnwrapped(const Runtime::Task<void>& task);
}  // namespace TaskHelperDetail

class TaskHelper {
public:
    // Runs `task` (a function answering a Runtime::Task<T>) on the worker pool,
    // blocks until the task it answered has completed, and answers its value
    // (nothing for Task<void>). An error of the function or of its task is
    // raised as it was thrown, as awaiting would raise it.
    template <class F>
        requires std::is_invocable_v<F&>
    static typename std::invoke_result_t<F&>::ResultType Sync(F task) {
        using T = typename std::invoke_result_t<F&>::ResultType;
        Runtime::Task<T> running = Runtime::Run(std::move(task));
        TaskHelperDetail::WaitUnwrapped(running);
        if constexpr (!std::is_void_v<T>) return running.Result();
    }

    // The value of `result`, or `defaultValue` when it is cancelled. Any other
    // error passes to the awaiter unchanged.
    template <class T>
    static Runtime::Task<T> DefaultOnCancellation(Runtime::Task<T> result, T defaultValue) {
        try {
            co_return co_await result;
        } catch (const Runtime::TaskCanceledException&) {
            // The cancellation is the expected outcome this default stands for.
        }
        co_return defaultValue;
    }
};

}  // namespace Brask::Commons::System::Threading::Tasks

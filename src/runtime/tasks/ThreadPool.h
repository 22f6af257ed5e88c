#pragma once
// The worker pool: a fixed number of threads, started on first use and
// stopped (joined) at program exit. Work runs in queue order on whichever
// worker is free, under the flow-local values of the code that queued it.
// Work still queued at exit never runs. An exception escaping a work item is
// logged (see FireAndForget.h) and the worker goes on.
//
// Run(function) starts `function` on the pool and gives its outcome as a task;
// a function that returns a task is unwrapped (the result task completes with
// the inner one). An OperationCanceledException thrown by the function ends
// the task cancelled. A pool thread that blocks (Wait, Result) holds a worker
// for as long: work that blocks on other pool work can starve the pool.

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "runtime/tasks/Task.h"

namespace Runtime {

class ThreadPool {
public:
    // Queues `work`; callable on any thread. Ignored (with a log line) once the
    // pool has shut down at exit.
    static void Post(std::function<void()> work);
    static bool IsPoolThread() noexcept;
    static int32_t WorkerCount() noexcept;
    // Lets the workers finish the item in hand and joins them; later work is
    // dropped (logged). Called by the program before `main` returns, so no
    // worker runs while the statics are destroyed; at exit it runs anyway.
    // Not from a pool thread.
    static void Shutdown();
};

// Stops the pool and the real-time timer thread: the last thing a program
// does before `main` returns.
void ShutdownTasks();

inline bool IsPoolThread() noexcept { return ThreadPool::IsPoolThread(); }

namespace Detail {

// `co_await SwitchToPool{}` resumes the coroutine on a pool thread.
struct SwitchToPool {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const;
    void await_resume() const noexcept {}
};

template <class R>
struct RunResult {
    using Type = R;
};
template <class U>
struct RunResult<Task<U>> {
    using Type = U;
};

}  // namespace Detail

template <class F>
auto Run(F function) -> Task<typename Detail::RunResult<std::invoke_result_t<F&>>::Type> {
    using R = std::invoke_result_t<F&>;
    co_await Detail::SwitchToPool{};
    if constexpr (std::is_void_v<R>) {
        function();
    } else if constexpr (std::is_same_v<R, Task<void>>) {
        co_await function();
    } else if constexpr (!std::is_same_v<typename Detail::RunResult<R>::Type, R>) {
        co_return co_await function();
    } else {
        co_return function();
    }
}

}  // namespace Runtime

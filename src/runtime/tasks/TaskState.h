#pragma once
// Internal to the task machinery: the shared state behind Task<T> and the
// dispatch of continuations to the context that awaited. Code outside
// runtime/tasks uses Task.h and TaskCompletionSource.h.
//
// A state completes once (value, error or cancellation) and is then read-only.
// Completing it releases every continuation: one whose context is the
// completing thread's runs inline (nested at most kMaxInlineDepth deep; deeper
// ones wait on the thread's trampoline, which the outermost inline run drains
// before it returns), any other is posted to its context. No lock is held
// while continuations run.

#include <atomic>
#include <condition_variable>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "runtime/Enum.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/ExecutionContext.h"
#include "runtime/tasks/Fwd.h"

namespace Runtime {

// The platform's task states; a pending task of this runtime reads WaitingForActivation.
enum class TaskStatus : int32_t {
    Created = 0,
    WaitingForActivation = 1,
    WaitingToRun = 2,
    Running = 3,
    WaitingForChildrenToComplete = 4,
    RanToCompletion = 5,
    Canceled = 6,
    Faulted = 7,
};
TEZRA_ENUM(TaskStatus, Created, WaitingForActivation, WaitingToRun, Running, WaitingForChildrenToComplete,
           RanToCompletion, Canceled, Faulted)

namespace Detail {

inline constexpr int kMaxInlineDepth = 16;

// Where a continuation must run.
struct SchedulingContext {
    enum class Kind : uint8_t {
        Inline,      // on whichever thread completes the task
        MainThread,  // on the main thread (posted through MainThreadDispatcher)
        Pool,        // on any worker-pool thread
        Thread,      // on `thread` itself if it completes the task, else on the pool
    };
    Kind kind = Kind::Inline;
    std::thread::id thread;

    // The calling thread's context: main thread, pool, or this very thread.
    static SchedulingContext Current() noexcept;
    // True when a continuation of this context may run on the calling thread now.
    bool IsCurrent() const noexcept;
};

struct Continuation {
    std::coroutine_handle<> handle;  // resumed when set,
    std::function<void()> callback;  // else called
    SchedulingContext context;
    ExecutionContext::Ptr flow;      // restored around the run
    // The completing task, held until the continuation has run: one parked
    // by the inline limit runs after the completing side has let go of it.
    std::shared_ptr<const void> completing;
};

// See the contract above. Never throws: a callback's exception is logged.
void Dispatch(Continuation continuation) noexcept;
// Runs the continuation on the calling thread now, under its flow.
void RunNow(Continuation& continuation) noexcept;

class TaskStateBase : public std::enable_shared_from_this<TaskStateBase> {
public:
    TaskStateBase() = default;
    virtual ~TaskStateBase();
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;

    TaskStatus Status() const noexcept { return m_status.load(std::memory_order_acquire); }
    bool IsCompleted() const noexcept { return Status() >= TaskStatus::RanToCompletion; }

    // Registers `handle` to resume in the calling thread's context. False, with
    // nothing registered, when the task has already completed.
    bool AwaitFrom(std::coroutine_handle<> handle);
    // Registers a continuation of any context. False, with nothing registered,
    // when the task has already completed.
    bool AddContinuation(Continuation continuation);
    // Calls `callback` on the completing thread once the task completes (at once
    // on this thread when it already has), under the caller's flow.
    void OnCompleted(std::function<void()> callback);

    void Wait();
    // Result()'s wait: throws InvalidOperationException on the main thread
    // while the task is incomplete, else waits.
    void WaitForResult();
    // -1 waits without limit; below -1 throws ArgumentOutOfRangeException.
    bool Wait(int32_t millisecondsTimeout);

    // For co_await: nothing on success, the first error as thrown, or
    // TaskCanceledException carrying the cancellation's token.
    void ThrowForAwait();
    // For Result and Wait: AggregateException of the errors, or of a
    // TaskCanceledException when cancelled.
    void ThrowForResult();
    // The AggregateException of a faulted task, else null.
    std::exception_ptr AggregateError() noexcept;
    // The inner errors of a faulted task, in order (empty otherwise).
    std::vector<std::exception_ptr> Errors() noexcept;
    // The token a cancelled task was cancelled with.
    CancellationToken CanceledToken() const;

    bool TrySetResult();
    bool TrySetException(std::exception_ptr error);
    bool TrySetExceptions(std::vector<std::exception_ptr> errors);
    bool TrySetCanceled(CancellationToken token);

    // Coroutine side: the outcome is recorded while the frame runs and
    // published once the frame is gone.
    void StoreException(const std::exception_ptr& error) noexcept;
    void PublishStored() noexcept;

protected:
    // Publishes `status`; `lock` holds m_mutex and the state has been claimed.
    void CompleteLocked(std::unique_lock<std::mutex> lock, TaskStatus status) noexcept;
    void MarkObserved() noexcept { m_observed.store(true, std::memory_order_relaxed); }

    std::mutex m_mutex;
    bool m_claimed = false;  // a completion has been decided (under m_mutex)

private:
    std::atomic<TaskStatus> m_status{TaskStatus::WaitingForActivation};
    std::atomic<bool> m_observed{false};
    TaskStatus m_storedStatus = TaskStatus::RanToCompletion;
    std::condition_variable m_completed;
    std::optional<Continuation> m_first;  // most tasks have one awaiter
    std::vector<Continuation> m_more;
    std::vector<std::exception_ptr> m_errors;
    std::exception_ptr m_aggregate;
    CancellationToken m_canceledToken;
};

template <class T>
class TaskState final : public TaskStateBase {
public:
    template <class U>
    bool TrySetResult(U&& value) {
        std::unique_lock lock(m_mutex);
        if (m_claimed) return false;
        m_value.emplace(std::forward<U>(value));
        m_claimed = true;
        CompleteLocked(std::move(lock), TaskStatus::RanToCompletion);
        return true;
    }
    // Coroutine side, before PublishStored.
    template <class U>
    void StoreValue(U&& value) {
        m_value.emplace(std::forward<U>(value));
    }
    // Valid once the task ran to completion.
    const T& Value() const noexcept { return *m_value; }

private:
    std::optional<T> m_value;
};

// Completes a fresh state for FromException / FromCanceled, checking the argument.
void FaultNew(TaskStateBase& state, std::exception_ptr error);
void CancelNew(TaskStateBase& state, CancellationToken token);

}  // namespace Detail
}  // namespace Runtime

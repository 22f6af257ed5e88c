#pragma once
// Internal to the task machinery: the shared state behind Task<T> and the
// dispatch of continuations to the context that awaited. Code outside
// runtime/tasks uses Task.h and TaskCompletionSource.h.
//
// A state completes once (value, error or cancellation) and is then read-only.
// It takes no lock: the status is an atomic, the waiting continuations a list
// pushed with compare-and-swap and closed by the completion, which takes them
// all; a blocking wait makes the state's event only when it must block.
// Completing it releases every continuation, in the order they registered: one whose context is the
// completing thread's runs inline (nested at most kMaxInlineDepth deep; deeper
// ones wait on the thread's trampoline, which the outermost inline run drains
// before it returns), any other is posted to its context. No lock is held
// while continuations run.

#include <atomic>
#include <condition_variable>
#include <coroutine>
#include <cstddef>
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
    ExecutionContext::Ptr flow;  // restored around the run
    // The completing task, held until the continuation has run: one parked
    // by the inline limit runs after the completing side has let go of it.
    std::shared_ptr<const void> completing;
};

// See the contract above. Never throws: a callback's exception is logged.
void Dispatch(Continuation continuation) noexcept;
// Runs the continuation on the calling thread now, under its flow.
void RunNow(Continuation& continuation) noexcept;

// A registered continuation: a link of the state's list of waiting ones. An
// awaiter keeps its own in the awaiting frame (no allocation); a callback's is
// allocated and freed by the completion.
struct BlockingEvent;
struct ContinuationNode {
    ContinuationNode* next = nullptr;
    Continuation continuation;
    // A callback's: the task it waits on, held while the callback runs. (An
    // awaiter holds the task itself.)
    std::weak_ptr<const void> task;
    bool allocated = false;          // a callback's, freed once taken
    BlockingEvent* event = nullptr;  // set: the node wakes the blocked waits instead
};

// Memory of task states and task coroutine frames: a free list per thread and
// size, falling back to the heap for large blocks and full lists. A block may
// be freed on any thread.
void* AllocateTaskMemory(std::size_t size);
void FreeTaskMemory(void* block, std::size_t size) noexcept;

template <class U>
struct TaskMemoryAllocator {
    using value_type = U;
    TaskMemoryAllocator() = default;
    template <class V>
    TaskMemoryAllocator(const TaskMemoryAllocator<V>&) noexcept {}
    U* allocate(std::size_t n) { return static_cast<U*>(AllocateTaskMemory(n * sizeof(U))); }
    void deallocate(U* block, std::size_t n) noexcept { FreeTaskMemory(block, n * sizeof(U)); }
    template <class V>
    bool operator==(const TaskMemoryAllocator<V>&) const noexcept {
        return true;
    }
};

// A fresh shared state: the state and its counts in one block of task memory.
template <class State>
std::shared_ptr<State> MakeTaskState() {
    return std::allocate_shared<State>(TaskMemoryAllocator<State>());
}

// What Wait() blocks on; made by the first wait that must block, which
// registers its node.
struct BlockingEvent {
    std::mutex mutex;
    std::condition_variable completed;
    ContinuationNode node;
    // Wakes every wait (they check the status under the mutex).
    void Signal() noexcept;
};

class TaskStateBase {
public:
    TaskStateBase() = default;
    virtual ~TaskStateBase();
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;

    TaskStatus Status() const noexcept { return m_status.load(std::memory_order_acquire); }
    bool IsCompleted() const noexcept { return Status() >= TaskStatus::RanToCompletion; }

    // Registers `node` (whose continuation is filled in) to run once the task
    // completes. False, with nothing registered, when it already has; the
    // node must stay put until its continuation has been taken.
    bool Register(ContinuationNode& node) noexcept;
    // Registers `handle` to resume in the calling thread's context, in
    // `node`. False, with nothing registered, when the task has completed.
    bool AwaitFrom(std::coroutine_handle<> handle, ContinuationNode& node);
    // Calls `callback` on the completing thread once `state` completes (at
    // once on this thread when it already has), under the caller's flow.
    static void OnCompleted(const std::shared_ptr<TaskStateBase>& state, std::function<void()> callback);

    void Wait();
    // Result()'s wait: throws InvalidOperationException on the main thread
    // while the task is incomplete, else waits.
    void WaitForResult();
    // -1 waits without limit; below -1 throws ArgumentOutOfRangeException.
    bool Wait(int32_t millisecondsTimeout);

    // For co_await: nothing on success, the first error as thrown, or
    // TaskCanceledException carrying the cancellation's token.
    void ThrowForAwait() {
        if (Status() != TaskStatus::RanToCompletion) ThrowForAwaitSlow();
    }
    // For Result and Wait: AggregateException of the errors, or of a
    // TaskCanceledException when cancelled.
    void ThrowForResult() {
        if (Status() != TaskStatus::RanToCompletion) ThrowForResultSlow();
    }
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
    // Decides the completion: true for exactly one caller, who then records
    // the outcome and calls Complete.
    bool Claim() noexcept { return !m_claimed.exchange(true, std::memory_order_acq_rel); }
    // Gives a claim back when recording the outcome failed.
    void Unclaim() noexcept { m_claimed.store(false, std::memory_order_release); }
    // Publishes `status`, wakes blocked waits and releases the continuations.
    void Complete(TaskStatus status) noexcept;
    void MarkObserved() noexcept { m_observed.store(true, std::memory_order_relaxed); }

private:
    [[noreturn]] void ThrowForAwaitSlow();
    [[noreturn]] void ThrowForResultSlow();
    BlockingEvent& Event();

    std::atomic<TaskStatus> m_status{TaskStatus::WaitingForActivation};
    std::atomic<bool> m_claimed{false};  // a completion has been decided
    std::atomic<bool> m_observed{false};
    TaskStatus m_storedStatus = TaskStatus::RanToCompletion;
    // Newest first; Closed() once the task has completed.
    std::atomic<ContinuationNode*> m_waiting{nullptr};
    std::atomic<BlockingEvent*> m_event{nullptr};
    std::vector<std::exception_ptr> m_errors;
    std::exception_ptr m_aggregate;
    CancellationToken m_canceledToken;
};

template <class T>
class TaskState final : public TaskStateBase {
public:
    template <class U>
    bool TrySetResult(U&& value) {
        if (!Claim()) return false;
        try {
            m_value.emplace(std::forward<U>(value));
        } catch (...) {
            Unclaim();
            throw;
        }
        Complete(TaskStatus::RanToCompletion);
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

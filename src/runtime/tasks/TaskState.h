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
//
// Ownership: a state counts its own references (TaskStatePtr). A coroutine's
// state sits in front of its frame in one block, and the frame holds one
// reference until its body has finished. A task that finishes before its
// first suspension has not reached its caller yet, so it completes with
// plain stores; only a task others may already hold pays for the atomic
// completion and the atomic release.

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
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/Check.h"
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

class TaskStateBase;

// An owning pointer to a task state. The count lives in the state itself (no
// control block); copies add a reference and the last one to go frees the
// state. There are no weak references: code that must not keep a state alive
// is handed the state by whoever completes it instead (OnCompleted).
template <class State>
class TaskStatePtr {
public:
    TaskStatePtr() noexcept = default;
    TaskStatePtr(std::nullptr_t) noexcept {}  // NOLINT(google-explicit-constructor): a null pointer
    TaskStatePtr(const TaskStatePtr& other) noexcept : m_state(other.m_state) { AddReference(); }
    TaskStatePtr(TaskStatePtr&& other) noexcept : m_state(std::exchange(other.m_state, nullptr)) {}
    template <class U>
        requires std::is_convertible_v<U*, State*> TaskStatePtr(const TaskStatePtr<U>& other)
    noexcept  // NOLINT(google-explicit-constructor): as for pointers
        : m_state(other.Get()) {
        AddReference();
    }
    template <class U>
        requires std::is_convertible_v<U*, State*> TaskStatePtr(TaskStatePtr<U>&& other)
    noexcept  // NOLINT(google-explicit-constructor): as for pointers
        : m_state(other.Detach()) {}
    TaskStatePtr& operator=(TaskStatePtr other) noexcept {
        std::swap(m_state, other.m_state);
        return *this;
    }
    ~TaskStatePtr() {
        if (m_state) m_state->RemoveReference();
    }

    // Takes over a reference the caller owns.
    static TaskStatePtr Adopt(State* state) noexcept {
        TaskStatePtr pointer;
        pointer.m_state = state;
        return pointer;
    }
    // A new reference to a state the caller reaches through a reference of its own.
    static TaskStatePtr Share(State& state) noexcept {
        TaskStatePtr pointer;
        pointer.m_state = &state;
        pointer.AddReference();
        return pointer;
    }
    // Hands the reference over to the caller.
    State* Detach() noexcept { return std::exchange(m_state, nullptr); }

    State* Get() const noexcept { return m_state; }
    State& operator*() const noexcept { return *m_state; }
    State* operator->() const noexcept { return m_state; }
    explicit operator bool() const noexcept { return m_state != nullptr; }
    template <class U>
    friend bool operator==(const TaskStatePtr& a, const TaskStatePtr<U>& b) noexcept {
        return a.Get() == b.Get();
    }
    friend bool operator==(const TaskStatePtr& a, std::nullptr_t) noexcept { return a.m_state == nullptr; }

private:
    void AddReference() const noexcept {
        if (m_state) m_state->AddReference();
    }

    State* m_state = nullptr;
};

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

// What OnCompleted calls: given the completed task's state, which it may share.
using CompletionCallback = std::function<void(TaskStateBase&)>;

struct Continuation {
    std::coroutine_handle<> handle;  // resumed when set,
    CompletionCallback callback;     // else called with `completing`
    SchedulingContext context;
    ExecutionContext::Ptr flow;  // restored around the run
    // A callback's completed task, held until it has run: one parked by the
    // inline limit runs after the completing side has let go of it.
    TaskStatePtr<TaskStateBase> completing;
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
    bool allocated = false;          // a callback's, freed once taken
    BlockingEvent* event = nullptr;  // set: the node wakes the blocked waits instead
};

// Memory of task states and task coroutine frames: a free list per thread and
// size, falling back to the heap for large blocks and full lists. A block may
// be freed on any thread.
void* AllocateTaskMemory(std::size_t size);
void FreeTaskMemory(void* block, std::size_t size) noexcept;

// A fresh state with one reference, at the start of a block of task memory
// of `blockSize` bytes: its own size, or that and a coroutine frame after it.
// The block is freed with the state.
template <class State>
State* ConstructTaskState(void* block, std::size_t blockSize) noexcept {
    static_assert(std::is_nothrow_default_constructible_v<State>);
    static_assert(alignof(State) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    // Default-initialised: every member has its initialiser, and zeroing the
    // block first would cost more than the rest of a short task.
    State* state = ::new (block) State;
    // The state's base must start the block: Destroy frees the block from
    // there, and a noted frame names its state by the block's start. The
    // compiler folds this to nothing when it does (a primary base).
    if (static_cast<TaskStateBase*>(state) != block)
        ::Runtime::Detail::CheckFailed(__FILE__, __LINE__, "state base == block",
                                       "a task state's base is not at the start of its block");
    state->m_blockSize = static_cast<uint32_t>(blockSize);
    return state;
}
template <class State>
State* PlaceTaskState(std::size_t blockSize) {
    return ConstructTaskState<State>(AllocateTaskMemory(blockSize), blockSize);
}

// A fresh shared state in a block of its own.
template <class State>
TaskStatePtr<State> MakeTaskState() {
    return TaskStatePtr<State>::Adopt(PlaceTaskState<State>(sizeof(State)));
}

class TaskPromiseBase;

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
    // Calls `callback` with this state on the completing thread once it
    // completes (at once on this thread when it already has), under the
    // caller's flow. The waiting callback holds no reference to the state: a
    // task that never completes frees it with itself.
    void OnCompleted(CompletionCallback callback);

    void AddReference() noexcept { m_references.fetch_add(1, std::memory_order_relaxed); }
    void RemoveReference() noexcept {
        // The only holder needs no atomic write: nobody else can reach the
        // state to take a new reference.
        if (m_references.load(std::memory_order_acquire) == 1 ||
            m_references.fetch_sub(1, std::memory_order_acq_rel) == 1)
            Destroy();
    }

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
    // The same for a task that nobody but its creator has seen yet (no
    // other reference, no waiter, no other thread): no atomic writes.
    void PublishStoredUnshared() noexcept { CompleteUnshared(m_storedStatus); }

protected:
    // Decides the completion: true for exactly one caller, who then records
    // the outcome and calls Complete. A caller that finds another still
    // recording waits until that one has completed the task (false: so a
    // false always means completed) or has given the claim back (it tries again).
    bool Claim() noexcept {
        while (m_claimed.exchange(true, std::memory_order_acq_rel)) {
            while (m_claimed.load(std::memory_order_acquire)) {
                if (IsCompleted()) return false;
                std::this_thread::yield();
            }
        }
        return true;
    }
    // Gives a claim back when recording the outcome failed.
    void Unclaim() noexcept { m_claimed.store(false, std::memory_order_release); }
    // Publishes `status`, wakes blocked waits and releases the continuations.
    void Complete(TaskStatus status) noexcept;
    // Complete for a state only its creator reaches (see PublishStoredUnshared).
    void CompleteUnshared(TaskStatus status) noexcept {
        m_claimed.store(true, std::memory_order_relaxed);
        m_status.store(status, std::memory_order_relaxed);
        m_waiting.store(ClosedList(), std::memory_order_relaxed);
    }
    // The list's mark for a completed task: no node lives at this address.
    static ContinuationNode* ClosedList() noexcept {
        return reinterpret_cast<ContinuationNode*>(alignof(std::max_align_t));
    }
    void MarkObserved() noexcept { m_observed.store(true, std::memory_order_relaxed); }

private:
    template <class State>
    friend State* ConstructTaskState(void* block, std::size_t blockSize) noexcept;
    friend class TaskPromiseBase;

    [[noreturn]] void ThrowForAwaitSlow();
    [[noreturn]] void ThrowForResultSlow();
    // The destructor's part for a state that failed, was waited on while
    // blocking, or never completed.
    void ReleaseHeld() noexcept;
    BlockingEvent& Event();
    // Destroys the state and frees its block.
    void Destroy() noexcept;

    std::atomic<uint32_t> m_references{1};
    std::atomic<TaskStatus> m_status{TaskStatus::WaitingForActivation};
    TaskStatus m_storedStatus = TaskStatus::RanToCompletion;
    uint32_t m_blockSize = 0;
    std::atomic<bool> m_claimed{false};  // a completion has been decided
    std::atomic<bool> m_observed{false};
    // Coroutine side: the frame's reference passes to Finish, so freeing the
    // frame leaves the state be.
    bool m_frameFinishing = false;
    // Newest first; Closed() once the task has completed.
    std::atomic<ContinuationNode*> m_waiting{nullptr};
    std::atomic<BlockingEvent*> m_event{nullptr};
    // How a faulted or cancelled task ended; made only for those, so a task
    // that runs to completion carries none of it.
    struct Failure {
        std::vector<std::exception_ptr> errors;
        std::exception_ptr aggregate;
        CancellationToken canceledToken;
    };
    // Owned, and freed by ReleaseHeld: a plain pointer leaves the destructor
    // no member to destroy, so a task without failure returns from it at once.
    Failure* m_failure = nullptr;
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
    // Completes a fresh state that only its creator holds yet.
    template <class U>
    void SetNewResult(U&& value) {
        m_value.emplace(std::forward<U>(value));
        CompleteUnshared(TaskStatus::RanToCompletion);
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

#pragma once
// Task<T>: the standard task, a C++20 coroutine that starts eagerly and
// completes once with a value, an error or a cancellation.
//
// Ownership: a Task is a copyable handle to a shared state; copies name one
// operation. Any number of awaiters may wait, the result may be read as often
// as wanted and after the coroutine frame is gone, and dropping every handle
// never cancels the work. A frame destroys itself (its locals and parameters)
// when its body finishes; a frame suspended on an await that never ends stays
// alive (every await must end). A coroutine's state and frame share one block
// of memory, which goes with the last handle or the frame, whichever is later.
//
// Completion: `co_return` gives the value; a thrown OperationCanceledException
// ends the task cancelled (with the exception's token); any other exception
// faults it. `co_await` rethrows the error as thrown, or throws
// TaskCanceledException for a cancelled task. Result()/Wait() throw an
// AggregateException instead, as Exception() reports.
//
// Threads: an awaiter remembers the awaiting thread's context (the main
// thread, the worker pool, or another thread). A completion on a thread of the
// same context resumes it inline, before the completing call (SetResult, the
// end of the awaited coroutine) returns, unless the inline nesting is already
// deep, in which case it runs from the thread's trampoline as that nesting
// unwinds. A completion elsewhere posts it: main thread through
// MainThreadDispatcher (so it runs at the next RunPending), pool to the pool,
// another thread to the pool. Flow-local values (AsyncLocal) flow from the
// code that starts a task or awaits into the task and the continuation, never
// back.
//
// Rules for coroutine code: take parameters by value (references dangle after
// the first suspension); never write a lambda expression inside a co_await
// operand (bind it to a local first); bind an awaited value to a local before
// testing it in the condition of an if, a loop or a switch (g++ 12 miscompiles
// a coroutine that does so and declares no local variable: the task stops the
// process when such a coroutine starts); keep eager async recursion shallow.

#include <concepts>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "runtime/Check.h"
#include "runtime/tasks/TaskState.h"

namespace Runtime {

class TimeSpan;

namespace Detail {

template <class T>
class TaskPromise;

[[noreturn]] void ThrowEmptyTask();
int32_t TimeoutToMilliseconds(const TimeSpan& timeout);

// The frames this thread has allocated whose promise is not made yet, so that
// a promise finds its state without trusting its handle. The list is a stack
// because the parameters are copied into the frame between the allocation and
// the promise, and a copy may start a task of its own. (A compiler may leave
// out the allocation of a frame whose caller destroys it; nothing of a task's
// caller does, and a promise without its noted frame fails a check.)
// AllocateNotedFrame allocates a block of `frameOffset + frameSize` bytes of
// task memory for a state at its start and a frame at `frameOffset`, and notes
// the frame; the caller constructs the state in the block.
void* AllocateNotedFrame(std::size_t frameOffset, std::size_t frameSize);
// The newest noted frame, taken off the list: the one that holds `promise`.
// The promise's handle (`handle`, its address) must be where the frame begins;
// g++ 12 builds some frames with a slot in front of the handle, and every
// resumption and the frame's end go wrong in those, so that stops the process
// in every build, naming the cause.
TaskStateBase& TakeNewFrame(const void* promise, const void* handle) noexcept;
// Takes `state` off the list when its promise was never made (a parameter
// copy threw).
void ForgetNewFrame(TaskStateBase& state) noexcept;

// Whatever `co_await a` would await: its operator co_await, else `a` itself.
template <class A>
decltype(auto) GetAwaiterOf(A&& awaitable) {
    if constexpr (requires { std::forward<A>(awaitable).operator co_await(); })
        return std::forward<A>(awaitable).operator co_await();
    else if constexpr (requires { operator co_await(std::forward<A>(awaitable)); })
        return operator co_await(std::forward<A>(awaitable));
    else return static_cast<A&&>(awaitable);
}

// The part of a task coroutine's promise that does not depend on T.
class TaskPromiseBase {
public:
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> handle) noexcept {
            Finish(handle.promise(), handle);
        }
        void await_resume() const noexcept {}
    };

    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { m_state->StoreException(std::current_exception()); }

    // Every co_await in a task body goes through FlowingAwaiter.
    template <class A>
    auto await_transform(A&& awaitable);

    // A segment is a stretch of the body between two suspensions. The body
    // runs under its own flow; the thread gets back the flow it had before the
    // segment when the segment ends. Leaving one also marks the task as seen
    // by its caller (see Finish).
    void LeaveSegment() noexcept;
    void EnterSegment() noexcept;

protected:
    // The state sits in front of its frame, in one block of task memory.
    static constexpr std::size_t kFrameAlignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
    template <class State>
    static constexpr std::size_t kFrameOffset =
        (sizeof(State) + kFrameAlignment - 1) / kFrameAlignment* kFrameAlignment;
    template <class State>
    static void* AllocateFrame(std::size_t size) {
        void* block = AllocateNotedFrame(kFrameOffset<State>, size);
        State* state = ConstructTaskState<State>(block, kFrameOffset<State> + size);
        return reinterpret_cast<std::byte*>(state) + kFrameOffset<State>;
    }
    template <class State>
    static State& StateOfFrame(void* frame) noexcept {
        return *std::launder(reinterpret_cast<State*>(static_cast<std::byte*>(frame) - kFrameOffset<State>));
    }
    // The frame's reference goes with the frame, unless Finish has taken it.
    static void FreeFrame(TaskStateBase& state) noexcept {
        if (state.m_frameFinishing) return;
        ForgetNewFrame(state);
        state.RemoveReference();
    }

    // Binds the promise to the state in front of its frame (TakeNewFrame).
    explicit TaskPromiseBase(const void* handle) noexcept;
    // The frame's reference was its only one so far; the task handle made
    // now is the second.
    void AddReturnedReference() noexcept { m_state->m_references.store(2, std::memory_order_relaxed); }
    // Frees the frame, then publishes the outcome (waking awaiters).
    static void Finish(TaskPromiseBase& promise, std::coroutine_handle<> handle) noexcept;

    TaskStateBase* m_state = nullptr;  // the frame's own reference
    // Set at the first suspension, once the task may have reached other code.
    bool m_suspended = false;
    ExecutionContext::Ptr m_outer;  // the thread's flow before the running segment
    ExecutionContext::Ptr m_own;    // the body's flow while suspended
};

// Wraps any awaiter so the body's flow is set aside while it is suspended.
template <class Awaiter>
class FlowingAwaiter {
    using Inner = std::conditional_t<std::is_lvalue_reference_v<Awaiter>, Awaiter, std::remove_cvref_t<Awaiter>>;

public:
    // The inner awaiter is made in place from the awaitable: no temporary to
    // move from and destroy on every await.
    template <class A>
    FlowingAwaiter(TaskPromiseBase& promise, A&& awaitable)
        : m_promise(promise), m_inner(GetAwaiterOf(std::forward<A>(awaitable))) {}

    bool await_ready() { return m_inner.await_ready(); }

    template <class P>
    auto await_suspend(std::coroutine_handle<P> handle) {
        using R = decltype(m_inner.await_suspend(handle));
        // Once the inner awaiter has the handle, the coroutine may already run
        // (or be gone) on another thread: nothing of *this is touched after it.
        m_left = true;
        m_promise.LeaveSegment();
        try {
            if constexpr (std::is_void_v<R>) m_inner.await_suspend(handle);
            else return m_inner.await_suspend(handle);
        } catch (...) {
            m_promise.EnterSegment();
            throw;
        }
    }

    decltype(auto) await_resume() {
        if (m_left) m_promise.EnterSegment();
        return m_inner.await_resume();
    }

private:
    TaskPromiseBase& m_promise;
    Inner m_inner;
    bool m_left = false;
};

template <class A>
auto TaskPromiseBase::await_transform(A&& awaitable) {
    using Awaiter = decltype(GetAwaiterOf(std::forward<A>(awaitable)));
    return FlowingAwaiter<Awaiter>(*this, std::forward<A>(awaitable));
}

// Awaiting a completed task touches nothing but the status; the awaiting
// thread's context and flow are captured only when it really suspends, into
// the awaiter's own list node.
template <class State>
class TaskAwaiterBase {
public:
    explicit TaskAwaiterBase(TaskStatePtr<State> state) noexcept : m_state(std::move(state)) {}
    bool await_ready() const noexcept { return m_state->IsCompleted(); }
    bool await_suspend(std::coroutine_handle<> handle) { return m_state->AwaitFrom(handle, m_node.emplace()); }

protected:
    TaskStatePtr<State> m_state;
    std::optional<ContinuationNode> m_node;
};

template <class T>
class TaskAwaiter : public TaskAwaiterBase<TaskState<T>> {
public:
    using TaskAwaiterBase<TaskState<T>>::TaskAwaiterBase;
    T await_resume() {
        this->m_state->ThrowForAwait();
        return this->m_state->Value();
    }
};

template <>
class TaskAwaiter<void> : public TaskAwaiterBase<TaskStateBase> {
public:
    using TaskAwaiterBase<TaskStateBase>::TaskAwaiterBase;
    void await_resume() { m_state->ThrowForAwait(); }
};

// Awaits completion of any kind without throwing.
class CompletionAwaiter : public TaskAwaiterBase<TaskStateBase> {
public:
    using TaskAwaiterBase<TaskStateBase>::TaskAwaiterBase;
    void await_resume() const noexcept {}
};

// The queries every task has.
template <class State>
class TaskBase {
public:
    // False for a default-constructed task; every other member then throws
    // InvalidOperationException.
    bool IsValid() const noexcept { return m_state != nullptr; }

    TaskStatus Status() const { return Checked().Status(); }
    bool IsCompleted() const { return Checked().IsCompleted(); }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::RanToCompletion; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    // The AggregateException of a faulted task (null otherwise); reading it
    // counts as observing the error.
    std::exception_ptr Exception() const { return Checked().AggregateError(); }

    // Blocks until completion; throws AggregateException when faulted or
    // cancelled. Allowed on any thread, the main thread included: the caller
    // answers for the work not needing the blocked thread.
    void Wait() const {
        Checked().Wait();
        Checked().ThrowForResult();
    }
    // False on timeout (-1: no limit).
    bool Wait(int32_t millisecondsTimeout) const {
        if (!Checked().Wait(millisecondsTimeout)) return false;
        Checked().ThrowForResult();
        return true;
    }
    bool Wait(const TimeSpan& timeout) const { return Wait(TimeoutToMilliseconds(timeout)); }

    // `co_await task.SuppressThrowing()` waits for completion and throws nothing.
    CompletionAwaiter SuppressThrowing() const {
        Checked();
        return CompletionAwaiter(m_state);
    }

    const TaskStatePtr<State>& StatePtr() const noexcept { return m_state; }

protected:
    TaskBase() = default;
    explicit TaskBase(TaskStatePtr<State> state) noexcept : m_state(std::move(state)) {}
    State& Checked() const {
        if (!m_state) ThrowEmptyTask();
        return *m_state;
    }

    TaskStatePtr<State> m_state;
};

template <class R, class T, class F>
Task<R> ContinueWithImpl(Task<T> antecedent, F continuation);

}  // namespace Detail

template <class T>
class Task : public Detail::TaskBase<Detail::TaskState<T>> {
public:
    using promise_type = Detail::TaskPromise<T>;
    using ResultType = T;

    Task() = default;
    explicit Task(Detail::TaskStatePtr<Detail::TaskState<T>> state) noexcept
        : Detail::TaskBase<Detail::TaskState<T>>(std::move(state)) {}

    // The value. Faulted or cancelled: throws AggregateException. Incomplete:
    // blocks until completion, except on the main thread, where it throws
    // InvalidOperationException (blocking there stalls the frame loop and
    // deadlocks when the work needs the main thread).
    const T& Result() const {
        auto& state = this->Checked();
        state.WaitForResult();
        state.ThrowForResult();
        return state.Value();
    }

    Detail::TaskAwaiter<T> GetAwaiter() const { return Detail::TaskAwaiter<T>(this->StateChecked()); }
    Detail::TaskAwaiter<T> operator co_await() const& { return GetAwaiter(); }
    // Awaiting a temporary hands its state to the awaiter.
    Detail::TaskAwaiter<T> operator co_await() && {
        this->Checked();
        return Detail::TaskAwaiter<T>(std::move(this->m_state));
    }

    // A task of `continuation(antecedent)`, run once this task has completed in
    // any way, in the calling thread's context (as an await would resume).
    template <class F>
    auto ContinueWith(F continuation) const {
        using R = std::invoke_result_t<F&, Task<T>>;
        return Detail::ContinueWithImpl<R>(*this, std::move(continuation));
    }

    friend bool operator==(const Task& a, const Task& b) noexcept { return a.m_state == b.m_state; }

private:
    Detail::TaskStatePtr<Detail::TaskState<T>> StateChecked() const {
        this->Checked();
        return this->m_state;
    }
};

template <>
class Task<void> : public Detail::TaskBase<Detail::TaskStateBase> {
public:
    using promise_type = Detail::TaskPromise<void>;
    using ResultType = void;

    Task() = default;
    explicit Task(Detail::TaskStatePtr<Detail::TaskStateBase> state) noexcept
        : Detail::TaskBase<Detail::TaskStateBase>(std::move(state)) {}
    // Any task is also a task without its value; both name one operation.
    template <class U>
        requires(!std::is_void_v<U>)
    Task(const Task<U>& other)
    noexcept : Detail::TaskBase<Detail::TaskStateBase>(other.StatePtr()) {}

    Detail::TaskAwaiter<void> GetAwaiter() const {
        Checked();
        return Detail::TaskAwaiter<void>(m_state);
    }
    Detail::TaskAwaiter<void> operator co_await() const& { return GetAwaiter(); }
    Detail::TaskAwaiter<void> operator co_await() && {
        Checked();
        return Detail::TaskAwaiter<void>(std::move(m_state));
    }

    template <class F>
    auto ContinueWith(F continuation) const {
        using R = std::invoke_result_t<F&, Task<void>>;
        return Detail::ContinueWithImpl<R>(*this, std::move(continuation));
    }

    friend bool operator==(const Task& a, const Task& b) noexcept { return a.m_state == b.m_state; }
};

namespace Detail {

// The promise of a task coroutine, and the frame's memory: the state and the
// frame in one block (see TaskPromiseBase).
template <class State>
class TaskPromiseOf : public TaskPromiseBase {
public:
    static void* operator new(std::size_t size) { return AllocateFrame<State>(size); }
    static void operator delete(void* frame) noexcept { FreeFrame(StateOfFrame<State>(frame)); }

protected:
    using TaskPromiseBase::TaskPromiseBase;
    // The returned task's reference.
    TaskStatePtr<State> ReturnedState() noexcept {
        AddReturnedReference();
        return TaskStatePtr<State>::Adopt(static_cast<State*>(m_state));
    }
    State& OwnState() noexcept { return static_cast<State&>(*m_state); }
};

template <class T>
class TaskPromise final : public TaskPromiseOf<TaskState<T>> {
public:
    TaskPromise() noexcept
        : TaskPromiseOf<TaskState<T>>(std::coroutine_handle<TaskPromise>::from_promise(*this).address()) {}
    Task<T> get_return_object() noexcept { return Task<T>(this->ReturnedState()); }
    void return_value(const T& value) { this->OwnState().StoreValue(value); }
    void return_value(T&& value) { this->OwnState().StoreValue(std::move(value)); }
};

template <>
class TaskPromise<void> final : public TaskPromiseOf<TaskStateBase> {
public:
    TaskPromise() noexcept : TaskPromiseOf(std::coroutine_handle<TaskPromise>::from_promise(*this).address()) {}
    Task<void> get_return_object() noexcept { return Task<void>(ReturnedState()); }
    void return_void() const noexcept {}
};

template <class R, class T, class F>
Task<R> ContinueWithImpl(Task<T> antecedent, F continuation) {
    co_await antecedent.SuppressThrowing();
    if constexpr (std::is_void_v<R>) continuation(antecedent);
    else co_return continuation(antecedent);
}

}  // namespace Detail

// A task that has already run to completion with `value`.
template <class T>
Task<std::decay_t<T>> FromResult(T&& value) {
    auto state = Detail::MakeTaskState<Detail::TaskState<std::decay_t<T>>>();
    state->SetNewResult(std::forward<T>(value));
    return Task<std::decay_t<T>>(std::move(state));
}

// A task that has already run to completion (one shared instance).
Task<> CompletedTask();

// A faulted task; a null error throws ArgumentNullException.
template <class T = void>
Task<T> FromException(std::exception_ptr error) {  // NOLINT(performance-unnecessary-value-param): moved on
    auto state =
        Detail::MakeTaskState<std::conditional_t<std::is_void_v<T>, Detail::TaskStateBase, Detail::TaskState<T>>>();
    Detail::FaultNew(*state, std::move(error));
    return Task<T>(std::move(state));
}

// A cancelled task; a token that is not cancelled throws ArgumentOutOfRangeException.
template <class T = void>
Task<T> FromCanceled(CancellationToken cancellationToken) {  // NOLINT(performance-unnecessary-value-param): moved on
    auto state =
        Detail::MakeTaskState<std::conditional_t<std::is_void_v<T>, Detail::TaskStateBase, Detail::TaskState<T>>>();
    Detail::CancelNew(*state, std::move(cancellationToken));
    return Task<T>(std::move(state));
}

}  // namespace Runtime

#include "runtime/tasks/Task.h"

#include <deque>

#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/MainThreadDispatcher.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/tasks/ThreadPool.h"
#include "runtime/time/TimeSpan.h"

namespace Runtime::Detail {

namespace {

// Inline continuations of one thread: how deeply they are nested right now,
// and those that were too deep to nest, waiting for the outermost run.
struct InlineRunner {
    int depth = 0;
    std::deque<Continuation> trampoline;
};
thread_local InlineRunner t_inline;

void RunInline(Continuation continuation) noexcept {
    InlineRunner& runner = t_inline;
    if (runner.depth >= kMaxInlineDepth) {
        runner.trampoline.push_back(std::move(continuation));
        return;
    }
    ++runner.depth;
    RunNow(continuation);
    if (runner.depth == 1) {
        while (!runner.trampoline.empty()) {
            Continuation next = std::move(runner.trampoline.front());
            runner.trampoline.pop_front();
            RunNow(next);
        }
    }
    --runner.depth;
}

void Post(Continuation continuation, bool toMainThread) {
    auto job = [continuation = std::move(continuation)]() mutable { RunNow(continuation); };
    if (toMainThread)
        MainThreadDispatcher::Post(std::move(job));
    else
        ThreadPool::Post(std::move(job));
}

}  // namespace

SchedulingContext SchedulingContext::Current() noexcept {
    if (MainThreadDispatcher::IsMainThread()) return {Kind::MainThread, {}};
    if (ThreadPool::IsPoolThread()) return {Kind::Pool, {}};
    return {Kind::Thread, std::this_thread::get_id()};
}

bool SchedulingContext::IsCurrent() const noexcept {
    switch (kind) {
        case Kind::Inline: return true;
        case Kind::MainThread: return MainThreadDispatcher::IsMainThread();
        case Kind::Pool: return ThreadPool::IsPoolThread();
        case Kind::Thread: return thread == std::this_thread::get_id();
    }
    return false;
}

void RunNow(Continuation& continuation) noexcept {
    ExecutionContext::Scope scope(std::move(continuation.flow));
    if (continuation.handle) {
        // A task body never lets an exception out of resume(); a foreign
        // coroutine that does has nowhere to send it.
        try {
            continuation.handle.resume();
        } catch (...) {
            LogUnhandledTaskException(std::current_exception());
        }
        return;
    }
    try {
        continuation.callback();
    } catch (...) {
        LogUnhandledTaskException(std::current_exception());
    }
}

void Dispatch(Continuation continuation) noexcept {
    try {
        if (continuation.context.IsCurrent()) {
            RunInline(std::move(continuation));
            return;
        }
        bool toMainThread = continuation.context.kind == SchedulingContext::Kind::MainThread;
        Post(std::move(continuation), toMainThread);
    } catch (...) {
        LogUnhandledTaskException(std::current_exception());
    }
}

// --- TaskStateBase

TaskStateBase::~TaskStateBase() {
    if (Status() == TaskStatus::Faulted && !m_observed.load(std::memory_order_relaxed)) ReportUnobserved(m_aggregate);
}

bool TaskStateBase::AddContinuation(Continuation continuation) {
    std::lock_guard lock(m_mutex);
    if (IsCompleted()) return false;
    if (!m_first)
        m_first.emplace(std::move(continuation));
    else
        m_more.push_back(std::move(continuation));
    return true;
}

bool TaskStateBase::AwaitFrom(std::coroutine_handle<> handle) {
    return AddContinuation(Continuation{handle, {}, SchedulingContext::Current(), ExecutionContext::Capture(), {}});
}

void TaskStateBase::OnCompleted(std::function<void()> callback) {
    Continuation continuation{{}, std::move(callback), SchedulingContext{}, ExecutionContext::Capture(), {}};
    {
        std::lock_guard lock(m_mutex);
        if (!IsCompleted()) {
            if (!m_first)
                m_first.emplace(std::move(continuation));
            else
                m_more.push_back(std::move(continuation));
            return;
        }
    }
    continuation.completing = weak_from_this().lock();
    RunInline(std::move(continuation));
}

void TaskStateBase::Wait() {
    if (IsCompleted()) return;
    std::unique_lock lock(m_mutex);
    m_completed.wait(lock, [this] { return IsCompleted(); });
}

bool TaskStateBase::Wait(int32_t millisecondsTimeout) {
    if (millisecondsTimeout < -1)
        throw ArgumentOutOfRangeException("millisecondsTimeout",
                                          "Number must be either non-negative and less than or equal to "
                                          "Int32.MaxValue or -1.");
    if (millisecondsTimeout == -1) {
        Wait();
        return true;
    }
    if (IsCompleted()) return true;
    std::unique_lock lock(m_mutex);
    return m_completed.wait_for(lock, std::chrono::milliseconds(millisecondsTimeout), [this] { return IsCompleted(); });
}

void TaskStateBase::WaitForResult() {
    if (IsCompleted()) return;
    if (MainThreadDispatcher::IsMainThread())
        throw InvalidOperationException(
            "The result of an incomplete task cannot be read on the main thread: await it instead.");
    Wait();
}

void TaskStateBase::ThrowForAwait() {
    switch (Status()) {
        case TaskStatus::RanToCompletion: return;
        case TaskStatus::Faulted:
            MarkObserved();
            std::rethrow_exception(m_errors.front());
        case TaskStatus::Canceled: throw TaskCanceledException(m_canceledToken);
        default: throw InvalidOperationException("The task has not completed yet.");
    }
}

void TaskStateBase::ThrowForResult() {
    switch (Status()) {
        case TaskStatus::RanToCompletion: return;
        case TaskStatus::Faulted:
            MarkObserved();
            std::rethrow_exception(m_aggregate);
        case TaskStatus::Canceled:
            throw AggregateException({std::make_exception_ptr(TaskCanceledException(m_canceledToken))});
        default: throw InvalidOperationException("The task has not completed yet.");
    }
}

std::exception_ptr TaskStateBase::AggregateError() noexcept {
    if (Status() != TaskStatus::Faulted) return nullptr;
    MarkObserved();
    return m_aggregate;
}

std::vector<std::exception_ptr> TaskStateBase::Errors() noexcept {
    if (Status() != TaskStatus::Faulted) return {};
    MarkObserved();
    return m_errors;
}

CancellationToken TaskStateBase::CanceledToken() const {
    return Status() == TaskStatus::Canceled ? m_canceledToken : CancellationToken();
}

bool TaskStateBase::TrySetResult() {
    std::unique_lock lock(m_mutex);
    if (m_claimed) return false;
    m_claimed = true;
    CompleteLocked(std::move(lock), TaskStatus::RanToCompletion);
    return true;
}

bool TaskStateBase::TrySetException(std::exception_ptr error) {
    return TrySetExceptions(std::vector<std::exception_ptr>{std::move(error)});
}

bool TaskStateBase::TrySetExceptions(std::vector<std::exception_ptr> errors) {
    auto aggregate = std::make_exception_ptr(AggregateException(errors));
    std::unique_lock lock(m_mutex);
    if (m_claimed) return false;
    m_claimed = true;
    m_errors = std::move(errors);
    m_aggregate = std::move(aggregate);
    CompleteLocked(std::move(lock), TaskStatus::Faulted);
    return true;
}

bool TaskStateBase::TrySetCanceled(CancellationToken token) {
    std::unique_lock lock(m_mutex);
    if (m_claimed) return false;
    m_claimed = true;
    m_canceledToken = std::move(token);
    CompleteLocked(std::move(lock), TaskStatus::Canceled);
    return true;
}

void TaskStateBase::StoreException(const std::exception_ptr& error) noexcept {
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException& canceled) {
        m_storedStatus = TaskStatus::Canceled;
        m_canceledToken = canceled.CancellationToken();
    } catch (...) {
        m_storedStatus = TaskStatus::Faulted;
        m_errors = {error};
        m_aggregate = std::make_exception_ptr(AggregateException(m_errors));
    }
}

void TaskStateBase::PublishStored() noexcept {
    std::unique_lock lock(m_mutex);
    m_claimed = true;
    CompleteLocked(std::move(lock), m_storedStatus);
}

void TaskStateBase::CompleteLocked(std::unique_lock<std::mutex> lock, TaskStatus status) noexcept {
    m_status.store(status, std::memory_order_release);
    std::optional<Continuation> first = std::move(m_first);
    m_first.reset();
    std::vector<Continuation> more = std::move(m_more);
    m_more.clear();
    lock.unlock();
    m_completed.notify_all();
    // Each continuation holds this task until it has run (none when the task
    // is not shared-owned); a continuation may still drop every other handle.
    std::shared_ptr<const void> self = weak_from_this().lock();
    if (first) {
        first->completing = self;
        Dispatch(std::move(*first));
    }
    for (auto& continuation : more) {
        continuation.completing = self;
        Dispatch(std::move(continuation));
    }
}

// --- promise

TaskPromiseBase::TaskPromiseBase(std::shared_ptr<TaskStateBase> state) noexcept
    : m_state(std::move(state)), m_outer(ExecutionContext::Capture()) {}

void TaskPromiseBase::LeaveSegment() noexcept {
    m_own = ExecutionContext::Capture();
    ExecutionContext::Restore(std::move(m_outer));
    m_outer = nullptr;
}

void TaskPromiseBase::EnterSegment() noexcept {
    m_outer = ExecutionContext::Capture();
    ExecutionContext::Restore(std::move(m_own));
    m_own = nullptr;
}

void TaskPromiseBase::Finish(TaskPromiseBase& promise, std::coroutine_handle<> handle) noexcept {
    std::shared_ptr<TaskStateBase> state = std::move(promise.m_state);
    ExecutionContext::Ptr outer = std::move(promise.m_outer);
    // Parameters are destroyed with the frame, still under the body's flow.
    handle.destroy();
    ExecutionContext::Restore(std::move(outer));
    state->PublishStored();
}

// --- helpers

void ThrowEmptyTask() {
    throw InvalidOperationException("The task is empty: it was default-constructed and names no operation.");
}

int32_t TimeoutToMilliseconds(const TimeSpan& timeout) {
    int64_t milliseconds = timeout.Ticks() / TimeSpan::TicksPerMillisecond;
    if (milliseconds < -1 || milliseconds > INT32_MAX)
        throw ArgumentOutOfRangeException("timeout",
                                          "The timeout must represent a value between -1 and Int32.MaxValue, "
                                          "inclusive.");
    return static_cast<int32_t>(milliseconds);
}

void FaultNew(TaskStateBase& state, std::exception_ptr error) {
    CheckError(error);
    state.TrySetException(std::move(error));
}

void CancelNew(TaskStateBase& state, CancellationToken token) {
    if (!token.IsCancellationRequested()) throw ArgumentOutOfRangeException("cancellationToken");
    state.TrySetCanceled(std::move(token));
}

void ThrowAlreadyCompleted() {
    throw InvalidOperationException(
        "An attempt was made to transition a task to a final state when it had already completed.");
}

void CheckError(const std::exception_ptr& error) {
    if (!error) throw ArgumentNullException("exception");
}

}  // namespace Runtime::Detail

namespace Runtime {

// Never destroyed: pool work may still ask for it while the program's statics
// are being torn down.
Task<> CompletedTask() {
    static const Task<>* completed = [] {
        auto state = std::make_shared<Detail::TaskStateBase>();
        state->TrySetResult();
        return new Task<>(std::move(state));
    }();
    return *completed;
}

}  // namespace Runtime

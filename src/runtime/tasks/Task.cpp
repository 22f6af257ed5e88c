#include "runtime/tasks/Task.h"

#include <chrono>
#include <cstdint>
#include <deque>

#include "runtime/Check.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/MainThreadBlockedWaits.h"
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
    if (toMainThread) MainThreadDispatcher::Post(std::move(job));
    else ThreadPool::Post(std::move(job));
}

}  // namespace

SchedulingContext SchedulingContext::Current() noexcept {
    if (MainThreadDispatcher::IsMainThread()) return {Kind::MainThread, {}};
    if (ThreadPool::IsPoolThread()) return {Kind::Pool, {}};
    return {Kind::Thread, std::this_thread::get_id()};
}

bool SchedulingContext::IsCurrent() const noexcept {
    switch (kind) {
        case Kind::Inline:
            return true;
        case Kind::MainThread:
            return MainThreadDispatcher::IsMainThread();
        case Kind::Pool:
            return ThreadPool::IsPoolThread();
        case Kind::Thread:
            return thread == std::this_thread::get_id();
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
        continuation.callback(*continuation.completing);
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

// --- task memory

namespace {

// Blocks of up to kLargestPooled bytes, in classes kGranule apart; each class
// keeps at most kPerClass free blocks per thread.
constexpr std::size_t kGranule = 32;
constexpr std::size_t kLargestPooled = 1024;
constexpr std::size_t kClasses = kLargestPooled / kGranule;
constexpr int kPerClass = 64;

struct FreeBlock {
    FreeBlock* next;
};

// Plain data, so reaching it costs no initialisation check; the cleaner, a
// thread-local with a destructor, is touched only when the thread first keeps
// a block. counts[c] is the number of blocks on list c, or a mark outside
// [0, kPerClass) that sends every free of the class to the slow path, so that
// a free tests one number: kTaskUnarmed until the cleaner is registered, and
// kPerClass (full) once the thread is ending, when blocks go to the heap.
constexpr int kTaskUnarmed = -1;
struct FreeLists {
    FreeBlock* heads[kClasses];
    int counts[kClasses];
};
constexpr FreeLists TaskUnarmedLists() {
    FreeLists lists{};
    for (int& count : lists.counts) count = kTaskUnarmed;
    return lists;
}
constinit thread_local FreeLists t_lists = TaskUnarmedLists();

struct FreeListCleaner {
    bool armed = false;
    ~FreeListCleaner() {
        for (std::size_t c = 0; c < kClasses; ++c) {
            t_lists.counts[c] = kPerClass;
            while (FreeBlock* head = t_lists.heads[c]) {
                t_lists.heads[c] = head->next;
                ::operator delete(head);
            }
        }
    }
};
thread_local FreeListCleaner t_cleaner;

// Under the address checker (g++ or clang) every block comes from the heap,
// so the checker sees each one come and go.
#if defined(__SANITIZE_ADDRESS__)
#define TEZRA_TASK_MEMORY_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TEZRA_TASK_MEMORY_HEAP 1
#endif
#endif
#ifdef TEZRA_TASK_MEMORY_HEAP
constexpr bool kPool = false;
#else
constexpr bool kPool = true;
#endif

std::size_t ClassOf(std::size_t size) noexcept { return (size - 1) / kGranule; }

// The paths of AllocateTaskMemory and FreeTaskMemory, inlined into the frame
// allocation and the state's destruction of this file.
[[gnu::always_inline]] inline void* TaskTakeBlock(std::size_t size) {
    if (kPool && size <= kLargestPooled) {
        FreeLists& lists = t_lists;
        const std::size_t c = ClassOf(size);
        // An ending thread's lists are empty and stay so.
        if (FreeBlock* block = lists.heads[c]) {
            lists.heads[c] = block->next;
            --lists.counts[c];
            return block;
        }
        // The whole class's size even on an ending thread: the block may be
        // freed onto another thread's list and handed out for any size of it.
        return ::operator new((c + 1) * kGranule);
    }
    return ::operator new(size);
}

// A free the list cannot take at once: the thread's first (which registers
// the cleaner), a full list's, or an ending thread's.
[[gnu::noinline]] void TaskGiveBlockSlow(void* block, std::size_t c) noexcept {
    FreeLists& lists = t_lists;
    if (lists.counts[c] == kTaskUnarmed) {
        t_cleaner.armed = true;
        for (int& count : lists.counts) count = 0;
        lists.heads[c] = ::new (block) FreeBlock{nullptr};
        lists.counts[c] = 1;
        return;
    }
    ::operator delete(block);
}

[[gnu::always_inline]] inline void TaskGiveBlock(void* block, std::size_t size) noexcept {
    if (kPool && size <= kLargestPooled) {
        FreeLists& lists = t_lists;
        const std::size_t c = ClassOf(size);
        if (static_cast<unsigned>(lists.counts[c]) < static_cast<unsigned>(kPerClass)) {
            lists.heads[c] = ::new (block) FreeBlock{lists.heads[c]};
            ++lists.counts[c];
            return;
        }
        TaskGiveBlockSlow(block, c);
        return;
    }
    ::operator delete(block);
}

}  // namespace

void* AllocateTaskMemory(std::size_t size) { return TaskTakeBlock(size); }

void FreeTaskMemory(void* block, std::size_t size) noexcept { TaskGiveBlock(block, size); }

// --- TaskStateBase

TaskStateBase::~TaskStateBase() {
    // Mostly the task ran to completion and no wait blocked on it: it holds
    // nothing else.
    if (m_failure != nullptr || m_event.load(std::memory_order_relaxed) != nullptr) ReleaseHeld();
    else if (ContinuationNode* node = m_waiting.load(std::memory_order_acquire);
             node != nullptr && node != ClosedList())
        ReleaseHeld();
}

void TaskStateBase::ReleaseHeld() noexcept {
    if (Status() == TaskStatus::Faulted && !m_observed.load(std::memory_order_relaxed))
        ReportUnobserved(m_failure->aggregate);
    // A task that never completed frees the callbacks it still holds.
    ContinuationNode* node = m_waiting.load(std::memory_order_acquire);
    while (node != nullptr && node != ClosedList()) {
        ContinuationNode* next = node->next;
        if (node->allocated) delete node;
        node = next;
    }
    delete m_event.exchange(nullptr, std::memory_order_acquire);
    delete std::exchange(m_failure, nullptr);
}

void TaskStateBase::Destroy() noexcept {
    const std::size_t size = m_blockSize;
    // Every state starts its block (ConstructTaskState).
    void* block = this;
    this->~TaskStateBase();
    TaskGiveBlock(block, size);
}

bool TaskStateBase::Register(ContinuationNode& node) noexcept {
    ContinuationNode* head = m_waiting.load(std::memory_order_acquire);
    do {
        if (head == ClosedList()) return false;
        node.next = head;
    } while (!m_waiting.compare_exchange_weak(head, &node, std::memory_order_acq_rel, std::memory_order_acquire));
    return true;
}

bool TaskStateBase::AwaitFrom(std::coroutine_handle<> handle, ContinuationNode& node) {
    node.continuation = Continuation{handle, {}, SchedulingContext::Current(), ExecutionContext::Capture(), {}};
    return Register(node);
}

void TaskStateBase::OnCompleted(CompletionCallback callback) {
    if (!IsCompleted()) {
        auto node = std::make_unique<ContinuationNode>();
        node->continuation =
            Continuation{{}, std::move(callback), SchedulingContext{}, ExecutionContext::Capture(), {}};
        node->allocated = true;
        if (Register(*node)) {
            node.release();
            return;
        }
        callback = std::move(node->continuation.callback);
    }
    RunInline(Continuation{{},
                           std::move(callback),
                           SchedulingContext{},
                           ExecutionContext::Capture(),
                           TaskStatePtr<TaskStateBase>::Share(*this)});
}

void BlockingEvent::Signal() noexcept {
    // A wait checks the status under the mutex before it sleeps: taking the
    // mutex here orders this wake after that check.
    { std::lock_guard lock(mutex); }
    completed.notify_all();
}

BlockingEvent& TaskStateBase::Event() {
    BlockingEvent* event = m_event.load(std::memory_order_acquire);
    if (event) return *event;
    auto fresh = std::make_unique<BlockingEvent>();
    fresh->node.event = fresh.get();
    if (!m_event.compare_exchange_strong(event, fresh.get(), std::memory_order_acq_rel, std::memory_order_acquire))
        return *event;
    event = fresh.release();
    // Too late to be woken by the completion: another wait may already sleep
    // on this event, so wake it here.
    if (!Register(event->node)) event->Signal();
    return *event;
}

// Times a wait that sleeps on the main thread, for MainThreadBlockedWaits.
class TaskMainThreadWaitTimer {
public:
    TaskMainThreadWaitTimer() : m_main(MainThreadDispatcher::IsMainThread()) {
        if (m_main) m_start = std::chrono::steady_clock::now();
    }
    ~TaskMainThreadWaitTimer() {
        if (m_main) MainThreadBlockedWaitsDetail::Record(std::chrono::steady_clock::now() - m_start);
    }
    TaskMainThreadWaitTimer(const TaskMainThreadWaitTimer&) = delete;
    TaskMainThreadWaitTimer& operator=(const TaskMainThreadWaitTimer&) = delete;

private:
    bool m_main;
    std::chrono::steady_clock::time_point m_start;
};

void TaskStateBase::Wait() {
    if (IsCompleted()) return;
    const TaskMainThreadWaitTimer timer;
    BlockingEvent& event = Event();
    std::unique_lock lock(event.mutex);
    event.completed.wait(lock, [this] { return IsCompleted(); });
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
    const TaskMainThreadWaitTimer timer;
    BlockingEvent& event = Event();
    std::unique_lock lock(event.mutex);
    return event.completed.wait_for(lock, std::chrono::milliseconds(millisecondsTimeout),
                                    [this] { return IsCompleted(); });
}

void TaskStateBase::WaitForResult() {
    if (IsCompleted()) return;
    if (MainThreadDispatcher::IsMainThread())
        throw InvalidOperationException(
            "The result of an incomplete task cannot be read on the main thread: await it instead.");
    Wait();
}

void TaskStateBase::ThrowForAwaitSlow() {
    switch (Status()) {
        case TaskStatus::Faulted:
            MarkObserved();
            std::rethrow_exception(m_failure->errors.front());
        case TaskStatus::Canceled:
            throw TaskCanceledException(m_failure->canceledToken);
        default:
            throw InvalidOperationException("The task has not completed yet.");
    }
}

void TaskStateBase::ThrowForResultSlow() {
    switch (Status()) {
        case TaskStatus::Faulted:
            MarkObserved();
            std::rethrow_exception(m_failure->aggregate);
        case TaskStatus::Canceled:
            throw AggregateException({std::make_exception_ptr(TaskCanceledException(m_failure->canceledToken))});
        default:
            throw InvalidOperationException("The task has not completed yet.");
    }
}

std::exception_ptr TaskStateBase::AggregateError() noexcept {
    if (Status() != TaskStatus::Faulted) return nullptr;
    MarkObserved();
    return m_failure->aggregate;
}

std::vector<std::exception_ptr> TaskStateBase::Errors() noexcept {
    if (Status() != TaskStatus::Faulted) return {};
    MarkObserved();
    return m_failure->errors;
}

CancellationToken TaskStateBase::CanceledToken() const {
    return Status() == TaskStatus::Canceled ? m_failure->canceledToken : CancellationToken();
}

bool TaskStateBase::TrySetResult() {
    if (!Claim()) return false;
    Complete(TaskStatus::RanToCompletion);
    return true;
}

bool TaskStateBase::TrySetException(std::exception_ptr error) {
    return TrySetExceptions(std::vector<std::exception_ptr>{std::move(error)});
}

bool TaskStateBase::TrySetExceptions(std::vector<std::exception_ptr> errors) {
    auto failure = std::make_unique<Failure>();
    failure->aggregate = std::make_exception_ptr(AggregateException(errors));
    failure->errors = std::move(errors);
    if (!Claim()) return false;
    m_failure = failure.release();
    Complete(TaskStatus::Faulted);
    return true;
}

bool TaskStateBase::TrySetCanceled(CancellationToken token) {
    auto failure = std::make_unique<Failure>();
    failure->canceledToken = std::move(token);
    if (!Claim()) return false;
    m_failure = failure.release();
    Complete(TaskStatus::Canceled);
    return true;
}

void TaskStateBase::StoreException(const std::exception_ptr& error) noexcept {
    m_failure = new Failure;
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException& canceled) {
        m_storedStatus = TaskStatus::Canceled;
        m_failure->canceledToken = canceled.CancellationToken();
    } catch (...) {
        m_storedStatus = TaskStatus::Faulted;
        m_failure->errors = {error};
        m_failure->aggregate = std::make_exception_ptr(AggregateException(m_failure->errors));
    }
}

void TaskStateBase::PublishStored() noexcept {
    m_claimed.store(true, std::memory_order_relaxed);
    Complete(m_storedStatus);
}

void TaskStateBase::Complete(TaskStatus status) noexcept {
    m_status.store(status, std::memory_order_release);
    ContinuationNode* node = m_waiting.exchange(ClosedList(), std::memory_order_acq_rel);
    if (node == nullptr) return;
    // The list is newest first: turn it round so they run in registration order.
    ContinuationNode* ordered = nullptr;
    while (node != nullptr) ordered = std::exchange(node, std::exchange(node->next, ordered));
    while (ordered != nullptr) {
        // Once taken, the node may go with its awaiter: read it first.
        ContinuationNode* next = ordered->next;
        if (ordered->event) {
            ordered->event->Signal();
            ordered = next;
            continue;
        }
        Continuation continuation = std::move(ordered->continuation);
        if (ordered->allocated) {
            // A callback holds this task until it has run: it may still drop
            // every other handle. (Whoever completes it holds it meanwhile.)
            continuation.completing = TaskStatePtr<TaskStateBase>::Share(*this);
            delete ordered;
        }
        Dispatch(std::move(continuation));
        ordered = next;
    }
}

// --- promise

namespace {

// The frames allocated on this thread whose promise is not made yet, newest
// last. More than one only while a parameter copy starts a task.
struct NewFrames {
    struct Entry {
        TaskStateBase* state;
        std::uintptr_t begin;  // the frame
        std::uintptr_t end;
    };
    static constexpr int kCapacity = 16;
    Entry entries[kCapacity];
    int count = 0;
};
constinit thread_local NewFrames t_newFrames{};

}  // namespace

void* AllocateNotedFrame(std::size_t frameOffset, std::size_t frameSize) {
    NewFrames& frames = t_newFrames;
    // Stops in every build, as the checks below.
    if (frames.count == NewFrames::kCapacity)
        CheckFailed(__FILE__, __LINE__, "frames.count < kCapacity",
                    "tasks started inside parameter copies nest too deeply");
    void* block = TaskTakeBlock(frameOffset + frameSize);
    const auto begin = reinterpret_cast<std::uintptr_t>(block) + frameOffset;
    // The state is constructed at the block's start once this returns; a
    // task state's base is its primary base, at the same address.
    frames.entries[frames.count++] = {static_cast<TaskStateBase*>(block), begin, begin + frameSize};
    return block;
}

// Why a promise found no frame of its own: stops the process in every build
// (the frame cannot run soundly), naming the cause.
[[noreturn, gnu::noinline]] void TaskFailNewFrame(const void* promise) noexcept {
    const NewFrames& frames = t_newFrames;
    const auto at = reinterpret_cast<std::uintptr_t>(promise);
    const bool noted =
        frames.count > 0 && at >= frames.entries[frames.count - 1].begin && at < frames.entries[frames.count - 1].end;
    if (!noted) CheckFailed(__FILE__, __LINE__, "noted", "a task frame was not allocated by its promise");
    CheckFailed(__FILE__, __LINE__, "handle == frame",
                "the compiler built this task's frame with its handle off the frame's start, and resuming or "
                "ending it would crash: g++ 12 does so for a coroutine that declares no local variable and "
                "awaits in the condition of an if, a loop or a switch; bind the awaited value to a local first");
}

TaskStateBase& TakeNewFrame(const void* promise, const void* handle) noexcept {
    NewFrames& frames = t_newFrames;
    const int top = frames.count - 1;
    // A handle at the start of the newest noted frame names that frame, and
    // its promise lies in it. Read member by member: a copy of the whole
    // entry is one wide load of what AllocateNotedFrame has just written in
    // narrow stores, which the processor cannot forward from its store
    // buffer, and the wait costs more than the rest of a short task.
    if (top < 0 || reinterpret_cast<std::uintptr_t>(handle) != frames.entries[top].begin) TaskFailNewFrame(promise);
    frames.count = top;
    return *frames.entries[top].state;
}

void ForgetNewFrame(TaskStateBase& state) noexcept {
    NewFrames& frames = t_newFrames;
    if (frames.count > 0 && frames.entries[frames.count - 1].state == &state) --frames.count;
}

TaskPromiseBase::TaskPromiseBase(const void* handle) noexcept
    : m_state(&TakeNewFrame(this, handle)), m_outer(ExecutionContext::Capture()) {}

void TaskPromiseBase::LeaveSegment() noexcept {
    m_suspended = true;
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
    TaskStateBase& state = *promise.m_state;
    // Swapped, not moved: a move reads the pointer pair in one wide load that
    // waits for the narrow stores of the capture to drain (see TakeNewFrame).
    ExecutionContext::Ptr outer;
    outer.swap(promise.m_outer);
    // Before its first suspension the task has not reached its caller yet:
    // nobody else can hold it or wait for it.
    const bool shared = promise.m_suspended;
    state.m_frameFinishing = true;
    // Parameters are destroyed with the frame, still under the body's flow.
    handle.destroy();
    ExecutionContext::Restore(std::move(outer));
    if (!shared) {
        state.PublishStoredUnshared();
        // The frame's reference; the caller's is the other one.
        state.m_references.store(state.m_references.load(std::memory_order_relaxed) - 1, std::memory_order_relaxed);
        return;
    }
    state.PublishStored();
    state.RemoveReference();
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
        auto state = Detail::MakeTaskState<Detail::TaskStateBase>();
        state->TrySetResult();
        return new Task<>(std::move(state));
    }();
    return *completed;
}

}  // namespace Runtime

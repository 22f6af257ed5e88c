/*
 * Hands work from any thread to one main thread through a queue guarded by a mutex. Post stores
 * each function with the flow captured from its poster; RunPending takes the whole queue in one
 * swap and runs it in posting order. The main thread's id is an atomic beside the queue, so
 * checking it takes no lock.
 */
#include "runtime/tasks/MainThreadDispatcher.h"

#include <atomic>
#include <deque>
#include <mutex>

#include "runtime/Exception.h"
#include "runtime/tasks/ExecutionContext.h"
#include "runtime/tasks/FireAndForget.h"

namespace Runtime {

namespace {

struct Item {
    std::function<void()> work;
    ExecutionContext::Ptr flow;
};

struct Dispatcher {
    std::atomic<std::thread::id> mainThread{std::this_thread::get_id()};
    std::mutex mutex;
    std::deque<Item> queue;
};

// Never destroyed: work may be posted while the program exits.
Dispatcher& MainThreadDispatcherInstance() {
    static Dispatcher* dispatcher = new Dispatcher();
    return *dispatcher;
}

// Makes the thread that runs static initialisation the main thread.
struct CaptureMainThread {
    // The first call builds the Dispatcher, whose mainThread initialiser reads the calling
    // thread's id; without this call, a worker that posted first could become the main thread.
    CaptureMainThread() { MainThreadDispatcherInstance(); }
} g_captureMainThread;

}  // namespace

void MainThreadDispatcher::Post(std::function<void()> work) {
    if (!work) throw ArgumentNullException("work");
    auto& dispatcher = MainThreadDispatcherInstance();
    std::lock_guard lock(dispatcher.mutex);
    dispatcher.queue.push_back(Item{std::move(work), ExecutionContext::Capture()});
}

int32_t MainThreadDispatcher::RunPending() {
    if (!IsMainThread())
        throw InvalidOperationException(
            "MainThreadDispatcher::RunPending is main thread only and was called on another thread; post the work "
            "to the main thread with MainThreadDispatcher::Post instead.");
    auto& dispatcher = MainThreadDispatcherInstance();
    // Nothing pending (most frames): no snapshot, whose making allocates.
    std::unique_lock lock(dispatcher.mutex);
    if (dispatcher.queue.empty()) return 0;
    std::deque<Item> snapshot;
    snapshot.swap(dispatcher.queue);
    // Released before any work runs: an item that calls Post locks this same non-recursive mutex.
    lock.unlock();
    int32_t count = 0;
    for (auto& item : snapshot) {
        // Counted before the run, so an item that throws counts too: three items, one throwing,
        // return 3.
        ++count;
        try {
            ExecutionContext::Scope scope(std::move(item.flow));
            item.work();
        } catch (...) {
            LogUnhandledTaskException(std::current_exception());
        }
    }
    return count;
}

std::size_t MainThreadDispatcher::PendingCount() {
    auto& dispatcher = MainThreadDispatcherInstance();
    std::lock_guard lock(dispatcher.mutex);
    // Items that a running RunPending has already swapped out are not included.
    return dispatcher.queue.size();
}

bool MainThreadDispatcher::IsMainThread() noexcept {
    return MainThreadDispatcherInstance().mainThread.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

std::thread::id MainThreadDispatcher::MainThreadId() noexcept {
    return MainThreadDispatcherInstance().mainThread.load(std::memory_order_relaxed);
}

void MainThreadDispatcher::SetMainThread() noexcept {
    MainThreadDispatcherInstance().mainThread.store(std::this_thread::get_id(), std::memory_order_relaxed);
}

}  // namespace Runtime
